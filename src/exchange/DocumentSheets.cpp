/*
 * Turns a document into the sheets of a workbook and back. Writing puts a decision table first,
 * then the table pages, the comments and a hidden settings sheet; reading finds the pages by sheet
 * name, skips absent ones and never reads the decision table sheet. The settings are read before
 * the pages, because the decimal mark they hold decides how number cells become text. A page's
 * titles are table row 0, so table row r is sheet row r + 1 in both directions. The first refusal
 * ends the reading, and no partly filled document is returned.
 */
#include "exchange/DocumentSheets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/NumberText.h"
#include "document/DecisionTableRows.h"
#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "document/ValueLinks.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "exchange/CellLine.h"

namespace valembra {

namespace {

// These labels are both written to column A of the settings sheet and compared exactly when it is
// read. Changing one makes the workbooks already saved lose that setting without a message.
constexpr std::string_view decimalMarkLabel = "Marque décimale";
constexpr std::string_view commentLinesLabel = "Lignes de commentaires";
constexpr std::string_view extensionLineLabel = "Ligne d'une version ultérieure";

// Widths in characters, from column A on: the names wide, the values narrow.
std::vector<double> columnWidthsOf(Page page) {
    // A page not listed here falls through to the empty list below and gets no widths.
    switch (page) {
        case Page::Choices:
            return {40};
        case Page::Criteria:
            return {40, 14};
        case Page::Ratings:
        case Page::Ranks:
            return {50, 10};
        case Page::Comparisons:
            return {60, 10, 10};
        case Page::Comments:
            return {100};
    }
    return {};
}

// Whether `column` of the table on `page` holds values (coefficients,
// ratings, notes, ranks), the only cells that may become numbers.
bool isValueColumn(Page page, int column) {
    // Column 1 is never a value column on any page, so a criterion named "2024" stays a text cell
    // instead of turning into a number.
    switch (page) {
        case Page::Criteria:
        case Page::Ratings:
        case Page::Ranks:
            return column == 2;
        case Page::Comparisons:
            return column == 2 || column == 3;
        case Page::Choices:
        case Page::Comments:
            return false;
    }
    return false;
}

// Accepts the ten ASCII digits whatever the locale. Unlike std::isdigit, it is defined for the
// negative char values that UTF-8 bytes can have.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of a value cell's text when the text is exactly the way the
// program writes that number with `mark`; nothing otherwise. Numbers too
// large or too small for a spreadsheet to keep to the last digit stay text.
std::optional<double> numberOfCellText(std::string_view text, char mark) {
    if (text.empty() || (!isDigit(text.front()) && text.front() != '-')) {
        return std::nullopt;  // no number, and no title marker, ever starts otherwise
    }
    // Whole numbers without a leading zero, most values, need no general check.
    if (text.size() <= 15 && std::all_of(text.begin(), text.end(), isDigit) &&
        (text.front() != '0' || text.size() == 1)) {
        // Fifteen digits stay below 2^53, so every step is exact in a double: "407" goes through
        // 4, 40 and 407. A text such as "007" does not come here and has to pass the comparison
        // with the formatted number below.
        double value = 0;
        for (char c : text) {
            value = value * 10 + (c - '0');
        }
        return value;
    }
    const std::optional<double> value = parseDecimal(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    // Zero is exempted by name, as its magnitude lies under the lower bound and would otherwise
    // keep it as text.
    const double magnitude = std::abs(*value);
    if (*value != 0 && (magnitude < 1e-300 || magnitude > 1e300)) {
        return std::nullopt;
    }
    // parseDecimal takes either mark, so this comparison is what ties the text to `mark`. With ','
    // the text "2.5" parses but is formatted as "2,5"; the two differ and the cell stays text,
    // which keeps what was typed.
    if (formatGeneral(*value, mark) != text) {
        return std::nullopt;
    }
    return value;
}

// Row 1 is begun only at the first title found, so a table without titles writes no row 1 at all.
// Its data still starts at row 2.
void writeTitles(const Table& table, SheetWriter& writer) {
    bool begun = false;
    for (int column = 1; column < table.columnCount(); ++column) {
        const std::string_view title = table.cell(column, 0);
        if (title.empty()) {
            continue;
        }
        if (!begun) {
            writer.beginRow(1);
            begun = true;
        }
        writer.textCell(column, title, true);
    }
}

void writeTableSheet(const Table& table, Page page, char mark, SheetWriter& writer) {
    writer.beginSheet(pageName(page), false, columnWidthsOf(page));
    writeTitles(table, writer);
    // The count includes column 0, which is not written; the columns of the sheet are 1 to
    // columnCount() - 1.
    const int columns = table.columnCount() - 1;
    const int last = lastSavedRow(table);
    for (int row = 1; row <= last; ++row) {
        bool begun = false;
        for (int column = 1; column <= columns; ++column) {
            const std::string_view text = table.cell(column, row);
            if (text.empty()) {
                continue;
            }
            // A row is begun at its first filled cell, and an empty row is not begun. The number
            // given still counts the gap: with table rows 2 to 4 empty, row 5 goes to sheet row 6,
            // where the reading expects it.
            if (!begun) {
                writer.beginRow(row + 1);
                begun = true;
            }
            const std::optional<double> number =
                isValueColumn(page, column) ? numberOfCellText(text, mark) : std::nullopt;
            if (number) {
                writer.numberCell(column, *number, text);
            } else {
                writer.textCell(column, text, false);
            }
        }
    }
    writer.endSheet();
}

// The table the import reads, first: the sheet a user who imported one
// finds again. Reading the workbook back takes the pages, which hold all.
void writeDecisionTableSheet(const Document& document, char mark, SheetWriter& writer) {
    const std::vector<DecisionTableRow> rows = decisionTableRows(document);
    // The first row sets the number of columns given a width, so decisionTableRows must return at
    // least one row, with at least one cell in it.
    std::vector<double> widths(rows.front().size(), 14);
    widths.front() = 30;
    writer.beginSheet(decisionTableSheetName, false, widths);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        bool begun = false;
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const DecisionTableCell& cell = rows[row][column];
            if (cell.text.empty()) {
                continue;
            }
            if (!begun) {
                writer.beginRow(static_cast<int>(row) + 1);
                begun = true;
            }
            const int at = static_cast<int>(column) + 1;
            const std::optional<double> number =
                cell.figure ? numberOfCellText(cell.text, mark) : std::nullopt;
            if (number) {
                writer.numberCell(at, *number, cell.text);
            } else {
                // The flag marks the first row's texts the way writeTitles marks page titles.
                writer.textCell(at, cell.text, row == 0);
            }
        }
    }
    writer.endSheet();
}

void writeCommentsSheet(const std::vector<std::string>& lines, SheetWriter& writer) {
    writer.beginSheet(pageName(Page::Comments), false, columnWidthsOf(Page::Comments));
    writer.beginRow(1);
    writer.textCell(1, pageName(Page::Comments), true);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!lines[line].empty()) {
            writer.beginRow(static_cast<int>(line) + 2);
            writer.textCell(1, lines[line], false);
        }
    }
    writer.endSheet();
}

void writeSettingsSheet(char mark, std::size_t commentLines,
                        const std::vector<std::string>& extensionLines, SheetWriter& writer) {
    writer.beginSheet(settingsSheetName, true, {24, 8});
    writer.beginRow(1);
    writer.textCell(1, decimalMarkLabel, false);
    // The view covers the parameter itself, which ends with this call, so the writer must have
    // used or copied the character by then.
    writer.textCell(2, std::string_view(&mark, 1), false);
    writer.beginRow(2);
    writer.textCell(1, commentLinesLabel, false);
    writer.numberCell(2, static_cast<double>(commentLines), std::to_string(commentLines));
    // Every extension line takes a row of its own under the same label, from row 3 on, and row
    // order is what preserves their order.
    int row = 3;
    for (const std::string& line : extensionLines) {
        writer.beginRow(row++);
        writer.textCell(1, extensionLineLabel, false);
        writer.textCell(2, line, false);
    }
    writer.endSheet();
}

// What the hidden sheet says, or what a workbook without it is taken to say.
struct SheetSettings {
    // Starts as the caller's mark and changes only if the sheet names a valid one.
    char decimalMark;
    std::size_t commentLines = 0;
    std::vector<std::string> extensionLines;  // in their order
};

// Rows are recognised by label, not by position. If a label comes twice, the later valid mark or
// count wins, while extension lines add up. A value of the wrong kind is passed over and leaves
// the default in place.
SheetSettings readSettings(const Workbook& workbook, char decimalMark) {
    SheetSettings settings{decimalMark};
    const Sheet* sheet = workbook.sheet(settingsSheetName);
    if (!sheet) {
        return settings;
    }
    for (int row = 1; row <= sheet->rowCount(); ++row) {
        const std::string label = workbook.cellText(sheet->cell(row, 1), '.');
        const SheetCell value = sheet->cell(row, 2);
        if (label == decimalMarkLabel) {
            const std::string mark = workbook.cellText(value, '.');
            if (mark == "," || mark == ".") {
                settings.decimalMark = mark.front();
            }
        } else if (label == commentLinesLabel && value.kind == SheetCell::Kind::Number &&
                   value.number >= 0 && value.number <= 1e7) {
            // The range was tested first because converting a double that size_t cannot hold is
            // undefined, and because this count later sizes the vector of comment lines. NaN fails
            // the test too; a fraction is cut, 3.7 giving 3.
            settings.commentLines = static_cast<std::size_t>(value.number);
        } else if (label == extensionLineLabel) {
            if (std::string line = workbook.cellText(value, '.'); isExtensionLine(line)) {
                settings.extensionLines.push_back(std::move(line));
            }
        }
    }
    return settings;
}

// A text of spaces is not empty here, so it is kept, and it causes a refusal when it lies in a
// column the page lacks.
bool isEmpty(const Workbook& workbook, const SheetCell& cell) {
    return cell.kind == SheetCell::Kind::Empty ||
           (cell.kind == SheetCell::Kind::Text && workbook.text(cell.text).empty());
}

std::string noSuchColumn(int column) {
    return "cette page n'a pas de colonne " + columnName(column);
}

// Fills `table` from the sheet of its page; the refusal, or nothing.
std::string readTableSheet(const Workbook& workbook, const Sheet& sheet, Page page, char mark,
                           Table& table) {
    const int columns = table.columnCount() - 1;
    const bool list = page == Page::Choices || page == Page::Criteria;
    int lastRow = 0;
    std::string scratch;
    table.reserveRows(sheet.rowCount() + 1);
    // Sheet row 1 is skipped: titles are not read back, and the table keeps the ones it already
    // has.
    for (int sheetRow = 2; sheetRow <= sheet.rowCount(); ++sheetRow) {
        const int row = sheetRow - 1;
        for (const auto& [column, cell] : sheet.row(sheetRow)) {
            if (isEmpty(workbook, cell)) {
                continue;
            }
            if (column > columns) {
                return cellRefusal(sheet.name, sheetRow, column, noSuchColumn(column));
            }
            // `row` counts table rows while the message names sheet rows, hence its range from 2
            // to lastInputRow + 1. Only the two list pages have this limit.
            if (list && row > lastInputRow) {
                return cellRefusal(sheet.name, sheetRow, column,
                                   "cette page garde au plus " + std::to_string(lastInputRow) +
                                       " lignes, de la ligne 2 à la ligne " +
                                       std::to_string(lastInputRow + 1));
            }
            // The table makes each LF or CR a space (Table.h): a CR LF must be one.
            const std::string_view text = workbook.cellText(cell, mark, scratch);
            if (text.find('\r') == std::string_view::npos) {
                table.setCell(column, row, text);
            } else {
                table.setCell(column, row, oneLineText(text));
            }
            lastRow = row;
        }
    }
    // Rows are visited in ascending order, so lastRow is the highest one that received a text, or
    // 0 when none did.
    if (isDerivedPage(page)) {
        growToHold(table, lastRow);
    }
    return {};
}

// Reads the comment lines into `document`; the refusal, or nothing.
std::string readCommentsSheet(const Workbook& workbook, const SheetSettings& settings,
                              Document& document) {
    std::vector<std::string> lines;
    if (const Sheet* sheet = workbook.sheet(pageName(Page::Comments))) {
        for (int sheetRow = 2; sheetRow <= sheet->rowCount(); ++sheetRow) {
            for (const auto& [column, cell] : sheet->row(sheetRow)) {
                if (column > 1 && !isEmpty(workbook, cell)) {
                    return cellRefusal(sheet->name, sheetRow, column, noSuchColumn(column));
                }
            }
            std::string line = workbook.cellText(sheet->cell(sheetRow, 1), settings.decimalMark);
            // Nothing is added for an empty row; the resize at the next filled row creates the
            // missing lines. With rows 2 and 5 filled, the second resize gives four lines, the
            // middle two empty.
            if (line.empty()) {
                continue;
            }
            // A line of the page is one line: breaks typed into the cell become spaces.
            lines.resize(static_cast<std::size_t>(sheetRow - 1));
            lines.back() = oneLineText(line);
        }
    }
    // Restores the empty lines at the end, which have no cell. The larger size is taken, so a
    // recorded count that is too small never drops a line: text down to row 4 makes 3 lines, a
    // count of 5 makes 5, and the closing entry below makes 6.
    lines.resize(std::max(lines.size(), settings.commentLines));
    if (!lines.empty()) {
        lines.emplace_back();  // the text after the last line's break, as a .vmb file reads
    }
    document.comments = std::move(lines);
    return {};
}

// At most how many bytes the document's .vmb file would take.
std::size_t fileBytesAtMost(const Document& document) {
    std::size_t bytes = 3;  // a byte-order mark
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        // Each row: its tag, its tabs and its line end.
        bytes += table.textBytes() + static_cast<std::size_t>(table.storedRowCount()) *
                                         (3 + static_cast<std::size_t>(table.columnCount()) + 2);
    }
    for (const std::string& line : document.comments) {
        bytes += 3 + line.size() + 2;
    }
    return bytes;
}

}  // namespace

// Each value cell written with a mark votes for it, and the majority wins: "2,5", "3,5" and "1.5"
// give a comma. Whole numbers hold no mark and do not vote, nor do names, which are outside the
// value columns. A tie, including no vote at all, gives `preferred`.
char workbookDecimalMark(const Document& document, char preferred) {
    int comma = 0;
    int point = 0;
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        const int last = lastSavedRow(table);
        for (int column = 1; column < table.columnCount(); ++column) {
            if (!isValueColumn(page, column)) {
                continue;
            }
            for (int row = 1; row <= last; ++row) {
                const std::string_view text = table.cell(column, row);
                if (text.find(',') != std::string_view::npos && numberOfCellText(text, ',')) {
                    ++comma;
                } else if (text.find('.') != std::string_view::npos &&
                           numberOfCellText(text, '.')) {
                    ++point;
                }
            }
        }
    }
    if (comma == point) {
        return preferred;
    }
    return comma > point ? ',' : '.';
}

void writeDocumentSheets(const Document& document, char decimalMark, SheetWriter& writer) {
    writeDecisionTableSheet(document, decimalMark, writer);
    for (Page page : tablePages) {
        writeTableSheet(*document.table(page), page, decimalMark, writer);
    }
    // The same list fills the comments sheet and gives the recorded count, so the two cannot
    // disagree when they are read back.
    const std::vector<std::string> lines = document.commentLines();
    writeCommentsSheet(lines, writer);
    // The proposal marks go with the lines of a later version, as in a file.
    // The links that no longer hold are left out, as a save leaves them.
    std::vector<std::string> kept = proposalLines(document);
    const std::vector<std::string> saved = savedExtensionLines(document);
    kept.insert(kept.end(), saved.begin(), saved.end());
    writeSettingsSheet(decimalMark, lines.size(), kept, writer);
}

// The sheet name alone decides; its content is not examined. Other pages may be absent, since
// readDocumentSheets passes over them.
bool holdsDocumentSheets(const Workbook& workbook) {
    return workbook.sheet(pageName(Page::Choices)) != nullptr;
}

// The caller's mark counts only when the workbook's settings name none. A page without a sheet
// keeps the table a new document starts with.
ImportResult readDocumentSheets(const Workbook& workbook, char decimalMark) {
    const SheetSettings settings = readSettings(workbook, decimalMark);
    Document document;
    for (Page page : tablePages) {
        const Sheet* sheet = workbook.sheet(pageName(page));
        if (!sheet) {
            continue;
        }
        std::string refusal =
            readTableSheet(workbook, *sheet, page, settings.decimalMark, *document.table(page));
        if (!refusal.empty()) {
            return refused(std::move(refusal));
        }
    }
    if (std::string refusal = readCommentsSheet(workbook, settings, document); !refusal.empty()) {
        return refused(std::move(refusal));
    }
    // Proposal lines and extension lines were saved under one label, so they arrive mixed. They
    // must be in the document before takeProposalLines, which works on that very list.
    document.extensionLines = settings.extensionLines;
    takeProposalLines(document, document.extensionLines);
    // Measured once everything is filled in. A total exactly at the limit is accepted.
    if (fileBytesAtMost(document) > static_cast<std::size_t>(largestDocumentFile)) {
        return refused("le document serait trop volumineux pour être enregistré (plus de " +
                       std::to_string(largestDocumentFile / (1024 * 1024)) + " Mio)");
    }
    return document;
}

}  // namespace valembra
