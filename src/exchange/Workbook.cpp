/*
 * Stores a workbook's cells compactly and finds them again. A Sheet keeps its cells in one block,
 * row after row, with the end of each filled row; a text cell holds only an index into its
 * Workbook's texts. Cells set in order are appended, the others wait in late_, and looking up,
 * listing or counting cells first calls settle to merge them in. A span obtained from row must
 * therefore not be kept across a later set.
 */
#include "exchange/Workbook.h"

#include <algorithm>
#include <string>

#include "core/NumberText.h"

namespace valembra {

std::size_t Sheet::rowIndex(int row) const {
    settle();
    // Most sheets hold every row up to their last: row r is then the r-th.
    const auto guess = static_cast<std::size_t>(row - 1);
    if (row >= 1 && guess < rows_.size() && rows_[guess].row == row) {
        return guess;
    }
    // Rows with gaps are still in increasing order. With rows 1, 2 and 7 filled, row 7 is guessed
    // at index 6, past the end, and found here at index 2.
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), row,
                                        [](const RowStart& start, int r) { return start.row < r; });
    return found != rows_.end() && found->row == row
               ? static_cast<std::size_t>(found - rows_.begin())
               : rows_.size();
}

std::span<const PlacedCell> Sheet::row(int row) const {
    const std::size_t index = rowIndex(row);
    if (index == rows_.size()) {
        return {};
    }
    // Only ends are stored, so a row starts where the one before it ends: with ends 3 and 5, the
    // second row is cells 3 and 4.
    const std::size_t start = index == 0 ? 0 : rows_[index - 1].end;
    return {cells_.data() + start, rows_[index].end - start};
}

SheetCell Sheet::cell(int row, int column) const {
    const std::span<const PlacedCell> cells = this->row(row);
    const auto found =
        std::lower_bound(cells.begin(), cells.end(), column,
                         [](const PlacedCell& placed, int c) { return placed.column < c; });
    return found != cells.end() && found->column == column ? found->cell : SheetCell{};
}

std::vector<int> Sheet::filledRows() const {
    settle();
    std::vector<int> rows;
    rows.reserve(rows_.size());
    for (const RowStart& start : rows_) {
        rows.push_back(start.row);
    }
    return rows;
}

std::size_t Sheet::cellCount() const {
    settle();
    return cells_.size();
}

void Sheet::set(int row, int column, SheetCell cell) {
    // Raised before the cell's path is chosen, so rowCount and columnCount are right even while
    // cells wait in late_.
    lastRow_ = std::max(lastRow_, row);
    lastColumn_ = std::max(lastColumn_, column);
    // Only a place strictly after the last appended cell may be appended. After B2, C2 and A3 are;
    // A1 is not, nor is B2 again, which must replace the earlier cell.
    if (rows_.empty() || row > rows_.back().row ||
        (row == rows_.back().row && column > cells_.back().column)) {
        append(row, column, cell);
    } else {
        late_.push_back({row, column, cell});
    }
}

// The place must come after every cell already in cells_, or the binary searches fail; set and
// settle both see to it.
void Sheet::append(int row, int column, SheetCell cell) const {
    if (rows_.empty() || rows_.back().row != row) {
        // The new row's end starts at its own first cell, then moves on by one with each cell
        // added.
        rows_.push_back({row, static_cast<std::uint32_t>(cells_.size())});
    }
    cells_.push_back({column, cell});
    ++rows_.back().end;
}

// Merges two sorted lists, the cells in place and the late ones, by rebuilding cells_ and rows_
// through append.
void Sheet::settle() const {
    if (late_.empty()) {
        return;
    }
    // Of the cells set at one place, the last one stays.
    std::stable_sort(late_.begin(), late_.end(), [](const LateCell& a, const LateCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<LateCell> late;
    // Emptying late_ also marks the sheet as settled.
    late.swap(late_);
    std::vector<PlacedCell, HugePageAllocator<PlacedCell>> cells;
    cells.swap(cells_);
    std::vector<RowStart> rows;
    rows.swap(rows_);
    cells_.reserve(cells.size() + late.size());
    std::size_t next = 0;  // in late
    std::size_t at = 0;    // in cells
    for (const RowStart& start : rows) {
        // The ends count from the start of the block, so this position runs on from row to row and
        // is never reset.
        for (; at < start.end; ++at) {
            const PlacedCell& placed = cells[at];
            while (next < late.size() &&
                   (late[next].row < start.row ||
                    (late[next].row == start.row && late[next].column < placed.column))) {
                // Among late cells at one place, only the last of the run is appended; the stable
                // sort has kept them in the order they were set.
                if (next + 1 == late.size() || late[next + 1].row != late[next].row ||
                    late[next + 1].column != late[next].column) {
                    append(late[next].row, late[next].column, late[next].cell);
                }
                ++next;
            }
            bool replaced = false;
            // Late cells at the very place of an existing one are all passed over, which leaves
            // the last one set at next - 1 to replace it.
            for (; next < late.size() && late[next].row == start.row &&
                   late[next].column == placed.column;
                 ++next) {
                replaced = true;
            }
            append(start.row, placed.column, replaced ? late[next - 1].cell : placed.cell);
        }
    }
    // What remains lies after every cell that was already in place.
    for (; next < late.size(); ++next) {
        if (next + 1 == late.size() || late[next + 1].row != late[next].row ||
            late[next + 1].column != late[next].column) {
            append(late[next].row, late[next].column, late[next].cell);
        }
    }
}
// The match is exact, case included, and the first sheet of that name wins. Adding to sheets may
// invalidate the pointer.
const Sheet* Workbook::sheet(std::string_view name) const {
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name) {
            return &sheet;
        }
    }
    return nullptr;
}

std::uint32_t Workbook::addText(std::string_view text) {
    if (const auto known = known_.find(text); known != known_.end()) {
        return known->second;
    }
    const std::uint32_t index = appendText(std::string(text));
    known_.emplace(texts_[index], index);  // a deque never moves the texts it holds
    return index;
}

// Leaves known_ alone, so addText does not find a text added only this way and would store it
// again.
std::uint32_t Workbook::appendText(std::string text) {
    textBytes_ += text.size();
    texts_.push_back(std::move(text));
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

std::string Workbook::cellText(const SheetCell& cell, char decimalMark) const {
    switch (cell.kind) {
        case SheetCell::Kind::Empty:
            return {};
        case SheetCell::Kind::Text:
            return texts_[cell.text];
        case SheetCell::Kind::Number:
            return formatGeneral(cell.number, decimalMark);
    }
    return {};
}

std::string_view Workbook::cellText(const SheetCell& cell, char decimalMark,
                                    std::string& scratch) const {
    // A text is viewed where it is stored, without a copy. To hold two cells' texts at once, use
    // two scratch strings, as a second number overwrites the first.
    if (cell.kind == SheetCell::Kind::Text) {
        return texts_[cell.text];
    }
    scratch = cellText(cell, decimalMark);
    return scratch;
}

std::string columnName(int column) {
    std::string name;
    // Letters run from 1 to 26 with no zero, hence the column - 1. For 28, 27 % 26 gives "B" and
    // 27 / 26 leaves 1, which puts "A" in front: "AB". Zero or less gives an empty name.
    for (; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}

std::string outsideSheetRule(bool pastRows) {
    // Built from the limits themselves, so the message follows them; 16384 columns read as "XFD".
    return pastRows
               ? "une feuille va de la ligne 1 à la ligne " + std::to_string(workbookSheetRows)
               : "une feuille va de la colonne A à la colonne " + columnName(workbookSheetColumns);
}

}  // namespace valembra
