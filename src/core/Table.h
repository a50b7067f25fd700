#pragma once
// A grid of text cells addressed by (column, row), with a fixed column count,
// a row count and a current cell. Cells are stored only up to the highest row
// ever written, so a table with a huge row count costs what its text costs.
// Drawing and editing belong to the grid widget that shows the table.
//
// The texts of all cells live back to back in one block, and each stored
// cell is an (offset, length) into it: a large table is two allocations, not
// one per cell. A text that another cell already holds is not stored again,
// short ones aside: both cells read the same bytes, which are then never
// written over in place. A rewritten cell leaves its old text behind as a
// gap; the block is closed up once the gaps outweigh the texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/HugePageAllocator.h"

namespace valembra {

// What a cell never holds, since the file format could not store it: a tab
// or a line break (they end the cell or its line) and a Ctrl-Z (it ends the
// file for its reader). A cell is given a space for each.
constexpr bool isCellBreak(char c) {
    return c == '\t' || c == '\r' || c == '\n' || c == '\x1A';
}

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
    // What a cell cannot hold (isCellBreak) becomes spaces. The text may be
    // another cell of this same table.
    void setCell(int column, int row, std::string_view text);

    // How many bytes of text all its cells hold together, each cell counted
    // in full even when its text is shared.
    std::size_t textBytes() const { return textBytes_; }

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
    using Text = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t shared : 1 = 0;  // other cells read the same bytes
    };

    std::string_view textOf(Span span) const { return {text_.data() + span.offset, span.length}; }
    bool holds(std::string_view text) const;
    void release(Span& span);
    bool shareStoredText(std::size_t at, std::string_view text, std::uint64_t hash);
    void addToIndex(std::size_t at, std::uint64_t hash);
    void rebuildIndex(std::size_t slots);
    void closeGaps();

    int columnCount_;
    int rowCount_;
    int currentColumn_ = 1;
    int currentRow_ = 1;
    std::vector<Span, HugePageAllocator<Span>> cells_;  // row-major, columnCount_ cells a row
    Text text_;                  // every cell's text, and the gaps left by rewrites
    std::size_t gapBytes_ = 0;   // the gaps known to be read by no cell
    std::size_t textBytes_ = 0;  // what textBytes() says
    // The cells whose texts are looked up before a long text is stored,
    // open-addressed by a hash of the text: a cell's position + 1, or 0 for a
    // free slot. A cell rewritten since is only a stale entry: every match
    // is checked against the text the cell holds now.
    std::vector<std::uint32_t> index_;
    std::size_t indexed_ = 0;
};

}  // namespace valembra
