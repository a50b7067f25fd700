/*
 * Flattens a page into lines and writes such a list back from row 1. The list doesn't record its
 * page, so a paste reads it by the target's layout. Table rows beyond the pasted list keep their
 * text, while comments are replaced whole.
 */
#include "editing/PageCopy.h"

#include <algorithm>

#include "document/PageFormat.h"

namespace valembra {

void copyPage(const Document& document, Page page, std::vector<std::string>& lines) {
    lines.clear();
    switch (page) {
        case Page::Choices:
            for (int row = 1; row <= lastInputRow; ++row) {
                lines.emplace_back(document.choices.cell(1, row));
            }
            return;
        case Page::Criteria:
            for (int row = 1; row <= lastInputRow; ++row) {
                lines.emplace_back(document.criteria.cell(1, row));
                lines.emplace_back(document.criteria.cell(2, row));
            }
            return;
        case Page::Comments:
            lines = document.commentLines();
            return;
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks:
            return;
    }
}

void pastePage(Document& document, Page page, const std::vector<std::string>& lines) {
    // An empty list, as a copy from a derived page leaves it, pastes nothing; otherwise it would
    // erase the comments.
    if (lines.empty()) {
        return;
    }
    const auto count = static_cast<int>(lines.size());
    switch (page) {
        case Page::Choices:
            for (int i = 0; i < std::min(count, lastEditableRow); ++i) {
                document.choices.setCell(1, i + 1, lines[i]);
            }
            return;
        case Page::Criteria:
            // i = 5 lands in column 2 of row 3; an odd count leaves the last row's column 2 as it
            // was.
            for (int i = 0; i < std::min(count, 2 * lastEditableRow); ++i) {
                document.criteria.setCell(1 + i % 2, 1 + i / 2, lines[i]);
            }
            return;
        case Page::Comments:
            document.comments = lines;
            return;
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks:
            return;
    }
}

}  // namespace valembra
