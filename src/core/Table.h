#pragma once
// A grid of text cells addressed by (column, row), with a fixed column count,
// a row count and a current cell. Cells are stored only up to the highest row
// ever written, so a table with a huge row count costs what its text costs.
// Drawing and editing belong to the grid widget that shows the table.

#include <string>
#include <string_view>
#include <vector>

class Table {
public:
    Table(int columnCount, int rowCount);

    int columnCount() const { return columnCount_; }
    int rowCount() const { return rowCount_; }
    // The row count is only a number: it never drops stored cells.
    void setRowCount(int rowCount);

    // A cell never written, or outside the stored extent, reads as empty.
    const std::string& cell(int column, int row) const;
    // A cell may be written at any row, also past the row count; it is kept.
    // Tabs and line breaks in the text become spaces.
    void setCell(int column, int row, std::string_view text);

    // Moves the text out of a cell, leaving it empty.
    std::string takeCell(int column, int row);

    // One past the highest row that may hold text: loops over rows stop here.
    int storedRowCount() const;
    // min(last, storedRowCount() - 1): the last row worth visiting of 1..last.
    int lastStoredRow(int last) const;

    // Room for `rows` stored rows, so that filling the table up to there
    // moves no cell.
    void reserveRows(int rows);

    int currentColumn() const { return currentColumn_; }
    int currentRow() const { return currentRow_; }
    void setCurrentCell(int column, int row);

private:
    int columnCount_;
    int rowCount_;
    int currentColumn_ = 1;
    int currentRow_ = 1;
    std::vector<std::string> cells_;  // row-major, columnCount_ cells a row
};
