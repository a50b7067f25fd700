#pragma once
// How the derived pages (Notations, Comparaisons, Classements) are written:
// the title row of each criterion, the text of an item row, and the rows of
// "Choix" and "Critères" that count. The layout writes this format and the
// evaluation reads it back; laying pages out is DerivedPages.h's job.

#include <string>
#include <string_view>

#include "document/Document.h"

namespace valembra {

// Column 2 of a title row holds the marker of its page ("Comparaisons" puts
// it in column 3 as well); column 1 holds the criterion's name.
inline const std::string ratingTitleMarker = "////////////";
inline const std::string comparisonTitleMarker = "////////";

// Column 1 of an item row: ten spaces, then the alternative's name or the
// text of a pair.
inline const std::string itemIndent(10, ' ');

// Rows 1..62 of Choix and Critères feed the pages; the pairs, the ranks and
// the evaluation only take alternatives of rows 1..60. Typing and pasting
// reach row 63 of both lists.
inline constexpr int lastPairedRow = 60;
inline constexpr int lastInputRow = 62;
inline constexpr int lastEditableRow = 63;

// The title marker of a derived page.
inline const std::string& titleMarker(Page page) {
    switch (page) {
        case Page::Comparisons:
            return comparisonTitleMarker;
        case Page::Choices:
        case Page::Criteria:
        case Page::Ratings:
        case Page::Ranks:
        case Page::Comments:
            break;
    }
    return ratingTitleMarker;
}

// Whether `row` of a derived page's table is a criterion's title row: the
// exact marker of the page in column 2 tells it, and nothing else does.
inline bool isTitleRow(const Table& table, Page page, int row) {
    return table.cell(2, row) == titleMarker(page);
}

// Appends the text of the pair of `above` and `below` ("A / B"), as it
// follows the indent of a Comparaisons row.
inline void appendPairText(std::string& text, std::string_view above, std::string_view below) {
    text.append(above).append(" / ").append(below);
}

inline std::string pairText(std::string_view above, std::string_view below) {
    std::string text;
    appendPairText(text, above, below);
    return text;
}

}  // namespace valembra
