#pragma once
// The evaluation run: the decision of a document (Decision.h), scored by the
// kernel (Scoring.h), and each strategy's alternatives sorted the run's way
// into the four blocks every view lists. It never writes into the document:
// an empty value cell or coefficient counts as 1 and stays empty
// (EmptyValueCells.h). The run as a value is Evaluation.h's; listing the
// results as text is left to presentation/ResultsListing.h, showing them to
// the results window.

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "document/Decision.h"
#include "engine/Scoring.h"
#include "engine/Strategy.h"

namespace valembra {

// Lists by entry: entry k belongs to the alternative in row k + 1 of "Choix";
// once sorted, entry k is the k-th best.
using NameList = std::array<std::string, alternativeRows>;
using ScoreList = std::array<double, alternativeRows>;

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

// One strategy's scores sorted as the run sorts them: every entry of the 60,
// an entry of no alternative scoring 0, so that level scores keep their
// order and the positions skip where such entries fall.
struct SortedScores {
    std::array<int, alternativeRows> entries{};  // by place
    ScoreList scores{};                          // by place
};
// `scores` by alternative, in the order of decision.alternatives.
SortedScores sortScores(const Decision& decision, const Scores& scores);

// One listed alternative: its position in the sorted list (from 1; positions
// of empty entries are skipped, not renumbered), its name and its score.
struct ListedEntry {
    int number = 0;
    std::string name;
    double score = 0;
};

struct ResultBlock {
    std::string heading;
    std::vector<ListedEntry> entries;
};

// Notations, Comparaisons, Classements, Total, in this order.
using RankedBlocks = std::array<ResultBlock, strategyCount>;

// The four blocks of these scores, each sorted by sortScores.
RankedBlocks rankAlternatives(const Decision& decision, const StrategyScores& scores);

// The name listed first in each block, empty for an empty block.
std::array<std::string, strategyCount> firstListed(const RankedBlocks& blocks);

}  // namespace valembra
