#pragma once
// The scoring kernel: what each value of a decision adds to an alternative's
// score in each strategy, given its criterion's weight, and the scores of the
// three strategies and their total. Every figure that scores alternatives
// goes through here (the run, the analysis, the simulation, the robustness
// draws, the group), so that they agree to the last bit by construction.
//
// Each strategy adds its criteria in the order of its page's blocks, and the
// total adds the three strategies' scores in turn; with the same weights, the
// same additions in the same order give the same bits.

#include <array>
#include <vector>

#include "document/Decision.h"
#include "engine/Strategy.h"

namespace valembra {

// What one cell adds per strategy, from its term (below) and its criterion's
// weight; the only place where a strategy's arithmetic is written.
// Notations: the rating times the weight.
inline double ratingShare(double rating, double weight) {
    return rating * weight;
}
// Comparaisons: the notes an alternative received in the criterion's block,
// times the weight, divided by the number of other alternatives.
inline double comparisonShare(double notes, double weight, int otherAlternatives) {
    return notes * weight / otherAlternatives;
}
// Classements: 10 / rank times the weight; a rank of 0 adds nothing. The
// term of a rank is 10 / rank (rankTerm), so that a draw divides once.
inline double rankTerm(double rank) {
    return rank == 0 ? 0 : 10.0 / rank;
}
inline double rankingShare(double term, double weight) {
    return term * weight;
}

// Scores by alternative, in the order of Decision::alternatives.
using Scores = std::vector<double>;
using StrategyScores = std::array<Scores, strategyCount>;  // in Strategy order

// The terms of a decision per strategy, block and alternative, laid out flat
// so that a robustness draw scores thousands of weightings quickly: the
// rating (0 when none is counted), the notes received in the block, and the
// rank's term (0 when none is counted).
class ScoringTerms {
public:
    explicit ScoringTerms(const Decision& decision);

    int count() const { return count_; }
    // The criteria of each strategy's blocks (not Total), in page order.
    const std::vector<int>& criteria(Strategy strategy) const;
    // The terms of one strategy (not Total): [block][alternative].
    const std::vector<double>& terms(Strategy strategy) const;
    // What one term adds at this weight.
    double share(Strategy strategy, double term, double weight) const;

    // `weights` holds one weight per criterion of the decision. The ratings
    // strategy may score other ratings than the decision's, laid out as
    // terms(Strategy::Ratings) (a robustness draw).
    void scoreRatings(const double* weights, const std::vector<double>& ratings,
                      Scores& scores) const;
    void scoreComparisons(const double* weights, Scores& scores) const;
    void scoreRanks(const double* weights, Scores& scores) const;
    // The total adds the three strategies' scores, each in turn.
    void scoreTotal(const StrategyScores& parts, Scores& total) const;
    void scoreAll(const double* weights, const std::vector<double>& ratings,
                  StrategyScores& scores) const;
    void scoreAll(const double* weights, StrategyScores& scores) const;

private:
    int count_;
    int others_;
    std::array<std::vector<int>, 3> criteria_;
    std::array<std::vector<double>, 3> terms_;
};

// The four scores of every alternative of `decision` at these weights (one
// per criterion).
StrategyScores scoreDecision(const Decision& decision, const std::vector<double>& weights);

}  // namespace valembra
