#pragma once
// The analysis of a run in plain French, as the "Analyse" tab shows it: the
// run's warnings, the empty value cells counted as 1, one part per strategy on the stability of its
// leader, the agreement table and the alternatives whose place moves, and the contradictions per
// criterion. Numbers use the regional decimal separator. Laying the texts out on screen is the
// window's business.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Analysis.h"

namespace valembra {

// How many contradictions of one criterion are shown until all are asked for.
inline constexpr int contradictionsShown = 3;

struct StabilityText {
    std::string heading;  // the heading of the strategy's results block
    std::string summary;  // who leads, or why nothing can be said
    std::vector<std::string> criteria;
};

struct ContradictionText {
    int index = 0;  // in RunAnalysis::contradictions
    std::string criterion;
    std::vector<std::string> shown;  // worst first
    int hidden = 0;                  // how many more there are
};

struct AnalysisText {
    // The run's warnings, each a sentence, shown before everything else.
    std::vector<std::string> warnings;
    // How many value cells the run counted as 1 because they were empty, per
    // page; empty when there were none.
    std::string emptyCells;
    // How many value cells hold a proposal from the ratings not yet
    // confirmed, per page; empty when there are none.
    std::string proposedCells;
    // The criteria whose ratings were placed from values, with their
    // direction and scale; empty when there are none.
    std::string criterionValues;
    std::array<StabilityText, strategyCount> stability;
    std::array<std::array<std::string, 2>, 3> agreement;  // strategies, Kendall's tau
    std::vector<std::string> apart;                       // empty: no place moves by more than one
    std::vector<ContradictionText> contradictions;        // criteria with at least one
};

inline const std::string stabilityHeading = "Stabilité du premier";
inline const std::string agreementHeading = "Accord des stratégies";
inline const std::string contradictionsHeading = "Contradictions";
inline const std::string tauExplained =
    "Le tau de Kendall vaut 1 quand deux stratégies classent les choix dans le même ordre, "
    "-1 quand elles les classent dans l'ordre inverse.";
inline const std::string noPlaceApart =
    "Aucun choix ne change de plus d'une place d'une stratégie à l'autre.";
inline const std::string placesApartIntro =
    "Choix dont la place change de plus d'une place selon la stratégie :";
inline const std::string noContradiction =
    "Aucune contradiction : notes, comparaisons et classements vont dans le même sens.";

// Words the analysis. A criterion shows its worst few contradictions, or all
// of them when its index in RunAnalysis::contradictions is in `shownWhole`.
AnalysisText describeAnalysis(const RunAnalysis& analysis, const RegionalSettings& settings,
                              const std::set<int>& shownWhole = {});

// One contradiction in a sentence: "A est mieux noté que B (7 contre 3) mais ...".
std::string contradictionSentence(const Contradiction& found, const NameList& names,
                                  char separator);

// "12 cases vides comptées pour 1 : Notations 2, Comparaisons 9, Classements 1",
// naming only the pages that have some; empty when there are none.
std::string emptyCellsSentence(const EmptyCellCounts& empties);

// "80 cases proposées d'après les notations, pas encore confirmées :
// Comparaisons 60, Classements 20", naming only the pages that have some;
// empty when there are none.
std::string proposedCellsSentence(const ProposedCellCounts& proposed);

// "Notes ramenées de valeurs sur 0 à 9 : Prix (le moins est le mieux)";
// empty when no criterion has values.
std::string criterionValuesSentence(const std::vector<CriterionValues>& criteria);

// A coefficient at an end of an interval: two decimals, or as many more (up
// to six) as it takes not to read as the current coefficient.
std::string formatEnd(double end, double current, char decimalSeparator);

}  // namespace valembra
