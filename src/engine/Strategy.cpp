/*
 * Looks up the display texts of a strategy by its enum value; the references returned point to
 * constants that last as long as the program.
 */
#include "engine/Strategy.h"

namespace valembra {

namespace {

// Both tables must follow the order of the Strategy enum.
const std::array<std::string, strategyCount> headings = {
    "Stratégie des Notations", "Stratégie des Comparaisons", "Stratégie des Classements",
    "Total des Stratégies"};
const std::array<std::string, strategyCount> names = {"Notations", "Comparaisons", "Classements",
                                                      "Total"};

}  // namespace

const std::string& strategyHeading(Strategy strategy) {
    return headings[static_cast<std::size_t>(strategy)];
}

const std::string& strategyName(Strategy strategy) {
    return names[static_cast<std::size_t>(strategy)];
}

}  // namespace valembra
