#pragma once
// The largest document the pages allow: 60 alternatives and 62 criteria, with
// every derived page laid out and every value filled in (Comparaisons holds
// about 110,000 rows).

#include "document/Document.h"

using namespace valembra;

inline constexpr int largeAlternatives = 60;
inline constexpr int largeCriteria = 62;

// Choix and Critères filled, derived pages empty.
Document makeLargeInputs();
// Every page laid out and filled with ratings, notes and ranks.
Document makeLargeDocument();
// The same with every note of Comparaisons left empty: the questions of the
// largest document.
Document makeLargeDocumentWithPairsOpen();
