#pragma once

namespace valembra {

// A rectangle of cells of a Table, as the grid's range selection gives it:
// the columns left..right and the rows top..bottom, both ends included.
// What a command does with the cells is its own business.

class Table;

struct CellRange {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;

    // The range between two corners, in either order.
    static CellRange between(int column, int row, int otherColumn, int otherRow);

    int columnCount() const { return right - left + 1; }
    int rowCount() const { return bottom - top + 1; }
    bool isOneCell() const { return left == right && top == bottom; }
    bool contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }

    bool operator==(const CellRange&) const = default;
};

// The whole page a table shows, as Ctrl+A takes it: every column but the
// row numbers, from row 1 down to the last row holding any text (row 1
// when none does).
CellRange usedRange(const Table& table);

}  // namespace valembra
