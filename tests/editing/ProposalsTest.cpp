#include "editing/Proposals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/PageFormat.h"

using namespace valembra;

namespace {

TEST(ProposedNote, SharesNinePointsByTheGapOfTheRatings) {
    struct Case {
        double a;
        double b;
        double note;
    };
    const Case cases[] = {
        {5, 5, 4.5},
        {7, 4, 6},
        {4, 7, 3},
        {9, 0, 9},
        {0, 9, 0},
        {2.5, 1, 5.25},
        // Ratings from a file beyond 0 to 9: the notes stay within 0 to 9.
        {12, 0, 9},
        {-3, 8, 0},
        {20, 15, 7},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(proposedNote(c.a, c.b), c.note) << c.a << " against " << c.b;
        EXPECT_DOUBLE_EQ(proposedNote(c.b, c.a), 9 - c.note) << c.b << " against " << c.a;
    }
}

TEST(ProposedRank, IsOnePlusTheAlternativesRatedStrictlyHigher) {
    struct Case {
        double rating;
        std::vector<double> ratings;
        int rank;
    };
    const Case cases[] = {
        {9, {9, 5, 2}, 1},
        {2, {9, 5, 2}, 3},
        {7, {7, 7, 5}, 1},  // a tie shares the better place
        {5, {7, 7, 5}, 3},  // and the next one skips the places the tie holds
        {4, {4}, 1},
        {0, {0, 0, 0, 0}, 1},
        {3.5, {3.6, 3.5, 3.4}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(proposedRank(c.rating, c.ratings), c.rank) << c.rating;
    }
}

// A document laid out for the alternatives and criteria, with the ratings
// and some notes and ranks typed.
class ProposalsFixture : public testing::Test {
protected:
    void SetUp() override {
        const char* alternatives[] = {"Avion", "Bus", "Car", "Dos", "Eau"};
        for (int row = 1; const char* name : alternatives) {
            document.choices.setCell(1, row++, name);
        }
        document.criteria.setCell(1, 1, "Prix");
        document.criteria.setCell(2, 1, "2");
        document.criteria.setCell(1, 2, "Confort");
        document.criteria.setCell(2, 2, "1");
        layOutDerivedPages(document);
    }

    // The row of `item` (an alternative, or a pair "A / B") in the block of
    // `criterion` on `page`.
    int rowOf(Page page, const std::string& criterion, const std::string& item) const {
        const Table& table = *document.table(page);
        bool inBlock = false;
        for (int row = 1; row < table.rowCount(); ++row) {
            if (isTitleRow(table, page, row)) {
                inBlock = table.cell(1, row) == criterion;
            } else if (inBlock && table.cell(1, row) == itemIndent + item) {
                return row;
            }
        }
        ADD_FAILURE() << item << " under " << criterion;
        return 0;
    }

    void set(Page page, const std::string& criterion, const std::string& item, int column,
             const std::string& text) {
        document.table(page)->setCell(column, rowOf(page, criterion, item), text);
    }

    ProposedCell note(const std::string& criterion, const std::string& pair, int column,
                      const std::string& text) const {
        return {Page::Comparisons, column, rowOf(Page::Comparisons, criterion, pair), text};
    }
    ProposedCell rank(const std::string& criterion, const std::string& item,
                      const std::string& text) const {
        return {Page::Ranks, 2, rowOf(Page::Ranks, criterion, item), text};
    }

    Document document;
};

TEST_F(ProposalsFixture, FillsOnlyTheEmptyCellsOfAlternativesRatedWithANumber) {
    // Prix: Avion 7, Bus 4, Car 7, Dos left empty, Eau a text that is no number.
    set(Page::Ratings, "Prix", "Avion", 2, "7");
    set(Page::Ratings, "Prix", "Bus", 2, "4");
    set(Page::Ratings, "Prix", "Car", 2, "7");
    set(Page::Ratings, "Prix", "Eau", 2, "cher");
    // Confort: Bus 3 and Dos 8 only.
    set(Page::Ratings, "Confort", "Bus", 2, "3");
    set(Page::Ratings, "Confort", "Dos", 2, "8");
    // Values typed stay: a note of a pair, a rank, a text in a rank cell.
    set(Page::Comparisons, "Prix", "Avion / Bus", 2, "8");
    set(Page::Ranks, "Prix", "Car", 2, "2");
    set(Page::Ranks, "Confort", "Bus", 2, "?");

    const std::vector<ProposedCell> expected = {
        note("Prix", "Avion / Bus", 3, "3"),
        note("Prix", "Avion / Car", 2, "4,5"),
        note("Prix", "Avion / Car", 3, "4,5"),
        note("Prix", "Bus / Car", 2, "3"),
        note("Prix", "Bus / Car", 3, "6"),
        note("Confort", "Bus / Dos", 2, "2"),
        note("Confort", "Bus / Dos", 3, "7"),
        rank("Prix", "Avion", "1"),
        rank("Prix", "Bus", "3"),
        rank("Confort", "Dos", "1"),
    };
    EXPECT_EQ(proposalsFromRatings(document, RegionalSettings::french()), expected);
}

TEST_F(ProposalsFixture, WritesTheDecimalMarkOfTheSettings) {
    set(Page::Ratings, "Prix", "Avion", 2, "3");
    set(Page::Ratings, "Prix", "Bus", 2, "2,5");
    const std::vector<ProposedCell> french =
        proposalsFromRatings(document, RegionalSettings::french());
    const std::vector<ProposedCell> point =
        proposalsFromRatings(document, RegionalSettings::pointDecimal());
    ASSERT_EQ(french.size(), 4u);
    ASSERT_EQ(point.size(), 4u);
    EXPECT_EQ(french[0].text, "4,75");
    EXPECT_EQ(french[1].text, "4,25");
    EXPECT_EQ(point[0].text, "4.75");
    EXPECT_EQ(point[1].text, "4.25");
}

TEST_F(ProposalsFixture, NoRatingsNoProposals) {
    EXPECT_TRUE(proposalsFromRatings(document, RegionalSettings::french()).empty());
}

TEST_F(ProposalsFixture, AnEmptyCellOnThePagesLastRowIsNoOpenCell) {
    // The page's last row is counted by no run, and gets no proposal either.
    Table& ranks = document.ranks;
    const int prixBus = rowOf(Page::Ranks, "Prix", "Bus");
    set(Page::Ratings, "Prix", "Avion", 2, "3");
    set(Page::Ratings, "Prix", "Bus", 2, "5");
    ranks.setRowCount(prixBus + 1);
    const std::vector<ProposedCell> cells =
        proposalsFromRatings(document, RegionalSettings::french());
    for (const ProposedCell& cell : cells) {
        EXPECT_FALSE(cell.page == Page::Ranks && cell.row == prixBus);
    }
    EXPECT_EQ(cells.back(), rank("Prix", "Avion", "2"));
}

}  // namespace
