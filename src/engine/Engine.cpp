/*
 * Turns raw scores into the ranked blocks that views list. Each strategy's scores, held by
 * alternative, are spread over the fixed entries of the sort, sorted, then matched back to names
 * through the entry numbers that travelled with them.
 */
#include "engine/Engine.h"

namespace valembra {

SortedScores sortScores(const Decision& decision, const Scores& scores) {
    SortedScores sorted;
    for (int entry = 0; entry < alternativeRows; ++entry) {
        sorted.entries[entry] = entry;
    }
    // Entries without an alternative keep their initial 0 and still take part in the sort.
    for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
        sorted.scores[decision.alternatives[a].entry] = scores[a];
    }
    sortList(sorted.entries, sorted.scores);
    return sorted;
}

RankedBlocks rankAlternatives(const Decision& decision, const StrategyScores& scores) {
    NameList names;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        names[alternative.entry] = alternative.name;
    }
    RankedBlocks blocks;
    for (int s = 0; s < strategyCount; ++s) {
        const SortedScores sorted = sortScores(decision, scores[s]);
        ResultBlock& block = blocks[s];
        block.heading = strategyHeading(static_cast<Strategy>(s));
        for (int place = 0; place < alternativeRows; ++place) {
            const std::string& name = names[sorted.entries[place]];
            // An unnamed entry is dropped but its place still counts: two alternatives scoring 5
            // and -2 are numbered 1 and 60, with the empty entries' zeros between them.
            if (!name.empty()) {
                block.entries.push_back({place + 1, name, sorted.scores[place]});
            }
        }
    }
    return blocks;
}

std::array<std::string, strategyCount> firstListed(const RankedBlocks& blocks) {
    std::array<std::string, strategyCount> first;
    for (int s = 0; s < strategyCount; ++s) {
        if (!blocks[s].entries.empty()) {
            first[s] = blocks[s].entries.front().name;
        }
    }
    return first;
}

}  // namespace valembra
