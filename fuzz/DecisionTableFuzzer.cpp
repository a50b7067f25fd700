// Feeds arbitrary bytes to the CSV reader and reads its sheet as a decision
// table. Every cell kept lies within a sheet's rows and columns. Where the
// sheet is small enough to walk every row and column of it, a plain reading
// of the table's rules, cell by cell over the whole box, must give the same
// refusal, or the same criteria, alternatives and ratings.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MessageText.h"
#include "core/NumberText.h"
#include "core/Table.h"
#include "document/Decision.h"
#include "document/ValueBounds.h"
#include "exchange/CsvRead.h"
#include "exchange/DecisionTable.h"
#include "exchange/ValueScale.h"

using namespace valembra;

namespace {

// Ends the run with abort(), which the fuzzer records as a crash together with the input that led
// to it. Callers put the line break in the text themselves.
void fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

// A page cell holds what it cannot hold as spaces, a line break as one
// space (a CR LF is one break).
std::string trimmed(const std::string& cell) {
    // Skipping the CR of a CR LF leaves the LF alone to become the one space. Trimming comes after
    // the replacement, so breaks at either end go too: " a\r\nb\n" gives "a b", and a cell of
    // nothing but spaces and breaks counts as empty.
    std::string text;
    for (std::size_t at = 0; at < cell.size(); ++at) {
        const char c = cell[at];
        if (c == '\r' && at + 1 < cell.size() && cell[at + 1] == '\n') {
            continue;
        }
        text += isCellBreak(c) ? ' ' : c;
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lowers ASCII letters only. The bytes of a UTF-8 accented letter pass unchanged, which is why the
// reading of "Échelle" handles its first letter separately.
std::string lowered(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// An empty refusal means the table was read; after a refusal the other fields stay empty. An
// alternative's ratings follow the order of the criteria, with an empty text where none was given,
// so the two lists can be matched by index.
struct PlainTable {
    std::string refusal;
    std::string question;
    std::vector<std::pair<std::string, std::string>> criteria;  // name, coefficient
    std::vector<std::pair<std::string, std::vector<std::string>>> alternatives;
};

// The rules as they read, over every row and column of the sheet.
class PlainReading {
public:
    PlainReading(const Workbook& workbook, const Sheet& sheet, char mark)
        : workbook_(workbook), sheet_(sheet), mark_(mark) {}

    // Stops at the first refusal, and the caller compares its text with the reader's. The order of
    // the checks therefore matters when a sheet breaks several rules: names in row 1 from left to
    // right, coefficients, direction and scale rows, then the alternatives from top to bottom.
    PlainTable read() {
        const int columns = sheet_.columnCount();
        const int rows = sheet_.rowCount();
        std::vector<int> criterionColumns;
        for (int column = 2; column <= columns; ++column) {
            const std::string name = text(1, column);
            if (name.empty()) {
                // A column without a name is skipped when nothing stands below it. One filled cell
                // is enough to refuse it, and the refusal points at row 1, where the name is
                // missing, not at the filled cell.
                for (int row = 2; row <= rows; ++row) {
                    if (!text(row, column).empty()) {
                        return refuse(1, column,
                                      "une colonne de notes doit porter en ligne 1 le nom de son "
                                      "critère");
                    }
                }
                continue;
            }
            // Names are compared after trimming but with their case, so "Prix" and "prix" are two
            // criteria. This check precedes the one on the limit, so a repeated name past the
            // limit is refused as a repetition.
            for (std::size_t at = 0; at < table_.criteria.size(); ++at) {
                if (table_.criteria[at].first == name) {
                    return refuse(1, column,
                                  "le critère " + quotedText(name) + " est déjà en colonne " +
                                      columnName(criterionColumns[at]));
                }
            }
            if (table_.criteria.size() == criterionRows) {
                return refuse(1, column, "un document compte au plus 62 critères");
            }
            table_.criteria.emplace_back(name, "1");
            // Runs parallel to table_.criteria. Skipped columns leave gaps in the sheet, so a
            // criterion's index does not give its column: names in B and D give indices 0 and 1
            // but columns 2 and 4.
            criterionColumns.push_back(column);
        }
        int firstRow = 2;
        const std::string label = lowered(text(2, 1));
        if (label == "coefficient" || label == "coefficients" || label == "poids") {
            firstRow = 3;
            for (std::size_t at = 0; at < criterionColumns.size(); ++at) {
                const std::string given = text(2, criterionColumns[at]);
                // An empty cell keeps the coefficient "1" set when the criterion was added.
                if (given.empty()) {
                    continue;
                }
                const std::optional<double> value = number(2, criterionColumns[at]);
                if (!value || !isUsableCoefficient(*value)) {
                    return refuse(2, criterionColumns[at],
                                  quotedText(given) + " n'est pas un coefficient de 0 à " +
                                      formatGeneral(largestCoefficient, mark_));
                }
                // The number is written out again rather than copied as typed, because the
                // comparison with the document's page is made on texts.
                table_.criteria[at].second = formatGeneral(*value, mark_);
            }
        }
        // The rows "Sens" and "Échelle", each once, in either order.
        std::vector<ValueDirection> directions(criterionColumns.size(), ValueDirection::More);
        std::vector<std::optional<ValueRange>> scales(criterionColumns.size());
        std::vector<std::string> scaleTexts(criterionColumns.size());
        bool seenDirection = false;
        bool seenScale = false;
        // Ends at the first row that is neither label, so these rows must come directly under the
        // names or the coefficients. Each flag lets its label through once: a second "Sens" row
        // ends the loop and is read as an alternative of that name. At most two rows are taken.
        for (;; ++firstRow) {
            std::string label = lowered(text(firstRow, 1));
            // These two bytes are "É" in UTF-8, put in lower case by hand as "é" because lowered()
            // leaves them alone.
            if (label.starts_with("\xC3\x89")) {
                label = "\xC3\xA9" + label.substr(2);
            }
            const bool direction = label == "sens" && !seenDirection;
            // The literal is split after \xA9 because a hexadecimal escape takes in as many hex
            // digits as follow, and the "c" of "chelle" is one.
            const bool scale = (label ==
                                    "\xC3\xA9"
                                    "chelle" ||
                                label == "echelle") &&
                               !seenScale;
            if (!direction && !scale) {
                break;
            }
            (direction ? seenDirection : seenScale) = true;
            for (std::size_t at = 0; at < criterionColumns.size(); ++at) {
                const std::string given = text(firstRow, criterionColumns[at]);
                if (given.empty()) {
                    continue;
                }
                if (direction) {
                    const std::optional<ValueDirection> read = parseDirection(given);
                    if (!read) {
                        return refuse(
                            firstRow, criterionColumns[at],
                            quotedText(given) + " n'est pas un sens : « plus » ou « moins »");
                    }
                    directions[at] = *read;
                } else {
                    scales[at] = parseScale(given);
                    if (!scales[at]) {
                        return refuse(firstRow, criterionColumns[at],
                                      quotedText(given) +
                                          " n'est pas une échelle : « 0-20 » ou un maximum « 20 »");
                    }
                    // Kept as typed, so that a value outside the scale can be refused with the
                    // user's own wording of it.
                    scaleTexts[at] = given;
                }
            }
        }
        // A column of values: "moins", a scale, or a number outside 0..9 or
        // with a unit, anywhere below.
        std::vector<bool> values(criterionColumns.size());
        // This pass must finish before any rating is read, since a low row can change how the rows
        // above it are taken. In a column holding 7 then 12, the 12 makes both cells values, so
        // the 7 is not kept as a rating of 7.
        for (std::size_t at = 0; at < criterionColumns.size(); ++at) {
            values[at] = directions[at] == ValueDirection::Less || scales[at].has_value();
            for (int row = firstRow; row <= rows; ++row) {
                const int column = criterionColumns[at];
                const std::string given = text(row, column);
                const std::optional<double> value = valueAt(row, column);
                const bool plain = sheet_.cell(row, column).kind == SheetCell::Kind::Number ||
                                   isPlainNumber(given);
                // A text that cannot be read as a value does not switch the column; it is refused
                // later, when its row is read. The negated range test also counts a NaN as outside
                // 0..9.
                if (!given.empty() && value && (!plain || !(*value >= 0 && *value <= 9))) {
                    values[at] = true;
                }
            }
        }
        // One list per criterion, with one entry per alternative. Each path through the ratings
        // loop below that goes on to the next criterion adds one entry here and one to the row's
        // ratings, and this keeps the indices aligned for the placing at the end.
        std::vector<std::vector<std::optional<double>>> read(criterionColumns.size());
        std::vector<int> rowOfAlternative;
        for (int row = firstRow; row <= rows; ++row) {
            const std::string name = text(row, 1);
            bool holdsRatings = false;
            for (int column = 2; column <= columns; ++column) {
                holdsRatings = holdsRatings || !text(row, column).empty();
            }
            // A row empty from end to end is passed over and takes no place among the
            // alternatives, hence the separate record of sheet rows in rowOfAlternative.
            if (name.empty()) {
                if (holdsRatings) {
                    return refuse(
                        row, 1,
                        "une ligne de notes doit porter en colonne A le nom de sa possibilité");
                }
                continue;
            }
            for (std::size_t at = 0; at < table_.alternatives.size(); ++at) {
                if (table_.alternatives[at].first == name) {
                    return refuse(row, 1,
                                  "la possibilité " + quotedText(name) + " est déjà en ligne " +
                                      std::to_string(rowOfAlternative[at]));
                }
            }
            if (table_.alternatives.size() == alternativeRows) {
                return refuse(row, 1, "un document compte au plus 60 possibilités");
            }
            std::vector<std::string> ratings;
            for (std::size_t at = 0; at < criterionColumns.size(); ++at) {
                const int column = criterionColumns[at];
                const std::string given = text(row, column);
                if (given.empty()) {
                    ratings.emplace_back();
                    read[at].emplace_back();
                    continue;
                }
                if (values[at]) {
                    const std::optional<double> value = valueAt(row, column);
                    if (!value) {
                        return refuse(row, column, quotedText(given) + " n'est pas un nombre");
                    }
                    // Both ends of the scale are allowed: with bounds 0 and 20, a value of 20
                    // passes and 20.5 is refused.
                    if (scales[at] && !(*value >= scales[at]->low && *value <= scales[at]->high)) {
                        return refuse(
                            row, column,
                            quotedText(given) + " sort de l'échelle " + quotedText(scaleTexts[at]));
                    }
                    // The empty text holds the place until the whole column has been read; the
                    // value itself waits in read[at].
                    ratings.emplace_back();
                    read[at].push_back(value);
                    continue;
                }
                read[at].emplace_back();
                const std::optional<double> value = number(row, column);
                if (!value || !(*value >= 0 && *value <= 9)) {
                    return refuse(row, column, quotedText(given) + " n'est pas une note de 0 à 9");
                }
                ratings.push_back(formatGeneral(*value, mark_));
            }
            table_.alternatives.emplace_back(name, std::move(ratings));
            rowOfAlternative.push_back(row);
        }
        // Placing needs a criterion's complete column, so it runs after the last row. An
        // alternative without a value keeps its empty rating.
        for (std::size_t at = 0; at < criterionColumns.size(); ++at) {
            if (!values[at]) {
                continue;
            }
            const std::vector<std::optional<double>> placed =
                placedRatings(read[at], directions[at], scales[at]);
            for (std::size_t a = 0; a < placed.size(); ++a) {
                if (placed[a]) {
                    table_.alternatives[a].second[at] = formatGeneral(*placed[a], mark_);
                }
            }
        }
        // The question is cell A1, which neither the criteria nor the alternatives use. A sheet
        // holding just a question is accepted; the refusal needs all three to be missing.
        table_.question = text(1, 1);
        if (table_.criteria.empty() && table_.alternatives.empty() && table_.question.empty()) {
            table_.refusal = sheetRefusal(sheet_.name, "la feuille est vide");
        }
        return table_;
    }

private:
    std::string text(int row, int column) const {
        return trimmed(workbook_.cellText(sheet_.cell(row, column), mark_));
    }
    // Used for coefficients and plain ratings. A number cell gives its stored number directly,
    // without passing through text and the decimal mark.
    std::optional<double> number(int row, int column) const {
        const SheetCell cell = sheet_.cell(row, column);
        return cell.kind == SheetCell::Kind::Number ? cell.number : parseDecimal(text(row, column));
    }
    // Differs from number() in reading text with parseValue, for columns whose cells may carry a
    // unit.
    std::optional<double> valueAt(int row, int column) const {
        const SheetCell cell = sheet_.cell(row, column);
        return cell.kind == SheetCell::Kind::Number ? cell.number : parseValue(text(row, column));
    }
    // Builds a new table instead of returning table_, which may already be partly filled, so that
    // a refusal comes with no criteria or alternatives.
    PlainTable refuse(int row, int column, const std::string& rule) {
        return {cellRefusal(sheet_.name, row, column, rule), {}, {}, {}};
    }

    // Held by reference: the workbook and the sheet must outlive this object.
    const Workbook& workbook_;
    const Sheet& sheet_;
    const char mark_;
    // Filled by read() and not cleared first, so an object serves for one reading.
    PlainTable table_;
};

// The table the document holds, read back from its pages.
PlainTable tableOf(const Document& document) {
    PlainTable table;
    // Stops at the first empty name, so the names are expected from row 1 without gaps.
    for (int row = 1; !document.criteria.cell(1, row).empty(); ++row) {
        table.criteria.emplace_back(document.criteria.cell(1, row), document.criteria.cell(2, row));
    }
    for (int row = 1; !document.choices.cell(1, row).empty(); ++row) {
        table.alternatives.emplace_back(document.choices.cell(1, row), std::vector<std::string>{});
    }
    // Each rating as the page holds it, at the row the run reads it from.
    const Decision decision = readDecision(document);
    for (std::size_t a = 0; a < table.alternatives.size() && a < decision.alternatives.size();
         ++a) {
        for (const DecisionCriterion& criterion : decision.criteria) {
            // The entry, not the position in the list, selects the alternative's rating. A cell
            // without a row counts as an empty rating, like an empty cell in the plain reading.
            const ValueCell& cell = criterion.ratings[decision.alternatives[a].entry];
            table.alternatives[a].second.emplace_back(
                cell.row() > 0 ? document.ratings.cell(2, cell.row()) : "");
        }
    }
    table.question = document.comments.empty() ? std::string() : document.comments.front();
    return table;
}

void print(const char* heading, const PlainTable& table) {
    std::fprintf(stderr, "%s: question [%s]\n", heading, table.question.c_str());
    for (const auto& [name, coefficient] : table.criteria) {
        std::fprintf(stderr, "  criterion [%s] %s\n", name.c_str(), coefficient.c_str());
    }
    for (const auto& [name, ratings] : table.alternatives) {
        std::fprintf(stderr, "  alternative [%s]", name.c_str());
        for (const std::string& rating : ratings) {
            std::fprintf(stderr, " [%s]", rating.c_str());
        }
        std::fputc('\n', stderr);
    }
}

// Compares texts, so "1" and "1,0" would differ. Refusals are left to the caller, which has
// compared them already.
bool sameTable(const PlainTable& left, const PlainTable& right) {
    return left.criteria == right.criteria && left.alternatives == right.alternatives &&
           left.question == right.question;
}

// Walking the box cell by cell costs its rows times its columns: kept to
// small boxes, which are where the rules' corners lie anyway.
constexpr long long largestPlainBox = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Result<Workbook> reading = readCsv(bytes, "tableau");
    // A text the CSV reader refuses is a normal outcome and ends the run without a failure.
    if (!reading) {
        return 0;
    }
    const Sheet& sheet = reading.value().sheets.front();
    if (sheet.rowCount() > 1048576 || sheet.columnCount() > 16384) {
        fail("a cell past a sheet's rows and columns was kept\n");
    }
    // The parity of the size picks the decimal mark, so both are tried without taking a byte from
    // the CSV text: 10 bytes give a comma, 11 a point.
    const char mark = size % 2 == 0 ? ',' : '.';
    const ImportResult imported = readDecisionTable(reading.value(), sheet, mark);
    const std::string refusal = imported ? std::string() : imported.reason().detail;
    // Looks at the first row past each page's limit, and does so for large sheets too, before the
    // size test below.
    if (imported && (!imported.value().choices.cell(1, lastPairedRow + 1).empty() ||
                     !imported.value().criteria.cell(1, lastInputRow + 1).empty())) {
        fail("a table past the limits of the pages was read\n");
    }
    // Widened before multiplying: at the limits above, 1048576 times 16384 is 17179869184, more
    // than a 32-bit int holds. A sheet of 200 rows by 100 columns is still walked.
    if (static_cast<long long>(sheet.rowCount()) * sheet.columnCount() > largestPlainBox) {
        return 0;
    }
    const PlainTable plain = PlainReading(reading.value(), sheet, mark).read();
    // An accepted table has an empty refusal, so this also catches one reading accepting what the
    // other refuses.
    if (plain.refusal != refusal) {
        std::fprintf(stderr, "plain: %s\nread:  %s\n", plain.refusal.c_str(), refusal.c_str());
        fail("the table reader refuses otherwise than the rules read plainly\n");
    }
    if (plain.refusal.empty() && !sameTable(plain, tableOf(imported.value()))) {
        // Both tables are printed first because fail() does not return.
        print("plain", plain);
        print("read", tableOf(imported.value()));
        fail("the table reader reads another table than the rules read plainly\n");
    }
    return 0;
}
