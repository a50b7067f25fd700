#include "exchange/DecisionTable.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/MessageText.h"
#include "core/NumberText.h"
#include "core/Table.h"
#include "document/Decision.h"
#include "document/DerivedPages.h"
#include "document/ValueBounds.h"
#include "document/ValueLinks.h"
#include "exchange/CellLine.h"
#include "exchange/ValueScale.h"

namespace valembra {

namespace {

constexpr double highestRating = 9;

bool isBlankCharacter(char c) {
    return c == ' ' || isCellBreak(c);
}

// A text as a page cell holds it: what a cell cannot hold becomes spaces
// there (Table.h), each line break one space, CR LF included (CellLine.h),
// so it is blank here too, and two names that differ only by them are one
// name. Blanks around are trimmed.
std::string pageText(std::string_view text) {
    while (!text.empty() && isBlankCharacter(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankCharacter(text.back())) {
        text.remove_suffix(1);
    }
    std::string page = oneLineText(text);
    std::replace_if(page.begin(), page.end(), isCellBreak, ' ');
    return page;
}

std::string lowerLabel(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // "Échelle" in capitals: É is the only letter outside ASCII a label holds.
    for (std::size_t at = lower.find("\xC3\x89"); at != std::string::npos;
         at = lower.find("\xC3\x89", at)) {
        lower[at + 1] = '\xA9';
    }
    return lower;
}

bool isCoefficientLabel(std::string_view text) {
    const std::string lower = lowerLabel(text);
    return lower == "coefficient" || lower == "coefficients" || lower == "poids";
}

enum class Label { None, Direction, Scale };

Label labelOf(std::string_view text) {
    const std::string lower = lowerLabel(text);
    if (lower == "sens") {
        return Label::Direction;
    }
    if (lower ==
            "\xC3\xA9"
            "chelle" ||
        lower == "echelle") {
        return Label::Scale;
    }
    return Label::None;
}

std::string quoted(std::string_view text) {
    return quotedText(text);
}

// The table as it is read: the criteria (by column), then the alternatives.
struct Criterion {
    int column;
    std::string name;
    std::string coefficient = "1";
    ValueDirection direction = ValueDirection::More;
    std::optional<ValueRange> scale{};
    std::string scaleText{};
    bool values = false;  // read as values to place, not as ratings
};

struct Alternative {
    int row;
    std::string name;
    std::vector<std::string> ratings;  // one per criterion, in the criteria's order
    std::vector<std::string> typed;    // the values as typed, under the criteria of values
    std::vector<std::optional<double>> numbers;  // what they read as
};

// Reads the sheet row by row, through the cells each row holds: the cost
// follows the cells, never the rows times the columns they spread over, so a
// stray cell far down or far right costs what one cell costs.
class TableReader {
public:
    TableReader(const Workbook& workbook, const Sheet& sheet, char decimalMark)
        : workbook_(workbook), sheet_(sheet), mark_(decimalMark) {}

    ImportResult read() {
        if (!readCriteria()) {
            return refused(refusal_);
        }
        int firstAlternativeRow = 2;
        if (isCoefficientLabel(firstText(2))) {
            if (!readCoefficients()) {
                return refused(refusal_);
            }
            firstAlternativeRow = 3;
        }
        if (!readDirectionsAndScales(firstAlternativeRow)) {
            return refused(refusal_);
        }
        findColumnsOfValues(firstAlternativeRow);
        for (int row = firstAlternativeRow; row <= sheet_.rowCount(); ++row) {
            if (!readAlternative(row)) {
                return refused(refusal_);
            }
        }
        if (criteria_.empty() && alternatives_.empty() && firstText(1).empty()) {
            return refused(sheetRefusal(sheet_.name, "la feuille est vide"));
        }
        placeValues();
        return document();
    }

private:
    std::string text(const SheetCell& cell) const {
        return pageText(workbook_.cellText(cell, mark_));
    }

    // Whether a cell holds nothing once trimmed; a number is never blank.
    bool isBlank(const SheetCell& cell) const {
        switch (cell.kind) {
            case SheetCell::Kind::Empty:
                return true;
            case SheetCell::Kind::Text:
                return std::all_of(workbook_.text(cell.text).begin(),
                                   workbook_.text(cell.text).end(), isBlankCharacter);
            case SheetCell::Kind::Number:
                return false;
        }
        return true;
    }

    // The text of column A in `row`.
    std::string firstText(int row) const {
        const std::span<const PlacedCell> cells = sheet_.row(row);
        return !cells.empty() && cells.front().column == 1 ? text(cells.front().cell)
                                                           : std::string();
    }

    // Returns false so that a reading step can store the message and fail in one return statement.
    bool refuse(int row, int column, std::string rule) {
        refusal_ = cellRefusal(sheet_.name, row, column, rule);
        return false;
    }

    // Row 1 names the criteria. Its first fault (a name given twice, one
    // criterion too many) is refused, unless a column before it holds
    // values under no name: that column is the first cell to blame.
    bool readCriteria() {
        int faultColumn = 0;
        std::string faultRule;
        for (const PlacedCell& placed : sheet_.row(1)) {
            std::string name = placed.column >= 2 ? text(placed.cell) : std::string();
            if (name.empty()) {
                continue;
            }
            faultRule = criterionFault(name);
            if (!faultRule.empty()) {
                faultColumn = placed.column;
                break;
            }
            criteria_.push_back({placed.column, std::move(name)});
        }
        const int unnamed = firstUnnamedColumnWithValues(faultColumn);
        if (unnamed != 0) {
            return refuse(1, unnamed,
                          "une colonne de notes doit porter en ligne 1 le nom de son critère");
        }
        return faultColumn == 0 || refuse(1, faultColumn, faultRule);
    }

    // Why `name` cannot be the next criterion, or nothing.
    std::string criterionFault(const std::string& name) const {
        for (const Criterion& criterion : criteria_) {
            if (criterion.name == name) {
                return "le critère " + quoted(name) + " est déjà en colonne " +
                       columnName(criterion.column);
            }
        }
        if (static_cast<int>(criteria_.size()) == criterionRows) {
            return "un document compte au plus " + std::to_string(criterionRows) + " critères";
        }
        return {};
    }

    bool isCriterionColumn(int column) const {
        const auto at = std::lower_bound(
            criteria_.begin(), criteria_.end(), column,
            [](const Criterion& criterion, int wanted) { return criterion.column < wanted; });
        return at != criteria_.end() && at->column == column;
    }

    // The leftmost column from B on, and before `before` (0 for none), that
    // holds a value below row 1 but no criterion; 0 when there is none.
    int firstUnnamedColumnWithValues(int before) const {
        int found = before;
        for (int row = 2; row <= sheet_.rowCount(); ++row) {
            for (const PlacedCell& placed : sheet_.row(row)) {
                if (found != 0 && placed.column >= found) {
                    break;
                }
                if (placed.column >= 2 && !isCriterionColumn(placed.column) &&
                    !isBlank(placed.cell)) {
                    found = placed.column;
                }
            }
        }
        return found == before ? 0 : found;
    }

    // Calls `read(criterion, placed, given)` for each cell of `cells` that
    // holds a text and lies under a criterion, left to right, until it
    // returns false; false then.
    template <typename Read>
    bool readUnderCriteria(std::span<const PlacedCell> cells, Read read) const {
        std::size_t next = 0;  // the criteria and the row's cells go left to right alike
        for (const PlacedCell& placed : cells) {
            while (next < criteria_.size() && criteria_[next].column < placed.column) {
                ++next;
            }
            if (next == criteria_.size()) {
                break;
            }
            if (criteria_[next].column != placed.column) {
                continue;
            }
            const std::string given = text(placed.cell);
            if (!given.empty() && !read(next, placed, given)) {
                return false;
            }
        }
        return true;
    }

    bool readCoefficients() {
        return readUnderCriteria(sheet_.row(2), [&](std::size_t criterion, const PlacedCell& placed,
                                                    const std::string& given) {
            const std::optional<double> value = numberOf(placed.cell);
            if (!value || !isUsableCoefficient(*value)) {
                return refuse(2, placed.column,
                              quoted(given) + " n'est pas un coefficient de 0 à " +
                                  formatGeneral(largestCoefficient, mark_));
            }
            criteria_[criterion].coefficient = formatGeneral(*value, mark_);
            return true;
        });
    }

    // The rows "Sens" and "Échelle" that follow the coefficients, in either
    // order, each once; `row` moves past them.
    bool readDirectionsAndScales(int& row) {
        bool seen[2] = {false, false};
        for (;; ++row) {
            const Label label = labelOf(firstText(row));
            if (label == Label::None || seen[label == Label::Scale]) {
                return true;
            }
            seen[label == Label::Scale] = true;
            const int at = row;
            const bool read = readUnderCriteria(sheet_.row(row), [&](std::size_t criterion,
                                                                     const PlacedCell& placed,
                                                                     const std::string& given) {
                Criterion& read = criteria_[criterion];
                if (label == Label::Direction) {
                    const std::optional<ValueDirection> direction = parseDirection(given);
                    if (!direction) {
                        return refuse(at, placed.column,
                                      quoted(given) + " n'est pas un sens : « plus » ou « moins »");
                    }
                    read.direction = *direction;
                    return true;
                }
                read.scale = parseScale(given);
                if (!read.scale) {
                    return refuse(
                        at, placed.column,
                        quoted(given) + " n'est pas une échelle : « 0-20 » ou un maximum « 20 »");
                }
                read.scaleText = given;
                return true;
            });
            if (!read) {
                return false;
            }
        }
    }

    // A criterion's column holds values to place when it has the direction
    // "moins", a scale, a number outside 0..9 or one typed with a unit or
    // grouped digits; otherwise ratings, as typed into "Notations".
    void findColumnsOfValues(int firstAlternativeRow) {
        for (Criterion& criterion : criteria_) {
            criterion.values = criterion.direction == ValueDirection::Less || criterion.scale;
        }
        for (int row = firstAlternativeRow; row <= sheet_.rowCount(); ++row) {
            readUnderCriteria(sheet_.row(row), [&](std::size_t criterion, const PlacedCell& placed,
                                                   const std::string& given) {
                const std::optional<double> value = valueOf(placed.cell);
                const bool plain =
                    placed.cell.kind == SheetCell::Kind::Number || isPlainNumber(given);
                if (value && (!plain || !(*value >= 0 && *value <= highestRating))) {
                    criteria_[criterion].values = true;
                }
                return true;
            });
        }
    }

    // The value a cell holds: a number cell's, or its text with a unit or
    // grouped digits (ValueScale.h).
    std::optional<double> valueOf(const SheetCell& cell) const {
        if (cell.kind == SheetCell::Kind::Number) {
            return cell.number;
        }
        return parseValue(text(cell));
    }

    // The ratings of the criteria of values, placed from the column's values.
    void placeValues() {
        for (std::size_t c = 0; c < criteria_.size(); ++c) {
            if (!criteria_[c].values) {
                continue;
            }
            std::vector<std::optional<double>> values;
            for (const Alternative& alternative : alternatives_) {
                values.push_back(alternative.numbers[c]);
            }
            const std::vector<std::optional<double>> ratings =
                placedRatings(values, criteria_[c].direction, criteria_[c].scale);
            for (std::size_t a = 0; a < alternatives_.size(); ++a) {
                if (ratings[a]) {
                    alternatives_[a].ratings[c] = formatGeneral(*ratings[a], mark_);
                }
            }
        }
    }

    // The number a cell holds: a number cell's, or its text read with either mark.
    std::optional<double> numberOf(const SheetCell& cell) const {
        if (cell.kind == SheetCell::Kind::Number) {
            return cell.number;
        }
        return parseDecimal(text(cell));
    }

    bool readAlternative(int row) {
        const std::span<const PlacedCell> cells = sheet_.row(row);
        if (cells.empty()) {
            return true;
        }
        std::string name = firstText(row);
        const bool holdsRatings = std::any_of(cells.begin(), cells.end(), [&](const auto& placed) {
            return placed.column >= 2 && !isBlank(placed.cell);
        });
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
        if (static_cast<int>(alternatives_.size()) == alternativeRows) {
            return refuse(
                row, 1,
                "un document compte au plus " + std::to_string(alternativeRows) + " possibilités");
        }
        Alternative alternative{row, std::move(name), {}, {}, {}};
        alternative.ratings.resize(criteria_.size());
        alternative.typed.resize(criteria_.size());
        alternative.numbers.resize(criteria_.size());
        // Every cell of the row from B on lies under a criterion: the
        // criteria passed the columns that hold values.
        const bool read = readUnderCriteria(cells, [&](std::size_t criterion,
                                                       const PlacedCell& placed,
                                                       const std::string& given) {
            const Criterion& under = criteria_[criterion];
            if (under.values) {
                const std::optional<double> value = valueOf(placed.cell);
                if (!value) {
                    return refuse(row, placed.column, quoted(given) + " n'est pas un nombre");
                }
                if (under.scale && !(*value >= under.scale->low && *value <= under.scale->high)) {
                    return refuse(row, placed.column,
                                  quoted(given) + " sort de l'échelle " + quoted(under.scaleText));
                }
                alternative.typed[criterion] = given;
                alternative.numbers[criterion] = value;
                return true;
            }
            const std::optional<double> value = numberOf(placed.cell);
            if (!value || !(*value >= 0 && *value <= highestRating)) {
                return refuse(row, placed.column, quoted(given) + " n'est pas une note de 0 à 9");
            }
            alternative.ratings[criterion] = formatGeneral(*value, mark_);
            return true;
        });
        if (!read) {
            return false;
        }
        alternatives_.push_back(std::move(alternative));
        return true;
    }

    ImportResult document() const {
        Document document;
        for (std::size_t at = 0; at < alternatives_.size(); ++at) {
            document.choices.setCell(1, static_cast<int>(at) + 1, alternatives_[at].name);
        }
        for (std::size_t at = 0; at < criteria_.size(); ++at) {
            document.criteria.setCell(1, static_cast<int>(at) + 1, criteria_[at].name);
            document.criteria.setCell(2, static_cast<int>(at) + 1, criteria_[at].coefficient);
        }
        layOutDerivedPages(document);
        fillRatings(document);
        if (const std::string question = firstText(1); !question.empty()) {
            document.comments = {question, ""};
        }
        linkValues(document);
        return document;
    }

    // The criteria of values keep their direction and scale, and each value
    // as typed beside the rating it was placed at (ValueLinks.h).
    void linkValues(Document& document) const {
        for (const Criterion& criterion : criteria_) {
            if (criterion.values) {
                document.extensionLines.push_back(criterionValuesLine(
                    {criterion.name, criterion.direction == ValueDirection::Less ? "moins" : "plus",
                     criterion.scaleText}));
            }
        }
        for (std::size_t c = 0; c < criteria_.size(); ++c) {
            if (!criteria_[c].values) {
                continue;
            }
            for (const Alternative& alternative : alternatives_) {
                if (!alternative.typed[c].empty()) {
                    document.extensionLines.push_back(
                        typedValueLine({criteria_[c].name, alternative.name, alternative.ratings[c],
                                        alternative.typed[c]}));
                }
            }
        }
    }

    // Each rating goes to the row of Notations that the laid-out document's
    // model gives its criterion and alternative.
    void fillRatings(Document& document) const {
        const Decision decision = readDecision(document);
        for (std::size_t c = 0; c < decision.criteria.size(); ++c) {
            const DecisionCriterion& criterion = decision.criteria[c];
            for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
                const ValueCell& cell = criterion.ratings[decision.alternatives[a].entry];
                if (cell.row() > 0) {
                    document.ratings.setCell(2, cell.row(), alternatives_[a].ratings[c]);
                }
            }
        }
    }

    const Workbook& workbook_;
    const Sheet& sheet_;
    const char mark_;
    std::vector<Criterion> criteria_;
    std::vector<Alternative> alternatives_;
    std::string refusal_;
};

}  // namespace

ImportResult readDecisionTable(const Workbook& workbook, const Sheet& sheet, char decimalMark) {
    return TableReader(workbook, sheet, decimalMark).read();
}

}  // namespace valembra
