#include <gtest/gtest.h>

#include "core/Table.h"
#include "document/Document.h"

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

TEST(Table, CellsNeverHoldTabsOrLineBreaks) {
    Table table(2, 64);
    table.setCell(1, 1, "a\tb\r\nc");
    EXPECT_EQ(table.cell(1, 1), "a b  c");
}

TEST(Document, FreshDocumentHasHeadersAndRowNumbers) {
    const Document document;
    EXPECT_EQ(document.choix.cell(1, 0), "Choisir entre");
    EXPECT_EQ(document.criteres.cell(2, 0), "Coefficients");
    EXPECT_EQ(document.comparaisons.cell(1, 0), "Comparaisons par Critère");
    EXPECT_EQ(document.classements.cell(2, 0), "Rang");
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        EXPECT_EQ(table.rowCount(), 64);
        EXPECT_EQ(table.cell(0, 0), "");
        EXPECT_EQ(table.cell(0, 1), "1");
        EXPECT_EQ(table.cell(0, 63), "63");
        EXPECT_EQ(table.cell(0, 64), "");
    }
    EXPECT_EQ(document.comparaisons.columnCount(), 4);
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.DocumentFileName.empty());
    EXPECT_EQ(document.table(Page::Commentaires), nullptr);
}

}  // namespace
