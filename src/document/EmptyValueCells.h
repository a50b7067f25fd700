#pragma once
// The value cells of the derived pages left empty, and the coefficients of
// named criteria left empty: what a run counts for them and how far down it
// does, and where the next empty value cell is for the cursor. A run counts
// them without writing anything into the document (the cell stays "not
// answered yet"); counting them is the engine's business, moving the cursor
// and showing what was counted the document window's.

#include <optional>

#include "core/Table.h"
#include "document/Document.h"

namespace valembra {

// What a run counts for an empty value cell or coefficient.
inline constexpr double emptyCellValue = 1;

// The last row whose empty value cells (or coefficients, on "Critères") a
// run counts as emptyCellValue. An empty cell on the last row of a page
// counts nothing: no value, and no weight.
inline int lastDefaultedRow(const Table& table) {
    return table.rowCount() - 2;
}

// Whether (column, row) of a derived page is a value cell left empty that a
// run counts as emptyCellValue: an empty value column of an item row (never
// a title row), up to lastDefaultedRow. The window shows such a cell's
// assumed value; the next function finds the rows that hold one.
bool isEmptyValueCell(const Table& table, Page page, int column, int row);

// The next item row of a derived page after `row` with an empty value cell
// (either note on "Comparaisons"), wrapping around to the top, `row` itself
// last; none when no item row has one, and on any other page. Title rows are
// never found, nor rows past lastDefaultedRow.
std::optional<int> nextEmptyValueRow(const Table& table, Page page, int row);

}  // namespace valembra
