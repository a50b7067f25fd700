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
#include <QUndoStack>
#include <fstream>
#include <iterator>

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
    // "Enregistrer sous..." to a fresh file; the bytes written.
    std::string saveAs(const std::string& name) {
        const std::string path = folder.file(std::to_string(++saves) + name);
        prompts.saveFiles = {QString::fromStdString(path)};
        main.FileSaveAsItem->trigger();
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void presses(StringGrid* grid, Qt::Key pressed, int count) {
        for (int press = 0; press < count; ++press) {
            key(grid, pressed);
        }
    }
    // Two alternatives and a criterion, each with a rating, a rank and a
    // comparison, all typed.
    void typeSmallDocument() {
        type(child->StringGrid1, "Citadine essence");
        key(child->StringGrid1, Qt::Key_Down);
        type(child->StringGrid1, "Break");
        key(child->StringGrid1, Qt::Key_Down);
        showPage(Page::Criteres);
        type(child->StringGrid2, "Prix");
        key(child->StringGrid2, Qt::Key_Down);
        showPage(Page::Notations);  // on the first alternative's rating
        for (const char* value : {"7", "3"}) {
            type(child->StringGrid3, value);
            key(child->StringGrid3, Qt::Key_Down);
        }
        showPage(Page::Classements);
        for (const char* value : {"2", "1"}) {
            type(child->StringGrid5, value);
            key(child->StringGrid5, Qt::Key_Down);
        }
        showPage(Page::Comparaisons);
        type(child->StringGrid4, "6");
        key(child->StringGrid4, Qt::Key_Down);
    }
    bool modified() const { return child->document().isModified(); }
    StringGrid* grid(Page page) const { return child->grid(page); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TMainForm main;
    TMDIChild* child = nullptr;
    TempFolder folder;
    int saves = 0;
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

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A name corrected where it stands is the same alternative or criterion: the
// file after the correction is the file before with the new names, every
// value in place. Deleting the row drops its values; one undo brings them back.
TEST_F(UndoWindowTest, NamesCorrectedInPlaceKeepTheirValues) {
    typeSmallDocument();
    const std::string typed = saveAs("avant.vmb");
    ASSERT_NE(typed.find("          Citadine essence\t7"), std::string::npos);

    showPage(Page::Choix);  // on the third row
    presses(child->StringGrid1, Qt::Key_Up, 2);
    key(child->StringGrid1, Qt::Key_End);
    type(child->StringGrid1, "s");
    key(child->StringGrid1, Qt::Key_Down);
    showPage(Page::Notations);
    EXPECT_EQ(child->StringGrid3->model()->index(1, 1).data().toString(), "7");
    showPage(Page::Criteres);  // on the second row
    key(child->StringGrid2, Qt::Key_Up);
    key(child->StringGrid2, Qt::Key_End);
    type(child->StringGrid2, " TTC");
    key(child->StringGrid2, Qt::Key_Down);
    const std::string corrected = saveAs("apres.vmb");
    EXPECT_EQ(corrected, replaced(replaced(typed, "Citadine essence", "Citadine essences"), "Prix",
                                  "Prix TTC"));

    showPage(Page::Choix);
    presses(child->StringGrid1, Qt::Key_Up, 2);
    main.Supprimerligne1->trigger();
    const std::string deleted = saveAs("supprime.vmb");
    EXPECT_EQ(deleted.find("Citadine"), std::string::npos);
    key(child->StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(saveAs("retour.vmb"), corrected);
}

// A key that changes no cell, or a copy, is no change: no "*", nothing to
// undo, no question on closing.
TEST_F(UndoWindowTest, KeysThatChangeNothingLeaveTheDocumentUnmodified) {
    typeSmallDocument();
    saveAs("villes.vmb");
    ASSERT_EQ(caption(), "1villes.vmb");
    const int steps = child->undoStack()->count();
    struct Case {
        const char* what;
        Page page;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a letter refused on Notations", Page::Notations, [&] { type(child->StringGrid3, "a"); }},
        {"a letter refused on Classements", Page::Classements,
         [&] { type(child->StringGrid5, "z"); }},
        {"Ctrl+C with nothing selected", Page::Choix,
         [&] { key(child->StringGrid1, Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+C on Notations", Page::Notations,
         [&] { key(child->StringGrid3, Qt::Key_C, Qt::ControlModifier); }},
        {"a letter typed and erased", Page::Choix,
         [&] {
             type(child->StringGrid1, "x");
             key(child->StringGrid1, Qt::Key_Backspace);
         }},
        {"Co&pier", Page::Criteres, [&] { main.CopyItem->trigger(); }},
        {"&Insérer ligne on a derived page", Page::Comparaisons,
         [&] { main.Insrerligne1->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage(c.page);
        c.act();
        EXPECT_EQ(caption(), "1villes.vmb");
        EXPECT_FALSE(modified());
        key(grid(c.page), Qt::Key_Down);  // leaves the cell: no step
        EXPECT_EQ(child->undoStack()->count(), steps);
    }
    main.FileCloseItem->trigger();
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(main.CurrentDocument(), nullptr);
}

// Taking a paste back gives back the saved bytes and the saved state.
TEST_F(UndoWindowTest, UndoingAPasteGivesBackTheSavedBytes) {
    typeSmallDocument();
    showPage(Page::Criteres);
    type(child->StringGrid2, "Confort");
    const std::string saved = saveAs("villes.vmb");
    const std::pair<Page, Page> pastes[] = {{Page::Choix, Page::Criteres},
                                            {Page::Criteres, Page::Choix}};
    for (const auto& [from, onto] : pastes) {
        SCOPED_TRACE(static_cast<int>(onto));
        showPage(from);
        main.CopyItem->trigger();
        showPage(onto);
        main.PasteItem->trigger();
        EXPECT_TRUE(caption().endsWith(QLatin1Char('*')));
        key(grid(onto), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(caption().endsWith(QLatin1Char('*')));
        EXPECT_EQ(saveAs("annule.vmb"), saved);
    }
}

}  // namespace
