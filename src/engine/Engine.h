#pragma once
// The evaluation engine: the application-wide score lists and criterion
// weights, and the steps of a run over one document (defaults, weights, the
// ratings, comparisons and rankings strategies, the total), and the values
// those strategies read, for the analysis of a run. It reads the derived
// pages as they stand and never lays them out; listing the results is left to
// ResultsListing.h, showing them to the results window.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"

// Alternatives are read from rows 1 to 60 of "Choix"; each list holds one
// entry per such row. Entry k of a list is element k - 1 of its array.
inline constexpr int alternativeRows = 60;
// Criteria are read from rows 1 to 62 of "Critères".
inline constexpr int criterionRows = 62;

using NameList = std::array<std::string, alternativeRows>;
using ScoreList = std::array<double, alternativeRows>;

// The weight of one named criterion, in the order of "Critères".
struct CriterionWeight {
    std::string name;
    double weight = 0;
};

// One set for the whole application. While a strategy accumulates, entry k of
// its lists belongs to the alternative in row k of "Choix"; once sorted,
// entry k is the k-th best. An empty name marks an entry of no alternative.
struct Engine {
    NameList NotationNames;
    ScoreList NotationScores{};
    NameList ComparisonNames;
    ScoreList ComparisonScores{};
    NameList RankingNames;
    ScoreList RankingScores{};
    NameList TotalNames;
    ScoreList TotalScores{};
    std::vector<CriterionWeight> CriterionWeights;
};

// The descending exchange sort that fixes the order of ties: for each i, each
// later j with a strictly greater score is exchanged with i (score and name).
void sortList(NameList& names, ScoreList& scores);

// The number of rows 1 to 60 of "Choix" that hold a name.
int countAlternatives(const Document& document);

// Empties the lists and writes the default "1" into the empty value cells of
// named rows of "Critères" and of the three derived pages. The weights are
// left to Coeffs; the document's modified state is not touched.
void Raz(Document& document, Engine& engine);
// Gives each named criterion of rows 1 to 62 of "Critères" the weight read
// from its coefficient, or 0 when the coefficient is not a number.
void Coeffs(const Document& document, Engine& engine);
// Ratings: each rating times the weight of its block.
void Calcul1(const Document& document, Engine& engine);
// Comparisons: per block, the sum of the alternative's notes times the
// weight, divided by the number of other alternatives.
void Calcul2(const Document& document, Engine& engine);
// Rankings: per block, 10 / rank times the weight; a rank of 0 adds nothing.
void Calcul3(const Document& document, Engine& engine);
// Sorts the total list, which the three strategies have filled.
void Total(Engine& engine);

// What the strategies of a run read for one named criterion, unweighted, from
// that criterion's block on each derived page: each entry's rating and rank
// (none where no row of it was read or its text is no number) and the notes of
// each pair row.
struct PairReading {
    int left = 0;  // the entry whose note stands in column 2
    int right = 0;
    std::optional<double> leftNote;
    std::optional<double> rightNote;
};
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
    std::vector<CriterionReading> criteria;      // one per entry of CriterionWeights
};

// Reads the document as Calcul1, Calcul2 and Calcul3 read it, finding blocks
// and rows the same way; Raz and Coeffs of the run must have run.
RunReading readRun(const Document& document, const Engine& engine);
