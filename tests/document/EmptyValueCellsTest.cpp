/*
 * Checks the search for the next row with an empty value: it starts below a given row, wraps to
 * the top of the page and comes back to the starting row last. The fixture writes small pages by
 * hand, without the layout code, mixing title rows, filled and empty items, and rows that must not
 * count. Pages without item values give no result.
 */
#include "document/EmptyValueCells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/PageFormat.h"

using namespace valembra;

namespace {

// Pages written cell by cell: a title row per criterion, then item rows.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        write(document.ratings, 1, "P", ratingTitleMarker);
        write(document.ratings, 2, itemIndent + "A", "5");
        write(document.ratings, 3, itemIndent + "B", "");
        write(document.ratings, 4, itemIndent + "C", "3");
        write(document.ratings, 5, "Q", ratingTitleMarker);
        write(document.ratings, 6, itemIndent + "A", "");
        write(document.ratings, 7, itemIndent + "B", "2");
        write(document.ratings, 8, itemIndent + "C", "");
        write(document.ratings, 10, "sans retrait", "");  // no item row
        // The last row of the page, which no default reaches.
        write(document.ratings, document.ratings.rowCount() - 1, itemIndent + "D", "");

        write(document.comparisons, 1, "P", comparisonTitleMarker, comparisonTitleMarker);
        write(document.comparisons, 2, itemIndent + "A / B", "4", "5");
        write(document.comparisons, 3, itemIndent + "A / C", "4", "");
        write(document.comparisons, 4, itemIndent + "B / C", "", "");
        write(document.comparisons, 5, "Q", comparisonTitleMarker, comparisonTitleMarker);
        write(document.comparisons, 6, itemIndent + "A / B", "", "9");

        write(document.ranks, 1, "P", ratingTitleMarker);
        write(document.ranks, 2, itemIndent + "A", "");
        write(document.ranks, 3, itemIndent + "B", "1");
    }

    static void write(Table& table, int row, const std::string& name, const std::string& value,
                      const std::string& secondValue = "") {
        table.setCell(1, row, name);
        table.setCell(2, row, value);
        // Only the comparisons page has a fourth column; on the others secondValue is dropped.
        if (table.columnCount() > 3) {
            table.setCell(3, row, secondValue);
        }
    }

    Document document;
};

TEST_F(Pages, TheNextEmptyValueRowWrapsToTheTop) {
    struct Case {
        Page page;
        int from;
        std::optional<int> expected;
    };
    // From row 8 of the ratings, row 10 is passed over for its missing indent and the page's last
    // row for its position, so the search wraps and stops at row 3. On the comparisons, one empty
    // note of the two is enough for a row to count.
    const Case cases[] = {
        {Page::Ratings, 1, 3},
        {Page::Ratings, 3, 6},
        {Page::Ratings, 6, 8},
        {Page::Ratings, 8, 3},      // past the rows without an item, and the last row
        {Page::Ratings, 40, 3},     // from below every item
        {Page::Comparisons, 2, 3},  // the second note alone is empty
        {Page::Comparisons, 3, 4},
        {Page::Comparisons, 4, 6},
        {Page::Comparisons, 6, 3},
        {Page::Ranks, 2, 2},  // the only one is the current row
        {Page::Ranks, 3, 2},
        {Page::Choices, 1, std::nullopt},
        {Page::Criteria, 1, std::nullopt},
        {Page::Comments, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.page) << " from " << c.from);
        const Table* table = document.table(c.page);  // none for the comments
        // The comments page has no table, so the choices table is passed in its place; the
        // expected empty result has to come from the page argument.
        EXPECT_EQ(nextEmptyValueRow(table ? *table : document.choices, c.page, c.from), c.expected);
    }
}

TEST_F(Pages, NoneWhenEveryValueIsFilled) {
    // Fills the one empty rank. Starting on row 2 itself must then find nothing either, so the
    // wrap has to end after one full turn.
    document.ranks.setCell(2, 2, "2");
    EXPECT_EQ(nextEmptyValueRow(document.ranks, Page::Ranks, 1), std::nullopt);
    EXPECT_EQ(nextEmptyValueRow(document.ranks, Page::Ranks, 2), std::nullopt);
}

}  // namespace
