/*
 * Checks that the second column takes what the fixed columns leave of the outer width; at 1000
 * each list of widths adds up to 946.
 */
#include <gtest/gtest.h>

#include "document/ColumnWidths.h"

using namespace valembra;

namespace {

TEST(ColumnWidths, FollowTheOuterWidth) {
    using W = std::vector<int>;
    EXPECT_EQ(columnWidths(Page::Choices, 1000), (W{30, 916}));
    EXPECT_EQ(columnWidths(Page::Criteria, 1000), (W{30, 816, 100}));
    EXPECT_EQ(columnWidths(Page::Ratings, 1000), (W{30, 854, 60}));
    EXPECT_EQ(columnWidths(Page::Comparisons, 1000), (W{30, 816, 50, 50}));
    EXPECT_EQ(columnWidths(Page::Ranks, 1000), (W{30, 854, 60}));
    EXPECT_TRUE(columnWidths(Page::Comments, 1000).empty());
}

TEST(ColumnWidths, NeverNegativeInANarrowWindow) {
    // 150 - 54 - 30 - 100 is -34, held at 0; at 84 the remainder is exactly 0.
    EXPECT_EQ(columnWidths(Page::Criteria, 150), (std::vector<int>{30, 0, 100}));
    EXPECT_EQ(columnWidths(Page::Choices, 84), (std::vector<int>{30, 0}));
}

}  // namespace
