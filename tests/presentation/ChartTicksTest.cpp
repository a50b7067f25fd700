#include "presentation/ChartTicks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace valembra;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(ChartTicks, RoundStepsOfOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double span;
        int ticks;
        double step;
    } cases[] = {
        {10, 10, 1}, {15, 10, 2}, {1e8, 10, 1e7},    {2e8, 10, 2e7},      {0.3, 6, 0.05},
        {0, 6, 1},   {-5, 6, 1},  {infinity, 10, 1}, {notANumber, 10, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(tickStep(c.span, c.ticks), c.step) << c.span;
    }
}

// Before they were counted, ticks over a range that never ended (or by a step
// lost against their values) were drawn for ever.
TEST(ChartTicks, EveryAxisHasAFiniteCountOfTicks) {
    const struct {
        double from;
        double to;
        double step;
        int count;
    } cases[] = {
        {0, 10, 1, 11},
        {0, 15, 2, 8},
        {0, 1e8, 1e7, 11},
        {-30, 30, 10, 7},
        {0, 0.3, 0.1, 4},  // 0.1 + 0.1 + 0.1 lies a hair above 0.3
        {5, 5, 1, 1},
        {0, infinity, 1, 0},
        {-infinity, 0, 1, 0},
        {0, notANumber, 1, 0},
        {0, 10, 0, 0},
        {0, 10, -1, 0},
        {0, 10, notANumber, 0},
        {10, 0, 1, 0},
        {0, 1e300, 1, 0},           // far more ticks than an axis can show
        {1e20, 1e20, 1, 0},         // a step lost against its values
        {-1e308, 1e308, 1e307, 0},  // a range beyond any double
    };
    for (const auto& c : cases) {
        const Ticks ticks = ticksOver(c.from, c.to, c.step);
        EXPECT_EQ(ticks.count, c.count) << c.from << " to " << c.to << " by " << c.step;
        EXPECT_LE(ticks.count, largestTickCount);
    }
    const Ticks ticks = ticksOver(-30, 30, 10);
    EXPECT_EQ(ticks.at(0), -30);
    EXPECT_EQ(ticks.at(6), 30);
}

}  // namespace
