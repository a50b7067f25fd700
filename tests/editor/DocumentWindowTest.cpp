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

namespace {

class DocumentWindowTest : public ::testing::Test {
protected:
    DocumentWindowTest() : window(prompts, settings) {
        window.resize(1000, 500);
        window.show();
    }
    void typeInto(StringGrid* grid, const QString& text) { QTest::keyClicks(grid->editor(), text); }
    void key(StringGrid* grid, Qt::Key key) { QTest::keyClick(grid->editor(), key); }
    void showPage(Page page) { window.Strategie->setCurrentIndex(static_cast<int>(page)); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TMDIChild window;
    Document& document = window.document();
};

TEST_F(DocumentWindowTest, SixPagesAndTheirGrids) {
    QStringList captions;
    for (int page = 0; page < window.Strategie->count(); ++page) {
        captions << window.Strategie->tabText(page);
    }
    EXPECT_EQ(captions, (QStringList{"Choix", "Critères", "Notations", "Comparaisons",
                                     "Classements", "Commentaires"}));
    EXPECT_EQ(window.StringGrid4->model()->columnCount(), 3);
    EXPECT_EQ(window.StringGrid2->model()->headerData(0, Qt::Horizontal).toString(), "Critères");
    EXPECT_EQ(window.StringGrid1->model()->headerData(62, Qt::Vertical).toString(), "63");
    EXPECT_TRUE(window.Memo1->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
}

TEST_F(DocumentWindowTest, ColumnWidthsFollowTheOuterWidth) {
    window.resize(1000, 500);
    const int outer = window.frameGeometry().width();
    EXPECT_EQ(window.StringGrid2->tableColumnWidth(0), 30);
    EXPECT_EQ(window.StringGrid2->tableColumnWidth(1), outer - 184);
    EXPECT_EQ(window.StringGrid2->tableColumnWidth(2), 100);
    EXPECT_EQ(window.StringGrid4->tableColumnWidth(3), 50);
    window.resize(100, 500);
    EXPECT_EQ(window.StringGrid2->tableColumnWidth(1), 0);
}

TEST_F(DocumentWindowTest, TypingFiltersMarksModifiedAndDefaultsTheCoefficient) {
    window.Init();
    typeInto(window.StringGrid1, "Paris");
    key(window.StringGrid1, Qt::Key_Down);
    typeInto(window.StringGrid1, "Lyon");
    EXPECT_EQ(document.choix.cell(1, 1), "Paris");
    EXPECT_EQ(document.choix.cell(1, 2), "Lyon");
    EXPECT_TRUE(document.DocumentModified);

    showPage(Page::Criteres);
    typeInto(window.StringGrid2, "Prix");
    key(window.StringGrid2, Qt::Key_Right);
    typeInto(window.StringGrid2, "2a.5");
    EXPECT_EQ(document.criteres.cell(2, 1), "2,5");
    window.StringGrid2->setCurrentCell(1, 2);
    typeInto(window.StringGrid2, "Climat");
    key(window.StringGrid2, Qt::Key_Down);
    EXPECT_EQ(document.criteres.cell(2, 2), "1");
    EXPECT_EQ(window.StringGrid2->currentRow(), 3);
}

// "9" and 307 zeros typed into a coefficient made every score infinite: the
// cell takes no digit past 100000000, wherever the cursor stands.
TEST_F(DocumentWindowTest, ACoefficientCellStopsAtTheLargestCoefficient) {
    window.Init();
    showPage(Page::Criteres);
    typeInto(window.StringGrid2, "Coffre");
    key(window.StringGrid2, Qt::Key_Right);
    typeInto(window.StringGrid2, "9" + QString(307, '0'));
    EXPECT_EQ(document.criteres.cell(2, 1), "90000000");
    typeInto(window.StringGrid2, ",5");
    EXPECT_EQ(document.criteres.cell(2, 1), "90000000,5");

    QLineEdit* editor = window.StringGrid2->editor();
    editor->setCursorPosition(0);
    typeInto(window.StringGrid2, "1");
    EXPECT_EQ(document.criteres.cell(2, 1), "90000000,5");
    // A digit that replaces a selection counts without it.
    editor->setSelection(0, 1);
    typeInto(window.StringGrid2, "2");
    EXPECT_EQ(document.criteres.cell(2, 1), "20000000,5");
    EXPECT_TRUE(document.DocumentModified);
}

TEST_F(DocumentWindowTest, ShowingARatingPageLaysItOutAndKeepsValuesInRange) {
    document.choix.setCell(1, 1, "Paris");
    document.choix.setCell(1, 2, "Lyon");
    document.criteres.setCell(1, 1, "Prix");
    document.criteres.setCell(1, 2, "Climat");
    showPage(Page::Notations);
    EXPECT_EQ(document.notations.cell(1, 4), "Climat");
    EXPECT_EQ(window.StringGrid3->currentColumn(), 2);
    EXPECT_EQ(window.StringGrid3->currentRow(), 2);
    EXPECT_FALSE(document.DocumentModified);

    typeInto(window.StringGrid3, "12");
    EXPECT_EQ(document.notations.cell(2, 2), "12");  // left alone while typing
    key(window.StringGrid3, Qt::Key_Down);
    EXPECT_EQ(document.notations.cell(2, 2), "9");
    EXPECT_EQ(window.StringGrid3->currentRow(), 3);
    typeInto(window.StringGrid3, "3.5");
    key(window.StringGrid3, Qt::Key_Down);  // passes the title row
    EXPECT_EQ(window.StringGrid3->currentRow(), 5);
    EXPECT_EQ(document.notations.cell(2, 3), "3,5");
    key(window.StringGrid3, Qt::Key_Left);  // column 1 refuses the cursor
    EXPECT_EQ(window.StringGrid3->currentColumn(), 2);
    EXPECT_TRUE(document.DocumentModified);
}

TEST_F(DocumentWindowTest, ComparisonsWriteTheComplementWhenLeft) {
    document.choix.setCell(1, 1, "A");
    document.choix.setCell(1, 2, "B");
    document.choix.setCell(1, 3, "C");
    document.criteres.setCell(1, 1, "Prix");
    showPage(Page::Comparaisons);
    typeInto(window.StringGrid4, "3");
    key(window.StringGrid4, Qt::Key_Down);
    EXPECT_EQ(document.comparaisons.cell(3, 2), "6");
    EXPECT_EQ(window.StringGrid4->model()->index(1 - 1 + 1, 2).data().toString(), "6");
}

TEST_F(DocumentWindowTest, InitShowsChoixWithoutLayingOut) {
    document.criteres.setCell(1, 1, "Prix");
    showPage(Page::Comparaisons);
    document.criteres.setCell(1, 1, "Autre");
    window.Init();
    EXPECT_EQ(window.activePage(), Page::Choix);
    EXPECT_EQ(document.comparaisons.cell(1, 1), "Prix");
}

TEST_F(DocumentWindowTest, CommentsHaveTheirOwnModifiedState) {
    showPage(Page::Commentaires);
    EXPECT_FALSE(document.isModified());
    QTest::keyClicks(window.Memo1, "Une idee");
    EXPECT_TRUE(document.commentsModified);
    EXPECT_FALSE(document.DocumentModified);
    EXPECT_EQ(document.comments, (std::vector<std::string>{"Une idee"}));
}

}  // namespace
