#pragma once
// A grid of text cells addressed by (column, row), with a fixed column count,
// a row count and a current cell. Cells are stored only up to the highest row
// ever written, so a table with a huge row count costs what its text costs.
// Drawing and editing belong to the grid widget that shows the table.
//
// The texts of all cells live back to back in one block, and each stored
// cell is an (offset, length) into it: a large table is two allocations, not
// one per cell. A rewritten cell leaves its old text behind as a gap; the
// block is closed up once the gaps outweigh the texts.

#include <cstddef>
#include <cstdint>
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
    // The text read stays valid until a non-empty text is next written to
    // any cell of this table; emptying cells leaves it valid.
    std::string_view cell(int column, int row) const;
    // A cell may be written at any row, also past the row count; it is kept.
    // Tabs and line breaks in the text become spaces. The text may be
    // another cell of this same table.
    void setCell(int column, int row, std::string_view text);

    // How many bytes of text all its cells hold together.
    std::size_t textBytes() const { return text_.size() - gapBytes_; }

    // One past the highest row that may hold text: loops over rows stop here.
    int storedRowCount() const;
    // min(last, storedRowCount() - 1): the last row worth visiting of 1..last.
    int lastStoredRow(int last) const;

    // Room for `rows` stored rows and for `bytes` more bytes of text, so
    // that filling the table up to there moves nothing.
    void reserveRows(int rows);
    void reserveText(std::size_t bytes);

    int currentColumn() const { return currentColumn_; }
    int currentRow() const { return currentRow_; }
    void setCurrentCell(int column, int row);

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    bool holds(std::string_view text) const;
    void closeGaps();

    int columnCount_;
    int rowCount_;
    int currentColumn_ = 1;
    int currentRow_ = 1;
    std::vector<Span> cells_;  // row-major, columnCount_ cells a row
    std::string text_;         // every cell's text, and the gaps left by rewrites
    std::size_t gapBytes_ = 0;
};
