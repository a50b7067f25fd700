/*
 * Runs the row commands and the page copies on documents built in memory and compares the texts
 * left in their tables. Inserting and deleting act on the lists of choices and criteria; the
 * ratings test then calls layOutRatings, as the derived rows have to be laid out again after a
 * list changes. Copying turns a page into a vector of lines and pasting writes such a vector back,
 * with criteria taking two lines a row. List rows count from 1 to 63.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/VmbFormat.h"
#include "editing/PageCopy.h"
#include "editing/RowCommands.h"

using namespace valembra;

namespace {

void setColumn(Table& table, int column, const std::vector<std::string>& texts, int first = 1) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        table.setCell(column, first + static_cast<int>(i), texts[i]);
    }
}

// Both bounds are included, and the strings own their text, so a result stays valid when the table
// changes afterwards.
std::vector<std::string> column(const Table& table, int column, int first, int last) {
    std::vector<std::string> texts;
    for (int row = first; row <= last; ++row) {
        texts.emplace_back(table.cell(column, row));
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(RowCommands, InsertOpensAnEmptyRowAndDeleteClosesOne) {
    Document document;
    setColumn(document.choices, 1, {"A", "B", "C", "D"});
    insertRow(document, Page::Choices, 3);
    EXPECT_EQ(column(document.choices, 1, 1, 5), (Texts{"A", "B", "", "C", "D"}));

    Document small;
    setColumn(small.choices, 1, {"A", "B", "C"});
    deleteRow(small, Page::Choices, 2);
    // The rows below move up by one and the row vacated at the end is emptied, so C is not left
    // twice.
    EXPECT_EQ(column(small.choices, 1, 1, 3), (Texts{"A", "C", ""}));
}

TEST(RowCommands, CriteriaMoveWithTheirCoefficients) {
    Document document;
    setColumn(document.criteria, 1, {"Prix", "Climat", "Bruit"});
    setColumn(document.criteria, 2, {"3", "2", "1"});
    deleteRow(document, Page::Criteria, 1);
    EXPECT_EQ(column(document.criteria, 1, 1, 3), (Texts{"Climat", "Bruit", ""}));
    EXPECT_EQ(column(document.criteria, 2, 1, 3), (Texts{"2", "1", ""}));
    insertRow(document, Page::Criteria, 2);
    EXPECT_EQ(column(document.criteria, 1, 1, 3), (Texts{"Climat", "", "Bruit"}));
    EXPECT_EQ(column(document.criteria, 2, 1, 3), (Texts{"2", "", "1"}));
}

// Rows near the end follow limits that differ by page and by command. Deleting row 62 of the
// choices copies 63 up, while deleting row 60 of the criteria copies 61 up and leaves row 61 as it
// was, so "61" stands twice.
TEST(RowCommands, BoundsAtTheEndOfTheLists) {
    struct Case {
        Page page;
        bool insert;
        int row;
        Texts rows60to63;
    };
    const Texts full = {"60", "61", "62", "63"};
    const Case cases[] = {
        {Page::Choices, true, 60, {"", "60", "62", "63"}},     // row 61 is lost
        {Page::Choices, true, 61, full},                       // nothing moves from 61 on
        {Page::Choices, false, 62, {"60", "61", "63", "63"}},  // row 63 keeps its text
        {Page::Choices, false, 63, full},
        {Page::Criteria, false, 60, {"61", "61", "62", "63"}},
        {Page::Criteria, false, 61, full},
        {Page::Criteria, true, 63, full},
        {Page::Ratings, true, 60, full},
        {Page::Comments, false, 60, full},
    };
    for (const Case& c : cases) {
        Document document;
        // For Ratings and Comments the choices are checked: a row command on those pages must
        // leave them alone.
        Table& list = c.page == Page::Criteria ? document.criteria : document.choices;
        for (int row = 1; row <= 63; ++row) {
            list.setCell(1, row, std::to_string(row));
        }
        (c.insert ? insertRow : deleteRow)(document, c.page, c.row);
        EXPECT_EQ(column(list, 1, 60, 63), c.rows60to63)
            << (c.insert ? "insert" : "delete") << " at " << c.row;
    }
}

TEST(RowCommands, RatingsStayBesideTheirAlternativeAfterAnInsertion) {
    Document document;
    setColumn(document.choices, 1, {"Paris", "Lyon"});
    setColumn(document.criteria, 1, {"Prix"});
    layOutRatings(document);
    document.ratings.setCell(2, 2, "4");
    document.ratings.setCell(2, 3, "7");
    document.choices.setCurrentCell(1, 2);
    // Lyon moves to row 3 and row 2 stays unnamed until Nice is typed. The layout then has to keep
    // 7 beside Lyon and give Nice an empty rating.
    insertRow(document, Page::Choices, 2);
    document.choices.setCell(1, 2, "Nice");
    layOutRatings(document);
    const std::string indent(10, ' ');
    EXPECT_EQ(column(document.ratings, 1, 2, 4),
              (Texts{indent + "Paris", indent + "Nice", indent + "Lyon"}));
    EXPECT_EQ(column(document.ratings, 2, 2, 4), (Texts{"4", "", "7"}));
}

TEST(PageCopy, CopiesEachPageAsLines) {
    Document document;
    setColumn(document.choices, 1, {"Paris", "", "Nice"});
    setColumn(document.criteria, 1, {"Prix"});
    setColumn(document.criteria, 2, {"3"});
    document.comments = {"un", "", "trois", ""};
    // The same vector serves every call, which shows that a copy replaces the lines it finds.
    std::vector<std::string> lines = {"ancien"};

    copyPage(document, Page::Choices, lines);
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 4), (Texts{"Paris", "", "Nice", ""}));
    copyPage(document, Page::Criteria, lines);
    // 62 rows give two lines each, the name and then the coefficient.
    ASSERT_EQ(lines.size(), 124u);
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3), (Texts{"Prix", "3", ""}));
    copyPage(document, Page::Comments, lines);
    // The empty comment at the end is dropped, the one in the middle is kept.
    EXPECT_EQ(lines, (Texts{"un", "", "trois"}));
    copyPage(document, Page::Ratings, lines);
    EXPECT_TRUE(lines.empty());
}

TEST(PageCopy, PastesByThePageInFront) {
    Document document;
    setColumn(document.criteria, 2, {"old1", "old2"});
    // An odd number of lines ends on a name: row 2 takes Climat and, with no line for its
    // coefficient, keeps old2.
    pastePage(document, Page::Criteria, {"Prix", "3", "Climat"});
    EXPECT_EQ(column(document.criteria, 1, 1, 2), (Texts{"Prix", "Climat"}));
    EXPECT_EQ(column(document.criteria, 2, 1, 2), (Texts{"3", "old2"}));

    Document notes;
    notes.comments = {"ancien"};
    pastePage(notes, Page::Comments, Texts(62, "x"));
    EXPECT_EQ(notes.comments.size(), 62u);

    Document derived;
    pastePage(derived, Page::Ratings, {"a"});
    pastePage(derived, Page::Choices, {});
    // Neither a derived page nor an empty vector changes anything, down to the bytes of the file.
    EXPECT_EQ(writeVmb(derived), writeVmb(Document()));
}

TEST(PageCopy, LinesBelowTheLastRowAreDroppedAndTabsBecomeSpaces) {
    Document document;
    Texts lines(124, "nom");
    lines[0] = "a\tb";
    pastePage(document, Page::Choices, lines);
    EXPECT_EQ(document.choices.cell(1, 1), "a b");
    EXPECT_EQ(document.choices.cell(1, 63), "nom");
    // Row 0 is counted too, so 64 stored rows are rows 0 to 63. The 200 lines below would need 100
    // criteria rows and stop at the same limit.
    EXPECT_EQ(document.choices.storedRowCount(), 64);
    pastePage(document, Page::Criteria, Texts(200, "c"));
    EXPECT_EQ(document.criteria.storedRowCount(), 64);
}

}  // namespace
