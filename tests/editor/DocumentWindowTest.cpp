/*
 * Types into the grids and the comments field of a real document window, then checks the document
 * behind it, the cursor and the modified state. Some entry rules act on each keystroke, such as
 * dropping a letter from a number; others act when the cursor leaves the cell, such as bringing a
 * rating back into range. Tests of the second kind therefore press an arrow key before they check
 * the value. Opening a document and showing its pages must not count as a change.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "document/DerivedPages.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

class DocumentWindowTest : public ::testing::Test {
protected:
    DocumentWindowTest() : window(prompts, settings) {
        window.resize(1000, 500);
        window.show();
    }
    void typeInto(StringGrid* grid, const QString& text) { QTest::keyClicks(grid->editor(), text); }
    void key(StringGrid* grid, Qt::Key key) { QTest::keyClick(grid->editor(), key); }
    // Uses the page's value as the tab index, so the order of the Page values must match the order
    // of the tabs.
    void showPage(Page page) { window.pages()->setCurrentIndex(static_cast<int>(page)); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window;
    // Refers to the window's own document, so it shows each edit and also a document opened later.
    const Document& document = window.document();
};

TEST_F(DocumentWindowTest, SixPagesAndTheirGrids) {
    QStringList captions;
    for (int page = 0; page < window.pages()->count(); ++page) {
        captions << window.pages()->tabText(page);
    }
    EXPECT_EQ(captions, (QStringList{"Choix", "Critères", "Notations", "Comparaisons",
                                     "Classements", "Commentaires"}));
    EXPECT_EQ(window.grid(Page::Comparisons)->model()->columnCount(), 3);
    EXPECT_EQ(window.grid(Page::Criteria)->model()->headerData(0, Qt::Horizontal).toString(),
              "Critères");
    EXPECT_EQ(window.grid(Page::Choices)->model()->headerData(62, Qt::Vertical).toString(), "63");
    EXPECT_TRUE(window.commentsField()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
}

TEST_F(DocumentWindowTest, ColumnWidthsFollowTheOuterWidth) {
    window.resize(1000, 500);
    // Read back from the window, as the frame around the 1000 pixels depends on the platform.
    const int outer = window.frameGeometry().width();
    EXPECT_EQ(window.grid(Page::Criteria)->tableColumnWidth(0), 30);
    // The text column takes what the fixed parts leave: an outer width of 1000 gives 816. Index 0
    // is not a model column, since Comparaisons has three and its last is index 3.
    EXPECT_EQ(window.grid(Page::Criteria)->tableColumnWidth(1), outer - 184);
    EXPECT_EQ(window.grid(Page::Criteria)->tableColumnWidth(2), 100);
    EXPECT_EQ(window.grid(Page::Comparisons)->tableColumnWidth(3), 50);
    window.resize(100, 500);
    // At about 100 the subtraction would give a negative width, so it stops at 0.
    EXPECT_EQ(window.grid(Page::Criteria)->tableColumnWidth(1), 0);
}

TEST_F(DocumentWindowTest, TypingFiltersMarksModifiedAndDefaultsTheCoefficient) {
    window.showFirstPage();
    typeInto(window.grid(Page::Choices), "Paris");
    key(window.grid(Page::Choices), Qt::Key_Down);
    typeInto(window.grid(Page::Choices), "Lyon");
    EXPECT_EQ(document.choices.cell(1, 1), "Paris");
    EXPECT_EQ(document.choices.cell(1, 2), "Lyon");
    EXPECT_TRUE(window.isModified());

    showPage(Page::Criteria);
    typeInto(window.grid(Page::Criteria), "Prix");
    key(window.grid(Page::Criteria), Qt::Key_Right);
    // The letter is dropped and the point becomes the decimal mark of the French settings: "2a.5"
    // leaves "2,5".
    typeInto(window.grid(Page::Criteria), "2a.5");
    EXPECT_EQ(document.criteria.cell(2, 1), "2,5");
    window.grid(Page::Criteria)->setCurrentCell(1, 2);
    typeInto(window.grid(Page::Criteria), "Climat");
    // No coefficient was typed for "Climat". Leaving the name fills in 1, and the cursor still
    // moves on to row 3.
    key(window.grid(Page::Criteria), Qt::Key_Down);
    EXPECT_EQ(document.criteria.cell(2, 2), "1");
    EXPECT_EQ(window.grid(Page::Criteria)->currentRow(), 3);
}

// "9" and 307 zeros typed into a coefficient made every score infinite: the
// cell takes no digit past 100000000, wherever the cursor stands.
TEST_F(DocumentWindowTest, ACoefficientCellStopsAtTheLargestCoefficient) {
    window.showFirstPage();
    showPage(Page::Criteria);
    typeInto(window.grid(Page::Criteria), "Coffre");
    key(window.grid(Page::Criteria), Qt::Key_Right);
    typeInto(window.grid(Page::Criteria), "9" + QString(307, '0'));
    // Eight digits fit. One more zero would make 900000000, past the limit of 100000000, so it and
    // the zeros after it are dropped.
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000");
    typeInto(window.grid(Page::Criteria), ",5");
    // Decimals are still taken, as 90000000,5 is below the limit.
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000,5");

    QLineEdit* editor = window.grid(Page::Criteria)->editor();
    editor->setCursorPosition(0);
    typeInto(window.grid(Page::Criteria), "1");
    // A 1 in front would make 190000000,5, so the limit is checked on the whole resulting number,
    // not just on digits added at the end.
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000,5");
    // A digit that replaces a selection counts without it.
    editor->setSelection(0, 1);
    // The 2 takes the place of the selected 9, giving 20000000,5. Counted as an extra digit it
    // would have been refused.
    typeInto(window.grid(Page::Criteria), "2");
    EXPECT_EQ(document.criteria.cell(2, 1), "20000000,5");
    EXPECT_TRUE(window.isModified());
}

TEST_F(DocumentWindowTest, ShowingARatingPageLaysItOutAndKeepsValuesInRange) {
    Document lists;
    lists.choices.setCell(1, 1, "Paris");
    lists.choices.setCell(1, 2, "Lyon");
    lists.criteria.setCell(1, 1, "Prix");
    lists.criteria.setCell(1, 2, "Climat");
    // Laid out before opening, so that showing the page finds nothing to change and the document
    // stays unmodified.
    layOutDerivedPages(lists);
    openInWindow(window, std::move(lists));
    showPage(Page::Ratings);
    // Each criterion has a title row followed by one row per alternative: Prix is row 1, Paris and
    // Lyon are rows 2 and 3, so Climat is row 4. The cursor starts on the first value, column 2,
    // row 2.
    EXPECT_EQ(document.ratings.cell(1, 4), "Climat");
    EXPECT_EQ(window.grid(Page::Ratings)->currentColumn(), 2);
    EXPECT_EQ(window.grid(Page::Ratings)->currentRow(), 2);
    EXPECT_FALSE(window.isModified());

    typeInto(window.grid(Page::Ratings), "12");
    EXPECT_EQ(document.ratings.cell(2, 2), "12");  // left alone while typing
    key(window.grid(Page::Ratings), Qt::Key_Down);
    // Leaving the cell brings 12 down to 9, the highest rating.
    EXPECT_EQ(document.ratings.cell(2, 2), "9");
    EXPECT_EQ(window.grid(Page::Ratings)->currentRow(), 3);
    typeInto(window.grid(Page::Ratings), "3.5");
    // Row 4 is the title of Climat and holds no value, so Down from row 3 lands on row 5.
    key(window.grid(Page::Ratings), Qt::Key_Down);  // passes the title row
    EXPECT_EQ(window.grid(Page::Ratings)->currentRow(), 5);
    EXPECT_EQ(document.ratings.cell(2, 3), "3,5");
    key(window.grid(Page::Ratings), Qt::Key_Left);  // column 1 refuses the cursor
    EXPECT_EQ(window.grid(Page::Ratings)->currentColumn(), 2);
    EXPECT_TRUE(window.isModified());
}

TEST_F(DocumentWindowTest, ComparisonsWriteTheComplementWhenLeft) {
    Document lists;
    lists.choices.setCell(1, 1, "A");
    lists.choices.setCell(1, 2, "B");
    lists.choices.setCell(1, 3, "C");
    lists.criteria.setCell(1, 1, "Prix");
    openInWindow(window, std::move(lists));
    showPage(Page::Comparisons);
    typeInto(window.grid(Page::Comparisons), "3");
    key(window.grid(Page::Comparisons), Qt::Key_Down);
    // The typed 3 and its complement add up to 9, so the opposite comparison gets 6.
    EXPECT_EQ(document.comparisons.cell(3, 2), "6");
    // The row index works out to 1, which is row 2 of the table: the same cell as above, read
    // through the model to show that the view was updated too.
    EXPECT_EQ(window.grid(Page::Comparisons)->model()->index(1 - 1 + 1, 2).data().toString(), "6");
}

TEST_F(DocumentWindowTest, InitShowsChoixWithoutLayingOut) {
    Document lists;
    lists.criteria.setCell(1, 1, "Prix");
    openInWindow(window, std::move(lists));
    // Showing the page by its tab does lay it out, so the criterion's name appears as a title.
    showPage(Page::Comparisons);
    EXPECT_EQ(document.comparisons.cell(1, 1), "Prix");
    // A document whose derived pages are not laid out for its lists, as a
    // file may hold it, is shown as it stands.
    Document stale = document;
    stale.criteria.setCell(1, 1, "Autre");
    openInWindow(window, std::move(stale));
    window.showFirstPage();
    EXPECT_EQ(window.activePage(), Page::Choices);
    // Had opening or showing the first page laid the lists out again, this cell would read
    // "Autre".
    EXPECT_EQ(document.comparisons.cell(1, 1), "Prix");
}

TEST_F(DocumentWindowTest, CommentsHaveTheirOwnModifiedState) {
    showPage(Page::Comments);
    EXPECT_FALSE(window.isModified());
    QTest::keyClicks(window.commentsField(), "Une idee");
    // Comments and tables keep separate flags, and either one makes the window modified.
    EXPECT_TRUE(window.session().commentsModified());
    EXPECT_FALSE(window.session().tablesModified());
    EXPECT_EQ(document.comments, (std::vector<std::string>{"Une idee"}));
}

}  // namespace
