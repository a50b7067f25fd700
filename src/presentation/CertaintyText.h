#pragma once
// The certainty of the winner in French sentences, as --ask, the status bar,
// the "Analyse" tab and the report say it. The figures are the engine's
// (Certainty.h); this file only words them.

#include <string>

#include "core/RegionalSettings.h"
#include "document/Decision.h"
#include "engine/Certainty.h"

namespace valembra {

// A share in whole percent, rounded down, so that a share below the target
// or below 1 never shows as reaching it: "87 %", "moins de 1 %".
std::string certaintyPercent(double share);

// The target as typed, with the regional decimal separator: "95 %", "97,5 %".
std::string certaintyTargetPercent(double target, const RegionalSettings& settings);

// Where a question is and what it asks: "Comparaisons, critère « Prix » :
// « A » contre « B »".
std::string questionText(const OpenQuestion& question, const Decision& decision);

// The one sentence that sums the certainty up, without a line break: who is
// first and how sure, how many answers the target still needs, the tie and
// what would separate it, or that nothing is open.
std::string certaintySentence(const Certainty& certainty, const Decision& decision,
                              const RegionalSettings& settings);

// What --ask says: the sentence, and while asking the next question, the
// open questions and the contenders; one sentence per line.
std::string certaintyText(const Certainty& certainty, const Decision& decision,
                          const RegionalSettings& settings);

}  // namespace valembra
