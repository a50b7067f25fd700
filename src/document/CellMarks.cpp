/*
 * Keeps the marked cells as one sorted vector of integer keys, row * 4 + column, so a lookup is a
 * binary search and the rows from a given one on are a single tail. Single edits insert or erase
 * in place, while bulk edits sort the incoming keys and merge them in one pass. Each edit must
 * leave the keys sorted and free of repeats, since the searches and the equality test rely on it.
 */
#include "document/CellMarks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace valembra {

bool CellMarks::has(int column, int row) const {
    // A column past 3 would take another cell's key: (5, 0) gives 5, the key of (1, 1).
    if (column < 0 || row < 0 || static_cast<std::uint64_t>(column) >= columnsPerRow) {
        return false;
    }
    return std::binary_search(keys_.begin(), keys_.end(), keyOf(column, row));
}

void CellMarks::set(int column, int row, bool marked) {
    if (column < 0 || row < 0 || static_cast<std::uint64_t>(column) >= columnsPerRow) {
        return;
    }
    const std::uint64_t key = keyOf(column, row);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    const bool present = at != keys_.end() && *at == key;
    if (marked && !present) {
        // Marks are mostly added in order: at the end, nothing moves.
        keys_.insert(at, key);
    } else if (!marked && present) {
        keys_.erase(at);
    }
}

void CellMarks::setAll(const std::vector<MarkedCell>& cells, bool marked) {
    std::vector<std::uint64_t> keys;
    keys.reserve(cells.size());
    for (const MarkedCell& cell : cells) {
        if (cell.column >= 0 && cell.row >= 0 &&
            static_cast<std::uint64_t>(cell.column) < columnsPerRow) {
            keys.push_back(keyOf(cell.column, cell.row));
        }
    }
    // The merges below need both ranges sorted.
    std::sort(keys.begin(), keys.end());
    std::vector<std::uint64_t> result;
    result.reserve(marked ? keys_.size() + keys.size() : keys_.size());
    if (marked) {
        std::set_union(keys_.begin(), keys_.end(), keys.begin(), keys.end(),
                       std::back_inserter(result));
    } else {
        std::set_difference(keys_.begin(), keys_.end(), keys.begin(), keys.end(),
                            std::back_inserter(result));
    }
    // A cell given twice is kept once.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    keys_ = std::move(result);
}

void CellMarks::clearFromRow(int row) {
    // Column 0 has its row's smallest key: row 2 cuts from key 8 on, and a negative row clears
    // everything.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), keyOf(0, std::max(row, 0)));
    keys_.erase(at, keys_.end());
}

std::vector<MarkedCell> CellMarks::cells() const {
    std::vector<MarkedCell> cells;
    cells.reserve(keys_.size());
    // Undoes keyOf: key 9 is column 1, row 2.
    for (const std::uint64_t key : keys_) {
        cells.push_back(
            {static_cast<int>(key % columnsPerRow), static_cast<int>(key / columnsPerRow)});
    }
    return cells;
}

}  // namespace valembra
