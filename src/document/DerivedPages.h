#pragma once
// Lays out the pages Notations, Comparaisons and Classements from the
// alternatives (Choix) and criteria (Critères): per named criterion a title
// row, then a row per alternative or per pair of alternatives.
//
// The values typed on a page follow their criterion and alternative: a
// layout keeps the value cells of every item row it writes again (same
// criterion title, same item text, duplicates paired in order), wherever the
// row lands now; new rows start empty and the values of vanished rows go.
// A value's proposal mark (Document::proposals) goes where the value goes.
// A name is matched by text, except on a row of Choix or Critères the layout
// is told was edited in place: that row is matched by its former name, so a
// corrected typo keeps its values under the new name.
// Rows below the layout are emptied; the row count never shrinks.
// Focus and the current cell are left to the window.

#include <string>
#include <vector>

#include "document/Document.h"
#include "document/PageFormat.h"

namespace valembra {

// The pages laid out here, in page order.
inline constexpr Page derivedPages[] = {Page::Ratings, Page::Comparisons, Page::Ranks};

// A row of Choix or Critères whose name was edited in place since the last
// layout: the same alternative or criterion under another name.
struct RenamedRow {
    Page list = Page::Choices;  // Choix or Criteres
    int row = 0;
    std::string formerName;
};

// Lays out the three derived pages at once.
void layOutDerivedPages(Document& document, const std::vector<RenamedRow>& renamed = {});

// Whether the page is one of derivedPages.
bool isDerivedPage(Page page);
// Lays out the page when it is a derived page; any other is left as it is.
void layOutPage(Document& document, Page page);
// Whether every row of the derived page's layout already stands where a
// layout would write it: laying it out then only rewrites the markers and
// empties the rows below it.
bool isLaidOut(const Document& document, Page page);
void layOutRatings(Document& document);      // Notations
void layOutComparisons(Document& document);  // Comparaisons
void layOutRanks(Document& document);        // Classements

}  // namespace valembra
