/*
 * Checks how placeLabels puts chart labels beside their points. The first test gives small sets of
 * anchors and compares the whole result with boxes worked out by hand, a label without room being
 * an empty optional. The second crowds labels together and checks only the rules: one box per
 * anchor, in the area, no two overlapping. Both share one area and one gap, so the expected
 * numbers hold for those values alone.
 */
#include "presentation/ChartLabels.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace valembra;

void PrintTo(const LabelBox& box, std::ostream* out) {
    *out << "{" << box.left << ", " << box.top << ", " << box.width << ", " << box.height << "}";
}

namespace {

const LabelBox area{0, 0, 400, 200};
constexpr double gap = 4;

TEST(ChartLabels, EachLabelTakesTheNearestFreePlace) {
    using Boxes = std::vector<std::optional<LabelBox>>;
    // Anchors are x, y, width, height. The first place tried shows in the first case: left is 100
    // + 4 = 104, top is 100 - 4 - 14 = 82. On the left it is 380 - 4 - 60 = 316.
    const struct {
        const char* what;
        std::vector<LabelAnchor> anchors;
        Boxes boxes;
    } cases[] = {
        {"above right of its point", {{100, 100, 60, 14}}, {LabelBox{104, 82, 60, 14}}},
        {"left where the right has no room", {{380, 100, 60, 14}}, {LabelBox{316, 82, 60, 14}}},
        {"below at the top", {{100, 5, 60, 14}}, {LabelBox{104, 9, 60, 14}}},
        {"a second label at the same point packs under the first",
         {{100, 100, 60, 14}, {100, 100, 60, 14}},
         {LabelBox{104, 82, 60, 14}, LabelBox{104, 100, 60, 14}}},
        {"a third goes to the left",
         {{100, 100, 60, 14}, {100, 100, 60, 14}, {100, 100, 60, 14}},
         {LabelBox{104, 82, 60, 14}, LabelBox{104, 100, 60, 14}, LabelBox{36, 100, 60, 14}}},
        {"a label keeps off the next point",
         {{100, 100, 60, 14}, {130, 90, 60, 14}},
         {LabelBox{104, 104, 60, 14}, LabelBox{134, 86, 60, 14}}},
        {"a label wider than the area is left out", {{100, 100, 500, 14}}, {std::nullopt}},
        {"no room left: the last is left out",
         {{10, 10, 380, 90}, {10, 10, 380, 90}, {10, 10, 380, 90}},
         {LabelBox{14, 14, 380, 90}, LabelBox{14, 108, 380, 90}, std::nullopt}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeLabels(c.anchors, area, gap), c.boxes) << c.what;
    }
}

// Changes of the leader crowd where the lines meet at small coefficients:
// their labels once covered one another.
TEST(ChartLabels, CrowdedPointsGetLabelsInsideTheAreaThatNeverOverlap) {
    std::vector<LabelAnchor> anchors;
    for (int k = 0; k < 10; ++k) {
        anchors.push_back({40.0 + 6 * k, 120.0 - 3 * k, 110, 14});
    }
    // To the right it would end past 400 and above it would start below 0, so it must go left and
    // down.
    anchors.push_back({395, 2, 90, 14});  // in a corner
    const auto boxes = placeLabels(anchors, area, gap);
    ASSERT_EQ(boxes.size(), anchors.size());
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        // The box is dereferenced next, so an empty one has to stop the test here.
        ASSERT_TRUE(boxes[k]) << k;
        const LabelBox& box = *boxes[k];
        EXPECT_GE(box.left, area.left) << k;
        EXPECT_GE(box.top, area.top) << k;
        EXPECT_LE(box.right(), area.right()) << k;
        EXPECT_LE(box.bottom(), area.bottom()) << k;
        for (std::size_t j = 0; j < k; ++j) {
            const LabelBox& other = *boxes[j];
            // Boxes that merely share an edge count as apart.
            const bool apart = box.right() <= other.left || other.right() <= box.left ||
                               box.bottom() <= other.top || other.bottom() <= box.top;
            EXPECT_TRUE(apart) << k << " and " << j;
        }
    }
}

}  // namespace
