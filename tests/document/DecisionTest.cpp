// The one reader of the pages: what each cell of a laid-out document becomes,
// and the rules for blocks and rows that are out of place.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/Decision.h"
#include "document/DerivedPages.h"

using namespace valembra;

namespace {

// Two alternatives, two criteria, laid out; the cells are then typed.
Document smallDocument() {
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.choices.setCell(1, 2, "Nantes");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "3");
    document.criteria.setCell(1, 2, "Calme");
    layOutDerivedPages(document);
    return document;
}

TEST(DecisionTest, EachCellIsANumberOpenOrOther) {
    Document document = smallDocument();
    // Notations: title Prix (1), Lyon (2), Nantes (3), title Calme (4), ...
    document.ratings.setCell(2, 2, "7");
    document.ratings.setCell(2, 3, "bof");
    document.ratings.setCell(2, 5, "123456789");
    document.ratings.setCell(2, 6, "2,5");
    const Decision decision = readDecision(document);

    ASSERT_EQ(decision.alternatives.size(), 2u);
    ASSERT_EQ(decision.criteria.size(), 2u);
    EXPECT_EQ(decision.criteria[0].weight(), 3);
    EXPECT_TRUE(decision.criteria[1].coefficient.isOpen());
    EXPECT_EQ(decision.criteria[1].weight(), 1);

    const ValueCells& prix = decision.criteria[0].ratings;
    EXPECT_EQ(prix[0], ValueCell(CellState::Number, 7, 2));
    EXPECT_EQ(prix[1], ValueCell(CellState::Other, 0, 3));
    EXPECT_EQ(decision.otherText(Page::Ratings, 2, 3), "bof");
    // Past eight digits the general reading applies, and the bound with it.
    EXPECT_EQ(decision.criteria[1].ratings[0].counted(), 1e8);
    EXPECT_EQ(decision.criteria[1].ratings[1].counted(), 2.5);

    // Nothing typed on the two other pages: every cell is open and counted.
    EXPECT_EQ(decision.emptyCells, (EmptyCellCounts{0, 4, 4}));
    const ValueCell rank = decision.criteria[0].ranks[1];
    EXPECT_TRUE(rank.isOpen());
    EXPECT_EQ(rank.counted(), emptyCellValue);
    ASSERT_EQ(decision.criteria[0].pairs.count, 1u);
    EXPECT_EQ(decision.pairsOf(decision.criteria[0])[0].left, 0);
    EXPECT_EQ(decision.pairsOf(decision.criteria[0])[0].right, 1);
    EXPECT_EQ(decision.blockOrder[0], (std::vector<int>{0, 1}));
}

TEST(DecisionTest, AProposalCountsAsItsNumberAndIsToldApart) {
    Document document = smallDocument();
    // Comparaisons: title Prix (1), Lyon / Nantes (2), title Calme (3), ...
    // Classements: title Prix (1), Lyon (2), Nantes (3), title Calme (4), ...
    document.comparisons.setCell(2, 2, "4,5");
    document.comparisons.setCell(3, 2, "4,5");
    document.ranks.setCell(2, 2, "1");
    document.ranks.setCell(2, 3, "2");
    document.ranks.setCell(2, 5, "x");
    const Decision typed = readDecision(document);
    document.proposedComparisons.set(3, 2, true);
    document.proposedRanks.set(2, 3, true);
    document.proposedRanks.set(2, 5, true);  // a text that is no number: no proposal
    document.proposedRanks.set(2, 6, true);  // an empty cell: open, no proposal
    const Decision proposed = readDecision(document);

    EXPECT_EQ(typed.proposedCells, (ProposedCellCounts{0, 0}));
    EXPECT_EQ(proposed.proposedCells, (ProposedCellCounts{1, 1}));
    EXPECT_EQ(proposed.emptyCells, typed.emptyCells);
    const PairCells pair = proposed.pairsOf(proposed.criteria[0])[0];
    EXPECT_FALSE(pair.leftNote().proposed());
    EXPECT_TRUE(pair.rightNote().proposed());
    EXPECT_EQ(pair.rightNote().counted(), 4.5);
    EXPECT_EQ(pair.rightNote().row(), 2);
    EXPECT_EQ(pair.rightNote().state(), CellState::Number);
    EXPECT_FALSE(proposed.criteria[0].ranks[0].proposed());
    EXPECT_TRUE(proposed.criteria[0].ranks[1].proposed());
    EXPECT_EQ(proposed.criteria[0].ranks[1].counted(), 2);
    EXPECT_FALSE(proposed.criteria[1].ranks[0].proposed());
    EXPECT_FALSE(proposed.criteria[1].ranks[1].proposed());
    EXPECT_TRUE(proposed.criteria[1].ranks[1].isOpen());
}

TEST(DecisionTest, BlocksFollowTheRunsRulesForTitlesAndRows) {
    Document document;
    document.choices.setCell(1, 1, "A");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(1, 2, "Prix");
    // A row above any title, a block of no criterion, then the two blocks of
    // the two criteria named "Prix", the second with a row of A too many.
    const std::string item = std::string(10, ' ') + "A";
    const std::pair<std::string, std::string> rows[] = {
        {item, "5"}, {"Inconnu", ratingTitleMarker}, {item, "6"}, {"Prix", ratingTitleMarker},
        {item, "7"}, {"Prix", ratingTitleMarker},    {item, "8"}, {item, "9"},
    };
    int row = 0;
    for (const auto& [column1, column2] : rows) {
        document.ratings.setCell(1, ++row, column1);
        document.ratings.setCell(2, row, column2);
    }
    const Decision decision = readDecision(document);

    EXPECT_EQ(decision.blockOrder[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(decision.criteria[0].ratings[0].counted(), 7);
    EXPECT_EQ(decision.criteria[1].ratings[0].counted(), 8);
    EXPECT_EQ(decision.criteria[1].ratings[0].row(), 7);
    EXPECT_EQ(decision.emptyCells.ratings, 0);
    // No page holds a block of the ranks or pairs.
    EXPECT_TRUE(decision.blockOrder[2].empty());
    EXPECT_EQ(decision.criteria[0].ranks[0].state(), CellState::Missing);
}

TEST(DecisionTest, AnEmptyCellOnAPagesLastRowCountsNothing) {
    Document document = smallDocument();
    Table& ranks = document.ranks;
    // Move the last alternative row of the last block to the page's last row.
    int last = ranks.rowCount() - 1;
    while (ranks.cell(1, last).empty()) {
        --last;
    }
    const int lastRow = ranks.rowCount() - 1;
    ranks.setCell(1, lastRow, std::string(ranks.cell(1, last)));
    ranks.setCell(1, last, "");
    const Decision decision = readDecision(document);
    EXPECT_EQ(decision.criteria[1].ranks[1].state(), CellState::Other);
    EXPECT_EQ(decision.criteria[1].ranks[1].counted(), std::nullopt);
    EXPECT_EQ(decision.emptyCells.ranks, 3);
}

TEST(DecisionTest, ACoefficientWeighsItsNumberWithinTheBounds) {
    const struct {
        const char* text;
        double weight;
    } cases[] = {
        {"3", 3},  {"1,5", 1.5}, {" 2.5 ", 2.5}, {"1E9", 1e8}, {"999999999", 1e8},
        {"-4", 0}, {"", 1},      {"x", 0},       {"2 3", 0},   {"1e-9", 1e-9},
    };
    Document document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        document.criteria.setCell(2, 1, c.text);
        EXPECT_EQ(coefficientWeight(readCoefficient(document.criteria, 1)), c.weight);
    }
    // An empty one on the page's last row gives no weight.
    const int last = document.criteria.rowCount() - 1;
    EXPECT_EQ(coefficientWeight(readCoefficient(document.criteria, last)), 0);
}

TEST(DecisionTest, NamedRowsPastSixtyAreLeftOut) {
    Document document;
    growToHold(document.choices, 62);
    document.choices.setCell(1, 60, "Soixante");
    document.choices.setCell(1, 62, "Loin");
    const Decision decision = readDecision(document);
    ASSERT_EQ(decision.alternatives.size(), 1u);
    EXPECT_EQ(decision.alternatives[0].entry, 59);
    EXPECT_EQ(decision.leftOut, (std::vector<LeftOutAlternative>{{62, "Loin"}}));
}

}  // namespace
