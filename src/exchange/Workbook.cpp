/*
 * Stores a workbook's cells and texts compactly and looks them up again. A sheet keeps its cells
 * in one block, sorted by row and then column, with the end of each row in rowEnds_; set() keeps
 * both in step, and the lookups rely on that order. A text cell holds just an index into the
 * workbook's texts, so it has meaning only with the workbook that gave the index.
 */
#include "exchange/Workbook.h"

#include <algorithm>
#include <string>

#include "core/NumberText.h"

std::span<const PlacedCell> Sheet::row(int row) const {
    if (row < 1 || row > rowCount()) {
        return {};
    }
    // A row starts where the one before it ends. With rowEnds_ {2, 2, 5}, row 1 is cells 0 and 1,
    // row 2 is empty, and row 3 is cells 2 to 4.
    const std::size_t end = rowEnds_[static_cast<std::size_t>(row - 1)];
    const std::size_t start = row == 1 ? 0 : rowEnds_[static_cast<std::size_t>(row - 2)];
    return {cells_.data() + start, end - start};
}

SheetCell Sheet::cell(int row, int column) const {
    for (const PlacedCell& placed : this->row(row)) {
        if (placed.column == column) {
            return placed.cell;
        }
    }
    return {};
}

int Sheet::columnCount() const {
    int count = 0;
    for (const PlacedCell& placed : cells_) {
        count = std::max(count, placed.column);
    }
    return count;
}

void Sheet::set(int row, int column, SheetCell cell) {
    if (row > rowCount()) {
        // Rows skipped over end where the block ends now, which makes them empty. `row` must be at
        // least 1, as it is used less one as an index.
        rowEnds_.resize(static_cast<std::size_t>(row), static_cast<std::uint32_t>(cells_.size()));
    }
    const auto rowIndex = static_cast<std::size_t>(row - 1);
    // Appending keeps the order when this is the last row and it is either still empty or ends
    // left of `column`.
    if (row == rowCount() && (cells_.size() == (row == 1 ? 0 : rowEnds_[rowIndex - 1]) ||
                              cells_.back().column < column)) {
        cells_.push_back({column, cell});
        ++rowEnds_[rowIndex];
        return;
    }
    const std::size_t start = row == 1 ? 0 : rowEnds_[rowIndex - 1];
    auto at = cells_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(rowEnds_[rowIndex]);
    while (at != end && at->column < column) {
        ++at;
    }
    if (at != end && at->column == column) {
        at->cell = cell;
        return;
    }
    cells_.insert(at, {column, cell});
    // The inserted cell pushes this row's end and those of all later rows one further.
    for (std::size_t later = rowIndex; later < rowEnds_.size(); ++later) {
        ++rowEnds_[later];
    }
}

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
    // The key must view the stored text, not the argument, which may be gone after the call.
    known_.emplace(texts_[index], index);  // a deque never moves the texts it holds
    return index;
}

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
    if (cell.kind == SheetCell::Kind::Text) {
        return texts_[cell.text];
    }
    scratch = cellText(cell, decimalMark);
    return scratch;
}

std::string columnName(int column) {
    std::string name;
    // Letters come from the right, and there is no zero digit, hence the "- 1". For 28, 27 % 26
    // gives "B", then 27 / 26 leaves 1, which gives "A": "AB".
    for (; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}
