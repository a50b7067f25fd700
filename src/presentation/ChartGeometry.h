#pragma once
// Where everything of the sensitivity chart goes in a given area: the title,
// the plot and its range of scores, the ticks of both axes with their texts,
// each alternative's line, the current coefficient, the changes of the first
// with their labels set apart, and the legend of the alternatives that lead
// somewhere. Plain geometry on text sizes the caller measured; fonts, pens,
// colours and the painting itself are the chart window's business.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Analysis.h"
#include "presentation/ChartLabels.h"

namespace valembra {

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartSegment {
    ChartPoint from;
    ChartPoint to;
    bool operator==(const ChartSegment&) const = default;
};

// The caller's font: the height of a line and the width of a (UTF-8) text.
struct TextMeasure {
    double lineHeight = 0;
    std::function<double(const std::string&)> width;
};

struct AxisTick {
    double value = 0;
    double at = 0;  // x on the coefficient axis, y on the score axis
    std::string text;
    LabelBox textBox;  // coefficients centred at its top, scores right-aligned
};

// A change of the first, on the line of the alternative that takes the lead.
struct ChangeMark {
    ChartPoint at;
    std::string text;  // the coefficient and the new first
    // None when no room was left for the text: the point alone is marked.
    std::optional<LabelBox> label;
    // From the point to the nearest edge of a label moved away from it.
    std::optional<ChartSegment> thread;
};

struct LegendEntry {
    ChartSegment swatch;
    std::string text;
    LabelBox textBox;  // the text is cut to its width
};

struct SensitivityGeometry {
    LabelBox title;  // the text is cut to its width and centred

    // Everything below stays empty when the area leaves no room for a plot.
    bool plotted = false;
    LabelBox plot;
    double low = 0;  // the scores at the bottom and at the top of the plot
    double high = 1;
    std::vector<AxisTick> coefficientTicks;
    std::vector<AxisTick> scoreTicks;
    LabelBox coefficientCaption;  // under the coefficient ticks
    // One per line of the sensitivity, in its order, from a coefficient of 0
    // to the end of the range; they may run beyond the plot.
    std::vector<ChartSegment> lines;
    // The lines that lead somewhere, by their index, in the order they first
    // lead: the alternatives are told apart by place, as two may share a name.
    std::vector<int> leaders;
    ChartSegment current;  // the current coefficient, from the top of the plot to its bottom
    std::string currentText;
    LabelBox currentBox;            // at the foot of the current coefficient's line
    std::vector<ChangeMark> marks;  // in the order of the changes
    // legend[k] names leaders[k]; the leaders that find no room go without.
    std::vector<LegendEntry> legend;
};

// The chart of `sensitivity` over the coefficients from 0 to `upTo` (0 to 10
// when `upTo` is no positive finite number) in `area`, its numbers written
// with `decimalSeparator`. A change whose line is not one of the sensitivity's
// is left out.
SensitivityGeometry sensitivityGeometry(const Sensitivity& sensitivity, double upTo,
                                        const LabelBox& area, const TextMeasure& measure,
                                        char decimalSeparator);

}  // namespace valembra
