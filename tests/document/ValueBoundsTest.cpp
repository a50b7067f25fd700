/*
 * Checks, with tables of cases, the limits put on numbers before they count: a value is held
 * between -1e8 and 1e8, a coefficient between 0 and 1e8, and what is no number counts as 0.
 */
#include "document/ValueBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace valembra;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// NaN equals nothing, itself included, so it serves here only as an input.
const double noNumber = std::nan("");

// The lower limit itself counts: 1e-8 is kept, 9.9e-9 becomes 0.
TEST(ValueBounds, AValueCountsWithinTheBoundsWithItsSign) {
    const struct {
        double value;
        double counted;
    } cases[] = {
        {0, 0},           {7, 7},
        {-2.5, -2.5},     {99999999, 99999999},
        {100000000, 1e8}, {100000001, 1e8},
        {999999999, 1e8}, {-999999999, -1e8},
        {infinity, 1e8},  {-infinity, -1e8},
        {1e-8, 1e-8},     {-1e-8, -1e-8},
        {9.9e-9, 0},      {-9.9e-9, 0},
        {1e-300, 0},      {noNumber, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(countedValue(c.value), c.counted);
    }
}

// An unusable coefficient still gets a counted value: 1e8 + 1 gives 1e8, -1 gives 0.
TEST(ValueBounds, ACoefficientCountsFromZeroToTheLargest) {
    const struct {
        double value;
        bool usable;
        double counted;
    } cases[] = {
        {0, true, 0},     {-0.0, true, 0},       {2.5, true, 2.5},
        {1e8, true, 1e8}, {1e8 + 1, false, 1e8}, {infinity, false, 1e8},
        {-1, false, 0},   {-infinity, false, 0}, {noNumber, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(isUsableCoefficient(c.value), c.usable);
        EXPECT_EQ(countedCoefficient(c.value), c.counted);
        // EXPECT_EQ takes -0.0 and 0 as equal, so only the sign bit shows that -0.0 comes back as
        // plain zero.
        EXPECT_FALSE(std::signbit(countedCoefficient(c.value)));
    }
}

}  // namespace
