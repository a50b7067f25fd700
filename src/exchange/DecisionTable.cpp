#include "exchange/DecisionTable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageText.h"
#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "document/ValueBounds.h"

namespace {

constexpr double highestRating = 9;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool isCoefficientLabel(std::string_view text) {
    std::string lower(trimmed(text));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower == "coefficient" || lower == "coefficients" || lower == "poids";
}

std::string quoted(std::string_view text) {
    return quotedText(text);
}

// The table as it is read: the criteria (by column), then the alternatives.
struct Criterion {
    int column;
    std::string name;
    std::string coefficient = "1";
};

struct Alternative {
    int row;
    std::string name;
    std::vector<std::string> ratings;  // one per criterion, in the criteria's order
};

class TableReader {
public:
    TableReader(const Workbook& workbook, const Sheet& sheet, char decimalMark)
        : workbook_(workbook), sheet_(sheet), mark_(decimalMark) {}

    ImportResult read() {
        columns_ = sheet_.columnCount();
        if (!readCriteria()) {
            return refused(refusal_);
        }
        int firstAlternativeRow = 2;
        if (isCoefficientLabel(text(2, 1))) {
            if (!readCoefficients()) {
                return refused(refusal_);
            }
            firstAlternativeRow = 3;
        }
        for (int row = firstAlternativeRow; row <= sheet_.rowCount(); ++row) {
            if (!readAlternative(row)) {
                return refused(refusal_);
            }
        }
        if (criteria_.empty() && alternatives_.empty() && text(1, 1).empty()) {
            return refused(sheetRefusal(sheet_.name, "la feuille est vide"));
        }
        return document();
    }

private:
    // The cell's text as a page would hold it, its blanks around trimmed.
    std::string text(int row, int column) const {
        return std::string(trimmed(workbook_.cellText(sheet_.cell(row, column), mark_)));
    }

    bool refuse(int row, int column, std::string rule) {
        refusal_ = cellRefusal(sheet_.name, row, column, rule);
        return false;
    }

    bool readCriteria() {
        for (int column = 2; column <= columns_; ++column) {
            std::string name = text(1, column);
            if (name.empty()) {
                if (columnHoldsValues(column)) {
                    return refuse(1, column,
                                  "une colonne de notes doit porter en ligne 1 le nom de son "
                                  "critère");
                }
                continue;
            }
            for (const Criterion& criterion : criteria_) {
                if (criterion.name == name) {
                    return refuse(1, column,
                                  "le critère " + quoted(name) + " est déjà en colonne " +
                                      columnName(criterion.column));
                }
            }
            if (static_cast<int>(criteria_.size()) == lastInputRow) {
                return refuse(
                    1, column,
                    "un document compte au plus " + std::to_string(lastInputRow) + " critères");
            }
            criteria_.push_back({column, std::move(name)});
        }
        return true;
    }

    bool columnHoldsValues(int column) const {
        for (int row = 2; row <= sheet_.rowCount(); ++row) {
            if (!text(row, column).empty()) {
                return true;
            }
        }
        return false;
    }

    bool readCoefficients() {
        for (Criterion& criterion : criteria_) {
            const std::string given = text(2, criterion.column);
            if (given.empty()) {
                continue;
            }
            const std::optional<double> value = numberOf(2, criterion.column);
            if (!value || !isUsableCoefficient(*value)) {
                return refuse(2, criterion.column,
                              quoted(given) + " n'est pas un coefficient de 0 à " +
                                  formatGeneral(largestCoefficient, mark_));
            }
            criterion.coefficient = formatGeneral(*value, mark_);
        }
        return true;
    }

    // The number a cell holds: a number cell's, or its text read with either mark.
    std::optional<double> numberOf(int row, int column) const {
        const SheetCell cell = sheet_.cell(row, column);
        if (cell.kind == SheetCell::Kind::Number) {
            return cell.number;
        }
        return parseDecimal(text(row, column));
    }

    bool readAlternative(int row) {
        std::string name = text(row, 1);
        bool holdsRatings = false;
        for (int column = 2; column <= columns_; ++column) {
            holdsRatings = holdsRatings || !text(row, column).empty();
        }
        if (name.empty()) {
            return !holdsRatings ||
                   refuse(row, 1,
                          "une ligne de notes doit porter en colonne A le nom de sa possibilité");
        }
        for (const Alternative& alternative : alternatives_) {
            if (alternative.name == name) {
                return refuse(row, 1,
                              "la possibilité " + quoted(name) + " est déjà en ligne " +
                                  std::to_string(alternative.row));
            }
        }
        if (static_cast<int>(alternatives_.size()) == lastPairedRow) {
            return refuse(
                row, 1,
                "un document compte au plus " + std::to_string(lastPairedRow) + " possibilités");
        }
        Alternative alternative{row, std::move(name), {}};
        for (const Criterion& criterion : criteria_) {
            const std::string given = text(row, criterion.column);
            if (given.empty()) {
                alternative.ratings.emplace_back();
                continue;
            }
            const std::optional<double> value = numberOf(row, criterion.column);
            if (!value || !(*value >= 0 && *value <= highestRating)) {
                return refuse(row, criterion.column,
                              quoted(given) + " n'est pas une note de 0 à 9");
            }
            alternative.ratings.push_back(formatGeneral(*value, mark_));
        }
        alternatives_.push_back(std::move(alternative));
        return true;
    }

    ImportResult document() const {
        ImportResult result;
        Document& document = result.document;
        for (std::size_t at = 0; at < alternatives_.size(); ++at) {
            document.choices.setCell(1, static_cast<int>(at) + 1, alternatives_[at].name);
        }
        for (std::size_t at = 0; at < criteria_.size(); ++at) {
            document.criteria.setCell(1, static_cast<int>(at) + 1, criteria_[at].name);
            document.criteria.setCell(2, static_cast<int>(at) + 1, criteria_[at].coefficient);
        }
        layOutDerivedPages(document);
        fillRatings(document.ratings);
        if (const std::string question = text(1, 1); !question.empty()) {
            document.comments = {question, ""};
        }
        document.modified = true;
        return result;
    }

    // Notations holds, per criterion in order, a title row and then a row
    // per alternative in order: the ratings go there one by one.
    void fillRatings(Table& ratings) const {
        int criterion = -1;
        std::size_t alternative = 0;
        for (int row = 1; row <= ratings.lastStoredRow(ratings.rowCount() - 1); ++row) {
            if (ratings.cell(2, row) == ratingTitleMarker) {
                ++criterion;
                alternative = 0;
            } else if (criterion >= 0 && alternative < alternatives_.size() &&
                       !ratings.cell(1, row).empty()) {
                const std::string& rating =
                    alternatives_[alternative++].ratings[static_cast<std::size_t>(criterion)];
                ratings.setCell(2, row, rating);
            }
        }
    }

    const Workbook& workbook_;
    const Sheet& sheet_;
    const char mark_;
    int columns_ = 0;
    std::vector<Criterion> criteria_;
    std::vector<Alternative> alternatives_;
    std::string refusal_;
};

}  // namespace

ImportResult readDecisionTable(const Workbook& workbook, const Sheet& sheet, char decimalMark) {
    return TableReader(workbook, sheet, decimalMark).read();
}
