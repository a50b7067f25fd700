/*
 * Decides which cells of the Ratings, Ranks and Comparisons pages are value cells left empty. The
 * test of a single cell and the search for the next row share the same rule for item rows and the
 * same count of value columns, so both follow a change to either.
 */
#include "document/EmptyValueCells.h"

#include <algorithm>
#include <string_view>

#include "document/PageFormat.h"

namespace valembra {

namespace {

// Value columns start at column 2, so a count of 2 means columns 2 and 3. A count of 0 leaves that
// range empty and no cell of the page qualifies.
int valueColumnCount(Page page) {
    switch (page) {
        case Page::Ratings:
        case Page::Ranks:
            return 1;
        case Page::Comparisons:
            return 2;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            break;
    }
    return 0;
}

// The indent alone is not enough, since a criterion's name may itself begin with ten spaces.
bool isItemRow(const Table& table, Page page, int row) {
    return table.cell(1, row).starts_with(itemIndent) && !isTitleRow(table, page, row);
}

bool hasEmptyValue(const Table& table, Page page, int row) {
    if (!isItemRow(table, page, row)) {
        return false;
    }
    for (int column = 2; column < 2 + valueColumnCount(page); ++column) {
        if (table.cell(column, row).empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isEmptyValueCell(const Table& table, Page page, int column, int row) {
    return column >= 2 && column < 2 + valueColumnCount(page) && row >= 1 &&
           row <= lastDefaultedRow(table) && table.cell(column, row).empty() &&
           isItemRow(table, page, row);
}

std::optional<int> nextEmptyValueRow(const Table& table, Page page, int row) {
    if (valueColumnCount(page) == 0) {
        return std::nullopt;
    }
    // Item rows hold text, so none lies past the stored rows.
    const int last = table.lastStoredRow(lastDefaultedRow(table));
    for (int candidate = row + 1; candidate <= last; ++candidate) {
        if (hasEmptyValue(table, page, candidate)) {
            return candidate;
        }
    }
    // With `row` 5 and `last` 9, the first loop tries 6 to 9 and this one 1 to 5.
    for (int candidate = 1; candidate <= std::min(row, last); ++candidate) {
        if (hasEmptyValue(table, page, candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace valembra
