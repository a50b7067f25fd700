/*
 * Passes hand-built score lines to sensitivityGeometry and checks the positions and texts it
 * returns for ticks, lines, change marks, labels and legend. A made-up font with fixed sizes
 * measures the text, so the results do not depend on installed fonts. Small helpers build the
 * input, and others test whether boxes lie inside or apart and where a drawn line passes. Vertical
 * positions grow downwards, so the lowest score sits at the plot's bottom.
 */
#include "presentation/ChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/ChartTicks.h"

using namespace valembra;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A font of 14-pixel lines and 7-pixel characters.
const TextMeasure measure{14, [](const std::string& text) { return 7.0 * text.size(); }};
const LabelBox area{0, 0, 600, 400};

// The defaults are the common case, coefficients from 0 to 10 in a 600 by 400 area, so a test
// names only what it varies.
SensitivityGeometry geometryOf(const Sensitivity& sensitivity, double upTo = 10,
                               const LabelBox& in = area, char decimalSeparator = ',') {
    return sensitivityGeometry(sensitivity, upTo, in, measure, decimalSeparator);
}

// Lines around the current coefficient `current`, the first at 0 and the
// changes given by the lines that take the lead.
Sensitivity linesAround(double current, std::vector<SensitivityLine> lines,
                        std::optional<int> firstAtZero = std::nullopt,
                        std::vector<std::pair<double, int>> changes = {}) {
    Sensitivity sensitivity;
    sensitivity.coefficient = current;
    sensitivity.lines = std::move(lines);
    for (int k = 0; k < static_cast<int>(sensitivity.lines.size()); ++k) {
        // Overwrites the 0 that line() puts there with the line's own position, which keeps two
        // lines of the same name distinct.
        sensitivity.lines[k].entry = k;
    }
    // A number past the last line gives an empty name instead of reading out of bounds, so a test
    // can describe a change to a line that does not exist. Negative numbers are not checked.
    auto nameOf = [&](int line) {
        return line < static_cast<int>(sensitivity.lines.size()) ? sensitivity.lines[line].name
                                                                 : "";
    };
    // Without a first line given, the leader at 0 stays at its default and the input says nothing
    // about who leads.
    if (firstAtZero) {
        sensitivity.leaderAtZero = nameOf(*firstAtZero);
        sensitivity.leaderLineAtZero = firstAtZero;
    }
    for (const auto& [coefficient, line] : changes) {
        sensitivity.changes.push_back({coefficient, nameOf(line), line});
    }
    return sensitivity;
}

// atRun is the score at the current coefficient, not at 0, and slope is what one more unit of the
// coefficient adds. Around 2, a line with 6 and 2 scores 6 + 2 × (4 - 2) = 10 at coefficient 4.
SensitivityLine line(const std::string& name, double atRun, double slope) {
    return {0, name, atRun, slope};
}

std::vector<std::string> textsOf(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> texts;
    for (const AxisTick& tick : ticks) {
        texts.push_back(tick.text);
    }
    return texts;
}

// Touching an edge still counts as inside, so a box may fill the other exactly.
bool inside(const LabelBox& box, const LabelBox& in) {
    return box.left >= in.left && box.top >= in.top && box.right() <= in.right() &&
           box.bottom() <= in.bottom();
}

// Being clear of each other along one axis is enough, and boxes that share only an edge count as
// apart.
bool apart(const LabelBox& one, const LabelBox& other) {
    return one.right() <= other.left || other.right() <= one.left || one.bottom() <= other.top ||
           other.bottom() <= one.top;
}

// Gives the height of the straight line through both ends at x, even when x is beyond them. The
// ends must differ in x, or the division is by zero.
double yOn(const ChartSegment& segment, double x) {
    return segment.from.y +
           (segment.to.y - segment.from.y) * (x - segment.from.x) / (segment.to.x - segment.from.x);
}

const std::vector<std::string> zeroToTen = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

TEST(ChartGeometry, ScoresAndCoefficientsGetRoundTicksFromEdgeToEdge) {
    // In the first case, coefficients 0 to 10 take A from 8 to 18, B from 3 to 83 and C from 5
    // down to 0, so the scores span 0 to 83 and the ticks run to 100 in twenties. Level lines have
    // no span of their own: a score of 5 gets 5 to 10, and a score of 0 gets 0 to 1. The three
    // unusable ranges must give the same scale as 0 to 10, where the line goes from -2 to 8.
    const struct {
        const char* what;
        Sensitivity sensitivity;
        double upTo;
        std::vector<std::string> scores;
        std::vector<std::string> coefficients;
        std::string current;
    } cases[] = {
        {"rising and falling lines",
         linesAround(2, {line("A", 10, 1), line("B", 19, 8), line("C", 4, -0.5)}),
         10,
         {"0", "20", "40", "60", "80", "100"},
         zeroToTen,
         "2"},
        {"level lines get a range as wide as their score",
         linesAround(1, {line("A", 5, 0), line("B", 5, 0)}),
         10,
         {"5", "6", "7", "8", "9", "10"},
         zeroToTen,
         "1"},
        {"tenths from a level line at 0 keep no trace of rounding",
         linesAround(2.5, {line("A", 0, 0)}),
         10,
         {"0", "0,2", "0,4", "0,6", "0,8", "1"},
         zeroToTen,
         "2,5"},
        {"negative scores",
         linesAround(2, {line("A", -3, 0.5)}),
         10,
         {"-4", "-3", "-2", "-1", "0", "1"},
         zeroToTen,
         "2"},
        {"a short range of coefficients",
         linesAround(0.1, {line("A", 0, 10)}),
         0.3,
         {"-1", "-0,5", "0", "0,5", "1", "1,5", "2"},
         {"0", "0,05", "0,1", "0,15", "0,2", "0,25", "0,3"},
         "0,1"},
        {"no lines",
         linesAround(2, {}),
         10,
         {"0", "0,2", "0,4", "0,6", "0,8", "1"},
         zeroToTen,
         "2"},
        {"a range of no width falls back to 0 to 10",
         linesAround(2, {line("A", 0, 1)}),
         -1,
         {"-2", "0", "2", "4", "6", "8"},
         zeroToTen,
         "2"},
        {"an infinite range falls back too",
         linesAround(2, {line("A", 0, 1)}),
         infinity,
         {"-2", "0", "2", "4", "6", "8"},
         zeroToTen,
         "2"},
        {"so does a range that is not a number",
         linesAround(2, {line("A", 0, 1)}),
         notANumber,
         {"-2", "0", "2", "4", "6", "8"},
         zeroToTen,
         "2"},
    };
    for (const auto& c : cases) {
        const SensitivityGeometry chart = geometryOf(c.sensitivity, c.upTo);
        ASSERT_TRUE(chart.plotted) << c.what;
        EXPECT_EQ(textsOf(chart.scoreTicks), c.scores) << c.what;
        EXPECT_EQ(textsOf(chart.coefficientTicks), c.coefficients) << c.what;
        EXPECT_EQ(chart.currentText, c.current) << c.what;
        // The range ends on ticks, at the plot's edges.
        ASSERT_FALSE(chart.scoreTicks.empty()) << c.what;
        // The first tick must equal the low end exactly, while the last is allowed a rounding
        // error of 1e-9.
        EXPECT_EQ(chart.scoreTicks.front().value, chart.low) << c.what;
        EXPECT_NEAR(chart.scoreTicks.back().value, chart.high, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(chart.scoreTicks.front().at, chart.plot.bottom()) << c.what;
        EXPECT_NEAR(chart.scoreTicks.back().at, chart.plot.top, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(chart.coefficientTicks.front().at, chart.plot.left) << c.what;
        EXPECT_NEAR(chart.coefficientTicks.back().at, chart.plot.right(), 1e-9) << c.what;
    }
}

// The millionths a tick's text is rounded to overflowed beyond 1E302, and the
// coefficients of a huge range read "INF".
TEST(ChartGeometry, HugeRangesAndOverflowingScoresKeepAFiniteScale) {
    // In the third case A would reach 1e308 + 9 × 1e308 at coefficient 10, which is beyond what a
    // double holds and becomes infinite. In the last case neither line has a usable score, and the
    // chart must still be plotted on some finite scale.
    const struct {
        const char* what;
        Sensitivity sensitivity;
        double upTo;
        std::string lastCoefficient;
    } cases[] = {
        {"a huge range of coefficients", linesAround(0, {line("A", 0, 1), line("B", 1, 0)}), 1e305,
         "1E305"},
        {"huge scores", linesAround(1, {line("A", 1e300, 1e300), line("B", -1e300, 0)}), 10, "10"},
        {"scores that overflow at the end of the range",
         linesAround(1, {line("A", 1e308, 1e308), line("B", 0, 1)}), 10, "10"},
        {"no finite score", linesAround(1, {line("A", infinity, 0), line("B", notANumber, 1)}), 10,
         "10"},
    };
    for (const auto& c : cases) {
        const SensitivityGeometry chart = geometryOf(c.sensitivity, c.upTo);
        ASSERT_TRUE(chart.plotted) << c.what;
        EXPECT_TRUE(std::isfinite(chart.low) && std::isfinite(chart.high)) << c.what;
        EXPECT_LT(chart.low, chart.high) << c.what;
        for (const auto* ticks : {&chart.scoreTicks, &chart.coefficientTicks}) {
            EXPECT_FALSE(ticks->empty()) << c.what;
            // An upper limit matters as much as having ticks: a step too small for a huge range
            // would otherwise give an endless row of them.
            EXPECT_LE(ticks->size(), static_cast<std::size_t>(largestTickCount)) << c.what;
            for (const AxisTick& tick : *ticks) {
                EXPECT_TRUE(std::isfinite(tick.at)) << c.what << " " << tick.text;
                // find_first_of looks for either letter, so this catches both "INF" and "NAN". The
                // E of an exponent, as in "1E305", is allowed.
                EXPECT_EQ(tick.text.find_first_of("IN"), std::string::npos)
                    << c.what << " " << tick.text;
            }
        }
        ASSERT_FALSE(chart.coefficientTicks.empty()) << c.what;
        EXPECT_EQ(chart.coefficientTicks.back().text, c.lastCoefficient) << c.what;
    }
}

// A change is marked where the lines of the old first and the new one meet,
// and the alternatives that lead are told apart by place: two "Lyon" once
// shared one colour and one entry in the legend, and the change to the second
// was marked on the first one's line.
TEST(ChartGeometry, EachChangeOfTheFirstIsMarkedOnTheLinesThatMeetThere) {
    // The changes are given at coefficients where the lines do meet. With A level at 10 and B at 6
    // + 2 × (c - 2), that is 4; in the three-way case B and C both score 12 at 6; the second Lyon
    // reaches 11, the score of Nantes, at 2 + 2/3, shown as "2,67". The leaders are line positions
    // in the order they lead, and the legend names only those.
    const struct {
        const char* what;
        Sensitivity sensitivity;
        char decimalSeparator;
        std::vector<std::string> marks;
        std::vector<int> leaders;
        std::vector<std::string> legend;
    } cases[] = {
        {"no change",
         linesAround(2, {line("A", 10, 1), line("B", 5, 0.5)}, 0),
         ',',
         {},
         {0},
         {"A"}},
        {"one change",
         linesAround(2, {line("A", 10, 0), line("B", 6, 2)}, 0, {{4, 1}}),
         ',',
         {"4,00 : B"},
         {0, 1},
         {"A", "B"}},
        {"with a decimal point",
         linesAround(2, {line("A", 10, 0), line("B", 6, 2)}, 0, {{4, 1}}),
         '.',
         {"4.00 : B"},
         {0, 1},
         {"A", "B"}},
        {"several changes",
         linesAround(2, {line("A", 10, 0), line("B", 8, 1), line("C", 2, 2.5)}, 0,
                     {{4, 1}, {6, 2}}),
         ',',
         {"4,00 : B", "6,00 : C"},
         {0, 1, 2},
         {"A", "B", "C"}},
        {"between two of the same name",
         linesAround(2, {line("Lyon", 10, 0), line("Lyon", 6, 2)}, 0, {{4, 1}}),
         ',',
         {"4,00 : Lyon"},
         {0, 1},
         {"Lyon", "Lyon"}},
        {"to the second of two of the same name",
         linesAround(2, {line("Lyon", 10, 1), line("Nantes", 11, 0), line("Lyon", 9, 3)}, 1,
                     {{8.0 / 3, 2}}),
         ',',
         {"2,67 : Lyon"},
         {1, 2},
         {"Nantes", "Lyon"}},
        {"none between two of the same name",
         linesAround(2, {line("Lyon", 10, 1), line("Lyon", 5, 0.5)}, 0),
         ',',
         {},
         {0},
         {"Lyon"}},
        {"a change to no line is left out",
         linesAround(2, {line("A", 10, 0), line("B", 6, 2)}, 0, {{4, 7}}),
         ',',
         {},
         {0},
         {"A"}},
    };
    for (const auto& c : cases) {
        const SensitivityGeometry chart = geometryOf(c.sensitivity, 10, area, c.decimalSeparator);
        ASSERT_TRUE(chart.plotted) << c.what;
        std::vector<std::string> marks;
        for (const ChangeMark& mark : chart.marks) {
            marks.push_back(mark.text);
        }
        EXPECT_EQ(marks, c.marks) << c.what;
        EXPECT_EQ(chart.leaders, c.leaders) << c.what;
        std::vector<std::string> legend;
        for (const LegendEntry& entry : chart.legend) {
            legend.push_back(entry.text);
        }
        EXPECT_EQ(legend, c.legend) << c.what;
        // Lines that never lead are still drawn, though they get no legend entry.
        ASSERT_EQ(chart.lines.size(), c.sensitivity.lines.size()) << c.what;
        // No line takes the lead twice in these cases, so there is one leader more than there are
        // marks, and mark k lies between leaders k and k + 1. Its point must be on both drawn
        // lines, which fails if a name is matched to the wrong line.
        for (std::size_t k = 0; k < chart.marks.size(); ++k) {
            const ChartPoint at = chart.marks[k].at;
            EXPECT_NEAR(at.y, yOn(chart.lines[chart.leaders[k]], at.x), 1e-9)
                << c.what << ": the old first";
            EXPECT_NEAR(at.y, yOn(chart.lines[chart.leaders[k + 1]], at.x), 1e-9)
                << c.what << ": the new first";
        }
    }
}

// Changes crowd where the lines meet at small coefficients.
TEST(ChartGeometry, CrowdedLabelsStayInsideThePlotApartWithAThreadWhenMoved) {
    // The eleven changes run from coefficient 0.012 to 0.032 in a range of 10. In an area 600
    // pixels wide that is at most 1.2 pixels from first to last, so the labels cannot all sit
    // beside their marks.
    std::vector<SensitivityLine> lines;
    std::vector<std::pair<double, int>> changes;
    for (int k = 0; k < 12; ++k) {
        lines.push_back(line("Choix " + std::to_string(k), 10 + 0.01 * k, 1 + k));
        if (k > 0) {
            changes.push_back({0.01 + 0.002 * k, k});
        }
    }
    const SensitivityGeometry chart = geometryOf(linesAround(0.3, lines, 0, changes));
    ASSERT_EQ(chart.marks.size(), changes.size());
    int labelled = 0;
    int threaded = 0;
    for (std::size_t k = 0; k < chart.marks.size(); ++k) {
        const ChangeMark& mark = chart.marks[k];
        // A label may be left out, but the mark itself stays in the list, and a thread without a
        // label would lead nowhere.
        if (!mark.label) {
            EXPECT_FALSE(mark.thread) << k;
            continue;
        }
        ++labelled;
        EXPECT_TRUE(inside(*mark.label, chart.plot)) << k;
        // Comparing with the earlier labels only is enough, since a later one will be compared
        // with this one in its turn.
        for (std::size_t j = 0; j < k; ++j) {
            if (chart.marks[j].label) {
                EXPECT_TRUE(apart(*mark.label, *chart.marks[j].label)) << k << " and " << j;
            }
        }
        const ChartPoint at = mark.at;
        const LabelBox& box = *mark.label;
        // Near means that the mark lies in the label's box widened by one line height, 14 pixels,
        // on the four sides. A label without a thread has to be this close; one with a thread may
        // be at any distance.
        const bool near =
            at.x >= box.left - measure.lineHeight && at.x <= box.right() + measure.lineHeight &&
            at.y >= box.top - measure.lineHeight && at.y <= box.bottom() + measure.lineHeight;
        if (mark.thread) {
            ++threaded;
            EXPECT_EQ(mark.thread->from, at) << k;
            const ChartPoint end = mark.thread->to;
            // Sharing a coordinate with an edge is not enough, as the point could be in line with
            // that edge but past its corner. Treating it as a box of no size and asking whether it
            // is inside rules that out.
            const bool onEdge = (end.x == box.left || end.x == box.right() || end.y == box.top ||
                                 end.y == box.bottom()) &&
                                inside({end.x, end.y, 0, 0}, box);
            EXPECT_TRUE(onEdge) << k;
        } else {
            EXPECT_TRUE(near) << k;
        }
    }
    // Without these two checks the test would also pass if no label were placed, or if none had
    // been moved and given a thread.
    EXPECT_GT(labelled, 1);
    EXPECT_GT(threaded, 0);
}

TEST(ChartGeometry, TheAreaDecidesWhetherThePlotAndEachLegendEntryFindRoom) {
    const Sensitivity threeLeaders =
        linesAround(2, {line("A", 10, 0), line("B", 8, 1), line("C", 2, 2.5)}, 0, {{4, 1}, {6, 2}});
    // At the same width, a height of 400 holds three legend entries, 100 only two, and 70 not even
    // the plot. The second case has the same size as the first but another origin, which shows up
    // positions computed from 0 instead of from the area's corner.
    const struct {
        const char* what;
        LabelBox area;
        bool plotted;
        std::size_t legendEntries;
    } cases[] = {
        {"room for all", {0, 0, 600, 400}, true, 3},
        {"anywhere on the page", {250, 120, 600, 400}, true, 3},
        {"too low for the third entry", {0, 0, 600, 100}, true, 2},
        {"too narrow for a plot", {0, 0, 100, 400}, false, 0},
        {"too low for a plot", {0, 0, 600, 70}, false, 0},
    };
    for (const auto& c : cases) {
        const SensitivityGeometry chart = geometryOf(threeLeaders, 10, c.area);
        EXPECT_EQ(chart.plotted, c.plotted) << c.what;
        EXPECT_EQ(chart.legend.size(), c.legendEntries) << c.what;
        // The title is centred over the area, whatever else fits.
        EXPECT_DOUBLE_EQ(chart.title.left + chart.title.width / 2, c.area.left + c.area.width / 2)
            << c.what;
        EXPECT_EQ(chart.title.top, c.area.top) << c.what;
        if (!c.plotted) {
            // With no plot these lists must be empty, so that a caller drawing them draws nothing;
            // the title is still placed, as checked above.
            EXPECT_TRUE(chart.lines.empty() && chart.marks.empty() && chart.leaders.empty() &&
                        chart.scoreTicks.empty() && chart.coefficientTicks.empty())
                << c.what;
            continue;
        }
        EXPECT_TRUE(inside(chart.plot, c.area)) << c.what;
        for (const LegendEntry& entry : chart.legend) {
            // The legend stands to the right of the plot: its swatches may start at the plot's
            // edge but not over it.
            EXPECT_GE(entry.swatch.from.x, chart.plot.right()) << c.what;
            EXPECT_TRUE(inside(entry.textBox, c.area)) << c.what << " " << entry.text;
        }
    }
}

}  // namespace
