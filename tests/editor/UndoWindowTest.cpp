// "&Annuler" and "&Rétablir" through the main window's menu and keys: one
// step per cell edit, row command, paste and burst of typing in the
// comments; the modified state and the caption's "*" follow the saved state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace {

class UndoWindowTest : public ::testing::Test {
protected:
    UndoWindowTest() : main(prompts, settings) {
        main.show();
        QApplication::setActiveWindow(&main);  // the menu's keys work in the active window
        main.FileNewItemClick();
        child = main.CurrentDocument();
    }

    void type(StringGrid* grid, const QString& text) { QTest::keyClicks(grid->editor(), text); }
    void key(StringGrid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid->editor(), key, modifiers);
    }
    void showPage(Page page) { child->Strategie->setCurrentIndex(static_cast<int>(page)); }
    std::string choix(int row) const { return std::string(child->document().choix.cell(1, row)); }
    QString caption() const { return child->parentWidget()->windowTitle(); }
    bool modified() const { return child->document().isModified(); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TMainForm main;
    TMDIChild* child = nullptr;
    TempFolder folder;
};

TEST_F(UndoWindowTest, MenuItemsFollowTheEditionMenu) {
    QMenu* edit = main.CopyItem->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(main.CopyItem->associatedObjects().first());
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 8);
    EXPECT_TRUE(items[items.size() - 3]->isSeparator());
    EXPECT_EQ(items[items.size() - 2], main.UndoItem);
    EXPECT_EQ(items.back(), main.RedoItem);
    EXPECT_EQ(main.UndoItem->text(), "&Annuler");
    EXPECT_EQ(main.RedoItem->text(), "&Rétablir");
    EXPECT_EQ(main.UndoItem->statusTip(), "Annuler la dernière modification");
    EXPECT_EQ(main.RedoItem->statusTip(), "Rétablir la modification annulée");
    EXPECT_EQ(main.UndoItem->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    EXPECT_EQ(main.RedoItem->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
}

TEST_F(UndoWindowTest, CellEditsAreStepsAndTheSavedStateIsClean) {
    EXPECT_FALSE(main.UndoItem->isEnabled());
    EXPECT_EQ(caption(), "Sansnom1");
    type(child->StringGrid1, "Paris");
    EXPECT_TRUE(main.UndoItem->isEnabled());  // the cell being typed can be taken back
    EXPECT_EQ(caption(), "Sansnom1*");
    key(child->StringGrid1, Qt::Key_Down);
    type(child->StringGrid1, "Lyon");
    key(child->StringGrid1, Qt::Key_Down);

    prompts.saveFiles = {QString::fromStdString(folder.file("villes"))};
    main.FileSaveItem->trigger();
    EXPECT_FALSE(modified());
    EXPECT_EQ(caption(), "villes.vmb");

    type(child->StringGrid1, "Nice");
    EXPECT_TRUE(modified());
    // Ctrl+Z in the cell being typed takes the whole cell back, not a letter.
    key(child->StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(choix(3), "");
    EXPECT_EQ(child->StringGrid1->editor()->text(), "");
    EXPECT_FALSE(modified());  // back at the saved state
    EXPECT_EQ(caption(), "villes.vmb");

    key(child->StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(choix(2), "");
    EXPECT_EQ(choix(1), "Paris");
    EXPECT_TRUE(modified());
    EXPECT_EQ(caption(), "villes.vmb*");

    key(child->StringGrid1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(choix(2), "Lyon");
    EXPECT_FALSE(modified());  // redone up to the saved state
    key(child->StringGrid1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(choix(3), "Nice");
    EXPECT_TRUE(modified());
    EXPECT_FALSE(main.RedoItem->isEnabled());
}

TEST_F(UndoWindowTest, EntryRuleRewritesBelongToTheCellsStep) {
    showPage(Page::Criteres);
    type(child->StringGrid2, "Prix");
    key(child->StringGrid2, Qt::Key_Down);  // gives "Prix" the coefficient 1
    ASSERT_EQ(child->document().criteres.cell(2, 1), "1");
    main.UndoItem->trigger();
    EXPECT_EQ(child->document().criteres.cell(1, 1), "");
    EXPECT_EQ(child->document().criteres.cell(2, 1), "");
    EXPECT_FALSE(main.UndoItem->isEnabled());
    main.RedoItem->trigger();
    EXPECT_EQ(child->document().criteres.cell(1, 1), "Prix");
    EXPECT_EQ(child->document().criteres.cell(2, 1), "1");
}

TEST_F(UndoWindowTest, RowCommandsAndPasteAreOneStepEach) {
    for (const char* name : {"Paris", "Lyon", "Nice"}) {
        type(child->StringGrid1, name);
        key(child->StringGrid1, Qt::Key_Down);
    }
    child->StringGrid1->setCurrentRow(2);
    main.Insrerligne1->trigger();
    EXPECT_EQ(choix(2), "");
    EXPECT_EQ(choix(4), "Nice");
    main.Supprimerligne1->trigger();
    main.Supprimerligne1->trigger();
    EXPECT_EQ(choix(2), "Nice");

    main.CopyItem->trigger();
    showPage(Page::Criteres);
    main.PasteItem->trigger();
    EXPECT_EQ(child->document().criteres.cell(1, 1), "Paris");

    struct Step {
        std::string criterion1;
        std::string choix2;
        std::string choix3;
    };
    const Step undone[] = {
        {"", "Nice", ""},      // the paste
        {"", "Lyon", "Nice"},  // the second deletion
        {"", "", "Lyon"},      // the first deletion
        {"", "Lyon", "Nice"},  // the insertion
    };
    for (const Step& step : undone) {
        main.UndoItem->trigger();
        EXPECT_EQ(child->document().criteres.cell(1, 1), step.criterion1);
        EXPECT_EQ(choix(2), step.choix2);
        EXPECT_EQ(choix(3), step.choix3);
    }
    for (int redo = 0; redo < 4; ++redo) {
        main.RedoItem->trigger();
    }
    EXPECT_EQ(choix(2), "Nice");
    EXPECT_EQ(child->document().criteres.cell(1, 1), "Paris");
}

TEST_F(UndoWindowTest, ValuesFollowTheirAlternativeThroughUndo) {
    type(child->StringGrid1, "Paris");
    key(child->StringGrid1, Qt::Key_Down);
    type(child->StringGrid1, "Lyon");
    showPage(Page::Criteres);
    type(child->StringGrid2, "Prix");
    showPage(Page::Notations);  // Prix, then Paris on row 2 and Lyon on row 3
    child->StringGrid3->setCurrentCell(2, 3);
    type(child->StringGrid3, "7");
    key(child->StringGrid3, Qt::Key_Up);

    showPage(Page::Choix);
    child->StringGrid1->setCurrentRow(1);
    main.Insrerligne1->trigger();
    type(child->StringGrid1, "Nice");
    showPage(Page::Notations);  // Lyon has moved down one row, and its rating with it
    const Table& notations = child->document().notations;
    EXPECT_EQ(notations.cell(2, 4), "7");

    main.UndoItem->trigger();  // "Nice"
    main.UndoItem->trigger();  // the inserted row: Lyon is back on row 3
    EXPECT_EQ(notations.cell(2, 3), "7");
    main.UndoItem->trigger();  // the rating
    EXPECT_EQ(notations.cell(2, 3), "");
    EXPECT_EQ(notations.cell(1, 3).find("Lyon") != std::string::npos, true);
    main.RedoItem->trigger();
    EXPECT_EQ(notations.cell(2, 3), "7");
}

TEST_F(UndoWindowTest, TypingInTheCommentsIsOneStep) {
    showPage(Page::Commentaires);
    QTest::keyClicks(child->Memo1, "Bonjour");
    EXPECT_EQ(caption(), "Sansnom1*");
    QTest::keyClick(child->Memo1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(child->Memo1->toPlainText(), "");
    EXPECT_FALSE(modified());
    EXPECT_EQ(caption(), "Sansnom1");
    QTest::keyClick(child->Memo1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(child->Memo1->toPlainText(), "Bonjour");
    EXPECT_TRUE(modified());
}

TEST_F(UndoWindowTest, CoefficientsAppliedAsOneStep) {
    showPage(Page::Criteres);
    type(child->StringGrid2, "Prix");
    key(child->StringGrid2, Qt::Key_Down);
    type(child->StringGrid2, "Climat");
    key(child->StringGrid2, Qt::Key_Down);
    EXPECT_TRUE(child->applySimulatedCoefficients({3.0, 0.5}));
    EXPECT_EQ(child->document().criteres.cell(2, 1), "3");
    EXPECT_EQ(child->document().criteres.cell(2, 2), "0,5");
    EXPECT_FALSE(child->applySimulatedCoefficients({3.0, 0.5}));  // nothing new: no step
    main.UndoItem->trigger();
    EXPECT_EQ(child->document().criteres.cell(2, 1), "1");
    EXPECT_EQ(child->document().criteres.cell(2, 2), "1");
    EXPECT_EQ(child->document().criteres.cell(1, 2), "Climat");
}

TEST_F(UndoWindowTest, EachWindowHasItsOwnSteps) {
    type(child->StringGrid1, "Paris");
    TMDIChild* first = child;
    main.FileNewItemClick();
    child = main.CurrentDocument();
    ASSERT_NE(child, first);
    EXPECT_FALSE(main.UndoItem->isEnabled());
    type(child->StringGrid1, "Lyon");
    main.UndoItem->trigger();
    EXPECT_EQ(choix(1), "");
    EXPECT_EQ(first->document().choix.cell(1, 1), "Paris");
}

}  // namespace
