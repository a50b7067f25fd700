#pragma once
// The three strategies and their total: their order, and the names the
// results, the analysis, the simulation, the CSV and the JSON give them.
// How each strategy scores is Engine.h's business.

#include <array>
#include <string>

namespace valembra {

// In the order of the results blocks.
enum class Strategy { Ratings, Comparisons, Ranks, Total };
inline constexpr int strategyCount = 4;
inline constexpr std::array<Strategy, strategyCount> strategies = {
    Strategy::Ratings, Strategy::Comparisons, Strategy::Ranks, Strategy::Total};

// The heading of the strategy's block: "Stratégie des Notations", ...,
// "Total des Stratégies".
const std::string& strategyHeading(Strategy strategy);
// The short name: "Notations", "Comparaisons", "Classements" (each strategy
// is named after the page it reads) and "Total".
const std::string& strategyName(Strategy strategy);

}  // namespace valembra
