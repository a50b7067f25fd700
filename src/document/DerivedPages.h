#pragma once
// Lays out the pages Notations, Comparaisons and Classements from the
// alternatives (Choix) and criteria (Critères): per named criterion a title
// row, then a row per alternative or per pair of alternatives.
//
// The values typed on a page follow their criterion and alternative: a
// layout keeps the value cells of every item row it writes again (same
// criterion title, same item text, duplicates paired in order), wherever the
// row lands now; new rows start empty and the values of vanished rows go.
// Rows below the layout are emptied; the row count never shrinks.
// Focus and the current cell are left to the window.

#include <string>

#include "document/Document.h"

inline const std::string ratingTitleMarker = "////////////";
inline const std::string comparisonTitleMarker = "////////";
inline const std::string itemIndent(10, ' ');

// Rows 1..62 of Choix and Critères feed the pages; the pairs and the ranks
// only take alternatives of rows 1..60.
inline constexpr int lastInputRow = 62;
inline constexpr int lastPairedRow = 60;

// The title marker of a derived page.
const std::string& titleMarker(Page page);

void Remplit3(Document& document);  // Notations
void Remplit4(Document& document);  // Comparaisons
void Remplit5(Document& document);  // Classements
