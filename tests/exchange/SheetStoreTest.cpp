// The sheet store: cells set in any order read back in order, the last one
// set at a place staying, at a cost that follows the cells held.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "exchange/Workbook.h"

using namespace valembra;

namespace {

struct Place {
    int row;
    int column;
};

// The middle field belongs to text cells, so a number cell leaves it at 0.
SheetCell number(double value) {
    return {SheetCell::Kind::Number, 0, value};
}

// Every cell of the sheet as (row, column, number), row by row.
std::vector<std::vector<double>> cellsOf(const Sheet& sheet) {
    std::vector<std::vector<double>> cells;
    // Nothing is sorted here: rows and cells go out as the sheet gives them, so comparing two
    // results checks the store's order as well as its values.
    for (int row : sheet.filledRows()) {
        for (const PlacedCell& placed : sheet.row(row)) {
            cells.push_back(
                {static_cast<double>(row), static_cast<double>(placed.column), placed.cell.number});
        }
    }
    return cells;
}

}  // namespace

TEST(SheetStore, CellsSetInAnyOrderReadBackInOrder) {
    std::vector<Place> places;
    // The gaps are used below: rows 3 and 4 and column 2 hold nothing.
    for (int row : {1, 2, 5, 9}) {
        for (int column : {1, 3, 4, 200}) {
            places.push_back({row, column});
        }
    }
    Sheet inOrder("a");
    for (const Place& place : places) {
        // The value spells out the place, as 5004 for row 5, column 4; columns stay below 1000, so
        // no two places share one.
        inOrder.set(place.row, place.column, number(place.row * 1000 + place.column));
    }
    std::vector<Place> reversed(places.rbegin(), places.rend());
    std::vector<Place> shuffled = places;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const std::vector<Place>* order : {&reversed, &shuffled}) {
        Sheet sheet("b");
        for (std::size_t at = 0; at < order->size(); ++at) {
            const Place& place = (*order)[at];
            // No place ends with -1, so a cell the second pass failed to replace would show in the
            // comparison.
            sheet.set(place.row, place.column, number(-1));  // replaced below
            if (at % 3 == 0) {
                EXPECT_EQ(sheet.cell(place.row, place.column).number, -1);  // read between sets
            }
        }
        for (const Place& place : *order) {
            sheet.set(place.row, place.column, number(place.row * 1000 + place.column));
        }
        EXPECT_EQ(cellsOf(sheet), cellsOf(inOrder));
        EXPECT_EQ(sheet.rowCount(), 9);
        EXPECT_EQ(sheet.columnCount(), 200);
        EXPECT_EQ(sheet.cell(5, 4).number, 5004);
        // Two ways to be empty: a gap within a filled row, then a row with no cells.
        EXPECT_EQ(sheet.cell(5, 2).kind, SheetCell::Kind::Empty);
        EXPECT_EQ(sheet.cell(4, 1).kind, SheetCell::Kind::Empty);
        EXPECT_TRUE(sheet.row(3).empty());
    }
}

TEST(SheetStore, FarCellsCostWhatTheyAre) {
    Sheet sheet("loin");
    // The far corner goes in first, so the near cell must then be placed before it. The row and
    // column counts follow the highest place used, the cell count only what was set.
    sheet.set(1048576, 16384, number(2));
    sheet.set(1, 1, number(1));
    EXPECT_EQ(sheet.rowCount(), 1048576);
    EXPECT_EQ(sheet.columnCount(), 16384);
    EXPECT_EQ(sheet.cellCount(), 2u);
    EXPECT_EQ(sheet.filledRows(), (std::vector<int>{1, 1048576}));
    EXPECT_EQ(sheet.cell(1048576, 16384).number, 2);
    EXPECT_TRUE(sheet.row(524288).empty());
    EXPECT_TRUE(sheet.row(0).empty());
    EXPECT_TRUE(sheet.row(2000000).empty());
}

TEST(SheetStore, CellsFromTheBottomUpAndRightToLeftCostNoMoreThanInOrder) {
    const auto start = std::chrono::steady_clock::now();
    Sheet sheet("à l'envers");
    for (int row = 1048576; row > 1048576 - 400'000; --row) {
        sheet.set(row, 1, number(row));
    }
    // Each set lands in front of all its row already holds. These rows lie far above the first
    // loop's lowest, 648577, so the two cell counts simply add up.
    for (int column = 16384; column >= 1; --column) {
        for (int row = 1; row <= 20; ++row) {
            sheet.set(row, column, number(column));
        }
    }
    EXPECT_EQ(sheet.cell(1048576 - 399'999, 1).number, 1048576 - 399'999);
    EXPECT_EQ(sheet.row(7).size(), 16384u);
    EXPECT_EQ(sheet.row(7)[100].column, 101);
    EXPECT_EQ(sheet.cellCount(), 400'000u + 20u * 16384u);
    // Shifting all later rows at each set would take some 80 billion moves for the first loop
    // alone (400,000 squared, halved), far past this limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}
