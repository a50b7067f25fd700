#include "presentation/ChartGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "presentation/AnalysisText.h"
#include "presentation/ChartTicks.h"

namespace valembra {

namespace {

// Ticks stepped from a rounded end carry a trace of rounding (0.1 + 0.2, or
// "1E-17" for 0): to a millionth, they read as the round values they are.
// Beyond 1E302 the millionths overflow, and there is no fraction left anyway.
std::string numberText(double value, char decimalSeparator) {
    const double rounded = std::round(value * 1e6) / 1e6;
    return formatGeneral(std::isfinite(rounded) ? rounded : value, decimalSeparator, 6);
}

double scoreAt(const SensitivityLine& line, double coefficient, double current) {
    return line.atRun + line.slope * (coefficient - current);
}

bool isLine(const Sensitivity& sensitivity, int line) {
    return line >= 0 && line < static_cast<int>(sensitivity.lines.size());
}

// The lowest and highest finite score of all lines at both ends, widened to
// whole steps of about six ticks.
struct ScoreRange {
    double low = 0;
    double high = 1;
    double step = 1;
};

ScoreRange scoreRange(const Sensitivity& sensitivity, double upTo) {
    ScoreRange range;
    bool any = false;
    for (const SensitivityLine& line : sensitivity.lines) {
        for (const double coefficient : {0.0, upTo}) {
            const double score = scoreAt(line, coefficient, sensitivity.coefficient);
            if (std::isfinite(score)) {
                range.low = any ? std::min(range.low, score) : score;
                range.high = any ? std::max(range.high, score) : score;
                any = true;
            }
        }
    }
    // Level lines still get a range; a range of 1 would be lost against
    // scores beyond 2^53.
    if (!(range.high > range.low)) {
        range.high = range.low + std::max(1.0, std::fabs(range.low));
    }
    range.step = tickStep(range.high - range.low, 6);
    range.low = std::floor(range.low / range.step) * range.step;
    range.high = std::ceil(range.high / range.step) * range.step;
    return range;
}

// The first at 0, then each new first, each once.
std::vector<int> leadersOf(const Sensitivity& sensitivity) {
    std::vector<int> leaders;
    auto add = [&](int line) {
        if (isLine(sensitivity, line) &&
            std::find(leaders.begin(), leaders.end(), line) == leaders.end()) {
            leaders.push_back(line);
        }
    };
    if (sensitivity.leaderLineAtZero) {
        add(*sensitivity.leaderLineAtZero);
    }
    for (const LeaderChange& change : sensitivity.changes) {
        add(change.line);
    }
    return leaders;
}

// Maps coefficients and scores to the plot.
struct PlotScale {
    LabelBox plot;
    double upTo = 10;
    double low = 0;
    double high = 1;

    double x(double coefficient) const { return plot.left + plot.width * coefficient / upTo; }
    double y(double score) const {
        return plot.bottom() - plot.height * (score - low) / (high - low);
    }
};

std::optional<ChartSegment> threadTo(const ChartPoint& at, const LabelBox& label,
                                     double lineHeight) {
    const ChartPoint nearest{std::clamp(at.x, label.left, label.right()),
                             std::clamp(at.y, label.top, label.bottom())};
    if (std::hypot(nearest.x - at.x, nearest.y - at.y) > lineHeight) {
        return ChartSegment{at, nearest};
    }
    return std::nullopt;
}

// The changes of the first, marked on the line that takes the lead, labelled
// with the coefficient and the new first where the labels find room apart.
std::vector<ChangeMark> changeMarks(const Sensitivity& sensitivity, const PlotScale& scale,
                                    const TextMeasure& measure, char decimalSeparator) {
    std::vector<ChangeMark> marks;
    std::vector<LabelAnchor> anchors;
    for (const LeaderChange& change : sensitivity.changes) {
        if (!isLine(sensitivity, change.line)) {
            continue;
        }
        const SensitivityLine& leader = sensitivity.lines[change.line];
        ChangeMark mark;
        mark.at = {scale.x(change.coefficient),
                   scale.y(scoreAt(leader, change.coefficient, sensitivity.coefficient))};
        mark.text = formatEnd(change.coefficient, sensitivity.coefficient, decimalSeparator) +
                    " : " + leader.name;
        anchors.push_back({mark.at.x, mark.at.y, measure.width(mark.text) + 4, measure.lineHeight});
        marks.push_back(std::move(mark));
    }
    const std::vector<std::optional<LabelBox>> labels =
        placeLabels(anchors, scale.plot, 0.4 * measure.lineHeight);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        marks[k].label = labels[k];
        if (labels[k]) {
            marks[k].thread = threadTo(marks[k].at, *labels[k], measure.lineHeight);
        }
    }
    return marks;
}

}  // namespace

SensitivityGeometry sensitivityGeometry(const Sensitivity& sensitivity, double upTo,
                                        const LabelBox& area, const TextMeasure& measure,
                                        char decimalSeparator) {
    // Every coordinate is a share of the range: it must be a width.
    if (!std::isfinite(upTo) || !(upTo > 0)) {
        upTo = 10;
    }
    const double lineHeight = measure.lineHeight;
    SensitivityGeometry chart;
    chart.title = {area.left + lineHeight / 2, area.top, area.width - lineHeight, 1.6 * lineHeight};

    const ScoreRange range = scoreRange(sensitivity, upTo);
    chart.leaders = leadersOf(sensitivity);
    // The leaders' names go in a column at the right.
    double legendWidth = 0;
    for (const int line : chart.leaders) {
        legendWidth = std::max(legendWidth, measure.width(sensitivity.lines[line].name));
    }
    legendWidth = std::min(legendWidth + 3 * lineHeight, area.width / 3);
    // The scores' column has room for six digits and a sign; a longer score
    // reaches past the left edge.
    const double scoreTextWidth = measure.width("-0000,00") + lineHeight;
    const LabelBox plot{area.left + scoreTextWidth, area.top + 2 * lineHeight,
                        area.width - scoreTextWidth - legendWidth - lineHeight,
                        area.height - 4.5 * lineHeight};
    if (plot.width < 10 || plot.height < 10) {
        chart.leaders.clear();
        return chart;
    }
    const PlotScale scale{plot, upTo, range.low, range.high};
    chart.plotted = true;
    chart.plot = plot;
    chart.low = range.low;
    chart.high = range.high;

    const Ticks coefficientTicks = ticksOver(0, upTo, tickStep(upTo, 10));
    for (int k = 0; k < coefficientTicks.count; ++k) {
        const double value = coefficientTicks.at(k);
        const double x = scale.x(value);
        chart.coefficientTicks.push_back(
            {value,
             x,
             numberText(value, decimalSeparator),
             {x - 3 * lineHeight, plot.bottom() + 0.2 * lineHeight, 6 * lineHeight, lineHeight}});
    }
    const Ticks scoreTicks = ticksOver(range.low, range.high, range.step);
    for (int k = 0; k < scoreTicks.count; ++k) {
        const double value = scoreTicks.at(k);
        const double y = scale.y(value);
        chart.scoreTicks.push_back(
            {value,
             y,
             numberText(value, decimalSeparator),
             {area.left, y - lineHeight / 2, scoreTextWidth - 0.4 * lineHeight, lineHeight}});
    }
    chart.coefficientCaption = {plot.left, plot.bottom() + 1.3 * lineHeight, plot.width,
                                lineHeight};

    for (const SensitivityLine& line : sensitivity.lines) {
        chart.lines.push_back(
            {{scale.x(0), scale.y(scoreAt(line, 0, sensitivity.coefficient))},
             {scale.x(upTo), scale.y(scoreAt(line, upTo, sensitivity.coefficient))}});
    }
    const double currentX = scale.x(sensitivity.coefficient);
    chart.current = {{currentX, plot.top}, {currentX, plot.bottom()}};
    chart.currentText = numberText(sensitivity.coefficient, decimalSeparator);
    chart.currentBox = {currentX + 0.3 * lineHeight, plot.bottom() - 1.2 * lineHeight,
                        measure.width(chart.currentText) + 4, lineHeight};
    chart.marks = changeMarks(sensitivity, scale, measure, decimalSeparator);

    const double legendLeft = plot.right() + lineHeight;
    double legendY = plot.top;
    for (std::size_t k = 0; k < chart.leaders.size() && legendY + lineHeight < plot.bottom(); ++k) {
        const double middle = legendY + lineHeight / 2;
        chart.legend.push_back(
            {{{legendLeft, middle}, {legendLeft + 1.5 * lineHeight, middle}},
             sensitivity.lines[chart.leaders[k]].name,
             {legendLeft + 2 * lineHeight, legendY, legendWidth - 3 * lineHeight, lineHeight}});
        legendY += 1.2 * lineHeight;
    }
    return chart;
}

}  // namespace valembra
