/*
 * Finds room for labels around marked points, one point after another in the order given. For each
 * point a list of possible boxes is built and sorted by vertical distance, and the first
 * acceptable box is taken. Boxes already taken feed both the list and the tests for the next
 * labels, so earlier points have first choice and the result depends on their order.
 */
#include "presentation/ChartLabels.h"

#include <algorithm>
#include <cmath>

namespace valembra {

namespace {

bool overlaps(const LabelBox& a, const LabelBox& b, double gap) {
    return a.left < b.right() + gap && b.left < a.right() + gap && a.top < b.bottom() + gap &&
           b.top < a.bottom() + gap;
}

bool inside(const LabelBox& box, const LabelBox& area) {
    return box.left >= area.left && box.top >= area.top && box.right() <= area.right() &&
           box.bottom() <= area.bottom();
}

bool covers(const LabelBox& box, const LabelAnchor& point, double gap) {
    return point.x > box.left - gap && point.x < box.right() + gap && point.y > box.top - gap &&
           point.y < box.bottom() + gap;
}

// The places to try for one label, nearest its point first: above and below
// it, on its right, then on its left; a label's height further each time;
// and close above and below each label already placed, so that a crowd of
// labels packs into a column.
std::vector<LabelBox> candidates(const LabelAnchor& anchor, const std::vector<LabelBox>& placed,
                                 const LabelBox& area, double gap) {
    std::vector<LabelBox> places;
    const double step = anchor.height + gap;
    // Written so that NaN fails too: a zero or non-finite step would make the count below
    // meaningless and its cast to int undefined.
    if (!(step > 0) || !std::isfinite(step) || !(area.height > 0)) {
        return places;
    }
    // Far enough to reach either end of the area from the point.
    const int steps = static_cast<int>(std::ceil(area.height / step)) + 1;
    const double above = anchor.y - gap - anchor.height;
    const double below = anchor.y + gap;
    const double sides[] = {anchor.x + gap, anchor.x - gap - anchor.width};
    // With y 100, height 10 and gap 4, the tops tried are 86 and 104, then 72 and 118, a step of
    // 14 each time.
    for (int k = 0; k < steps; ++k) {
        for (const double left : sides) {
            for (const double top : {above - k * step, below + k * step}) {
                places.push_back({left, top, anchor.width, anchor.height});
            }
        }
    }
    for (const LabelBox& other : placed) {
        for (const double left : sides) {
            for (const double top : {other.top - gap - anchor.height, other.bottom() + gap}) {
                places.push_back({left, top, anchor.width, anchor.height});
            }
        }
    }
    const auto distance = [&](const LabelBox& box) {
        return std::fabs(box.top + box.height / 2 - anchor.y);
    };
    // Stable, because places above and below tie: the order of insertion then puts above before
    // below and right before left.
    std::stable_sort(places.begin(), places.end(), [&](const LabelBox& a, const LabelBox& b) {
        return distance(a) < distance(b);
    });
    return places;
}

}  // namespace

std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelAnchor>& anchors,
                                                 const LabelBox& area, double gap) {
    std::vector<std::optional<LabelBox>> boxes(anchors.size());
    std::vector<LabelBox> placed;
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const auto freeOfLabels = [&](const LabelBox& box) {
            for (const LabelBox& other : placed) {
                // Places beside a placed label lie one whole gap from it; asking for half a gap
                // keeps rounding from refusing them.
                if (overlaps(box, other, gap / 2)) {
                    return false;
                }
            }
            return true;
        };
        const auto freeOfPoints = [&](const LabelBox& box) {
            for (std::size_t j = 0; j < anchors.size(); ++j) {
                if (j != k && covers(box, anchors[j], gap)) {
                    return false;
                }
            }
            return true;
        };
        std::optional<LabelBox> second;
        for (const LabelBox& box : candidates(anchors[k], placed, area, gap)) {
            // The point's own test matters for places taken from other labels' edges, which may
            // land on it.
            if (!inside(box, area) || covers(box, anchors[k], gap) || !freeOfLabels(box)) {
                continue;
            }
            if (freeOfPoints(box)) {
                boxes[k] = box;
                break;
            }
            if (!second) {
                second = box;
            }
        }
        if (!boxes[k]) {
            boxes[k] = second;
        }
        // A label left out takes no room from later ones.
        if (boxes[k]) {
            placed.push_back(*boxes[k]);
        }
    }
    return boxes;
}

}  // namespace valembra
