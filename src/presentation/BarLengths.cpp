/*
 * Computes bar lengths in two layers: one overload scales the scores of a single block against its
 * best, the other strings the blocks together, adding valueless rows so that the result lines up
 * with the rows of the results layout. Each block has its own scale, so bars of different blocks
 * do not compare.
 */
#include "presentation/BarLengths.h"

#include <algorithm>
#include <cmath>

namespace valembra {

namespace {

// Rejects NaN and infinities as well as zero and negatives, so one such score can neither become
// the best nor spoil the other bars.
bool positive(double score) {
    return std::isfinite(score) && score > 0;
}

}  // namespace

// Two passes, since the best must be known before the first division. Scores 8, 4 and -1 give 1,
// 0.5 and 0; with no positive score best stays 0, and the test on it avoids dividing by it.
std::vector<double> scoreBarLengths(const ResultBlock& block) {
    double best = 0;
    for (const ListedEntry& entry : block.entries) {
        if (positive(entry.score)) {
            best = std::max(best, entry.score);
        }
    }
    std::vector<double> lengths;
    for (const ListedEntry& entry : block.entries) {
        const bool counts = best > 0 && positive(entry.score);
        lengths.push_back(counts ? std::min(1.0, entry.score / best) : 0.0);
    }
    return lengths;
}

// An entry without a bar holds 0, whereas headings and blank rows hold no value. Blocks of 2 and 3
// entries give 1 + 2 + 1 + 1 + 3 = 8 rows.
std::vector<std::optional<double>> scoreBarLengths(const Evaluation& evaluation) {
    std::vector<std::optional<double>> lengths;
    // The rows follow layoutResults: a blank row between blocks, a heading,
    // then one row per entry.
    for (const ResultBlock& block : evaluation.blocks) {
        if (!lengths.empty()) {
            lengths.emplace_back();
        }
        lengths.emplace_back();
        for (const double length : scoreBarLengths(block)) {
            lengths.emplace_back(length);
        }
    }
    return lengths;
}

}  // namespace valembra
