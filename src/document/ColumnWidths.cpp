/*
 * Gives column 1 what a fixed deduction per page leaves of the window's width and the other
 * columns constant widths; the comments page gets an empty list.
 */
#include "document/ColumnWidths.h"

#include <algorithm>

namespace valembra {

std::vector<int> columnWidths(Page page, int outerWidth) {
    std::vector<int> widths;
    switch (page) {
        case Page::Choices:
            widths = {30, outerWidth - 84};
            break;
        case Page::Criteria:
            widths = {30, outerWidth - 184, 100};
            break;
        case Page::Ratings:
        case Page::Ranks:
            widths = {30, outerWidth - 146, 60};
            break;
        case Page::Comparisons:
            widths = {30, outerWidth - 184, 50, 50};
            break;
        case Page::Comments:
            break;
    }
    // On the criteria page, a width of 100 gives 100 - 184 = -84, raised to 0.
    for (int& width : widths) {
        width = std::max(width, 0);
    }
    return widths;
}

}  // namespace valembra
