#pragma once
// The bar behind each score of a run, as the results window, the group
// window and the report draw it: its length as a fraction of the best score
// of its block. Painting the bars is the windows' business.

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Evaluation.h"

namespace valembra {

// One value per row of layoutResults(evaluation, ...): for an entry, its
// score as a fraction of the best score of its block, from 0 to 1; nothing
// for headings and blank rows. A score that is not above 0, or not finite,
// gets 0, and so does every entry of a block whose best score is not above 0.
std::vector<std::optional<double>> scoreBarLengths(const Evaluation& evaluation);
// The same for the entries of one block, in order.
std::vector<double> scoreBarLengths(const ResultBlock& block);

}  // namespace valembra
