#pragma once
// The evaluation engine: the application-wide score lists and criterion
// weights, the steps of a run over one document (weights, the ratings,
// comparisons and rankings strategies, the total), and the values those
// strategies read, for the analysis and the simulation of a run. It reads
// the derived pages as they stand, never lays them out and never writes into
// the document: an empty value cell or coefficient counts as 1 and stays
// empty (EmptyValueCells.h). Listing the results is left to
// ResultsListing.h, showing them to the results window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/Decision.h"
#include "document/Document.h"
#include "document/PageFormat.h"

// Each list holds one entry per row 1 to 60 of "Choix" (alternativeRows,
// Decision.h): entry k of a list is element k - 1 of its array.
using NameList = std::array<std::string, alternativeRows>;
using ScoreList = std::array<double, alternativeRows>;

// The weight of one named criterion, in the order of "Critères".
struct CriterionWeight {
    std::string name;
    double weight = 0;
};

// The score lists of the three strategies and their total, and the weights
// of the run that filled them: one set for the whole application. While a
// strategy accumulates, entry k of its lists belongs to the alternative in row
// k of "Choix"; once sorted, entry k is the k-th best. An empty name marks an
// entry of no alternative.
struct ScoreLists {
    NameList ratingNames;
    ScoreList ratingScores{};
    NameList comparisonNames;
    ScoreList comparisonScores{};
    NameList rankNames;
    ScoreList rankScores{};
    NameList totalNames;
    ScoreList totalScores{};
    std::vector<CriterionWeight> criterionWeights;
};

// The descending exchange sort that fixes the order of ties: for each i, each
// later j with a strictly greater score is exchanged with i (score and
// companion, a name or anything else that follows the score).
template <typename Companion>
void sortList(std::array<Companion, alternativeRows>& companions, ScoreList& scores) {
    for (std::size_t i = 0; i + 1 < scores.size(); ++i) {
        for (std::size_t j = i + 1; j < scores.size(); ++j) {
            if (scores[i] < scores[j]) {
                std::swap(scores[i], scores[j]);
                std::swap(companions[i], companions[j]);
            }
        }
    }
}

// The number of rows 1 to 60 of "Choix" that hold a name.
int countAlternatives(const Document& document);

// The named rows of "Choix" after row 60, in row order.
std::vector<LeftOutAlternative> leftOutAlternatives(const Document& document);

// Empties the names and scores of the lists; the weights are left to
// readWeights.
void prepareRun(ScoreLists& lists);
// The weight a run gives the criterion named in `row` of "Critères": its
// coefficient brought into the coefficients' bounds, or 0 when it is no
// number (coefficientWeight, ValueBounds.h); an empty one counts as
// emptyCellValue, up to lastDefaultedRow.
double criterionWeight(const Table& criteria, int row);
// Gives each named criterion of rows 1 to 62 of "Critères" its
// criterionWeight. The strategies count the values of the derived pages
// within their bounds too.
void readWeights(const Document& document, ScoreLists& lists);
// Ratings: each rating times the weight of its block.
void scoreRatings(const Document& document, ScoreLists& lists);
// Comparisons: per block, the sum of the alternative's notes times the
// weight, divided by the number of other alternatives.
void scoreComparisons(const Document& document, ScoreLists& lists);
// Rankings: per block, 10 / rank times the weight; a rank of 0 adds nothing.
void scoreRanks(const Document& document, ScoreLists& lists);
// Sorts the total list, which the three strategies have filled.
void scoreTotal(ScoreLists& lists);

// What the strategies of a run read for one named criterion, unweighted, from
// that criterion's block on each derived page: each entry's rating and rank
// (none where no row of it was read or its text is no number) and the notes of
// each pair row.
class PairReading {
public:
    PairReading(int left, int right, std::optional<double> leftNote,
                std::optional<double> rightNote)
        : left(static_cast<std::int8_t>(left)),
          right(static_cast<std::int8_t>(right)),
          hasLeftNote_(leftNote.has_value()),
          hasRightNote_(rightNote.has_value()),
          leftNote_(leftNote.value_or(0)),
          rightNote_(rightNote.value_or(0)) {}

    std::optional<double> leftNote() const {
        return hasLeftNote_ ? std::optional(leftNote_) : std::nullopt;
    }
    std::optional<double> rightNote() const {
        return hasRightNote_ ? std::optional(rightNote_) : std::nullopt;
    }

    std::int8_t left;  // the entry whose note stands in column 2
    std::int8_t right;

private:
    // Not two optionals: a pair takes 24 bytes rather than 40, and the
    // largest documents read a hundred thousand of them.
    bool hasLeftNote_;
    bool hasRightNote_;
    double leftNote_;
    double rightNote_;
};
static_assert(alternativeRows <= 127, "a pair's entries are kept in a byte each");
using ValueList = std::array<std::optional<double>, alternativeRows>;
struct CriterionReading {
    ValueList ratings;
    ValueList ranks;
    std::vector<PairReading> pairs;
};
struct NamedAlternative {
    int entry = 0;  // row of "Choix" less one
    std::string name;
};
struct RunReading {
    std::vector<NamedAlternative> alternatives;  // the named rows of "Choix", in order
    std::vector<CriterionReading> criteria;      // one per entry of criterionWeights
    // The criteria of the blocks each strategy found, in page order: the
    // order in which scoreRatings, scoreComparisons and scoreRanks add them up.
    std::array<std::vector<int>, 3> blockOrder;
    EmptyCellCounts emptyCells;
};

// Reads the document as scoreRatings, scoreComparisons and scoreRanks read it,
// finding blocks and rows and reading each value cell the same way;
// readWeights of the run must have run. An empty value cell reads as
// emptyCellValue and is counted in emptyCells.
RunReading readRun(const Document& document, const ScoreLists& lists);

// The notes each entry received in one criterion's pairs, added up in page
// order as the comparisons strategy adds them.
ScoreList receivedNotes(const CriterionReading& criterion);

// The scores a run would reach from the values of `reading` with these weights
// (one per criterion of the reading) in place of the run's, by entry, before
// sorting: Notations, Comparaisons, Classements and Total, each added up in
// the order of the run's own steps.
std::array<ScoreList, 4> readingScores(const RunReading& reading,
                                       const std::vector<CriterionWeight>& weights);

// The lists a run would fill from the values of `reading` with these weights
// (one per criterion of the reading) in place of the run's: names, scores in
// the same order of additions, sorted the same way, and the weights.
ScoreLists scoreReading(const RunReading& reading, const std::vector<CriterionWeight>& weights);
