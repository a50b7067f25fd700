#include "engine/Robustness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/DrawGenerator.h"
#include "engine/Engine.h"
#include "engine/Scoring.h"

namespace valembra {

namespace {

// A rating and what the noise may put in its place: `count` values from
// `lowest` one point apart. A rating within 0 to 9 may move by one point
// within 0 to 9 (so 0 and 9 have two choices, a decimal rating moves by
// whole points too); one outside (only a file can hold it) and a missing
// one stay as they are.
struct NoisyRating {
    double lowest = 0;
    int count = 1;
};

NoisyRating noiseOf(double rating) {
    if (!(rating >= 0 && rating <= 9)) {
        return {rating, 1};
    }
    const double lowest = rating - 1 >= 0 ? rating - 1 : rating;
    const double highest = rating + 1 <= 9 ? rating + 1 : rating;
    return {lowest, static_cast<int>(highest - lowest) + 1};
}

// The kernel's terms of a decision and what the noise may put in place of
// each rating term (a missing rating stays 0).
class NoisyTerms {
public:
    explicit NoisyTerms(const Decision& decision) : terms_(decision) {
        for (const int c : terms_.criteria(Strategy::Ratings)) {
            for (const DecisionAlternative& alternative : decision.alternatives) {
                const auto rating = decision.criteria[c].ratings[alternative.entry].counted();
                noise_.push_back(rating ? noiseOf(*rating) : NoisyRating{0, 1});
            }
        }
        for (const NoisyRating& noise : noise_) {
            anyNoise_ = anyNoise_ || noise.count > 1;
        }
    }

    const ScoringTerms& terms() const { return terms_; }
    const std::vector<double>& ratings() const { return terms_.terms(Strategy::Ratings); }
    bool anyNoise() const { return anyNoise_; }

    // Ratings with a draw of their noise, laid out as ratings().
    void drawRatings(DrawGenerator& generator, std::vector<double>& drawn) const {
        const std::vector<double>& ratings = this->ratings();
        drawn.resize(noise_.size());
        for (std::size_t k = 0; k < noise_.size(); ++k) {
            const NoisyRating& noise = noise_[k];
            drawn[k] = noise.count == 1 ? ratings[k] : noise.lowest + generator.below(noise.count);
        }
    }

private:
    ScoringTerms terms_;
    std::vector<NoisyRating> noise_;
    bool anyNoise_ = false;
};

// Where one alternative stands among scores: how many are strictly ahead,
// and how many are level with it, itself included.
struct Standing {
    int ahead = 0;
    int level = 1;
};

Standing standingOf(const std::vector<double>& scores, int a) {
    Standing standing{0, 0};
    const double own = scores[a];
    for (const double other : scores) {
        standing.ahead += other > own;
        standing.level += other == own;
    }
    standing.level = std::max(standing.level, 1);
    return standing;
}

// One block's tallies over the draws.
struct BlockTally {
    explicit BlockTally(int count, int criteria)
        : places(static_cast<std::size_t>(count) * count),
          wins(static_cast<std::size_t>(count) * count),
          firstShares(count),
          coefficientSums(static_cast<std::size_t>(count) * criteria),
          order(count),
          placeOf(count),
          levelOf(count) {}

    std::vector<double> places;           // [alternative][place]
    std::vector<std::uint32_t> wins;      // [a][b], in halves
    std::vector<double> firstShares;      // [alternative]
    std::vector<double> coefficientSums;  // [alternative][criterion]
    // Room for one draw: the alternatives best first, and each one's place
    // (the first of the places it shares) and how many share it.
    std::vector<int> order;
    std::vector<std::int32_t> placeOf;
    std::vector<int> levelOf;
};

void tally(const std::vector<double>& scores, const std::vector<double>& coefficients,
           BlockTally& tally) {
    const int count = static_cast<int>(scores.size());
    const int criteria = static_cast<int>(coefficients.size());
    std::vector<int>& order = tally.order;
    for (int a = 0; a < count; ++a) {
        order[a] = a;
    }
    // Best first; level scores in any order, since they share their places.
    std::sort(order.begin(), order.end(), [&scores](int a, int b) {
        return scores[a] > scores[b] || (scores[a] == scores[b] && a < b);
    });
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && scores[order[end]] == scores[order[start]]) {
            ++end;
        }
        for (int k = start; k < end; ++k) {
            tally.placeOf[order[k]] = start;
            tally.levelOf[order[k]] = end - start;
        }
        start = end;
    }
    const std::int32_t* placeOf = tally.placeOf.data();
    for (int a = 0; a < count; ++a) {
        const std::int32_t place = placeOf[a];
        const int level = tally.levelOf[a];
        double* places = &tally.places[static_cast<std::size_t>(a) * count];
        if (level == 1) {
            places[place] += 1;
        } else {
            for (int shared = place; shared < place + level; ++shared) {
                places[shared] += 1.0 / level;
            }
        }
        // Ahead of every alternative placed after it, level with those
        // placed alike (itself included), in halves.
        std::uint32_t* wins = &tally.wins[static_cast<std::size_t>(a) * count];
        for (int b = 0; b < count; ++b) {
            wins[b] += static_cast<std::uint32_t>(place < placeOf[b]) * 2 +
                       static_cast<std::uint32_t>(place == placeOf[b]);
        }
        if (place == 0) {
            const double share = level == 1 ? 1.0 : 1.0 / level;
            tally.firstShares[a] += share;
            // A document without criteria has no sums: data() of an empty
            // vector, never an element of it.
            double* sums = tally.coefficientSums.data() + static_cast<std::size_t>(a) * criteria;
            for (int c = 0; c < criteria; ++c) {
                sums[c] += coefficients[c] * share;
            }
        }
    }
}

class CoefficientDraws {
public:
    CoefficientDraws(const std::vector<double>& document, const RobustnessSettings& settings)
        : document_(document), settings_(settings), uniforms_(document.size()) {
        for (const double coefficient : document) {
            sum_ += coefficient;
        }
        // All coefficients at 0 give no scale; the order of the draws does
        // not depend on it.
        if (!(sum_ > 0)) {
            sum_ = 1;
        }
    }

    void draw(DrawGenerator& generator, std::vector<double>& coefficients) {
        const std::size_t count = document_.size();
        coefficients.resize(count);
        if (count == 0) {
            return;
        }
        switch (settings_.spread) {
            case CoefficientSpread::Free: {
                // The gaps between sorted uniforms: uniform over the simplex.
                for (std::size_t c = 0; c + 1 < count; ++c) {
                    uniforms_[c] = generator.unit();
                }
                std::sort(uniforms_.begin(), uniforms_.begin() + (count - 1));
                double previous = 0;
                for (std::size_t c = 0; c + 1 < count; ++c) {
                    coefficients[c] = (uniforms_[c] - previous) * sum_;
                    previous = uniforms_[c];
                }
                coefficients[count - 1] = (1 - previous) * sum_;
                return;
            }
            case CoefficientSpread::AroundDocument: {
                const double spread = settings_.spreadPercent / 100;
                for (std::size_t c = 0; c < count; ++c) {
                    coefficients[c] = document_[c] * (1 + spread * (2 * generator.unit() - 1));
                }
                return;
            }
        }
    }

private:
    const std::vector<double>& document_;
    const RobustnessSettings& settings_;
    std::vector<double> uniforms_;
    double sum_ = 0;
};

// Tells the progress about a hundred times, and whether to stop.
class Steps {
public:
    Steps(const RobustnessControl& control, long long total)
        : control_(control), total_(total), every_(std::max(1LL, total / 100)) {}

    bool stopAfter(long long done) {
        if (done % 32 == 0 && control_.cancel && control_.cancel->load()) {
            return true;
        }
        if (control_.progress && (done % every_ == 0 || done == total_)) {
            control_.progress(done, total_);
        }
        return false;
    }

private:
    const RobustnessControl& control_;
    long long total_;
    long long every_;
};

// The alternatives (by index) in the order the run lists them, from the
// run's own scores sorted by the run's own sort.
std::vector<int> documentOrder(const Decision& decision, const Scores& scores) {
    std::array<int, alternativeRows> alternativeOf{};
    alternativeOf.fill(-1);
    for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
        alternativeOf[decision.alternatives[a].entry] = static_cast<int>(a);
    }
    std::vector<int> order;
    for (const int entry : sortScores(decision, scores).entries) {
        if (alternativeOf[entry] >= 0) {
            order.push_back(alternativeOf[entry]);
        }
    }
    return order;
}

// One alternative and block whose confidence needs draws of the ratings.
struct NoisyConfidence {
    int block = 0;
    int alternative = 0;
    std::vector<double> coefficients;
    std::array<std::vector<double>, strategyCount> fixed;  // comparisons and ranks
    double firstShares = 0;
};

}  // namespace

double shareHalfWidth(double share, int draws) {
    if (draws <= 0) {
        return 0;
    }
    return 1.959963984540054 * std::sqrt(std::max(share * (1 - share), 0.0) / draws);
}

std::optional<RobustnessFigures> drawRobustness(const Decision& decision,
                                                const std::vector<double>& weights,
                                                const RobustnessSettings& settings,
                                                const RobustnessControl& control) {
    RobustnessFigures figures;
    figures.settings = settings;
    for (const DecisionAlternative& alternative : decision.alternatives) {
        figures.alternatives.push_back(alternative.name);
    }
    for (const DecisionCriterion& criterion : decision.criteria) {
        figures.criteria.push_back(criterion.name);
    }
    const std::vector<double>& documentCoefficients = weights;
    const NoisyTerms noisyTerms(decision);
    const ScoringTerms& linear = noisyTerms.terms();
    const int count = linear.count();
    const int criteria = static_cast<int>(documentCoefficients.size());
    const int draws = std::max(settings.draws, 1);
    const bool noise = settings.ratingsNoise && noisyTerms.anyNoise();

    DrawGenerator generator(settings.seed);
    CoefficientDraws coefficientDraws(documentCoefficients, settings);
    std::vector<double> coefficients;
    std::vector<double> ratings = noisyTerms.ratings();
    std::array<std::vector<double>, strategyCount> scores;
    std::vector<BlockTally> tallies(strategyCount, BlockTally(count, criteria));
    StrategyScores documentScores;
    linear.scoreAll(weights.data(), documentScores);

    // The confidences of the ratings and the total need draws of their own
    // when the ratings move; the others are found in one scoring each.
    const long long totalSteps = static_cast<long long>(draws) * (noise ? 2 : 1);
    Steps steps(control, totalSteps);
    for (int d = 1; d <= draws; ++d) {
        coefficientDraws.draw(generator, coefficients);
        if (noise) {
            noisyTerms.drawRatings(generator, ratings);
        }
        linear.scoreAll(coefficients.data(), ratings, scores);
        for (int s = 0; s < strategyCount; ++s) {
            tally(scores[s], coefficients, tallies[s]);
        }
        if (steps.stopAfter(d)) {
            return std::nullopt;
        }
    }

    std::vector<NoisyConfidence> noisy;
    for (int s = 0; s < strategyCount; ++s) {
        RobustnessBlock& block = figures.blocks[s];
        const BlockTally& counted = tallies[s];
        block.documentOrder = documentOrder(decision, documentScores[s]);
        block.acceptability.assign(count, std::vector<double>(count));
        block.pairwiseWinning.assign(count, std::vector<double>(count));
        block.centralCoefficients.assign(count, std::nullopt);
        block.confidence.assign(count, 0.0);
        for (int a = 0; a < count; ++a) {
            for (int p = 0; p < count; ++p) {
                block.acceptability[a][p] = counted.places[a * count + p] / draws;
                block.pairwiseWinning[a][p] = counted.wins[a * count + p] / (2.0 * draws);
            }
            if (counted.firstShares[a] > 0) {
                std::vector<double> central(criteria);
                for (int c = 0; c < criteria; ++c) {
                    central[c] = counted.coefficientSums[a * criteria + c] / counted.firstShares[a];
                }
                block.centralCoefficients[a] = central;
            }
        }
        for (int a = 0; a < count; ++a) {
            if (!block.centralCoefficients[a]) {
                continue;
            }
            const std::vector<double>& central = *block.centralCoefficients[a];
            const auto strategy = static_cast<Strategy>(s);
            const bool readsRatings = strategy == Strategy::Ratings || strategy == Strategy::Total;
            if (noise && readsRatings) {
                NoisyConfidence confidence{s, a, central, {}, 0};
                linear.scoreComparisons(central.data(), confidence.fixed[1]);
                linear.scoreRanks(central.data(), confidence.fixed[2]);
                noisy.push_back(std::move(confidence));
                continue;
            }
            linear.scoreAll(central.data(), noisyTerms.ratings(), scores);
            const Standing standing = standingOf(scores[s], a);
            block.confidence[a] = standing.ahead == 0 ? 1.0 / standing.level : 0.0;
        }
    }

    if (!noisy.empty()) {
        std::array<std::vector<double>, strategyCount> parts;
        for (int d = 1; d <= draws; ++d) {
            noisyTerms.drawRatings(generator, ratings);
            for (NoisyConfidence& confidence : noisy) {
                linear.scoreRatings(confidence.coefficients.data(), ratings, parts[0]);
                const std::vector<double>* ranked = &parts[0];
                if (confidence.block == static_cast<int>(Strategy::Total)) {
                    parts[1] = confidence.fixed[1];
                    parts[2] = confidence.fixed[2];
                    linear.scoreTotal(parts, parts[3]);
                    ranked = &parts[3];
                }
                const Standing standing = standingOf(*ranked, confidence.alternative);
                if (standing.ahead == 0) {
                    confidence.firstShares += 1.0 / standing.level;
                }
            }
            if (steps.stopAfter(draws + d)) {
                return std::nullopt;
            }
        }
        for (const NoisyConfidence& confidence : noisy) {
            figures.blocks[confidence.block].confidence[confidence.alternative] =
                confidence.firstShares / draws;
        }
    } else if (noise) {
        steps.stopAfter(totalSteps);
    }
    return figures;
}

}  // namespace valembra
