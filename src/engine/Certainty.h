#pragma once
// How sure the winner is while cells are still open, and which question to
// ask next. The open cells of the three derived pages are completed many
// times from a model of what the user would plausibly type there (each open
// cell near what the rest of the document suggests for it, with spread; the
// model is written down in the README), each completion is scored as the run
// scores, and the likely winner is the alternative first in the Total in the
// most completions. The same completions then tell which open question's
// answer would settle the leader most, and about how many answers the target
// still needs. The draws come from the program's own generator: one document
// and one seed give the same figures everywhere.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/Decision.h"

namespace valembra {

// Whether a value cell is still to be answered. The one place that says so:
// every other function here asks it.
bool isOpenCell(const ValueCell& cell);

// One question: an open rating or rank (criterion and alternative), or an
// open pair, both of its notes (criterion, the alternative whose note stands
// first and the other one). Criteria and alternatives are indexes into the
// decision's lists.
struct OpenQuestion {
    Page page = Page::Ratings;
    int criterion = 0;
    int alternative = 0;
    int other = -1;        // the pair's second alternative; -1 off "Comparaisons"
    std::size_t pair = 0;  // on "Comparaisons": its place in Decision::pairCells

    bool operator==(const OpenQuestion&) const = default;
};

// The open questions of a decision, page after page (in valuePages order),
// criterion block after block in page order, then row order.
std::vector<OpenQuestion> openQuestions(const Decision& decision);

enum class CertaintyStatus {
    Ask,       // the target is not reached: `next` is the question to ask
    Certain,   // the leader is first in at least the target's share of completions
    Tie,       // two alternatives too close for any answers to reach the target
    Complete,  // nothing is open
};

struct Contender {
    int alternative = 0;
    double share = 0;  // of the completions in which it is first
};

inline constexpr double defaultCertaintyTarget = 0.95;
inline constexpr std::uint64_t defaultCertaintySeed = 1;

struct CertaintySettings {
    double target = defaultCertaintyTarget;  // a share, from 0.5 to 1
    std::uint64_t seed = defaultCertaintySeed;
    // Completions drawn; 0 lets the size of the document choose (fewer on
    // the largest documents, so that one call stays within its time).
    int draws = 0;
};

struct Certainty {
    CertaintyStatus status = CertaintyStatus::Complete;
    int leader = -1;       // the likely winner; -1 without alternatives
    double certainty = 0;  // its share of the completions
    double target = defaultCertaintyTarget;
    int open = 0;  // open questions, a pair counting once
    std::optional<OpenQuestion> next;
    // About how many more answers reach the target; none with a tie.
    std::optional<int> remaining;
    std::vector<Contender> contenders;  // every alternative ever first, most often first
    // With a tie: the runner-up level with the leader, and the criterion on
    // which the two differ most over the completions (-1 when no criterion
    // tells them apart).
    int tiedWith = -1;
    int separatingCriterion = -1;
    int draws = 0;  // completions drawn
};

// The certainty of `decision`'s winner at its own coefficients.
Certainty assessCertainty(const Decision& decision, const CertaintySettings& settings = {});

// The leader, its share and the contenders alone, with the status Complete,
// Certain or Ask (no tie is looked for, and neither next nor remaining is
// set): half the work, for a figure that is shown often.
Certainty winnerCertainty(const Decision& decision, const CertaintySettings& settings = {});

}  // namespace valembra
