#pragma once
// A set of cells of one table marked for a reason the table's text does not
// carry: on a derived page, the value cells that hold a proposal not yet
// confirmed. The set only records (column, row) places; keeping the marks
// beside the texts they belong to, through layouts and undo, is the job of
// those who move the texts (DerivedPages.h, EditSteps.h).

#include <cstdint>
#include <vector>

namespace valembra {

struct MarkedCell {
    int column = 0;
    int row = 0;

    bool operator==(const MarkedCell&) const = default;
};

class CellMarks {
public:
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }

    bool has(int column, int row) const;
    // Marks the cell, or takes its mark away.
    void set(int column, int row, bool marked);
    // Marks the cells, or takes their marks away, all at once: in time that
    // goes with the marks and the cells, not with their product.
    void setAll(const std::vector<MarkedCell>& cells, bool marked);
    void clear() { keys_.clear(); }
    // Takes away the marks of the given rows and those past them.
    void clearFromRow(int row);

    // The marked cells by row, then column.
    std::vector<MarkedCell> cells() const;

    bool operator==(const CellMarks&) const = default;

private:
    // Four columns to a row are enough for every page: a cell is one key,
    // and the keys in order are the cells by row, then column.
    static constexpr std::uint64_t columnsPerRow = 4;
    static std::uint64_t keyOf(int column, int row) {
        return static_cast<std::uint64_t>(row) * columnsPerRow + static_cast<std::uint64_t>(column);
    }

    std::vector<std::uint64_t> keys_;  // sorted, no repeats
};

}  // namespace valembra
