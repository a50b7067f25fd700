/*
 * Builds cell ranges, either from two corners sorted into order or from the part of a table that
 * holds text.
 */
#include "core/CellRange.h"

#include <algorithm>

#include "core/Table.h"

namespace valembra {

CellRange CellRange::between(int column, int row, int otherColumn, int otherRow) {
    return {std::min(column, otherColumn), std::min(row, otherRow), std::max(column, otherColumn),
            std::max(row, otherRow)};
}

CellRange usedRange(const Table& table) {
    // Column 0 holds the row numbers and is left out; a table with no other column still gives
    // column 1.
    const int right = std::max(table.columnCount() - 1, 1);
    int bottom = table.lastStoredRow(table.rowCount() - 1);
    const auto empty = [&](int row) {
        for (int column = 1; column <= right; ++column) {
            if (!table.cell(column, row).empty()) {
                return false;
            }
        }
        return true;
    };
    // Stored rows may be blank, so the bottom climbs past them and stops at row 1 without testing
    // it.
    while (bottom > 1 && empty(bottom)) {
        --bottom;
    }
    return {1, 1, right, std::max(bottom, 1)};
}

}  // namespace valembra
