#pragma once
// The figures of a group decision in words: the readable French listing the
// command line writes, the rows the group window prints, and the texts of
// its parts. The figures are Group.h's; the blocks of each way to combine
// are laid out as a run's (ResultsListing.h); the JSON is GroupJson.h's.

#include <optional>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Evaluation.h"
#include "engine/Group.h"
#include "presentation/ResultsListing.h"

namespace valembra {

// The figures as lines of text, numbers with `decimalSeparator`.
std::string groupText(const PreparedGroup& group, const GroupFigures& figures,
                      char decimalSeparator);

// Both ways to combine, each block's heading after the way's name ("Moyenne
// des résultats : Stratégie des Notations"): what the group window exports.
std::vector<Evaluation> groupResults(const GroupFigures& figures);
// Their rows, as the results grid lays a run out: what the group window prints.
ResultsGrid groupResultsGrid(const GroupFigures& figures, const RegionalSettings& settings);

// What is said in place of the figures when every member's weight is 0.
std::string noGroupMessage();

// The name of the alternative at `index` of the group, or "aucun" for none.
std::string alternativeOrNone(const PreparedGroup& group, int index);
// A figure with two decimals ("0,45"), or "—" for none.
std::string figureText(const std::optional<double>& value, char decimalSeparator);
// The smallest weight that puts a member's first choice in front ("0,35"),
// or "jamais".
std::string smallestWeightText(const std::optional<double>& weight, char decimalSeparator);
// What a difference's cell is, in words: "Notations, Prix, Voiture" or
// "Comparaisons, Prix, Voiture / Vélo (note de Vélo)".
std::string differenceWhere(const PreparedGroup& group, const GroupCell& cell);

}  // namespace valembra
