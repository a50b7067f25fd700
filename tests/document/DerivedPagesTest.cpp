/*
 * Checks how the ratings, comparisons and ranks pages are laid out from the names on the choices
 * and criteria pages, and what happens to typed values when those names change. A test writes
 * names, lays out a page, types values into the rows this produced, edits the names and lays the
 * page out again. The second layout has to find the old values in the page itself, so the order of
 * these steps matters. Results are compared as lines of text built by page(), and the typed row
 * numbers depend on the fixture's three alternatives and two criteria.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"

using namespace valembra;

namespace {

// Spelled out as literals, so the expected pages stop matching if the layout writes another marker
// or indent.
const std::string R = "////////////";  // rating and rank title marker
const std::string C = "////////";      // comparison title marker
const std::string I(10, ' ');

// Touches the listed rows only, so a later call can fill a gap or replace one name while the other
// rows keep theirs.
void setNames(Table& table, const std::vector<std::pair<int, std::string>>& names) {
    for (const auto& [row, name] : names) {
        table.setCell(1, row, name);
    }
}

// Rows 1.. of columns 1 and 2 (and 3), as "name|value|value" lines, up to the
// last non-empty row.
std::vector<std::string> page(const Table& table) {
    std::vector<std::string> rows;
    // storedRowCount() is one past the last stored row, and can exceed the filled rows once cells
    // have been emptied. Index 0 of the result is row 1 of the table, and column 0, the row
    // numbers, is left out.
    for (int row = 1; row < table.storedRowCount(); ++row) {
        std::string line(table.cell(1, row));
        for (int column = 2; column < table.columnCount(); ++column) {
            line.append("|").append(table.cell(column, row));
        }
        rows.push_back(line);
    }
    // An empty row reads "|" or "||" here, so a line without any other character is empty. Only
    // trailing ones are dropped: an empty row between two filled ones stays and makes the
    // comparison fail.
    while (!rows.empty() && rows.back().find_first_not_of('|') == std::string::npos) {
        rows.pop_back();
    }
    return rows;
}

class DerivedPagesTest : public ::testing::Test {
protected:
    // Paris, an empty row, Lyon and Nice; the criteria Prix and Climat.
    DerivedPagesTest() {
        // Row 2 is left empty on purpose of the tests: layouts must skip it, and later tests
        // insert a name there.
        setNames(document.choices, {{1, "Paris"}, {3, "Lyon"}, {4, "Nice"}});
        setNames(document.criteria, {{1, "Prix"}, {2, "Climat"}});
    }
    Document document;
};

TEST_F(DerivedPagesTest, NotationsAndClassementsListEveryAlternativePerCriterion) {
    layOutRatings(document);
    const std::vector<std::string> expected = {"Prix|" + R, I + "Paris|",  I + "Lyon|",
                                               I + "Nice|", "Climat|" + R, I + "Paris|",
                                               I + "Lyon|", I + "Nice|"};
    EXPECT_EQ(page(document.ratings), expected);
    layOutRanks(document);
    EXPECT_EQ(page(document.ranks), expected);
    EXPECT_EQ(document.ratings.rowCount(), 64);
}

TEST_F(DerivedPagesTest, ComparaisonsListEveryPairInOrder) {
    layOutComparisons(document);
    // Three alternatives give 3 * 2 / 2 = 3 pairs, each once and with the upper row on the left,
    // so a block is four rows: titles on rows 1 and 5.
    EXPECT_EQ(page(document.comparisons),
              (std::vector<std::string>{"Prix|" + C + "|" + C, I + "Paris / Lyon||",
                                        I + "Paris / Nice||", I + "Lyon / Nice||",
                                        "Climat|" + C + "|" + C, I + "Paris / Lyon||",
                                        I + "Paris / Nice||", I + "Lyon / Nice||"}));
}

TEST_F(DerivedPagesTest, RowsSixtyOneToSixtyThreeOfChoix) {
    Document wide;
    setNames(wide.criteria, {{1, "Prix"}});
    // The pages do not stop at the same row: ratings take alternatives up to row 62, ranks and
    // comparisons none of rows 61 to 63. A is then alone on the comparisons page, which leaves no
    // pair and a bare title.
    setNames(wide.choices, {{1, "A"}, {61, "R61"}, {62, "R62"}, {63, "R63"}});
    layOutRatings(wide);
    layOutComparisons(wide);
    layOutRanks(wide);
    EXPECT_EQ(page(wide.ratings),
              (std::vector<std::string>{"Prix|" + R, I + "A|", I + "R61|", I + "R62|"}));
    EXPECT_EQ(page(wide.ranks), (std::vector<std::string>{"Prix|" + R, I + "A|"}));
    EXPECT_EQ(page(wide.comparisons), (std::vector<std::string>{"Prix|" + C + "|" + C}));
}

TEST_F(DerivedPagesTest, CriteriaWithoutAlternativesAreTitlesOneAfterTheOther) {
    Document noChoice;
    // The gap at rows 3 and 4 of the criteria must not show up as empty rows between the titles.
    setNames(noChoice.criteria, {{1, "Prix"}, {2, "Climat"}, {5, "Bruit"}});
    layOutRatings(noChoice);
    EXPECT_EQ(page(noChoice.ratings),
              (std::vector<std::string>{"Prix|" + R, "Climat|" + R, "Bruit|" + R}));
}

TEST_F(DerivedPagesTest, NoNamedCriterionWritesNothing) {
    Document empty;
    setNames(empty.choices, {{1, "Paris"}});
    layOutRatings(empty);
    EXPECT_TRUE(page(empty.ratings).empty());
    EXPECT_EQ(empty.ratings.rowCount(), 64);
}

TEST_F(DerivedPagesTest, ValuesFollowTheirAlternativeWhenOneIsInserted) {
    layOutRatings(document);
    document.ratings.setCell(2, 2, "4");  // Prix: Paris
    document.ratings.setCell(2, 3, "7");  // Prix: Lyon
    document.ratings.setCell(2, 8, "1");  // Climat: Nice
    // Marseille fills the empty row 2, between Paris and Lyon. Each block grows by one row, so
    // Lyon's 7 moves from row 3 to 4 and Nice's 1 from row 8 to 10: values are carried by
    // criterion and item name, not by row.
    setNames(document.choices, {{2, "Marseille"}});
    layOutRatings(document);
    EXPECT_EQ(page(document.ratings),
              (std::vector<std::string>{"Prix|" + R, I + "Paris|4", I + "Marseille|", I + "Lyon|7",
                                        I + "Nice|", "Climat|" + R, I + "Paris|", I + "Marseille|",
                                        I + "Lyon|", I + "Nice|1"}));
}

TEST_F(DerivedPagesTest, ValuesOfVanishedItemsGoAndNothingStaleStaysBelow) {
    layOutComparisons(document);
    document.comparisons.setCell(2, 3, "2");  // Prix: Paris / Nice
    document.comparisons.setCell(3, 3, "7");
    document.comparisons.setCell(2, 8, "5");  // Climat: Lyon / Nice
    document.comparisons.setCell(3, 8, "4");
    // With one criterion and one pair left, Climat's "Lyon / Nice" moves from row 8 to row 2 with
    // both notes. The old rows 3 to 8 must be cleared, or page() would return more than two lines.
    document.criteria.setCell(1, 1, "");  // Prix goes
    document.choices.setCell(1, 1, "");   // and Paris
    layOutComparisons(document);
    EXPECT_EQ(page(document.comparisons),
              (std::vector<std::string>{"Climat|" + C + "|" + C, I + "Lyon / Nice|5|4"}));
    // page() does not read column 0, so the numbers of the cleared rows are checked apart.
    EXPECT_EQ(document.comparisons.cell(0, 5), "5");  // row numbers stay
}

TEST_F(DerivedPagesTest, DuplicateNamesPairUpInOrder) {
    setNames(document.choices, {{2, "Lyon"}});  // Paris, Lyon, Lyon, Nice
    layOutRatings(document);
    document.ratings.setCell(2, 2, "1");
    document.ratings.setCell(2, 3, "2");  // first Lyon
    document.ratings.setCell(2, 4, "3");  // second Lyon
    // Both Lyon rows move up by one. The first in the new layout takes the value of the first in
    // the old one, 2, and the second takes 3; matching by name alone would give both the same
    // value.
    document.choices.setCell(1, 1, "");   // Paris goes: rows move up
    layOutRatings(document);
    EXPECT_EQ(page(document.ratings)[1], I + "Lyon|2");
    EXPECT_EQ(page(document.ratings)[2], I + "Lyon|3");
}

TEST_F(DerivedPagesTest, RowCountGrowsOnlyAsFarAsTheLayoutNeeds) {
    Document large;
    setNames(large.criteria, {{1, "Prix"}, {2, "Climat"}});
    for (int row = 1; row <= 30; ++row) {
        large.choices.setCell(1, row, "Ville " + std::to_string(row));
    }
    // Two blocks of 1 + 30 rows end at row 62, where Ville 30 of Climat stands. The page grows
    // from 64 to 67 rows, numbered up to 66, and a second layout of the same names must not grow
    // it further.
    layOutRatings(large);
    EXPECT_EQ(large.ratings.rowCount(), 67);
    EXPECT_EQ(large.ratings.cell(1, 62), I + "Ville 30");
    EXPECT_EQ(large.ratings.cell(0, 66), "66");
    layOutRatings(large);
    EXPECT_EQ(large.ratings.rowCount(), 67);
}

// A row edited in place is the same alternative or criterion under its new
// name: its values follow it on all three pages. Without the rename, the
// same names are matched by text and the values go.
TEST_F(DerivedPagesTest, ValuesFollowARowRenamedInPlace) {
    // One edit of a name and the pages expected after it: newName goes into the given row of list,
    // and toldRenamed decides whether the layout hears of the former name.
    struct Case {
        const char* what;
        Page list;
        int row;
        const char* newName;
        bool toldRenamed;
        std::vector<std::string> ratings;
        std::vector<std::string> comparisons;
    };
    const Case cases[] = {
        {"alternative",
         Page::Choices,
         3,
         "Lyons",
         true,
         {"Prix|" + R, I + "Paris|4", I + "Lyons|7", I + "Nice|", "Climat|" + R, I + "Paris|",
          I + "Lyons|2", I + "Nice|1"},
         {"Prix|" + C + "|" + C, I + "Paris / Lyons|3|6", I + "Paris / Nice||",
          I + "Lyons / Nice|8|1", "Climat|" + C + "|" + C, I + "Paris / Lyons||",
          I + "Paris / Nice||", I + "Lyons / Nice||"}},
        {"criterion",
         Page::Criteria,
         1,
         "Prix TTC",
         true,
         {"Prix TTC|" + R, I + "Paris|4", I + "Lyon|7", I + "Nice|", "Climat|" + R, I + "Paris|",
          I + "Lyon|2", I + "Nice|1"},
         {"Prix TTC|" + C + "|" + C, I + "Paris / Lyon|3|6", I + "Paris / Nice||",
          I + "Lyon / Nice|8|1", "Climat|" + C + "|" + C, I + "Paris / Lyon||",
          I + "Paris / Nice||", I + "Lyon / Nice||"}},
        {"alternative replaced",
         Page::Choices,
         3,
         "Lyons",
         false,
         {"Prix|" + R, I + "Paris|4", I + "Lyons|", I + "Nice|", "Climat|" + R, I + "Paris|",
          I + "Lyons|", I + "Nice|1"},
         {"Prix|" + C + "|" + C, I + "Paris / Lyons||", I + "Paris / Nice||", I + "Lyons / Nice||",
          "Climat|" + C + "|" + C, I + "Paris / Lyons||", I + "Paris / Nice||",
          I + "Lyons / Nice||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, so the edits of one do not reach the next.
        Document edited = document;
        layOutDerivedPages(edited);
        edited.ratings.setCell(2, 2, "4");      // Prix: Paris
        edited.ratings.setCell(2, 3, "7");      // Prix: Lyon
        edited.ratings.setCell(2, 7, "2");      // Climat: Lyon
        edited.ratings.setCell(2, 8, "1");      // Climat: Nice
        edited.comparisons.setCell(2, 2, "3");  // Prix: Paris / Lyon
        edited.comparisons.setCell(3, 2, "6");
        edited.comparisons.setCell(2, 4, "8");  // Prix: Lyon / Nice
        edited.comparisons.setCell(3, 4, "1");
        Table& list = *edited.table(c.list);
        // Copied before the write, because the cell no longer holds the former name afterwards.
        const std::string former(list.cell(1, c.row));
        list.setCell(1, c.row, c.newName);
        std::vector<RenamedRow> renamed;
        // The first and third cases make the same edit and differ only here. Told of it, Lyons
        // keeps 7 and 2 and its pairs keep their notes; not told, those values go, while Paris
        // keeps 4 and Nice keeps 1.
        if (c.toldRenamed) {
            renamed.push_back({c.list, c.row, former});
        }
        layOutDerivedPages(edited, renamed);
        EXPECT_EQ(page(edited.ratings), c.ratings);
        EXPECT_EQ(page(edited.comparisons), c.comparisons);
        // No rank was typed, so only the number of rows is compared; it equals that of the
        // ratings, one per title and alternative.
        EXPECT_EQ(page(edited.ranks).size(), c.ratings.size());
    }
}

// Among rows of one name, the renamed one takes its own values, not the
// first of that name.
TEST_F(DerivedPagesTest, ARenamedDuplicateKeepsItsOwnValues) {
    setNames(document.choices, {{2, "Lyon"}});  // Paris, Lyon, Lyon, Nice
    layOutRatings(document);
    document.ratings.setCell(2, 3, "2");  // the first Lyon
    document.ratings.setCell(2, 4, "3");  // the second Lyon
    document.choices.setCell(1, 3, "Lyon Est");
    // The entry names the list, the row and the former name. Row 3 of the choices was the second
    // Lyon, so Lyon Est takes 3 and the Lyon left on row 2 keeps 2.
    layOutDerivedPages(document, {{Page::Choices, 3, "Lyon"}});
    EXPECT_EQ(page(document.ratings)[2], I + "Lyon|2");
    EXPECT_EQ(page(document.ratings)[3], I + "Lyon Est|3");
}

}  // namespace
