#pragma once
// A workbook as read from a file: its sheets in order, each a grid of cells
// that hold a text or a number. The readers fill it (WorkbookRead.h,
// CsvRead.h); making a document of it is DocumentSheets.h's and
// DecisionTable.h's job.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/HugePageAllocator.h"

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

class Sheet {
public:
    explicit Sheet(std::string sheetName) : name(std::move(sheetName)) {}

    std::string name;

    // One past the last row with a cell; rows are counted from 1.
    int rowCount() const { return static_cast<int>(rowEnds_.size()); }
    // The cells of `row`, by increasing column; none outside the rows.
    std::span<const PlacedCell> row(int row) const;
    // The cell of `row` and `column`; empty where there is none.
    SheetCell cell(int row, int column) const;
    // The highest column with a cell.
    int columnCount() const;
    // Puts a cell in its place. Files list their cells row by row, each row
    // from left to right, and such cells are only appended; any other order
    // costs a move of the cells after it.
    void set(int row, int column, SheetCell cell);

private:
    // Every cell, row after row, in one block: a large sheet is one
    // allocation, not one per row.
    std::vector<PlacedCell, HugePageAllocator<PlacedCell>> cells_;
    std::vector<std::uint32_t> rowEnds_;  // per row, one past its last cell in cells_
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

// The name of a column as spreadsheets show it: "A" for 1, "AA" for 27.
std::string columnName(int column);
