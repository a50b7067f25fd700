#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Table.h"
#include "document/Document.h"

using namespace valembra;

namespace {

TEST(Table, StoresCellsPastTheRowCountAndReadsEmptyBeyond) {
    Table table(3, 64);
    EXPECT_EQ(table.storedRowCount(), 0);
    table.setCell(2, 500, "9");
    EXPECT_EQ(table.cell(2, 500), "9");
    EXPECT_EQ(table.rowCount(), 64);
    EXPECT_EQ(table.storedRowCount(), 501);
    EXPECT_EQ(table.cell(1, 500), "");
    EXPECT_EQ(table.cell(2, 9999), "");
    EXPECT_EQ(table.cell(3, 1), "");  // no such column
    EXPECT_EQ(table.cell(-1, 1), "");
}

TEST(Table, EmptyWritesBeyondTheExtentStoreNothing) {
    Table table(2, 64);
    table.setCell(1, 100000, "");
    EXPECT_EQ(table.storedRowCount(), 0);
    EXPECT_EQ(table.lastStoredRow(62), -1);
    table.setCell(1, 3, "x");
    EXPECT_EQ(table.lastStoredRow(62), 3);
    EXPECT_EQ(table.lastStoredRow(2), 2);
}

TEST(Table, CellsNeverHoldTabsLineBreaksOrTheEndOfFile) {
    Table table(2, 64);
    table.setCell(1, 1,
                  "a\tb\r\nc\x1A"
                  "d");
    EXPECT_EQ(table.cell(1, 1), "a b  c d");
}

// Copying a cell to another, or a part of a cell onto itself, reads the
// text before the block it lives in can move.
TEST(Table, TextsTakenFromTheSameTableSurviveTheWrite) {
    Table table(3, 64);
    table.setCell(1, 1, "court");
    for (int row = 2; row < 200; ++row) {
        table.setCell(1, row, table.cell(1, row - 1));  // grows the block many times
        table.setCell(2, row, std::string(40, 'x'));
    }
    EXPECT_EQ(table.cell(1, 199), "court");
    table.setCell(2, 5, table.cell(2, 5).substr(30));  // shorter: written in place
    EXPECT_EQ(table.cell(2, 5), std::string(10, 'x'));
    table.setCell(1, 7, table.cell(1, 7).substr(1, 3));
    EXPECT_EQ(table.cell(1, 7), "our");
    EXPECT_EQ(table.cell(1, 8), "court");
}

// Rewriting the same cells again and again leaves old texts behind; the
// table closes them up, and every cell still reads what was last written.
TEST(Table, RewritesKeepEveryCellAndTheTextBounded) {
    Table table(3, 64);
    std::vector<std::string> expected(64);
    for (int round = 0; round < 2000; ++round) {
        const int row = 1 + round % 63;
        std::string text = "cellule " + std::to_string(round) + std::string(round % 50, '.');
        table.setCell(2, row, text);
        expected[row] = std::move(text);
    }
    for (int row = 1; row < 64; ++row) {
        EXPECT_EQ(table.cell(2, row), expected[row]) << row;
    }
    // Emptying never moves the other texts: a view read before stays good.
    const std::string_view kept = table.cell(2, 10);
    table.setCell(2, 11, "");
    EXPECT_EQ(kept, expected[10]);
    EXPECT_EQ(table.cell(2, 11), "");

    const Table copy = table;
    EXPECT_EQ(copy.cell(2, 12), expected[12]);
}

// A long text written again is not stored again: the cells read the same
// bytes, and rewriting one of them never changes what the others read.
TEST(Table, CellsWithTheSameLongTextShareItsBytes) {
    const std::string pair = "          Alternative 3 / Alternative 17";
    Table table(3, 64);
    for (int row = 1; row <= 40; ++row) {
        table.setCell(1, row, pair);
        table.setCell(2, row, std::to_string(row));
    }
    EXPECT_EQ(table.cell(1, 40).data(), table.cell(1, 1).data());
    EXPECT_EQ(table.textBytes(), 40 * pair.size() + 9 + 2 * 31);

    table.setCell(1, 1, pair.substr(10));   // shorter: once written where the old text was
    table.setCell(1, 2, table.cell(1, 3));  // the same text, taken from the table itself
    table.setCell(1, 3, "");
    EXPECT_EQ(table.cell(1, 1), pair.substr(10));
    EXPECT_EQ(table.cell(1, 2), pair);
    EXPECT_EQ(table.cell(1, 3), "");
    EXPECT_EQ(table.cell(1, 4), pair);

    // Rewrites enough to close up the gaps: shared texts survive it, shared.
    for (int round = 0; round < 500; ++round) {
        table.setCell(2, 1 + round % 40,
                      "valeur " + std::to_string(round) + std::string(round % 30, '.'));
    }
    for (int row = 4; row <= 40; ++row) {
        EXPECT_EQ(table.cell(1, row), pair) << row;
    }
    EXPECT_EQ(table.cell(1, 40).data(), table.cell(1, 4).data());
    EXPECT_EQ(table.cell(2, 20), "valeur 499" + std::string(499 % 30, '.'));
    const Table copy = table;
    EXPECT_EQ(copy.cell(1, 39), pair);
}

// Megabytes of cells, in blocks large enough to be mapped on their own,
// grown past their room and closed up, read back whole.
TEST(Table, LargeTablesGrowAndCloseUpWhole) {
    Table table(4, 64);
    const auto text = [](int row, int round) {
        return "ligne " + std::to_string(row) + " tour " + std::to_string(round);
    };
    constexpr int rows = 100000;
    for (int round = 0; round < 3; ++round) {
        for (int row = 1; row <= rows; ++row) {
            table.setCell(1 + round, row, text(row, round));
            if (round > 0) {
                table.setCell(round, row, "");
            }
        }
    }
    for (int row = 1; row <= rows; row += 997) {
        EXPECT_EQ(table.cell(3, row), text(row, 2)) << row;
        EXPECT_EQ(table.cell(1, row), "") << row;
    }
    EXPECT_EQ(table.cell(3, rows), text(rows, 2));
}

TEST(Document, FreshDocumentHasHeadersAndRowNumbers) {
    const Document document;
    EXPECT_EQ(document.choices.cell(1, 0), "Choisir entre");
    EXPECT_EQ(document.criteria.cell(2, 0), "Coefficients");
    EXPECT_EQ(document.comparisons.cell(1, 0), "Comparaisons par Critère");
    EXPECT_EQ(document.ranks.cell(2, 0), "Rang");
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        EXPECT_EQ(table.rowCount(), 64);
        EXPECT_EQ(table.cell(0, 0), "");
        EXPECT_EQ(table.cell(0, 1), "1");
        EXPECT_EQ(table.cell(0, 63), "63");
        EXPECT_EQ(table.cell(0, 64), "");
    }
    EXPECT_EQ(document.comparisons.columnCount(), 4);
    EXPECT_TRUE(document.fileName.empty());
    EXPECT_EQ(document.table(Page::Comments), nullptr);
}

}  // namespace
