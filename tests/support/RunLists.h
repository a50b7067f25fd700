#pragma once
// A run's four lists by place, as its evaluation's blocks number them: place
// k holds the entry numbered k + 1, a place of no alternative an empty name
// and 0, so that tests can look at a place the way the results grid shows it.

#include "engine/Engine.h"
#include "engine/Evaluation.h"

using namespace valembra;

struct RunLists {
    NameList ratingNames;
    ScoreList ratingScores{};
    NameList comparisonNames;
    ScoreList comparisonScores{};
    NameList rankNames;
    ScoreList rankScores{};
    NameList totalNames;
    ScoreList totalScores{};
};

inline RunLists runLists(const Evaluation& evaluation) {
    RunLists lists;
    const std::array<NameList*, 4> names = {&lists.ratingNames, &lists.comparisonNames,
                                            &lists.rankNames, &lists.totalNames};
    const std::array<ScoreList*, 4> scores = {&lists.ratingScores, &lists.comparisonScores,
                                              &lists.rankScores, &lists.totalScores};
    for (std::size_t s = 0; s < names.size(); ++s) {
        for (const ListedEntry& entry : evaluation.blocks[s].entries) {
            (*names[s])[entry.number - 1] = entry.name;
            (*scores[s])[entry.number - 1] = entry.score;
        }
    }
    return lists;
}
