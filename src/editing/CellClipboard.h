#pragma once
// The cell commands of every grid and the system clipboard: the cells of a
// range copied as a block, the cells a cut empties, and a block pasted at a
// cell, each cell judged by the page's entry rules as if typed. What a paste
// refuses is left out and named. Reading and writing the clipboard's text is
// CellBlockText's business; the clipboard itself and the undo step are the
// window's.

#include <string>
#include <vector>

#include "core/CellRange.h"
#include "core/RegionalSettings.h"
#include "document/Document.h"
#include "editing/CellBlockText.h"
#include "editing/EditSteps.h"

namespace valembra {

// The texts of the range's cells as they stand, a number in a value column
// (any but column 1 of Critères and the derived pages) with the regional
// decimal mark.
CellBlock copyCells(const Document& document, Page page, const CellRange& range,
                    const RegionalSettings& settings);

// The page in front as "Co&pier" also puts it on the system clipboard:
// tab-separated text of the page's cells down to its last row with text
// (usedRange), or the comment lines; empty for a page holding no text.
std::string pageText(const Document& document, Page page, const RegionalSettings& settings);

// The cells of the range that a cut or the Delete key empties: every cell
// of Choix and Critères, and the values of the derived pages' item rows
// (both notes of a comparison, when either is in the range). Names laid out
// from the lists and title rows stay.
std::vector<CellText> emptiedCells(const Document& document, Page page, const CellRange& range);

struct CellPaste {
    std::vector<CellText> cells;  // what to write, in the block's order
    int refused = 0;              // cells of the block left out
    // The first one left out, named: "Notations, ligne 4 : « 12 » n'est pas
    // une note de 0 à 9".
    std::string firstRefusal;
};

// `block` pasted with its first cell on (`column`, `row`) of a table page.
// Each cell lands row by row and passes the page's rules as if typed:
// - a cell that already holds the pasted text changes nothing and is never
//   refused, nor is an empty cell pasted where no cell is: copying a page
//   and pasting it over the same layout writes the values alone;
// - Choix and Critères take any name down to the last row a save writes
//   (the row count's last but one, row 62 of a new document), and a
//   coefficient from 0 to the largest coefficient; a criterion named by the
//   paste and left without a coefficient gets "1", as the Down key gives it;
// - the derived pages take a value in column 2 of an item row, in the
//   canonical form leaving the row would give it (a comparison's note
//   writes its partner in column 3 too); a column-3 note is taken only as
//   9 minus the note beside it; names and title rows are the lists' own.
// Cells past the last column or row are refused like the rest. On the
// derived pages a block row that lands on a criterion's title row without
// repeating it (none of its cells holds the text of the title cell it lands
// on) passes over it: a column of values fills the item rows below.
//
// On Notations and Classements a decision table lands by its names,
// wherever the cursor stands: a block whose first row names, past its first
// cell, a criterion of the page and whose first column names, past its first
// cell, one of its alternatives. Names are matched as the page holds them,
// the spaces around them aside, duplicates paired in order; the first cell
// is the table's own (a question, a heading). Each value goes to the row of
// its alternative under its criterion's title. Rows labelled as the table's
// coefficients, "Sens" or "Échelle" are passed over; a name matching
// nothing is refused with the values along it, and so is a value without a
// name on both sides.
CellPaste pasteCells(const Document& document, Page page, int column, int row,
                     const CellBlock& block, const RegionalSettings& settings);

// The status bar's text after a paste: how many cells were refused and why
// the first was ("2 cases refusées — Notations, ligne 4 : « 12 » n'est pas
// une note de 0 à 9"); empty when every cell was taken.
std::string pasteReport(const CellPaste& paste);

}  // namespace valembra
