#pragma once
// A document as a workbook laid out as its pages are shown, and such a
// workbook read back into the same document.
//
// First a sheet "Tableau de décision": the document as the decision table
// the import reads (DecisionTableRows.h), values as typed included, for the
// user who keeps working on it in a spreadsheet. Then one sheet per page,
// named after it: "Choix", "Critères", "Notations",
// "Comparaisons", "Classements", "Commentaires". Row 1 holds the page's
// column titles; row r of a table goes to row r + 1, column c to column c
// (so the names stand in column A), as far as a .vmb file saves the table;
// the comment lines follow the title "Commentaires" from row 2 on. A value
// cell (a coefficient, rating, note or rank) whose text is exactly the way
// the program writes its number with the workbook's decimal mark is a number
// cell; every other cell is a text cell, so each text comes back as it was
// typed ("2,5" as a number, "02", "2.50" or "1e3" as texts).
//
// A last sheet, "Valembra", hidden, keeps what the pages do not show: the
// decimal mark of the numbers, how many comment lines there are (the last
// ones may be empty) and the lines of a later version, one a row. A .vmb file read, written as a
// workbook and read back gives back the same document, so it saves to the same bytes.
//
// Turning these sheets into an XLSX or ODS file is WorkbookWrite.h's job.

#include <string_view>
#include <vector>

#include "document/Document.h"
#include "exchange/ImportResult.h"
#include "exchange/Workbook.h"

namespace valembra {

// Where the sheets go, cell by cell. Rows come in increasing order, each
// with at least one cell, and the cells of a row by increasing column.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    // `columnWidths` in characters, from column A on.
    virtual void beginSheet(std::string_view name, bool hidden,
                            const std::vector<double>& columnWidths) = 0;
    virtual void beginRow(int row) = 0;
    // A column title, a name or any text that is no number cell.
    virtual void textCell(int column, std::string_view text, bool title) = 0;
    // A number cell; `text` is the number as the page shows it.
    virtual void numberCell(int column, double value, std::string_view text) = 0;
    virtual void endSheet() = 0;
};

// The name of the first sheet.
inline constexpr std::string_view decisionTableSheetName = "Tableau de décision";

// The name of the hidden sheet.
inline constexpr std::string_view settingsSheetName = "Valembra";

// The decimal mark the workbook's numbers are written with: the one more of
// the document's decimal values use, or `preferred` when neither has more.
char workbookDecimalMark(const Document& document, char preferred);

// Writes the document's sheets, numbers with `decimalMark`.
void writeDocumentSheets(const Document& document, char decimalMark, SheetWriter& writer);

// Whether the workbook holds a document laid out as above: it has a sheet
// "Choix". Its other page sheets may be missing (their pages stay empty).
bool holdsDocumentSheets(const Workbook& workbook);

// Reads the pages back. The decimal mark comes from the sheet "Valembra";
// a workbook without it (one made elsewhere) takes `decimalMark`. A cell
// outside its page's columns, a row of "Choix" or "Critères" past the last
// one a document keeps, or a document larger than its file may be, refuses
// the workbook: nothing of it is dropped unsaid.
ImportResult readDocumentSheets(const Workbook& workbook, char decimalMark);

}  // namespace valembra
