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
    void showPage(Page page) { window.pageTabs->setCurrentIndex(static_cast<int>(page)); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window;
    Document& document = window.document();
};

TEST_F(DocumentWindowTest, SixPagesAndTheirGrids) {
    QStringList captions;
    for (int page = 0; page < window.pageTabs->count(); ++page) {
        captions << window.pageTabs->tabText(page);
    }
    EXPECT_EQ(captions, (QStringList{"Choix", "Critères", "Notations", "Comparaisons",
                                     "Classements", "Commentaires"}));
    EXPECT_EQ(window.comparisonsGrid->model()->columnCount(), 3);
    EXPECT_EQ(window.criteriaGrid->model()->headerData(0, Qt::Horizontal).toString(), "Critères");
    EXPECT_EQ(window.choicesGrid->model()->headerData(62, Qt::Vertical).toString(), "63");
    EXPECT_TRUE(window.commentsEdit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
}

TEST_F(DocumentWindowTest, ColumnWidthsFollowTheOuterWidth) {
    window.resize(1000, 500);
    const int outer = window.frameGeometry().width();
    EXPECT_EQ(window.criteriaGrid->tableColumnWidth(0), 30);
    EXPECT_EQ(window.criteriaGrid->tableColumnWidth(1), outer - 184);
    EXPECT_EQ(window.criteriaGrid->tableColumnWidth(2), 100);
    EXPECT_EQ(window.comparisonsGrid->tableColumnWidth(3), 50);
    window.resize(100, 500);
    EXPECT_EQ(window.criteriaGrid->tableColumnWidth(1), 0);
}

TEST_F(DocumentWindowTest, TypingFiltersMarksModifiedAndDefaultsTheCoefficient) {
    window.showFirstPage();
    typeInto(window.choicesGrid, "Paris");
    key(window.choicesGrid, Qt::Key_Down);
    typeInto(window.choicesGrid, "Lyon");
    EXPECT_EQ(document.choices.cell(1, 1), "Paris");
    EXPECT_EQ(document.choices.cell(1, 2), "Lyon");
    EXPECT_TRUE(document.modified);

    showPage(Page::Criteria);
    typeInto(window.criteriaGrid, "Prix");
    key(window.criteriaGrid, Qt::Key_Right);
    typeInto(window.criteriaGrid, "2a.5");
    EXPECT_EQ(document.criteria.cell(2, 1), "2,5");
    window.criteriaGrid->setCurrentCell(1, 2);
    typeInto(window.criteriaGrid, "Climat");
    key(window.criteriaGrid, Qt::Key_Down);
    EXPECT_EQ(document.criteria.cell(2, 2), "1");
    EXPECT_EQ(window.criteriaGrid->currentRow(), 3);
}

// "9" and 307 zeros typed into a coefficient made every score infinite: the
// cell takes no digit past 100000000, wherever the cursor stands.
TEST_F(DocumentWindowTest, ACoefficientCellStopsAtTheLargestCoefficient) {
    window.showFirstPage();
    showPage(Page::Criteria);
    typeInto(window.criteriaGrid, "Coffre");
    key(window.criteriaGrid, Qt::Key_Right);
    typeInto(window.criteriaGrid, "9" + QString(307, '0'));
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000");
    typeInto(window.criteriaGrid, ",5");
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000,5");

    QLineEdit* editor = window.criteriaGrid->editor();
    editor->setCursorPosition(0);
    typeInto(window.criteriaGrid, "1");
    EXPECT_EQ(document.criteria.cell(2, 1), "90000000,5");
    // A digit that replaces a selection counts without it.
    editor->setSelection(0, 1);
    typeInto(window.criteriaGrid, "2");
    EXPECT_EQ(document.criteria.cell(2, 1), "20000000,5");
    EXPECT_TRUE(document.modified);
}

TEST_F(DocumentWindowTest, ShowingARatingPageLaysItOutAndKeepsValuesInRange) {
    document.choices.setCell(1, 1, "Paris");
    document.choices.setCell(1, 2, "Lyon");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(1, 2, "Climat");
    showPage(Page::Ratings);
    EXPECT_EQ(document.ratings.cell(1, 4), "Climat");
    EXPECT_EQ(window.ratingsGrid->currentColumn(), 2);
    EXPECT_EQ(window.ratingsGrid->currentRow(), 2);
    EXPECT_FALSE(document.modified);

    typeInto(window.ratingsGrid, "12");
    EXPECT_EQ(document.ratings.cell(2, 2), "12");  // left alone while typing
    key(window.ratingsGrid, Qt::Key_Down);
    EXPECT_EQ(document.ratings.cell(2, 2), "9");
    EXPECT_EQ(window.ratingsGrid->currentRow(), 3);
    typeInto(window.ratingsGrid, "3.5");
    key(window.ratingsGrid, Qt::Key_Down);  // passes the title row
    EXPECT_EQ(window.ratingsGrid->currentRow(), 5);
    EXPECT_EQ(document.ratings.cell(2, 3), "3,5");
    key(window.ratingsGrid, Qt::Key_Left);  // column 1 refuses the cursor
    EXPECT_EQ(window.ratingsGrid->currentColumn(), 2);
    EXPECT_TRUE(document.modified);
}

TEST_F(DocumentWindowTest, ComparisonsWriteTheComplementWhenLeft) {
    document.choices.setCell(1, 1, "A");
    document.choices.setCell(1, 2, "B");
    document.choices.setCell(1, 3, "C");
    document.criteria.setCell(1, 1, "Prix");
    showPage(Page::Comparisons);
    typeInto(window.comparisonsGrid, "3");
    key(window.comparisonsGrid, Qt::Key_Down);
    EXPECT_EQ(document.comparisons.cell(3, 2), "6");
    EXPECT_EQ(window.comparisonsGrid->model()->index(1 - 1 + 1, 2).data().toString(), "6");
}

TEST_F(DocumentWindowTest, InitShowsChoixWithoutLayingOut) {
    document.criteria.setCell(1, 1, "Prix");
    showPage(Page::Comparisons);
    document.criteria.setCell(1, 1, "Autre");
    window.showFirstPage();
    EXPECT_EQ(window.activePage(), Page::Choices);
    EXPECT_EQ(document.comparisons.cell(1, 1), "Prix");
}

TEST_F(DocumentWindowTest, CommentsHaveTheirOwnModifiedState) {
    showPage(Page::Comments);
    EXPECT_FALSE(document.isModified());
    QTest::keyClicks(window.commentsEdit, "Une idee");
    EXPECT_TRUE(document.commentsModified);
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(document.comments, (std::vector<std::string>{"Une idee"}));
}

}  // namespace
