#pragma once
// How firm the decision of a run is: how far each named criterion's
// coefficient may move before the alternative listed first loses its lead
// (for each strategy and for the total), how far the three strategies agree,
// and where the ratings contradict the ranks or the comparison notes. It works
// from the decision a run scored, its weights and the names the run listed
// first, with the kernel's share of each cell per unit of weight (Scoring.h),
// and never writes the document; wording the figures is AnalysisText.h's job.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/Decision.h"
#include "engine/Engine.h"
#include "engine/Scoring.h"
#include "engine/Strategy.h"

namespace valembra {

// One finite end of the coefficients over which the leader stays strictly
// first: at `coefficient` it is level with `rival`, which leads beyond it (at
// a lower end of 0, only level, since no coefficient lies below).
struct IntervalEnd {
    double coefficient = 0;
    std::string rival;
};

// A score is linear in one coefficient while the others stay as they are, so
// the coefficients that keep the leader strictly first form one open interval,
// cut to the coefficients from 0 up. An end that is absent means the leader
// stays first all the way to 0, or however large the coefficient grows.
struct CoefficientStability {
    std::string criterion;
    double coefficient = 0;  // the one of the run
    std::optional<IntervalEnd> low;
    std::optional<IntervalEnd> high;

    bool stableEverywhere() const { return !low && !high; }
};

enum class Lead {
    NoAlternative,  // nothing is listed
    Ahead,          // the first listed is strictly ahead of every other
    Tied,           // the first listed is level with another one
    NotANumber,     // a score is infinite or not a number: nothing can be said
};

struct StrategyStability {
    Lead lead = Lead::NoAlternative;
    std::string leader;    // the alternative listed first
    std::string tiedWith;  // with Lead::Tied, one that is level with it
    // With Lead::Ahead, one per named criterion, in the order of "Critères".
    std::vector<CoefficientStability> criteria;
};

// Kendall's tau between two strategies; none when it is not defined (fewer
// than two alternatives, or one strategy puts them all level).
struct StrategyAgreement {
    Strategy first = Strategy::Ratings;
    Strategy second = Strategy::Comparisons;
    std::optional<double> tau;
};

// An alternative whose place differs by more than one between two of the
// three strategies. Its place in a strategy is one more than the number of
// alternatives strictly ahead of it, so that level scores share a place.
struct PlacesApart {
    std::string name;
    std::array<int, 3> places{};  // Notations, Comparaisons, Classements
};

struct Agreement {
    std::array<StrategyAgreement, 3> pairs;  // N-C, N-Cl, C-Cl
    std::vector<PlacesApart> apart;          // in the order of "Choix"
};

enum class ContradictionKind {
    Rank,        // rated higher but ranked lower (a larger rank number)
    Comparison,  // rated higher but given the lower note in their comparison
};

// Alternatives are given by their entry (row of "Choix" less one); their
// names are in RunAnalysis::names.
struct Contradiction {
    ContradictionKind kind = ContradictionKind::Rank;
    int higher = 0;  // the alternative rated higher
    int lower = 0;
    double higherRating = 0;
    double lowerRating = 0;
    // Their ranks, or their notes in the comparison, in the same order.
    double higherValue = 0;
    double lowerValue = 0;
};

// Worse: the wider gap between the ratings, then the wider gap between the
// ranks or notes.
bool isWorseContradiction(const Contradiction& x, const Contradiction& y);

struct CriterionContradictions {
    std::string criterion;
    // Worst first: the widest gap between the ratings, then the widest gap
    // between the ranks or notes.
    std::vector<Contradiction> found;
};

struct RunAnalysis {
    NameList names;                                          // by entry, as in "Choix"
    std::array<StrategyStability, strategyCount> stability;  // in Strategy order
    Agreement agreement;
    std::vector<CriterionContradictions> contradictions;  // one per named criterion
    EmptyCellCounts emptyCells;                           // those of the decision
    ProposedCellCounts proposedCells;                     // those of the decision
    std::vector<CriterionValues> criterionValues;         // those of the decision
    // The sentences of the run's warnings (Evaluation::warnings), which the
    // "Analyse" tab opens with; runEvaluation gives them.
    std::vector<std::string> warnings;
};

// Whether an analysis keeps the contradictions of every criterion, or leaves
// them out for a reader that goes through them once, one criterion at a time
// (findContradictions): the largest documents have some hundred thousand.
enum class Contradictions { Kept, LeftOut };

// Analyses a run over `decision` with these weights (one per criterion), whose
// blocks list `first` first (firstListed, Engine.h).
RunAnalysis analyse(const Decision& decision, const std::vector<double>& weights,
                    const std::array<std::string, strategyCount>& first,
                    Contradictions contradictions = Contradictions::Kept);
// The same with the decision's terms already laid out (a simulation step).
RunAnalysis analyse(const ScoringTerms& terms, const Decision& decision,
                    const std::vector<double>& weights,
                    const std::array<std::string, strategyCount>& first,
                    Contradictions contradictions = Contradictions::Kept);

// The contradictions of one criterion of `decision` (an index into its
// criteria), worst first, as analyse keeps them, in `found`, which is
// emptied first.
void findContradictions(const Decision& decision, int criterion, std::vector<Contradiction>& found);

// How one strategy's scores follow one criterion's coefficient w while the
// others stay as in the weights given: each alternative's score is a line,
// score(w) = atRun + slope * (w - coefficient).
struct SensitivityLine {
    int entry = 0;
    std::string name;
    double atRun = 0;
    double slope = 0;
};

// From `coefficient` on (as it grows), `leader` is first: the alternative of
// Sensitivity::lines[line], since two alternatives may share a name.
struct LeaderChange {
    double coefficient = 0;
    std::string leader;
    int line = 0;
};

struct Sensitivity {
    double coefficient = 0;               // the criterion's coefficient in the weights
    std::vector<SensitivityLine> lines;   // in the order of "Choix"
    std::string leaderAtZero;             // first at a coefficient of 0
    std::optional<int> leaderLineAtZero;  // its index in `lines`; none without lines
    // Where the first changes between 0 and `upTo`, in increasing order. The
    // changes on either side of `coefficient` are the ends of its interval of
    // stability, when the leader there is strictly first.
    std::vector<LeaderChange> changes;
};

// The lines of every alternative and the changes of the first along one
// criterion's coefficient, from 0 to `upTo`, for `decision` scored with these
// weights (the run's own, or a simulation step's).
Sensitivity sensitivity(const Decision& decision, const std::vector<double>& weights,
                        Strategy strategy, int criterion, double upTo);

// Kendall's tau-b of two lists of scores of the same alternatives (higher is
// better, equal scores are level); none when fewer than two alternatives or
// when either list puts them all level.
std::optional<double> kendallTau(const std::vector<double>& first,
                                 const std::vector<double>& second);

}  // namespace valembra
