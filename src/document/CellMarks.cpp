#include "document/CellMarks.h"

#include <algorithm>

namespace valembra {

bool CellMarks::has(int column, int row) const {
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

void CellMarks::clearFromRow(int row) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), keyOf(0, std::max(row, 0)));
    keys_.erase(at, keys_.end());
}

std::vector<MarkedCell> CellMarks::cells() const {
    std::vector<MarkedCell> cells;
    cells.reserve(keys_.size());
    for (const std::uint64_t key : keys_) {
        cells.push_back(
            {static_cast<int>(key % columnsPerRow), static_cast<int>(key / columnsPerRow)});
    }
    return cells;
}

}  // namespace valembra
