/*
 * Checks the commands that insert and delete rows, and the copying of a page to and from a list of
 * lines. The tests fill the tables of a Document with setColumn, run a command on one page, then
 * read a run of cells back with column and compare it as a whole, so a text in the wrong row shows
 * at once. Columns and rows are given in that order and the lists start at row 1. Several tests
 * also look at the modified flags, which is why they take a fresh Document for a new check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/PageCopy.h"
#include "document/RowCommands.h"

namespace {

// Writes downward from row `first`, one text a row: three texts from row 1 fill rows 1 to 3, and
// the cells below keep what they held.
void setColumn(Table& table, int column, const std::vector<std::string>& texts, int first = 1) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        table.setCell(column, first + static_cast<int>(i), texts[i]);
    }
}

// Both ends are included, so rows 1 to 5 give five texts. They are copied into strings, and a
// later change to the table does not reach them.
std::vector<std::string> column(const Table& table, int column, int first, int last) {
    std::vector<std::string> texts;
    for (int row = first; row <= last; ++row) {
        texts.emplace_back(table.cell(column, row));
    }
    return texts;
}

using Texts = std::vector<std::string>;

// Inserting at row 3 pushes C and D down to rows 4 and 5. Deleting row 2 draws C up into it and
// leaves row 3 empty.
TEST(RowCommands, InsertOpensAnEmptyRowAndDeleteClosesOne) {
    Document document;
    setColumn(document.choix, 1, {"A", "B", "C", "D"});
    Insere(document, Page::Choix, 3);
    EXPECT_EQ(column(document.choix, 1, 1, 5), (Texts{"A", "B", "", "C", "D"}));
    EXPECT_TRUE(document.DocumentModified);

    Document small;
    setColumn(small.choix, 1, {"A", "B", "C"});
    Supprime(small, Page::Choix, 2);
    EXPECT_EQ(column(small.choix, 1, 1, 3), (Texts{"A", "C", ""}));
}

// The name is in column 1 and the coefficient in column 2. Both columns must shift together, or
// Climat would end up with the coefficient of Prix.
TEST(RowCommands, CriteriaMoveWithTheirCoefficients) {
    Document document;
    setColumn(document.criteres, 1, {"Prix", "Climat", "Bruit"});
    setColumn(document.criteres, 2, {"3", "2", "1"});
    Supprime(document, Page::Criteres, 1);
    EXPECT_EQ(column(document.criteres, 1, 1, 3), (Texts{"Climat", "Bruit", ""}));
    EXPECT_EQ(column(document.criteres, 2, 1, 3), (Texts{"2", "1", ""}));
    Insere(document, Page::Criteres, 2);
    EXPECT_EQ(column(document.criteres, 1, 1, 3), (Texts{"Climat", "", "Bruit"}));
    EXPECT_EQ(column(document.criteres, 2, 1, 3), (Texts{"2", "", "1"}));
}

TEST(RowCommands, BoundsAtTheEndOfTheLists) {
    struct Case {
        Page page;
        bool insert;
        int row;
        Texts rows60to63;
    };
    // Each row holds its own number, so an expected text tells which row it came from: "61" in row
    // 60 means that row 61 was copied up.
    const Texts full = {"60", "61", "62", "63"};
    // On Choix an insertion at 60 moves 60 over 61 and leaves 62 and 63 alone, while a deletion at
    // 62 still copies row 63 up. On Criteres a deletion moves nothing from row 61 on.
    const Case cases[] = {
        {Page::Choix, true, 60, {"", "60", "62", "63"}},     // row 61 is lost
        {Page::Choix, true, 61, full},                       // nothing moves from 61 on
        {Page::Choix, false, 62, {"60", "61", "63", "63"}},  // row 63 keeps its text
        {Page::Choix, false, 63, full},
        {Page::Criteres, false, 60, {"61", "61", "62", "63"}},
        {Page::Criteres, false, 61, full},
        {Page::Criteres, true, 63, full},
        {Page::Notations, true, 60, full},
        {Page::Commentaires, false, 60, full},
    };
    for (const Case& c : cases) {
        Document document;
        // For Notations and Commentaires the list watched is choix, which a command given for
        // those pages must leave as it was.
        Table& list = c.page == Page::Criteres ? document.criteres : document.choix;
        for (int row = 1; row <= 63; ++row) {
            list.setCell(1, row, std::to_string(row));
        }
        (c.insert ? Insere : Supprime)(document, c.page, c.row);
        EXPECT_EQ(column(list, 1, 60, 63), c.rows60to63)
            << (c.insert ? "insert" : "delete") << " at " << c.row;
        // The flag is set even when no row moved.
        EXPECT_TRUE(document.DocumentModified);
    }
}

// Remplit3 lays out the ratings with the criterion in row 1 and the alternatives from row 2, so 4
// belongs to Paris and 7 to Lyon. Once Nice stands between them, the second Remplit3 must bring
// the 7 down from row 3 to row 4 and leave Nice unrated.
TEST(RowCommands, RatingsStayBesideTheirAlternativeAfterAnInsertion) {
    Document document;
    setColumn(document.choix, 1, {"Paris", "Lyon"});
    setColumn(document.criteres, 1, {"Prix"});
    Remplit3(document);
    document.notations.setCell(2, 2, "4");
    document.notations.setCell(2, 3, "7");
    document.choix.setCurrentCell(1, 2);
    Insere(document, Page::Choix, 2);
    document.choix.setCell(1, 2, "Nice");
    Remplit3(document);
    const std::string indent(10, ' ');
    EXPECT_EQ(column(document.notations, 1, 2, 4),
              (Texts{indent + "Paris", indent + "Nice", indent + "Lyon"}));
    EXPECT_EQ(column(document.notations, 2, 2, 4), (Texts{"4", "", "7"}));
}

TEST(PageCopy, CopiesEachPageAsLines) {
    Document document;
    setColumn(document.choix, 1, {"Paris", "", "Nice"});
    setColumn(document.criteres, 1, {"Prix"});
    setColumn(document.criteres, 2, {"3"});
    document.comments = {"un", "", "trois", ""};
    // A leftover line, so that the size of 62 below proves the list is replaced and not added to.
    std::vector<std::string> lines = {"ancien"};

    Copier(document, Page::Choix, lines);
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 4), (Texts{"Paris", "", "Nice", ""}));
    Copier(document, Page::Criteres, lines);
    // Two lines for each of 62 rows, the name and then the coefficient.
    ASSERT_EQ(lines.size(), 124u);
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3), (Texts{"Prix", "3", ""}));
    // The empty line in the middle is kept, the empty last entry gives no line.
    Copier(document, Page::Commentaires, lines);
    EXPECT_EQ(lines, (Texts{"un", "", "trois"}));
    Copier(document, Page::Notations, lines);
    EXPECT_TRUE(lines.empty());
}

TEST(PageCopy, PastesByThePageInFront) {
    Document document;
    setColumn(document.criteres, 2, {"old1", "old2"});
    // Lines fill name and coefficient in turn: Prix and 3 go to row 1, Climat to row 2. No fourth
    // line comes, so old2 stays.
    Coller(document, Page::Criteres, {"Prix", "3", "Climat"});
    EXPECT_EQ(column(document.criteres, 1, 1, 2), (Texts{"Prix", "Climat"}));
    EXPECT_EQ(column(document.criteres, 2, 1, 2), (Texts{"3", "old2"}));
    EXPECT_TRUE(document.DocumentModified);

    Document memo;
    memo.comments = {"ancien"};
    Coller(memo, Page::Commentaires, Texts(62, "x"));
    EXPECT_EQ(memo.comments.size(), 62u);
    EXPECT_TRUE(memo.commentsModified);

    // Neither a paste on the ratings page nor a paste of no lines may mark the document as
    // modified.
    Document derived;
    Coller(derived, Page::Notations, {"a"});
    EXPECT_FALSE(derived.isModified());
    Coller(derived, Page::Choix, {});
    EXPECT_FALSE(derived.isModified());
}

TEST(PageCopy, LinesBelowTheLastRowAreDroppedAndTabsBecomeSpaces) {
    Document document;
    Texts lines(124, "nom");
    lines[0] = "a\tb";
    Coller(document, Page::Choix, lines);
    EXPECT_EQ(document.choix.cell(1, 1), "a b");
    EXPECT_EQ(document.choix.cell(1, 63), "nom");
    // The stored rows are counted from row 0, so 64 means that row 63 is the last.
    EXPECT_EQ(document.choix.storedRowCount(), 64);
    // At two lines a row these would need 100 rows; the paste stops at row 63 as well.
    Coller(document, Page::Criteres, Texts(200, "c"));
    EXPECT_EQ(document.criteres.storedRowCount(), 64);
}

}  // namespace
