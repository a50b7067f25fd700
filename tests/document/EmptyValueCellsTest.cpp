#include "document/EmptyValueCells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/PageFormat.h"

namespace {

// Pages written cell by cell: a title row per criterion, then item rows.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        write(document.notations, 1, "P", ratingTitleMarker);
        write(document.notations, 2, itemIndent + "A", "5");
        write(document.notations, 3, itemIndent + "B", "");
        write(document.notations, 4, itemIndent + "C", "3");
        write(document.notations, 5, "Q", ratingTitleMarker);
        write(document.notations, 6, itemIndent + "A", "");
        write(document.notations, 7, itemIndent + "B", "2");
        write(document.notations, 8, itemIndent + "C", "");
        write(document.notations, 10, "sans retrait", "");  // no item row
        // The last row of the page, which no default reaches.
        write(document.notations, document.notations.rowCount() - 1, itemIndent + "D", "");

        write(document.comparaisons, 1, "P", comparisonTitleMarker, comparisonTitleMarker);
        write(document.comparaisons, 2, itemIndent + "A / B", "4", "5");
        write(document.comparaisons, 3, itemIndent + "A / C", "4", "");
        write(document.comparaisons, 4, itemIndent + "B / C", "", "");
        write(document.comparaisons, 5, "Q", comparisonTitleMarker, comparisonTitleMarker);
        write(document.comparaisons, 6, itemIndent + "A / B", "", "9");

        write(document.classements, 1, "P", ratingTitleMarker);
        write(document.classements, 2, itemIndent + "A", "");
        write(document.classements, 3, itemIndent + "B", "1");
    }

    static void write(Table& table, int row, const std::string& name, const std::string& value,
                      const std::string& secondValue = "") {
        table.setCell(1, row, name);
        table.setCell(2, row, value);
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
    const Case cases[] = {
        {Page::Notations, 1, 3},
        {Page::Notations, 3, 6},
        {Page::Notations, 6, 8},
        {Page::Notations, 8, 3},     // past the rows without an item, and the last row
        {Page::Notations, 40, 3},    // from below every item
        {Page::Comparaisons, 2, 3},  // the second note alone is empty
        {Page::Comparaisons, 3, 4},
        {Page::Comparaisons, 4, 6},
        {Page::Comparaisons, 6, 3},
        {Page::Classements, 2, 2},  // the only one is the current row
        {Page::Classements, 3, 2},
        {Page::Choix, 1, std::nullopt},
        {Page::Criteres, 1, std::nullopt},
        {Page::Commentaires, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.page) << " from " << c.from);
        const Table* table = document.table(c.page);  // none for the comments
        EXPECT_EQ(nextEmptyValueRow(table ? *table : document.choix, c.page, c.from), c.expected);
    }
}

TEST_F(Pages, NoneWhenEveryValueIsFilled) {
    document.classements.setCell(2, 2, "2");
    EXPECT_EQ(nextEmptyValueRow(document.classements, Page::Classements, 1), std::nullopt);
    EXPECT_EQ(nextEmptyValueRow(document.classements, Page::Classements, 2), std::nullopt);
}

}  // namespace
