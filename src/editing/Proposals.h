#pragma once
// What the ratings already say about the other two derived pages: for every
// value cell of "Comparaisons" and "Classements" left empty, the note or the
// rank that the ratings of the same criterion imply. A pair (a, b) rated ra
// and rb shares its 9 points as a: (9 + ra - rb) / 2 and b the rest; an
// alternative's rank is 1 + the number of alternatives rated strictly
// higher. Only cells a run would count as open get a proposal, and only
// from ratings that are numbers. Writing them into the document as a step,
// and marking them as proposals, is the editing session's business.

#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "document/Document.h"

namespace valembra {

struct ProposedCell {
    Page page = Page::Comparisons;
    int column = 0;
    int row = 0;
    std::string text;

    bool operator==(const ProposedCell&) const = default;
};

// The note `a` gets of the 9 points of its pair with `b`, from their
// ratings. A difference of ratings beyond 9 either way (ratings outside 0 to
// 9, from a file) gives all 9 points to one of them: no note leaves 0 to 9.
double proposedNote(double ratingA, double ratingB);

// The rank of an alternative rated `rating` among `ratings` (the numbers of
// the criterion's ratings, its own among them).
int proposedRank(double rating, const std::vector<double>& ratings);

// The proposals of `document` as readDecision reads it, page by page
// (Comparaisons, then Classements), each in row and column order; a number is
// written as the program writes numbers, with the settings' decimal mark.
std::vector<ProposedCell> proposalsFromRatings(const Document& document,
                                               const RegionalSettings& settings);

}  // namespace valembra
