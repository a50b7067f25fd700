/*
 * Lays a decision out once as flat tables of terms, then scores any set of weights by multiplying
 * and adding over them. The constructor does all the reading of pages; the scoring methods are
 * const and only walk the tables, so one object serves many weightings. Scoring everything runs
 * the three strategies first and the total last, since the total is summed from their scores.
 */
#include "engine/Scoring.h"

#include <cstddef>

namespace valembra {

namespace {

// Total has index 3, past the end of the three-element criteria_ and terms_, so callers must pass
// one of the other strategies.
std::size_t pageOf(Strategy strategy) {
    return static_cast<std::size_t>(strategy);
}

}  // namespace

ScoringTerms::ScoringTerms(const Decision& decision)
    : count_(static_cast<int>(decision.alternatives.size())), others_(count_ - 1) {
    const auto& alternatives = decision.alternatives;
    criteria_ = decision.blockOrder;
    for (std::size_t page = 0; page < terms_.size(); ++page) {
        terms_[page].reserve(criteria_[page].size() * alternatives.size());
    }
    // Each block appends one term per alternative, even when nothing is counted: a skipped value
    // would shift every later term onto the wrong alternative.
    for (const int c : criteria_[0]) {
        for (const DecisionAlternative& alternative : alternatives) {
            terms_[0].push_back(
                decision.criteria[c].ratings[alternative.entry].counted().value_or(0));
        }
    }
    // Indexed by entry, as pair.left and pair.right are, not by position among the alternatives;
    // the loop that appends the terms translates through alternative.entry.
    std::vector<double> notes(alternativeRows);
    for (const int c : criteria_[1]) {
        // The notes each alternative received, added up in page order.
        std::fill(notes.begin(), notes.end(), 0.0);
        for (const PairCells& pair : decision.pairsOf(decision.criteria[c])) {
            if (const auto note = pair.leftNote().counted()) {
                notes[pair.left] += *note;
            }
            if (const auto note = pair.rightNote().counted()) {
                notes[pair.right] += *note;
            }
        }
        for (const DecisionAlternative& alternative : alternatives) {
            terms_[1].push_back(notes[alternative.entry]);
        }
    }
    for (const int c : criteria_[2]) {
        for (const DecisionAlternative& alternative : alternatives) {
            const auto rank = decision.criteria[c].ranks[alternative.entry].counted();
            // A counted rank of 4 is stored as 10 / 4 = 2.5, so scoring only has to multiply it by
            // the weight.
            terms_[2].push_back(rank ? rankTerm(*rank) : 0.0);
        }
    }
}

const std::vector<int>& ScoringTerms::criteria(Strategy strategy) const {
    return criteria_[pageOf(strategy)];
}

const std::vector<double>& ScoringTerms::terms(Strategy strategy) const {
    return terms_[pageOf(strategy)];
}

double ScoringTerms::share(Strategy strategy, double term, double weight) const {
    switch (strategy) {
        case Strategy::Ratings:
            return ratingShare(term, weight);
        // With a single alternative others_ is 0, and the guard returns 0 instead of dividing by
        // it.
        case Strategy::Comparisons:
            return others_ > 0 ? comparisonShare(term, weight, others_) : 0.0;
        case Strategy::Ranks:
            return rankingShare(term, weight);
        case Strategy::Total:
            break;
    }
    return 0;
}

namespace {

// Adds each block's terms at its criterion's weight, as `share` weighs them.
template <typename Share>
void addBlocks(int count, const double* weights, const std::vector<int>& criteria,
               const std::vector<double>& terms, Share share, Scores& scores) {
    scores.assign(count, 0.0);
    const double* row = terms.data();
    for (const int c : criteria) {
        // Weights are looked up by criterion number, while the terms advance by block position.
        // With 3 alternatives the second block starts at terms[3], whatever its criterion.
        const double weight = weights[c];
        for (int a = 0; a < count; ++a) {
            scores[a] += share(row[a], weight);
        }
        row += count;
    }
}

}  // namespace

void ScoringTerms::scoreRatings(const double* weights, const std::vector<double>& ratings,
                                Scores& scores) const {
    addBlocks(count_, weights, criteria_[0], ratings, ratingShare, scores);
}

void ScoringTerms::scoreComparisons(const double* weights, Scores& scores) const {
    // A lone alternative has nobody to be compared with, and an empty decision makes others_ -1;
    // both give zeros without any division.
    if (others_ <= 0) {
        scores.assign(count_, 0.0);
        return;
    }
    const int others = others_;
    addBlocks(
        count_, weights, criteria_[1], terms_[1],
        [others](double notes, double weight) { return comparisonShare(notes, weight, others); },
        scores);
}

void ScoringTerms::scoreRanks(const double* weights, Scores& scores) const {
    addBlocks(count_, weights, criteria_[2], terms_[2], rankingShare, scores);
}

void ScoringTerms::scoreTotal(const StrategyScores& parts, Scores& total) const {
    total.assign(count_, 0.0);
    // Reads only parts[0] to parts[2], which is why scoreAll can pass the same array as source and
    // its last element as target.
    for (int s = 0; s < 3; ++s) {
        for (int a = 0; a < count_; ++a) {
            total[a] += parts[s][a];
        }
    }
}

void ScoringTerms::scoreAll(const double* weights, const std::vector<double>& ratings,
                            StrategyScores& scores) const {
    scoreRatings(weights, ratings, scores[0]);
    scoreComparisons(weights, scores[1]);
    scoreRanks(weights, scores[2]);
    scoreTotal(scores, scores[3]);
}

void ScoringTerms::scoreAll(const double* weights, StrategyScores& scores) const {
    scoreAll(weights, terms_[0], scores);
}

StrategyScores scoreDecision(const Decision& decision, const std::vector<double>& weights) {
    StrategyScores scores;
    // The terms are laid out again on each call; to score one decision repeatedly, keep a
    // ScoringTerms instead.
    ScoringTerms(decision).scoreAll(weights.data(), scores);
    return scores;
}

}  // namespace valembra
