#include "engine/Analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace valembra {

namespace {

// Scores add up many products; differences below this share of the largest
// sum of their magnitudes are rounding, not a lead.
constexpr double roundingShare = 1e-12;

// What one unit of a criterion's weight adds to each entry's score in one
// strategy: the score of entry k is the sum over the criteria c of
// weight(c) * share[c][k].
using Shares = std::vector<ScoreList>;

// One strategy's figures; the fourth set holds the total of the three. The tolerance is an
// absolute score difference: with a largest magnitude of 50 it is 5e-11, and scores closer than
// that count as level.
struct StrategyFigures {
    Shares shares;
    ScoreList scores{};
    double tolerance = 0;
};

// The shares of the three strategies per unit of weight, as the kernel
// weighs each term (ScoringTerms::share at a weight of 1), by criterion and
// entry; a criterion with no block on a page has none there.
std::array<Shares, 3> strategyShares(const ScoringTerms& terms, const Decision& decision) {
    const std::size_t criteria = decision.criteria.size();
    const int count = terms.count();
    std::array<Shares, 3> shares;
    for (int s = 0; s < 3; ++s) {
        const auto strategy = static_cast<Strategy>(s);
        shares[s].assign(criteria, ScoreList{});
        const std::vector<int>& blocks = terms.criteria(strategy);
        const double* row = terms.terms(strategy).data();
        for (const int c : blocks) {
            for (int a = 0; a < count; ++a) {
                shares[s][c][decision.alternatives[a].entry] = terms.share(strategy, row[a], 1);
            }
            row += count;
        }
    }
    return shares;
}

std::array<StrategyFigures, strategyCount> strategyFigures(const ScoringTerms& terms,
                                                           const Decision& decision,
                                                           const std::vector<double>& weights) {
    const auto shares = strategyShares(terms, decision);
    std::array<StrategyFigures, strategyCount> figures;
    Shares total(decision.criteria.size(), ScoreList{});
    ScoreList totalMagnitude{};
    for (int s = 0; s < 3; ++s) {
        StrategyFigures& strategy = figures[s];
        strategy.shares = shares[s];
        for (const DecisionAlternative& alternative : decision.alternatives) {
            const int entry = alternative.entry;
            double magnitude = 0;
            for (std::size_t c = 0; c < decision.criteria.size(); ++c) {
                const double weight = weights[c];
                const double term = weight * shares[s][c][entry];
                strategy.scores[entry] += term;
                magnitude += std::fabs(term);
                total[c][entry] += shares[s][c][entry];
            }
            figures[3].scores[entry] += strategy.scores[entry];
            totalMagnitude[entry] += magnitude;
            strategy.tolerance = std::max(strategy.tolerance, roundingShare * magnitude);
        }
    }
    figures[3].shares = std::move(total);
    for (const double magnitude : totalMagnitude) {
        figures[3].tolerance = std::max(figures[3].tolerance, roundingShare * magnitude);
    }
    return figures;
}

// The tolerance is relative for large values and absolute near 0, where the 1.0 takes over. 1000
// and 1000 + 5e-10 are the same bound, since 1e-9 is allowed there.
bool sameBound(double a, double b) {
    return std::fabs(a - b) <= roundingShare * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The interval of one criterion's coefficient over which `leader` stays
// strictly first. Against each other alternative j the leader's margin is
// linear in the coefficient w: margin(w) = gap + slope * (w - w0), with gap > 0
// at the run's coefficient w0; it stays positive above w0 - gap / slope when
// the slope is positive, below it when negative, everywhere when it is 0.
// The nearest such bound on each side ends the interval; of several rivals
// level at one bound, the steepest leads beyond it.
CoefficientStability stability(const Decision& decision, const StrategyFigures& strategy,
                               int criterion, double coefficient, int leader) {
    CoefficientStability result{{}, coefficient, {}, {}};
    const ScoreList& share = strategy.shares[criterion];
    struct Bound {
        double at;
        double slope;
        const std::string* rival;
    };
    std::optional<Bound> low;
    std::optional<Bound> high;
    for (const DecisionAlternative& other : decision.alternatives) {
        if (other.entry == leader) {
            continue;
        }
        const double gap = strategy.scores[leader] - strategy.scores[other.entry];
        const double slope = share[leader] - share[other.entry];
        const double scale = std::max(std::fabs(share[leader]), std::fabs(share[other.entry]));
        if (std::fabs(slope) <= roundingShare * scale) {
            continue;
        }
        const Bound bound{coefficient - gap / slope, slope, &other.name};
        if (slope > 0) {
            if (!low ||
                (sameBound(bound.at, low->at) ? bound.slope > low->slope : bound.at > low->at)) {
                low = bound;
            }
        } else if (!high || (sameBound(bound.at, high->at) ? bound.slope < high->slope
                                                           : bound.at < high->at)) {
            high = bound;
        }
    }
    const double lowest = std::min(0.0, coefficient);
    if (low && (low->at > lowest || sameBound(low->at, lowest))) {
        const double at = sameBound(low->at, 0) ? 0 : low->at;
        result.low = IntervalEnd{std::max(at, lowest), *low->rival};
    }
    if (high) {
        result.high = IntervalEnd{high->at, *high->rival};
    }
    return result;
}

StrategyStability strategyStability(const Decision& decision, const std::vector<double>& weights,
                                    const StrategyFigures& strategy, const std::string& listed) {
    StrategyStability result;
    if (decision.alternatives.empty()) {
        return result;
    }
    result.leader = listed;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        if (!std::isfinite(strategy.scores[alternative.entry])) {
            result.lead = Lead::NotANumber;
            return result;
        }
    }
    double best = strategy.scores[decision.alternatives.front().entry];
    for (const DecisionAlternative& alternative : decision.alternatives) {
        best = std::max(best, strategy.scores[alternative.entry]);
    }
    std::vector<const DecisionAlternative*> level;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        if (strategy.scores[alternative.entry] >= best - strategy.tolerance) {
            level.push_back(&alternative);
        }
    }
    // The listed order decides which of several level alternatives is first.
    const auto leader = std::find_if(level.begin(), level.end(), [&](const auto* alternative) {
        return alternative->name == result.leader;
    });
    const DecisionAlternative& first = leader == level.end() ? *level.front() : **leader;
    result.leader = first.name;
    if (level.size() > 1) {
        result.lead = Lead::Tied;
        result.tiedWith = (level.front() == &first ? level[1] : level.front())->name;
        return result;
    }
    result.lead = Lead::Ahead;
    for (std::size_t c = 0; c < decision.criteria.size(); ++c) {
        CoefficientStability figures =
            stability(decision, strategy, static_cast<int>(c), weights[c], first.entry);
        figures.criterion = decision.criteria[c].name;
        result.criteria.push_back(std::move(figures));
    }
    return result;
}

// Places from 1: one more than the number of alternatives strictly ahead.
std::vector<double> places(const Decision& decision, const StrategyFigures& strategy) {
    std::vector<double> result;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        int ahead = 0;
        for (const DecisionAlternative& other : decision.alternatives) {
            if (strategy.scores[other.entry] >
                strategy.scores[alternative.entry] + strategy.tolerance) {
                ++ahead;
            }
        }
        result.push_back(1 + ahead);
    }
    return result;
}

Agreement agreement(const Decision& decision,
                    const std::array<StrategyFigures, strategyCount>& figures) {
    // Tau compares orders only, so places serve as well as scores, with the
    // rounding already taken out.
    std::array<std::vector<double>, 3> placesOf;
    for (int s = 0; s < 3; ++s) {
        placesOf[s] = places(decision, figures[s]);
    }
    Agreement result;
    const std::array<std::pair<int, int>, 3> pairs{{{0, 1}, {0, 2}, {1, 2}}};
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto [first, second] = pairs[k];
        result.pairs[k] = {static_cast<Strategy>(first), static_cast<Strategy>(second),
                           kendallTau(placesOf[first], placesOf[second])};
    }
    for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
        PlacesApart apart{decision.alternatives[a].name, {}};
        for (int s = 0; s < 3; ++s) {
            apart.places[s] = static_cast<int>(placesOf[s][a]);
        }
        const auto [lowest, highest] =
            std::minmax_element(apart.places.begin(), apart.places.end());
        if (*highest - *lowest > 1) {
            result.apart.push_back(std::move(apart));
        }
    }
    return result;
}

// The pair (i, j) contradicts when i is rated higher than j but its other
// value says the opposite; `betterIsLarger` tells which way that value reads.
// Level ratings or level values say nothing.
void addIfContradicting(std::vector<Contradiction>& found, ContradictionKind kind, int i,
                        const std::optional<double>& ratingI, const std::optional<double>& valueI,
                        int j, const std::optional<double>& ratingJ,
                        const std::optional<double>& valueJ, bool betterIsLarger) {
    // A missing value also says nothing, so all four are needed.
    if (!ratingI || !ratingJ || !valueI || !valueJ || *ratingI == *ratingJ || *valueI == *valueJ) {
        return;
    }
    const bool iRatedHigher = *ratingI > *ratingJ;
    const bool iValuedHigher = betterIsLarger ? *valueI > *valueJ : *valueI < *valueJ;
    if (iRatedHigher == iValuedHigher) {
        return;
    }
    // The higher rated one is stored first, whichever way the pair came in, so the rating gap in
    // isWorseContradiction is positive.
    if (iRatedHigher) {
        found.push_back({kind, i, j, *ratingI, *ratingJ, *valueI, *valueJ});
    } else {
        found.push_back({kind, j, i, *ratingJ, *ratingI, *valueJ, *valueI});
    }
}

void findAll(const Decision& decision, const DecisionCriterion& criterion,
             std::vector<Contradiction>& found) {
    found.clear();
    // Each value is looked at once per other alternative: counted once here.
    // A rank of 0 earns nothing: it ranks no one, so it is left out.
    std::array<std::optional<double>, alternativeRows> ratings;
    std::array<std::optional<double>, alternativeRows> ranks;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        ratings[alternative.entry] = criterion.ratings[alternative.entry].counted();
        const auto rank = criterion.ranks[alternative.entry].counted();
        ranks[alternative.entry] = rank && *rank != 0 ? rank : std::nullopt;
    }
    auto rankOf = [&](int entry) { return ranks[entry]; };
    auto ratingOf = [&](int entry) { return ratings[entry]; };
    const auto& alternatives = decision.alternatives;
    for (std::size_t a = 0; a < alternatives.size(); ++a) {
        for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
            const int i = alternatives[a].entry;
            const int j = alternatives[b].entry;
            addIfContradicting(found, ContradictionKind::Rank, i, ratingOf(i), rankOf(i), j,
                               ratingOf(j), rankOf(j), false);
        }
    }
    for (const PairCells& pair : decision.pairsOf(criterion)) {
        addIfContradicting(found, ContradictionKind::Comparison, pair.left, ratingOf(pair.left),
                           pair.leftNote().counted(), pair.right, ratingOf(pair.right),
                           pair.rightNote().counted(), true);
    }
    std::stable_sort(found.begin(), found.end(), isWorseContradiction);
}

}  // namespace

// Sorts by the rating gap first and by the value gap when those are equal. The value gap needs
// fabs because its sign depends on the kind: ranks 3 and 1 give 2, notes 2 and 5 give -3.
bool isWorseContradiction(const Contradiction& x, const Contradiction& y) {
    const double ratingGapX = x.higherRating - x.lowerRating;
    const double ratingGapY = y.higherRating - y.lowerRating;
    if (ratingGapX != ratingGapY) {
        return ratingGapX > ratingGapY;
    }
    return std::fabs(x.higherValue - x.lowerValue) > std::fabs(y.higherValue - y.lowerValue);
}

RunAnalysis analyse(const Decision& decision, const std::vector<double>& weights,
                    const std::array<std::string, strategyCount>& first,
                    Contradictions contradictions) {
    return analyse(ScoringTerms(decision), decision, weights, first, contradictions);
}

RunAnalysis analyse(const ScoringTerms& terms, const Decision& decision,
                    const std::vector<double>& weights,
                    const std::array<std::string, strategyCount>& first,
                    Contradictions contradictions) {
    const auto figures = strategyFigures(terms, decision, weights);
    RunAnalysis analysis;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        analysis.names[alternative.entry] = alternative.name;
    }
    for (int s = 0; s < strategyCount; ++s) {
        analysis.stability[s] = strategyStability(decision, weights, figures[s], first[s]);
    }
    analysis.agreement = agreement(decision, figures);
    analysis.emptyCells = decision.emptyCells;
    analysis.proposedCells = decision.proposedCells;
    analysis.criterionValues = decision.criterionValues;
    switch (contradictions) {
        case Contradictions::Kept: {
            // Found in one vector that is reused, and kept in vectors of
            // their own size.
            std::vector<Contradiction> found;
            for (std::size_t c = 0; c < decision.criteria.size(); ++c) {
                findAll(decision, decision.criteria[c], found);
                analysis.contradictions.push_back(
                    {decision.criteria[c].name, {found.begin(), found.end()}});
            }
            break;
        }
        case Contradictions::LeftOut:
            break;
    }
    return analysis;
}

void findContradictions(const Decision& decision, int criterion,
                        std::vector<Contradiction>& found) {
    findAll(decision, decision.criteria[criterion], found);
}

Sensitivity sensitivity(const Decision& decision, const std::vector<double>& weights,
                        Strategy strategy, int criterion, double upTo) {
    const auto figures = strategyFigures(ScoringTerms(decision), decision, weights);
    const StrategyFigures& figure = figures[static_cast<int>(strategy)];
    const ScoreList& share = figure.shares[criterion];
    Sensitivity result;
    result.coefficient = weights[criterion];
    for (const DecisionAlternative& alternative : decision.alternatives) {
        result.lines.push_back({alternative.entry, alternative.name,
                                figure.scores[alternative.entry], share[alternative.entry]});
    }
    if (result.lines.empty()) {
        return result;
    }
    // The first at 0: the highest there; of level ones, the steepest, which
    // leads just beyond.
    const double w0 = result.coefficient;
    auto atZero = [&](const SensitivityLine& line) { return line.atRun - line.slope * w0; };
    const SensitivityLine* leader = &result.lines.front();
    for (const SensitivityLine& line : result.lines) {
        const double gap = atZero(line) - atZero(*leader);
        if (gap > figure.tolerance || (gap >= -figure.tolerance && line.slope > leader->slope)) {
            leader = &line;
        }
    }
    auto lineOf = [&](const SensitivityLine* line) {
        return static_cast<int>(line - result.lines.data());
    };
    result.leaderAtZero = leader->name;
    result.leaderLineAtZero = lineOf(leader);
    // Then from one change to the next: a steeper line overtakes the leader
    // where their margin, gap + slope * (w - w0), reaches 0; the stability of
    // the analysis finds its interval ends the same way, from the same figures.
    // Each new leader is strictly steeper than the one it overtakes, so the
    // changes end after at most one per line, whatever the figures.
    double from = 0;
    while (true) {
        const SensitivityLine* next = nullptr;
        double nextAt = 0;
        for (const SensitivityLine& other : result.lines) {
            const double gap = leader->atRun - other.atRun;
            const double slope = leader->slope - other.slope;
            const double scale = std::max(std::fabs(leader->slope), std::fabs(other.slope));
            if (&other == leader || slope >= 0 || std::fabs(slope) <= roundingShare * scale) {
                continue;
            }
            const double at = w0 - gap / slope;
            if (!(at > from)) {
                continue;
            }
            if (!next || (sameBound(at, nextAt) ? other.slope > next->slope : at < nextAt)) {
                next = &other;
                nextAt = at;
            }
        }
        if (!next || !(nextAt <= upTo)) {
            break;
        }
        result.changes.push_back({nextAt, next->name, lineOf(next)});
        leader = next;
        from = nextAt;
    }
    return result;
}

// This is Kendall's tau-b, which allows for level values. Orders 1, 2, 3 and 1, 3, 2 have two
// concordant pairs and one discordant, which gives (2 - 1) / 3. If the lengths differ, the surplus
// values are ignored.
std::optional<double> kendallTau(const std::vector<double>& first,
                                 const std::vector<double>& second) {
    const std::size_t count = std::min(first.size(), second.size());
    long long concordant = 0;
    long long discordant = 0;
    long long levelInFirst = 0;
    long long levelInSecond = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const double x = first[i] - first[j];
            const double y = second[i] - second[j];
            // A pair level in both vectors is counted in both, and one level in either is neither
            // concordant nor discordant.
            levelInFirst += x == 0;
            levelInSecond += y == 0;
            if (x != 0 && y != 0) {
                ++((x > 0) == (y > 0) ? concordant : discordant);
            }
        }
    }
    // The count is converted before 1 is subtracted, because an unsigned 0 - 1 would wrap around.
    // Counts of 0 and 1 both give 0 pairs.
    const long long pairs = static_cast<long long>(count) * (static_cast<long long>(count) - 1) / 2;
    const double denominator = std::sqrt(static_cast<double>(pairs - levelInFirst) *
                                         static_cast<double>(pairs - levelInSecond));
    // With fewer than two values, or with all values level in one vector, there is no order to
    // compare, so the result is empty and not 0.
    if (denominator == 0) {
        return std::nullopt;
    }
    return static_cast<double>(concordant - discordant) / denominator;
}

}  // namespace valembra
