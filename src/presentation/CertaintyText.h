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

// The tie said again, shorter, when it was already said for the document as
// it stands: no question is asked any more.
std::string tieAgainSentence(const Certainty& certainty, const Decision& decision);

// How many questions are open (a pair counting once) and how many cells
// still hold a proposal not yet confirmed: "Questions encore ouvertes : 12 ;
// cases proposées pas encore confirmées : 4." (the proposals left out when
// there are none).
std::string openQuestionsSentence(const Certainty& certainty, const Decision& decision);

// Where a question is answered: the page, and the cell of it the cursor goes
// to (the value cell of a rating or a rank, a pair's first note).
struct QuestionCell {
    Page page = Page::Ratings;
    int column = 2;
    int row = 0;

    bool operator==(const QuestionCell&) const = default;
};
QuestionCell questionCell(const OpenQuestion& question, const Decision& decision);

// What --ask says: the sentence, and while asking the next question, the
// open questions and the contenders; one sentence per line.
std::string certaintyText(const Certainty& certainty, const Decision& decision,
                          const RegionalSettings& settings);

}  // namespace valembra
