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
#include <fstream>
#include <iterator>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text. Resuming at the match would never end for "Prix"
    // to "Prix TTC", as the new text contains the old. The text searched for must not be empty,
    // since an empty string is found at every position.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class UndoWindowTest : public ::testing::Test {
protected:
    UndoWindowTest() : main(prompts, settings) {
        main.show();
        QApplication::setActiveWindow(&main);  // the menu's keys work in the active window
        mainAction(main, "newAction")->trigger();
        child = main.currentDocument();
    }

    void type(StringGrid* grid, const QString& text) { QTest::keyClicks(grid->editor(), text); }
    void key(StringGrid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid->editor(), key, modifiers);
    }
    void showPage(Page page) { child->pages()->setCurrentIndex(static_cast<int>(page)); }
    std::string choices(int row) const {
        return std::string(child->document().choices.cell(1, row));
    }
    QString caption() const { return shownTitle(*child->parentWidget()); }
    // "Enregistrer sous..." to a fresh file; the bytes written.
    std::string saveAs(const std::string& name) {
        const std::string path = folder.file(std::to_string(++saves) + name);
        prompts.saveFiles = {QString::fromStdString(path)};
        mainAction(main, "saveAsAction")->trigger();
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
        type(child->grid(Page::Choices), "Citadine essence");
        key(child->grid(Page::Choices), Qt::Key_Down);
        type(child->grid(Page::Choices), "Break");
        key(child->grid(Page::Choices), Qt::Key_Down);
        showPage(Page::Criteria);
        type(child->grid(Page::Criteria), "Prix");
        key(child->grid(Page::Criteria), Qt::Key_Down);
        showPage(Page::Ratings);  // on the first alternative's rating
        for (const char* value : {"7", "3"}) {
            type(child->grid(Page::Ratings), value);
            key(child->grid(Page::Ratings), Qt::Key_Down);
        }
        showPage(Page::Ranks);
        for (const char* value : {"2", "1"}) {
            type(child->grid(Page::Ranks), value);
            key(child->grid(Page::Ranks), Qt::Key_Down);
        }
        showPage(Page::Comparisons);
        type(child->grid(Page::Comparisons), "6");
        key(child->grid(Page::Comparisons), Qt::Key_Down);
    }
    bool modified() const { return child->isModified(); }
    StringGrid* grid(Page page) const { return child->grid(page); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    MainWindow main;
    DocumentWindow* child = nullptr;
    TempFolder folder;
    int saves = 0;
};

TEST_F(UndoWindowTest, MenuItemsFollowTheEditionMenu) {
    QMenu* edit =
        mainAction(main, "copyPageAction")->associatedObjects().isEmpty()
            ? nullptr
            : qobject_cast<QMenu*>(mainAction(main, "copyPageAction")->associatedObjects().first());
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 8);
    EXPECT_TRUE(items[items.size() - 3]->isSeparator());
    EXPECT_EQ(items[items.size() - 2], mainAction(main, "undoAction"));
    EXPECT_EQ(items.back(), mainAction(main, "redoAction"));
    EXPECT_EQ(mainAction(main, "undoAction")->text(), "&Annuler");
    EXPECT_EQ(mainAction(main, "redoAction")->text(), "&Rétablir");
    EXPECT_EQ(mainAction(main, "undoAction")->statusTip(), "Annuler la dernière modification");
    EXPECT_EQ(mainAction(main, "redoAction")->statusTip(), "Rétablir la modification annulée");
    EXPECT_EQ(mainAction(main, "undoAction")->shortcuts(),
              QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    EXPECT_EQ(mainAction(main, "redoAction")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
}

TEST_F(UndoWindowTest, CellEditsAreStepsAndTheSavedStateIsClean) {
    EXPECT_FALSE(mainAction(main, "undoAction")->isEnabled());
    EXPECT_EQ(caption(), "Sansnom1");
    type(child->grid(Page::Choices), "Paris");
    EXPECT_TRUE(
        mainAction(main, "undoAction")->isEnabled());  // the cell being typed can be taken back
    EXPECT_EQ(caption(), "Sansnom1*");
    key(child->grid(Page::Choices), Qt::Key_Down);
    type(child->grid(Page::Choices), "Lyon");
    key(child->grid(Page::Choices), Qt::Key_Down);

    prompts.saveFiles = {QString::fromStdString(folder.file("villes"))};
    mainAction(main, "saveAction")->trigger();
    EXPECT_FALSE(modified());
    EXPECT_EQ(caption(), "villes.vmb");

    type(child->grid(Page::Choices), "Nice");
    EXPECT_TRUE(modified());
    // Ctrl+Z in the cell being typed takes the whole cell back, not a letter.
    key(child->grid(Page::Choices), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(choices(3), "");
    EXPECT_EQ(child->grid(Page::Choices)->editor()->text(), "");
    EXPECT_FALSE(modified());  // back at the saved state
    EXPECT_EQ(caption(), "villes.vmb");

    key(child->grid(Page::Choices), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(choices(2), "");
    EXPECT_EQ(choices(1), "Paris");
    EXPECT_TRUE(modified());
    EXPECT_EQ(caption(), "villes.vmb*");

    key(child->grid(Page::Choices), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(choices(2), "Lyon");
    EXPECT_FALSE(modified());  // redone up to the saved state
    key(child->grid(Page::Choices), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(choices(3), "Nice");
    EXPECT_TRUE(modified());
    EXPECT_FALSE(mainAction(main, "redoAction")->isEnabled());
}

TEST_F(UndoWindowTest, EntryRuleRewritesBelongToTheCellsStep) {
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Prix");
    key(child->grid(Page::Criteria), Qt::Key_Down);  // gives "Prix" the coefficient 1
    ASSERT_EQ(child->document().criteria.cell(2, 1), "1");
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(child->document().criteria.cell(1, 1), "");
    EXPECT_EQ(child->document().criteria.cell(2, 1), "");
    EXPECT_FALSE(mainAction(main, "undoAction")->isEnabled());
    mainAction(main, "redoAction")->trigger();
    EXPECT_EQ(child->document().criteria.cell(1, 1), "Prix");
    EXPECT_EQ(child->document().criteria.cell(2, 1), "1");
}

// Up on the first item row of Notations or Classements passes the title row
// above and brings the value of row 3 into range, not that of the row being
// left. That rewrite is part of the key's step all the same.
TEST_F(UndoWindowTest, ARangeRuleRewriteOfAnotherRowBelongsToTheKeysStep) {
    struct Case {
        Page page;
        const char* typed;
        const char* inRange;
    };
    const Case cases[] = {{Page::Ratings, "12", "9"}, {Page::Ranks, "5", "2"}};
    type(child->grid(Page::Choices), "Paris");
    key(child->grid(Page::Choices), Qt::Key_Down);
    type(child->grid(Page::Choices), "Lyon");
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Prix");
    for (const Case& c : cases) {
        SCOPED_TRACE(pageName(c.page));
        const Table& table = *child->document().table(c.page);
        showPage(c.page);  // on Paris, row 2
        key(grid(c.page), Qt::Key_Down);
        type(grid(c.page), c.typed);  // Lyon's value, out of range
        showPage(Page::Choices);      // leaves it as typed
        showPage(c.page);
        key(grid(c.page), Qt::Key_Up);
        ASSERT_EQ(table.cell(2, 3), c.inRange);
        EXPECT_EQ(grid(c.page)->currentRow(), 2);

        mainAction(main, "undoAction")->trigger();
        EXPECT_EQ(table.cell(2, 3), c.typed);
        mainAction(main, "undoAction")->trigger();
        EXPECT_EQ(table.cell(2, 3), "");
        mainAction(main, "redoAction")->trigger();
        mainAction(main, "redoAction")->trigger();
        EXPECT_EQ(table.cell(2, 3), c.inRange);
        EXPECT_FALSE(mainAction(main, "redoAction")->isEnabled());
    }
}

// A value typed on a derived page below its layout (a row that names no
// alternative) is emptied when the page is shown again: that emptying is a
// step of its own, and a change that a save would write.
TEST_F(UndoWindowTest, ShowingAPageThatEmptiesCellsBelowItsLayoutIsAStep) {
    type(child->grid(Page::Choices), "Paris");
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Prix");
    showPage(Page::Ratings);  // Prix on row 1, Paris on row 2
    key(child->grid(Page::Ratings), Qt::Key_Down);
    type(child->grid(Page::Ratings), "7");
    const std::string typed = saveAs("note.vmb");
    const std::string belowLayout = "NTN\t7\r\n";
    ASSERT_NE(typed.find(belowLayout), std::string::npos);

    showPage(Page::Choices);
    showPage(Page::Ratings);
    const Table& ratings = child->document().ratings;
    ASSERT_EQ(ratings.cell(2, 3), "");
    EXPECT_TRUE(modified());
    EXPECT_EQ(caption(), "1note.vmb*");

    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(ratings.cell(2, 3), "7");
    EXPECT_FALSE(modified());
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(ratings.cell(2, 3), "");
    mainAction(main, "redoAction")->trigger();
    mainAction(main, "redoAction")->trigger();
    EXPECT_EQ(ratings.cell(2, 3), "");
    EXPECT_EQ(saveAs("refait.vmb"), replaced(typed, belowLayout, ""));
}

TEST_F(UndoWindowTest, RowCommandsAndPasteAreOneStepEach) {
    for (const char* name : {"Paris", "Lyon", "Nice"}) {
        type(child->grid(Page::Choices), name);
        key(child->grid(Page::Choices), Qt::Key_Down);
    }
    child->grid(Page::Choices)->setCurrentRow(2);
    mainAction(main, "insertRowAction")->trigger();
    EXPECT_EQ(choices(2), "");
    EXPECT_EQ(choices(4), "Nice");
    mainAction(main, "deleteRowAction")->trigger();
    mainAction(main, "deleteRowAction")->trigger();
    EXPECT_EQ(choices(2), "Nice");

    mainAction(main, "copyPageAction")->trigger();
    showPage(Page::Criteria);
    mainAction(main, "pastePageAction")->trigger();
    EXPECT_EQ(child->document().criteria.cell(1, 1), "Paris");

    struct Step {
        std::string criterion1;
        std::string secondChoice;
        std::string thirdChoice;
    };
    const Step undone[] = {
        {"", "Nice", ""},      // the paste
        {"", "Lyon", "Nice"},  // the second deletion
        {"", "", "Lyon"},      // the first deletion
        {"", "Lyon", "Nice"},  // the insertion
    };
    for (const Step& step : undone) {
        mainAction(main, "undoAction")->trigger();
        EXPECT_EQ(child->document().criteria.cell(1, 1), step.criterion1);
        EXPECT_EQ(choices(2), step.secondChoice);
        EXPECT_EQ(choices(3), step.thirdChoice);
    }
    for (int redo = 0; redo < 4; ++redo) {
        mainAction(main, "redoAction")->trigger();
    }
    EXPECT_EQ(choices(2), "Nice");
    EXPECT_EQ(child->document().criteria.cell(1, 1), "Paris");
}

TEST_F(UndoWindowTest, ValuesFollowTheirAlternativeThroughUndo) {
    type(child->grid(Page::Choices), "Paris");
    key(child->grid(Page::Choices), Qt::Key_Down);
    type(child->grid(Page::Choices), "Lyon");
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Prix");
    showPage(Page::Ratings);  // Prix, then Paris on row 2 and Lyon on row 3
    child->grid(Page::Ratings)->setCurrentCell(2, 3);
    type(child->grid(Page::Ratings), "7");
    key(child->grid(Page::Ratings), Qt::Key_Up);

    showPage(Page::Choices);
    child->grid(Page::Choices)->setCurrentRow(1);
    mainAction(main, "insertRowAction")->trigger();
    type(child->grid(Page::Choices), "Nice");
    showPage(Page::Ratings);  // Lyon has moved down one row, and its rating with it
    const Table& ratings = child->document().ratings;
    EXPECT_EQ(ratings.cell(2, 4), "7");

    mainAction(main, "undoAction")->trigger();  // "Nice"
    mainAction(main, "undoAction")->trigger();  // the inserted row: Lyon is back on row 3
    EXPECT_EQ(ratings.cell(2, 3), "7");
    mainAction(main, "undoAction")->trigger();  // the rating
    EXPECT_EQ(ratings.cell(2, 3), "");
    EXPECT_EQ(ratings.cell(1, 3).find("Lyon") != std::string::npos, true);
    mainAction(main, "redoAction")->trigger();
    EXPECT_EQ(ratings.cell(2, 3), "7");
}

TEST_F(UndoWindowTest, TypingInTheCommentsIsOneStep) {
    showPage(Page::Comments);
    QTest::keyClicks(child->commentsField(), "Bonjour");
    EXPECT_EQ(caption(), "Sansnom1*");
    QTest::keyClick(child->commentsField(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(child->commentsField()->toPlainText(), "");
    EXPECT_FALSE(modified());
    EXPECT_EQ(caption(), "Sansnom1");
    QTest::keyClick(child->commentsField(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(child->commentsField()->toPlainText(), "Bonjour");
    EXPECT_TRUE(modified());
}

TEST_F(UndoWindowTest, CoefficientsAppliedAsOneStep) {
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Prix");
    key(child->grid(Page::Criteria), Qt::Key_Down);
    type(child->grid(Page::Criteria), "Climat");
    key(child->grid(Page::Criteria), Qt::Key_Down);
    EXPECT_TRUE(child->applySimulatedCoefficients({3.0, 0.5}));
    EXPECT_EQ(child->document().criteria.cell(2, 1), "3");
    EXPECT_EQ(child->document().criteria.cell(2, 2), "0,5");
    EXPECT_FALSE(child->applySimulatedCoefficients({3.0, 0.5}));  // nothing new: no step
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(child->document().criteria.cell(2, 1), "1");
    EXPECT_EQ(child->document().criteria.cell(2, 2), "1");
    EXPECT_EQ(child->document().criteria.cell(1, 2), "Climat");
}

TEST_F(UndoWindowTest, EachWindowHasItsOwnSteps) {
    type(child->grid(Page::Choices), "Paris");
    DocumentWindow* first = child;
    mainAction(main, "newAction")->trigger();
    child = main.currentDocument();
    ASSERT_NE(child, first);
    EXPECT_FALSE(mainAction(main, "undoAction")->isEnabled());
    type(child->grid(Page::Choices), "Lyon");
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(choices(1), "");
    EXPECT_EQ(first->document().choices.cell(1, 1), "Paris");
}

// A name corrected where it stands is the same alternative or criterion: the
// file after the correction is the file before with the new names, every
// value in place. Deleting the row drops its values; one undo brings them back.
TEST_F(UndoWindowTest, NamesCorrectedInPlaceKeepTheirValues) {
    typeSmallDocument();
    const std::string typed = saveAs("avant.vmb");
    ASSERT_NE(typed.find("          Citadine essence\t7"), std::string::npos);

    showPage(Page::Choices);  // on the third row
    presses(child->grid(Page::Choices), Qt::Key_Up, 2);
    key(child->grid(Page::Choices), Qt::Key_End);
    type(child->grid(Page::Choices), "s");
    key(child->grid(Page::Choices), Qt::Key_Down);
    showPage(Page::Ratings);
    EXPECT_EQ(child->grid(Page::Ratings)->model()->index(1, 1).data().toString(), "7");
    showPage(Page::Criteria);  // on the second row
    key(child->grid(Page::Criteria), Qt::Key_Up);
    key(child->grid(Page::Criteria), Qt::Key_End);
    type(child->grid(Page::Criteria), " TTC");
    key(child->grid(Page::Criteria), Qt::Key_Down);
    const std::string corrected = saveAs("apres.vmb");
    EXPECT_EQ(corrected, replaced(replaced(typed, "Citadine essence", "Citadine essences"), "Prix",
                                  "Prix TTC"));

    showPage(Page::Choices);
    presses(child->grid(Page::Choices), Qt::Key_Up, 2);
    mainAction(main, "deleteRowAction")->trigger();
    const std::string deleted = saveAs("supprime.vmb");
    EXPECT_EQ(deleted.find("Citadine"), std::string::npos);
    key(child->grid(Page::Choices), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(saveAs("retour.vmb"), corrected);
}

// A key that changes no cell, or a copy, is no change: no "*", nothing to
// undo, no question on closing.
TEST_F(UndoWindowTest, KeysThatChangeNothingLeaveTheDocumentUnmodified) {
    typeSmallDocument();
    saveAs("villes.vmb");
    ASSERT_EQ(caption(), "1villes.vmb");
    const int steps = child->session().stepCount();
    struct Case {
        const char* what;
        Page page;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a letter refused on Notations", Page::Ratings,
         [&] { type(child->grid(Page::Ratings), "a"); }},
        {"a letter refused on Classements", Page::Ranks,
         [&] { type(child->grid(Page::Ranks), "z"); }},
        {"Ctrl+C with nothing selected", Page::Choices,
         [&] { key(child->grid(Page::Choices), Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+C on Notations", Page::Ratings,
         [&] { key(child->grid(Page::Ratings), Qt::Key_C, Qt::ControlModifier); }},
        {"a letter typed and erased", Page::Choices,
         [&] {
             type(child->grid(Page::Choices), "x");
             key(child->grid(Page::Choices), Qt::Key_Backspace);
         }},
        {"Co&pier", Page::Criteria, [&] { mainAction(main, "copyPageAction")->trigger(); }},
        {"&Insérer ligne on a derived page", Page::Comparisons,
         [&] { mainAction(main, "insertRowAction")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage(c.page);
        c.act();
        EXPECT_EQ(caption(), "1villes.vmb");
        EXPECT_FALSE(modified());
        key(grid(c.page), Qt::Key_Down);  // leaves the cell: no step
        EXPECT_EQ(child->session().stepCount(), steps);
    }
    mainAction(main, "closeAction")->trigger();
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(main.currentDocument(), nullptr);
}

// Taking a paste back gives back the saved bytes and the saved state.
TEST_F(UndoWindowTest, UndoingAPasteGivesBackTheSavedBytes) {
    typeSmallDocument();
    showPage(Page::Criteria);
    type(child->grid(Page::Criteria), "Confort");
    const std::string saved = saveAs("villes.vmb");
    const std::pair<Page, Page> pastes[] = {{Page::Choices, Page::Criteria},
                                            {Page::Criteria, Page::Choices}};
    for (const auto& [from, onto] : pastes) {
        SCOPED_TRACE(static_cast<int>(onto));
        showPage(from);
        mainAction(main, "copyPageAction")->trigger();
        showPage(onto);
        mainAction(main, "pastePageAction")->trigger();
        EXPECT_TRUE(caption().endsWith(QLatin1Char('*')));
        key(grid(onto), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(caption().endsWith(QLatin1Char('*')));
        EXPECT_EQ(saveAs("annule.vmb"), saved);
    }
}

// Row 63 of "Choix" is shown and takes typing, but no save writes it: what
// is typed there is no change, and the caption keeps no "*"; row 62 is.
TEST_F(UndoWindowTest, ACellASaveLeavesOutIsNoChange) {
    presses(child->grid(Page::Choices), Qt::Key_Down, 62);
    ASSERT_EQ(child->grid(Page::Choices)->currentRow(), 63);
    type(child->grid(Page::Choices), "Nice");
    EXPECT_FALSE(modified());
    key(child->grid(Page::Choices), Qt::Key_Up);
    EXPECT_EQ(choices(63), "Nice");
    EXPECT_FALSE(modified());
    EXPECT_EQ(caption(), "Sansnom1");
    type(child->grid(Page::Choices), "Lyon");
    EXPECT_TRUE(modified());
    key(child->grid(Page::Choices), Qt::Key_Down);
    EXPECT_TRUE(modified());
    EXPECT_EQ(caption(), "Sansnom1*");
}

// A file of a later version keeps the lines this one does not read through
// edits, their undoing and a save; they make no change of their own.
TEST_F(UndoWindowTest, LinesOfALaterVersionSurviveEditsAndSaves) {
    const std::string path = folder.file("suivante.vmb");
    const std::string bytes = "VMBParis\r\nNTEBonjour\r\nPRPpropose\tParis\r\nSCN\r\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << "PRPpropose\tParis\r\nVMBParis\r\nSCN\r\nNTEBonjour\r\n";
    }
    child->load(path);
    EXPECT_FALSE(modified());
    key(child->grid(Page::Choices), Qt::Key_Down);
    type(child->grid(Page::Choices), "Lyon");
    key(child->grid(Page::Choices), Qt::Key_Down);
    EXPECT_TRUE(modified());
    key(child->grid(Page::Choices), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(modified());
    EXPECT_EQ(saveAs("annule.vmb"), bytes);
    key(child->grid(Page::Choices), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(saveAs("refait.vmb"),
              "VMBParis\r\nVMBLyon\r\nNTEBonjour\r\nPRPpropose\tParis\r\nSCN\r\n");
}

}  // namespace
