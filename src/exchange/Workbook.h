#pragma once
// A workbook as read from a file: its sheets in order, each a grid of cells
// that hold a text or a number. The readers fill it (WorkbookRead.h,
// CsvRead.h); making a document of it is DocumentSheets.h's and
// DecisionTable.h's job.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/HugePageAllocator.h"

namespace valembra {

struct SheetCell {
    enum class Kind : std::uint8_t { Empty, Text, Number };
    Kind kind = Kind::Empty;
    std::uint32_t text = 0;  // with Kind::Text: the index of its text in the workbook
    double number = 0;       // with Kind::Number
};

// A cell with something in it, and its column.
struct PlacedCell {
    int column;
    SheetCell cell;
};

// The cells of a sheet cost what they are: a sheet holding A1 and XFD1048576
// keeps two cells and two rows, whatever lies between them. The first read
// after cells set out of order sorts them in: a sheet being filled is read
// by one thread at a time.
class Sheet {
public:
    explicit Sheet(std::string sheetName) : name(std::move(sheetName)) {}

    std::string name;

    // The last row with a cell, 0 for an empty sheet; rows are counted from 1.
    int rowCount() const { return lastRow_; }
    // The cells of `row`, by increasing column; none outside the rows.
    std::span<const PlacedCell> row(int row) const;
    // The cell of `row` and `column`; empty where there is none.
    SheetCell cell(int row, int column) const;
    // The highest column with a cell.
    int columnCount() const { return lastColumn_; }
    // The rows that hold a cell, in increasing order.
    std::vector<int> filledRows() const;
    // How many cells the sheet holds.
    std::size_t cellCount() const;
    // Puts a cell in its place (rows and columns from 1), in place of the
    // one there. Files list their cells row by row, each row from left to
    // right, and such cells are only appended; cells in any other order are
    // set aside and sorted in with the others once, when the sheet is next
    // read, so that any order costs n log n in all.
    void set(int row, int column, SheetCell cell);

private:
    struct RowStart {
        int row;
        std::uint32_t end;  // one past the row's last cell in cells_
    };
    struct LateCell {
        int row;
        int column;
        SheetCell cell;
    };

    // Sorts the cells set out of order in with the others.
    void settle() const;
    void append(int row, int column, SheetCell cell) const;
    // The index in rows_ of `row`, or rows_.size().
    std::size_t rowIndex(int row) const;

    // Every cell, row after row, in one block: a large sheet is one
    // allocation, not one per row. Mutable with the rest: reading sorts in
    // the cells set out of order.
    mutable std::vector<PlacedCell, HugePageAllocator<PlacedCell>> cells_;
    mutable std::vector<RowStart> rows_;  // the rows that hold cells, in order
    mutable std::vector<LateCell> late_;  // set out of order, not yet sorted in
    int lastRow_ = 0;
    int lastColumn_ = 0;
};

class Workbook {
public:
    std::vector<Sheet> sheets;

    // The sheet named `name`, or nullptr.
    const Sheet* sheet(std::string_view name) const;

    // The index of `text` among the texts, added when it is new.
    std::uint32_t addText(std::string_view text);
    // The index of a new text, even when an equal one is there.
    std::uint32_t appendText(std::string text);
    const std::string& text(std::uint32_t index) const { return texts_[index]; }
    // How many texts the workbook holds.
    std::size_t textCount() const { return texts_.size(); }
    // A cell's text as the page would hold it: its text, or its number in
    // the general format with `decimalMark`; empty for an empty cell.
    std::string cellText(const SheetCell& cell, char decimalMark) const;
    // The same, written into `scratch` where it must be made; valid until
    // `scratch` or the workbook changes.
    std::string_view cellText(const SheetCell& cell, char decimalMark, std::string& scratch) const;
    // How many bytes of text the workbook holds.
    std::size_t textBytes() const { return textBytes_; }

private:
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, std::uint32_t> known_;
    std::size_t textBytes_ = 0;
};

// The rows and columns a sheet may have, as spreadsheets allow them.
inline constexpr int workbookSheetRows = 1048576;
inline constexpr int workbookSheetColumns = 16384;

// The most cells with something in them that a file's sheets may keep:
// many times what the pages of the largest document take (about 350,000),
// with a sheet of comments full.
inline constexpr std::size_t mostWorkbookCells = 4'000'000;

// The name of a column as spreadsheets show it: "A" for 1, "AA" for 27.
std::string columnName(int column);

// The rule a cell past a sheet's last row (`pastRows`) or last column breaks.
std::string outsideSheetRule(bool pastRows);

}  // namespace valembra
