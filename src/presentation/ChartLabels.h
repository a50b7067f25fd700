#pragma once
// Where the labels of a chart's marked points go so that no two overlap: each
// label beside its point where there is room, else moved up or down the
// plot, else left out. Plain geometry on sizes the caller measured; fonts
// and painting are the chart's business.

#include <optional>
#include <vector>

namespace valembra {

struct LabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const LabelBox&) const = default;
};

// A marked point and the size of the text that names it.
struct LabelAnchor {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// One box per anchor, in their order, each inside `area` and overlapping no
// other; `gap` is the room kept between a point and its label and between
// labels. A label is first tried just above or below its point, to its
// right, then to its left, then ever further up and down (nearest first); the first place
// that covers neither another label nor another point wins, then the first
// that covers no label. None when no place is left: the point stays marked.
std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelAnchor>& anchors,
                                                 const LabelBox& area, double gap);

}  // namespace valembra
