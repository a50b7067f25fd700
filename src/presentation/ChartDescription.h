#pragma once
// A report's chart in words, for whoever cannot see the picture (an image's
// text alternative): what it plots, over which range, and what it shows,
// which alternative leads up to which coefficient. Where the words go is
// the report writer's business.

#include <string>

#include "presentation/ReportOutline.h"

namespace valembra {

// "Graphique : score de chaque choix (Total des Stratégies) selon le
// coefficient de « Prix », de 0 à 20, celui du document étant 4. Citadine est
// premier jusqu'à 3,50, puis Break." in French typography.
std::string chartDescription(const ReportChart& chart);

}  // namespace valembra
