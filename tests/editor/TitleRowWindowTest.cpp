// No key reaches a criterion's title row on the derived pages: a click or a
// move onto one puts the cursor on the first item row below it, and a key
// acts on the cell that shows the cursor.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "platform/TableModel.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// Three criteria of `alternatives` alternatives each: title rows 1, 2 + n
// and 3 + 2n on Notations and Classements (and on Comparaisons with three).
class TitleRowWindowTest : public ::testing::Test {
protected:
    explicit TitleRowWindowTest(int alternatives = 3) : window(prompts, settings) {
        Document lists;
        for (int row = 1; row <= alternatives; ++row) {
            lists.choices.setCell(1, row, "Choix " + std::to_string(row));
        }
        lists.criteria.setCell(1, 1, "Prix");
        lists.criteria.setCell(1, 2, "Climat");
        lists.criteria.setCell(1, 3, "Bruit");
        layOutDerivedPages(lists);
        openInWindow(window, std::move(lists));
        window.resize(1000, 500);
        window.show();
    }
    void showPage(Page page) { window.pages()->setCurrentIndex(static_cast<int>(page)); }
    void click(StringGrid* grid, int column, int row) {
        const QModelIndex at = grid->model()->index(row - 1, column - 1);
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    }
    void key(StringGrid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(grid->editor(), key, modifiers);
    }
    // The cell that shows the cursor holds what the editor shows.
    void expectCursorCellHolds(StringGrid* grid, const char* text) {
        EXPECT_EQ(grid->table().cell(grid->currentColumn(), grid->currentRow()), text);
        EXPECT_EQ(grid->editor()->text(), text);
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window;
    const Document& document = window.document();
};

// A digit typed after a click on a marker went into the marker ("////////7":
// no title row any more), or, on row 1, two rows down into a value.
TEST_F(TitleRowWindowTest, AClickOnATitleRowPutsTheCursorOnTheFirstItemBelow) {
    struct Case {
        Page page;
        int column;
        int row;
        int cursorRow;  // where the cursor goes: 3 when a click is refused
    };
    const Case cases[] = {
        {Page::Ratings, 2, 1, 2},     {Page::Ratings, 2, 5, 6}, {Page::Ranks, 2, 9, 10},
        {Page::Comparisons, 2, 5, 6}, {Page::Ratings, 1, 5, 3}, {Page::Comparisons, 3, 5, 3},
        {Page::Comparisons, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(pageName(c.page)) + " " + std::to_string(c.column) + "," +
                     std::to_string(c.row));
        showPage(Page::Choices);
        showPage(c.page);
        StringGrid* grid = window.grid(c.page);
        grid->setCurrentRow(3);
        click(grid, c.column, c.row);
        EXPECT_EQ(grid->currentColumn(), 2);
        EXPECT_EQ(grid->currentRow(), c.cursorRow);
        QTest::keyClicks(grid->editor(), "7");
        for (const int title : {1, 5, 9}) {
            EXPECT_EQ(grid->table().cell(2, title), titleMarker(c.page)) << title;
        }
        EXPECT_EQ(grid->currentRow(), c.cursorRow);
        expectCursorCellHolds(grid, "7");
        grid->editor()->clear();
    }
}

TEST_F(TitleRowWindowTest, KeysThatStayInTheRowActOnTheCursorCell) {
    showPage(Page::Ratings);
    StringGrid* grid = window.grid(Page::Ratings);
    click(grid, 2, 5);
    QTest::keyClicks(grid->editor(), "4");
    for (const auto& [pressed, modifiers] : {std::pair{Qt::Key_Home, Qt::NoModifier},
                                             {Qt::Key_End, Qt::NoModifier},
                                             {Qt::Key_Home, Qt::ControlModifier},
                                             {Qt::Key_End, Qt::ControlModifier},
                                             {Qt::Key_Return, Qt::NoModifier},
                                             {Qt::Key_Backspace, Qt::NoModifier}}) {
        key(grid, pressed, modifiers);
        EXPECT_EQ(grid->currentRow(), 6) << pressed;
    }
    QTest::keyClicks(grid->editor(), "8");
    EXPECT_EQ(document.ratings.cell(2, 5), ratingTitleMarker);
    EXPECT_EQ(document.ratings.cell(2, 6), "8");
    expectCursorCellHolds(grid, "8");
}

// A page long enough that Page Up and Page Down can land on a title row.
class LongTitleRowWindowTest : public TitleRowWindowTest {
protected:
    LongTitleRowWindowTest() : TitleRowWindowTest(40) {}
};

TEST_F(LongTitleRowWindowTest, PageUpAndPageDownNeverStopOnATitleRow) {
    showPage(Page::Ratings);
    StringGrid* grid = window.grid(Page::Ratings);
    const int secondTitle = 42;
    ASSERT_EQ(document.ratings.cell(2, secondTitle), ratingTitleMarker);
    key(grid, Qt::Key_PageDown);
    const int perPage = grid->currentRow() - 2;
    ASSERT_GT(perPage, 1);
    ASSERT_LT(perPage, 40);

    grid->setCurrentRow(secondTitle - perPage);
    key(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->currentRow(), secondTitle + 1);
    grid->setCurrentRow(secondTitle + perPage);
    key(grid, Qt::Key_PageUp);
    EXPECT_EQ(grid->currentRow(), secondTitle + 1);
    grid->setCurrentRow(perPage - 1);
    key(grid, Qt::Key_PageUp);  // stops at row 1, the first title
    EXPECT_EQ(grid->currentRow(), 2);
    QTest::keyClicks(grid->editor(), "5");
    EXPECT_EQ(document.ratings.cell(2, 1), ratingTitleMarker);
    EXPECT_EQ(document.ratings.cell(2, secondTitle), ratingTitleMarker);
    expectCursorCellHolds(grid, "5");

    // Up and Down still pass the titles, and the first item row is as far up
    // as the cursor goes.
    key(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 2);
    grid->setCurrentRow(secondTitle - 1);
    key(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), secondTitle + 1);
    key(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), secondTitle - 1);
}

// A page the program lays out anew (an undo, a run) may bring a title row
// under the cursor: it moves on to the item row below.
TEST_F(TitleRowWindowTest, ATitleRowUnderTheCursorAfterARefreshPassesItOn) {
    showPage(Page::Ratings);
    StringGrid* grid = window.grid(Page::Ratings);
    // The table's cursor set as a layout keeps it, without asking the rules.
    static_cast<TableModel*>(grid->model())->setCurrentCell(2, 5);
    grid->refresh();
    EXPECT_EQ(grid->currentRow(), 6);
    EXPECT_FALSE(grid->setCurrentCell(1, 6));  // the column rule holds as before
}

}  // namespace
