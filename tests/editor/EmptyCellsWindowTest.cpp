// "Afficher" through the real windows on a document with empty cells: the
// run writes nothing (the saved bytes are the opened file's, no "*", no step
// to undo, F3 still finds the cells), and the derived pages show the 1 it
// counted as a grey placeholder that is no cell text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QTest>

#include "editor/DocumentWindow.h"
#include "engine/Engine.h"
#include "platform/StringGrid.h"
#include "results/ResultsWindow.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/SparseDocuments.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// Voiture.vmb with every third value emptied and the coefficient of "Coffre"
// (row 3) too: Notations rows 3 and 7, both notes of Comparaisons row 4 and
// Classements row 4 among the cells left empty.
std::string carWithEmptyCells() {
    std::string vmb = sparse_documents::withValuesEmptied(
        readFile(std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb"), 3, 1);
    const std::string coefficient = "CTRCoffre\t2\r\n";
    vmb.replace(vmb.find(coefficient), coefficient.size(), "CTRCoffre\t\r\n");
    return vmb;
}

class EmptyCellsWindowTest : public ::testing::Test {
protected:
    EmptyCellsWindowTest() : main(prompts, settings) {
        main.setLongLivedWindows({&resultsWindow});
        main.show();
        QApplication::setActiveWindow(&main);
        writeFile(opened, carWithEmptyCells());
        prompts.openFiles = {QString::fromStdString(opened)};
        mainAction(main, "openAction")->trigger();
        child = main.currentDocument();
    }

    std::string saveAs(const std::string& name) {
        const std::string path = folder.file(name);
        prompts.saveFiles = {QString::fromStdString(path)};
        mainAction(main, "saveAsAction")->trigger();
        return readFile(path);
    }
    // The document window's frame, whose caption ends in "*" while there is
    // something to save.
    QString frameCaption() const { return shownTitle(*child->parentWidget()); }
    void showPage(Page page) { child->pages()->setCurrentIndex(static_cast<int>(page)); }
    QVariant shown(Page page, int column, int row, int role) const {
        return child->grid(page)->model()->index(row - 1, column - 1).data(role);
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TempFolder folder;
    const std::string opened = folder.file("Voiture.vmb");
    ResultsWindow resultsWindow;
    MainWindow main;
    DocumentWindow* child = nullptr;
};

}  // namespace

TEST_F(EmptyCellsWindowTest, AfficherThenSaveAsWritesTheBytesOpened) {
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->document().ratings.cell(2, 3), "");

    mainAction(main, "showResultsAction")->trigger();  // shown, then closed by the fake
    ASSERT_EQ(prompts.modalsShown.size(), 1u);

    EXPECT_EQ(frameCaption(), "Voiture.vmb");
    EXPECT_FALSE(child->isModified());
    EXPECT_FALSE(child->canUndo());
    EXPECT_EQ(saveAs("Copie.vmb"), readFile(opened));
    EXPECT_EQ(frameCaption(), "Copie.vmb");

    // F3 still finds the empty cells the run counted.
    showPage(Page::Ratings);
    child->grid(Page::Ratings)->setCurrentRow(4);
    mainAction(main, "nextEmptyCellAction")->trigger();
    EXPECT_EQ(child->grid(Page::Ratings)->currentRow(), 7);
}

TEST_F(EmptyCellsWindowTest, TheCountedOneShowsGreyAndIsNoCellText) {
    showPage(Page::Ratings);
    EXPECT_EQ(shown(Page::Ratings, 2, 3, Qt::DisplayRole).toString(), "");  // before any run

    mainAction(main, "showResultsAction")->trigger();

    const QColor grey = child->grid(Page::Ratings)->palette().placeholderText().color();
    struct Case {
        Page page;
        int column;
        int row;
        QString text;  // shown
        bool placeholder;
    };
    const Case cases[] = {
        {Page::Ratings, 2, 3, "1", true},  // emptied
        {Page::Ratings, 2, 2, "8", false},
        {Page::Ratings, 2, 1, "////////////", false},  // a title
        {Page::Ratings, 1, 3, "          Compacte hybride", false},
        {Page::Comparisons, 2, 4, "1", true},
        {Page::Comparisons, 3, 4, "1", true},
        {Page::Ranks, 2, 4, "1", true},
        {Page::Criteria, 2, 3, "", false},  // no placeholder on "Critères"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(shown(c.page, c.column, c.row, Qt::DisplayRole).toString(), c.text);
        const QVariant foreground = shown(c.page, c.column, c.row, Qt::ForegroundRole);
        EXPECT_EQ(foreground.isValid(), c.placeholder);
        if (c.placeholder) {
            EXPECT_EQ(foreground.value<QBrush>().color(), grey);
            EXPECT_EQ(shown(c.page, c.column, c.row, Qt::EditRole).toString(), "");
        }
    }

    // Copied, the cells are as empty as they are.
    StringGrid* ratings = child->grid(Page::Ratings);
    ratings->setCurrentCell(2, 3);
    EXPECT_EQ(ratings->editor()->text(), "");
    EXPECT_EQ(ratings->editor()->placeholderText(), "1");
    QGuiApplication::clipboard()->clear();
    mainAction(main, "copyCellsAction")->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains('1'))
        << QGuiApplication::clipboard()->text().toStdString();
    ratings->extendRangeTo(2, 4);
    mainAction(main, "copyCellsAction")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n5");

    // The first key typed makes it go; the cell holds what was typed.
    ratings->setCurrentCell(2, 3);
    QTest::keyClick(ratings->editor(), Qt::Key_4);
    EXPECT_EQ(ratings->editor()->text(), "4");
    EXPECT_EQ(shown(Page::Ratings, 2, 3, Qt::DisplayRole).toString(), "4");
    EXPECT_FALSE(shown(Page::Ratings, 2, 3, Qt::ForegroundRole).isValid());
    ratings->setCurrentCell(2, 4);
    EXPECT_EQ(child->document().ratings.cell(2, 3), "4");
    EXPECT_EQ(frameCaption(), "Voiture.vmb*");
    EXPECT_EQ(ratings->editor()->placeholderText(), "");
}
