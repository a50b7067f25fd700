/*
 * Computes notes and ranks from a criterion's ratings for the cells still open, and returns them
 * as a list without changing the document. readDecision supplies the criteria, pairs and cells;
 * ratingOf filters out ratings that are not numbers before the two formulas see them. Notes and
 * ranks are collected apart, sorted by place, then joined with the notes first.
 */
#include "editing/Proposals.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/NumberText.h"
#include "document/Decision.h"

namespace valembra {

namespace {

constexpr double pairPoints = 9;

std::optional<double> ratingOf(const DecisionCriterion& criterion, int entry) {
    const ValueCell& rating = criterion.ratings[static_cast<std::size_t>(entry)];
    if (rating.state() != CellState::Number) {
        return std::nullopt;
    }
    return rating.number();
}

}  // namespace

double proposedNote(double ratingA, double ratingB) {
    // Ratings 8 and 4 give (9 + 4) / 2 = 6.5, leaving 2.5 for the other; 12 and 0 are clamped to a
    // difference of 9 and give 9, not 10.5.
    const double difference = std::clamp(ratingA - ratingB, -pairPoints, pairPoints);
    return (pairPoints + difference) / 2;
}

int proposedRank(double rating, const std::vector<double>& ratings) {
    // Only strictly higher ratings count, so equals share a rank and the next one is skipped: 8,
    // 6, 6, 3 rank 1, 2, 2, 4.
    const auto higher = std::count_if(ratings.begin(), ratings.end(),
                                      [rating](double other) { return other > rating; });
    return 1 + static_cast<int>(higher);
}

std::vector<ProposedCell> proposalsFromRatings(const Document& document,
                                               const RegionalSettings& settings) {
    const Decision decision = readDecision(document);
    const char mark = settings.decimalSeparator;
    std::vector<ProposedCell> notes;
    std::vector<ProposedCell> ranks;
    for (const DecisionCriterion& criterion : decision.criteria) {
        for (const PairCells& pair : decision.pairsOf(criterion)) {
            const ValueCell left = pair.leftNote();
            const ValueCell right = pair.rightNote();
            const std::optional<double> a = ratingOf(criterion, pair.left);
            const std::optional<double> b = ratingOf(criterion, pair.right);
            if (!a || !b) {
                continue;
            }
            const double note = proposedNote(*a, *b);
            // Each side is tested on its own, so one note can be proposed while the other stays
            // untouched.
            if (left.isOpen()) {
                notes.push_back({Page::Comparisons, 2, pair.row(), formatGeneral(note, mark)});
            }
            if (right.isOpen()) {
                notes.push_back(
                    {Page::Comparisons, 3, pair.row(), formatGeneral(pairPoints - note, mark)});
            }
        }
        // Collected in full before any rank is proposed, because each rank compares against the
        // whole list. Alternatives without a numeric rating are left out and so don't push others
        // down.
        std::vector<double> rated;
        for (const DecisionAlternative& alternative : decision.alternatives) {
            if (const std::optional<double> rating = ratingOf(criterion, alternative.entry)) {
                rated.push_back(*rating);
            }
        }
        for (const DecisionAlternative& alternative : decision.alternatives) {
            const ValueCell& rank = criterion.ranks[static_cast<std::size_t>(alternative.entry)];
            const std::optional<double> rating = ratingOf(criterion, alternative.entry);
            if (rank.isOpen() && rating) {
                ranks.push_back({Page::Ranks, 2, rank.row(),
                                 formatGeneral(proposedRank(*rating, rated), mark)});
            }
        }
    }
    // A criterion's blocks may stand in another order on each page: each page
    // is listed in its own row order.
    const auto byPlace = [](const ProposedCell& x, const ProposedCell& y) {
        return std::tie(x.row, x.column) < std::tie(y.row, y.column);
    };
    std::sort(notes.begin(), notes.end(), byPlace);
    std::sort(ranks.begin(), ranks.end(), byPlace);
    notes.insert(notes.end(), ranks.begin(), ranks.end());
    return notes;
}

}  // namespace valembra
