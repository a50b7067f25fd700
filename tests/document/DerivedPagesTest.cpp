#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"

namespace {

const std::string R = "////////////";  // rating and rank title marker
const std::string C = "////////";      // comparison title marker
const std::string I(10, ' ');

void setNames(Table& table, const std::vector<std::pair<int, std::string>>& names) {
    for (const auto& [row, name] : names) {
        table.setCell(1, row, name);
    }
}

// Rows 1.. of columns 1 and 2 (and 3), as "name|value|value" lines, up to the
// last non-empty row.
std::vector<std::string> page(const Table& table) {
    std::vector<std::string> rows;
    for (int row = 1; row < table.storedRowCount(); ++row) {
        std::string line(table.cell(1, row));
        for (int column = 2; column < table.columnCount(); ++column) {
            line.append("|").append(table.cell(column, row));
        }
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().find_first_not_of('|') == std::string::npos) {
        rows.pop_back();
    }
    return rows;
}

class DerivedPagesTest : public ::testing::Test {
protected:
    // Paris, an empty row, Lyon and Nice; the criteria Prix and Climat.
    DerivedPagesTest() {
        setNames(document.choix, {{1, "Paris"}, {3, "Lyon"}, {4, "Nice"}});
        setNames(document.criteres, {{1, "Prix"}, {2, "Climat"}});
    }
    Document document;
};

TEST_F(DerivedPagesTest, NotationsAndClassementsListEveryAlternativePerCriterion) {
    Remplit3(document);
    const std::vector<std::string> expected = {"Prix|" + R, I + "Paris|",  I + "Lyon|",
                                               I + "Nice|", "Climat|" + R, I + "Paris|",
                                               I + "Lyon|", I + "Nice|"};
    EXPECT_EQ(page(document.notations), expected);
    Remplit5(document);
    EXPECT_EQ(page(document.classements), expected);
    EXPECT_EQ(document.notations.rowCount(), 64);
    EXPECT_FALSE(document.isModified());
}

TEST_F(DerivedPagesTest, ComparaisonsListEveryPairInOrder) {
    Remplit4(document);
    EXPECT_EQ(page(document.comparaisons),
              (std::vector<std::string>{"Prix|" + C + "|" + C, I + "Paris / Lyon||",
                                        I + "Paris / Nice||", I + "Lyon / Nice||",
                                        "Climat|" + C + "|" + C, I + "Paris / Lyon||",
                                        I + "Paris / Nice||", I + "Lyon / Nice||"}));
}

TEST_F(DerivedPagesTest, RowsSixtyOneToSixtyThreeOfChoix) {
    Document wide;
    setNames(wide.criteres, {{1, "Prix"}});
    setNames(wide.choix, {{1, "A"}, {61, "R61"}, {62, "R62"}, {63, "R63"}});
    Remplit3(wide);
    Remplit4(wide);
    Remplit5(wide);
    EXPECT_EQ(page(wide.notations),
              (std::vector<std::string>{"Prix|" + R, I + "A|", I + "R61|", I + "R62|"}));
    EXPECT_EQ(page(wide.classements), (std::vector<std::string>{"Prix|" + R, I + "A|"}));
    EXPECT_EQ(page(wide.comparaisons), (std::vector<std::string>{"Prix|" + C + "|" + C}));
}

TEST_F(DerivedPagesTest, CriteriaWithoutAlternativesAreTitlesOneAfterTheOther) {
    Document noChoice;
    setNames(noChoice.criteres, {{1, "Prix"}, {2, "Climat"}, {5, "Bruit"}});
    Remplit3(noChoice);
    EXPECT_EQ(page(noChoice.notations),
              (std::vector<std::string>{"Prix|" + R, "Climat|" + R, "Bruit|" + R}));
}

TEST_F(DerivedPagesTest, NoNamedCriterionWritesNothing) {
    Document empty;
    setNames(empty.choix, {{1, "Paris"}});
    Remplit3(empty);
    EXPECT_TRUE(page(empty.notations).empty());
    EXPECT_EQ(empty.notations.rowCount(), 64);
}

TEST_F(DerivedPagesTest, ValuesFollowTheirAlternativeWhenOneIsInserted) {
    Remplit3(document);
    document.notations.setCell(2, 2, "4");  // Prix: Paris
    document.notations.setCell(2, 3, "7");  // Prix: Lyon
    document.notations.setCell(2, 8, "1");  // Climat: Nice
    setNames(document.choix, {{2, "Marseille"}});
    Remplit3(document);
    EXPECT_EQ(page(document.notations),
              (std::vector<std::string>{"Prix|" + R, I + "Paris|4", I + "Marseille|", I + "Lyon|7",
                                        I + "Nice|", "Climat|" + R, I + "Paris|", I + "Marseille|",
                                        I + "Lyon|", I + "Nice|1"}));
}

TEST_F(DerivedPagesTest, ValuesOfVanishedItemsGoAndNothingStaleStaysBelow) {
    Remplit4(document);
    document.comparaisons.setCell(2, 3, "2");  // Prix: Paris / Nice
    document.comparaisons.setCell(3, 3, "7");
    document.comparaisons.setCell(2, 8, "5");  // Climat: Lyon / Nice
    document.comparaisons.setCell(3, 8, "4");
    document.criteres.setCell(1, 1, "");  // Prix goes
    document.choix.setCell(1, 1, "");     // and Paris
    Remplit4(document);
    EXPECT_EQ(page(document.comparaisons),
              (std::vector<std::string>{"Climat|" + C + "|" + C, I + "Lyon / Nice|5|4"}));
    EXPECT_EQ(document.comparaisons.cell(0, 5), "5");  // row numbers stay
}

TEST_F(DerivedPagesTest, DuplicateNamesPairUpInOrder) {
    setNames(document.choix, {{2, "Lyon"}});  // Paris, Lyon, Lyon, Nice
    Remplit3(document);
    document.notations.setCell(2, 2, "1");
    document.notations.setCell(2, 3, "2");  // first Lyon
    document.notations.setCell(2, 4, "3");  // second Lyon
    document.choix.setCell(1, 1, "");       // Paris goes: rows move up
    Remplit3(document);
    EXPECT_EQ(page(document.notations)[1], I + "Lyon|2");
    EXPECT_EQ(page(document.notations)[2], I + "Lyon|3");
}

TEST_F(DerivedPagesTest, RowCountGrowsOnlyAsFarAsTheLayoutNeeds) {
    Document large;
    setNames(large.criteres, {{1, "Prix"}, {2, "Climat"}});
    for (int row = 1; row <= 30; ++row) {
        large.choix.setCell(1, row, "Ville " + std::to_string(row));
    }
    Remplit3(large);
    EXPECT_EQ(large.notations.rowCount(), 67);
    EXPECT_EQ(large.notations.cell(1, 62), I + "Ville 30");
    EXPECT_EQ(large.notations.cell(0, 66), "66");
    Remplit3(large);
    EXPECT_EQ(large.notations.rowCount(), 67);
}

// A row edited in place is the same alternative or criterion under its new
// name: its values follow it on all three pages. Without the rename, the
// same names are matched by text and the values go.
TEST_F(DerivedPagesTest, ValuesFollowARowRenamedInPlace) {
    struct Case {
        const char* what;
        Page list;
        int row;
        const char* newName;
        bool toldRenamed;
        std::vector<std::string> notations;
        std::vector<std::string> comparaisons;
    };
    const Case cases[] = {
        {"alternative",
         Page::Choix,
         3,
         "Lyons",
         true,
         {"Prix|" + R, I + "Paris|4", I + "Lyons|7", I + "Nice|", "Climat|" + R, I + "Paris|",
          I + "Lyons|2", I + "Nice|1"},
         {"Prix|" + C + "|" + C, I + "Paris / Lyons|3|6", I + "Paris / Nice||",
          I + "Lyons / Nice|8|1", "Climat|" + C + "|" + C, I + "Paris / Lyons||",
          I + "Paris / Nice||", I + "Lyons / Nice||"}},
        {"criterion",
         Page::Criteres,
         1,
         "Prix TTC",
         true,
         {"Prix TTC|" + R, I + "Paris|4", I + "Lyon|7", I + "Nice|", "Climat|" + R, I + "Paris|",
          I + "Lyon|2", I + "Nice|1"},
         {"Prix TTC|" + C + "|" + C, I + "Paris / Lyon|3|6", I + "Paris / Nice||",
          I + "Lyon / Nice|8|1", "Climat|" + C + "|" + C, I + "Paris / Lyon||",
          I + "Paris / Nice||", I + "Lyon / Nice||"}},
        {"alternative replaced",
         Page::Choix,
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
        Document edited = document;
        layOutDerivedPages(edited);
        edited.notations.setCell(2, 2, "4");     // Prix: Paris
        edited.notations.setCell(2, 3, "7");     // Prix: Lyon
        edited.notations.setCell(2, 7, "2");     // Climat: Lyon
        edited.notations.setCell(2, 8, "1");     // Climat: Nice
        edited.comparaisons.setCell(2, 2, "3");  // Prix: Paris / Lyon
        edited.comparaisons.setCell(3, 2, "6");
        edited.comparaisons.setCell(2, 4, "8");  // Prix: Lyon / Nice
        edited.comparaisons.setCell(3, 4, "1");
        Table& list = *edited.table(c.list);
        const std::string former(list.cell(1, c.row));
        list.setCell(1, c.row, c.newName);
        std::vector<RenamedRow> renamed;
        if (c.toldRenamed) {
            renamed.push_back({c.list, c.row, former});
        }
        layOutDerivedPages(edited, renamed);
        EXPECT_EQ(page(edited.notations), c.notations);
        EXPECT_EQ(page(edited.comparaisons), c.comparaisons);
        EXPECT_EQ(page(edited.classements).size(), c.notations.size());
    }
}

// Among rows of one name, the renamed one takes its own values, not the
// first of that name.
TEST_F(DerivedPagesTest, ARenamedDuplicateKeepsItsOwnValues) {
    setNames(document.choix, {{2, "Lyon"}});  // Paris, Lyon, Lyon, Nice
    Remplit3(document);
    document.notations.setCell(2, 3, "2");  // the first Lyon
    document.notations.setCell(2, 4, "3");  // the second Lyon
    document.choix.setCell(1, 3, "Lyon Est");
    layOutDerivedPages(document, {{Page::Choix, 3, "Lyon"}});
    EXPECT_EQ(page(document.notations)[2], I + "Lyon|2");
    EXPECT_EQ(page(document.notations)[3], I + "Lyon Est|3");
}

}  // namespace
