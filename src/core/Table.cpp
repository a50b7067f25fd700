#include "core/Table.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
const std::string emptyText;
}

Table::Table(int columnCount, int rowCount) : columnCount_(columnCount), rowCount_(rowCount) {}

void Table::setRowCount(int rowCount) {
    rowCount_ = std::max(rowCount, 0);
}

const std::string& Table::cell(int column, int row) const {
    if (column < 0 || column >= columnCount_ || row < 0) {
        return emptyText;
    }
    const std::size_t at = static_cast<std::size_t>(row) * columnCount_ + column;
    return at < cells_.size() ? cells_[at] : emptyText;
}

void Table::setCell(int column, int row, std::string_view text) {
    if (column < 0 || column >= columnCount_ || row < 0) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(row) * columnCount_ + column;
    if (at >= cells_.size()) {
        if (text.empty()) {
            return;  // already reads as empty
        }
        if (cells_.capacity() < (static_cast<std::size_t>(row) + 1) * columnCount_) {
            // Growing moves the cells, and the text may be one of them.
            const std::string copy(text);
            cells_.resize((static_cast<std::size_t>(row) + 1) * columnCount_);
            setCell(column, row, copy);
            return;
        }
        cells_.resize((static_cast<std::size_t>(row) + 1) * columnCount_);
    }
    // A cell never holds a tab or a line break: the file format could not store them.
    std::string& stored = cells_[at];
    stored.assign(text);
    std::replace_if(
        stored.begin(), stored.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
        ' ');
}

void Table::reserveRows(int rows) {
    cells_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * columnCount_);
}

std::string Table::takeCell(int column, int row) {
    if (cell(column, row).empty()) {
        return {};
    }
    return std::move(cells_[static_cast<std::size_t>(row) * columnCount_ + column]);
}

int Table::storedRowCount() const {
    return static_cast<int>(cells_.size() / columnCount_);
}

int Table::lastStoredRow(int last) const {
    return std::min(last, storedRowCount() - 1);
}

void Table::setCurrentCell(int column, int row) {
    currentColumn_ = column;
    currentRow_ = row;
}
