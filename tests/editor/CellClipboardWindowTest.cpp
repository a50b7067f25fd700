// The cell commands through the real windows: ranges chosen with keys and
// the mouse, the clipboard keys and the "Edition" menu, the system
// clipboard, the status bar and one undo step per paste or cut.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <iterator>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "platform/TableModel.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

class CellClipboardWindowTest : public ::testing::Test {
protected:
    CellClipboardWindowTest() : main(prompts, settings) {
        main.show();
        QApplication::setActiveWindow(&main);
        mainAction(main, "newAction")->trigger();
        child = main.currentDocument();
        QGuiApplication::clipboard()->clear();
    }

    StringGrid* grid(Page page) const { return child->grid(page); }
    void showPage(Page page) { child->pages()->setCurrentIndex(static_cast<int>(page)); }
    void key(Page page, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid(page)->editor(), pressed, modifiers);
    }
    void type(Page page, const QString& text) { QTest::keyClicks(grid(page)->editor(), text); }
    void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    QString clipboardHtml() const {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->html() : QString();
    }
    std::string cell(Page page, int column, int row) const {
        return std::string(child->document().table(page)->cell(column, row));
    }
    QString status() const { return statusPanel(main, 0)->text(); }
    // Three cars, two criteria, laid out: Notations rows 2-4 and 6-8.
    void pasteSmallDocument() {
        setClipboard("Citadine\nBreak\nSUV\n");
        key(Page::Choices, Qt::Key_V, Qt::ControlModifier);
        showPage(Page::Criteria);
        setClipboard("Prix\t3\r\nConfort\t2\r\n");
        key(Page::Criteria, Qt::Key_V, Qt::ControlModifier);
        showPage(Page::Ratings);
    }
    std::string saveAs(const std::string& name) {
        const std::string path = folder.file(name);
        prompts.saveFiles = {QString::fromStdString(path)};
        mainAction(main, "saveAsAction")->trigger();
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    MainWindow main;
    DocumentWindow* child = nullptr;
    TempFolder folder;
};

TEST_F(CellClipboardWindowTest, TheEditionMenuShowsTheCellCommandsWithTheirKeys) {
    QMenu* edit =
        qobject_cast<QMenu*>(mainAction(main, "copyCellsAction")->associatedObjects().first());
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 6);
    const struct {
        QAction* item;
        QString caption;
        QList<QKeySequence> keys;
    } expected[] = {
        {mainAction(main, "cutCellsAction"),
         "Co&uper les cases",
         {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
        {mainAction(main, "copyCellsAction"),
         "Copier les &cases",
         {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {mainAction(main, "pasteCellsAction"),
         "Co&ller les cases",
         {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {mainAction(main, "selectAllCellsAction"), "&Tout sélectionner", {QKeySequence("Ctrl+A")}},
    };
    for (int at = 0; at < 4; ++at) {
        EXPECT_EQ(items[at], expected[at].item);
        EXPECT_EQ(expected[at].item->text(), expected[at].caption);
        EXPECT_EQ(expected[at].item->shortcuts(), expected[at].keys);
        EXPECT_TRUE(expected[at].item->isEnabled());
    }
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(items[5], mainAction(main, "copyPageAction"));
    // Every access letter of the menu is its own.
    QList<QChar> letters;
    for (QAction* item : items) {
        const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            const QChar letter = item->text().at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << item->text().toStdString();
            letters << letter;
        }
    }
}

TEST_F(CellClipboardWindowTest, CopyPutsTabTextAndAnHtmlTableOnTheClipboard) {
    showPage(Page::Criteria);
    setClipboard("Prix\t2.5\nConfort\t1\nBruit\t3");
    key(Page::Criteria, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(cell(Page::Criteria, 2, 1), "2,5");  // the user's mark

    // The current cell alone.
    grid(Page::Criteria)->setCurrentCell(2, 1);
    key(Page::Criteria, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "2,5");
    EXPECT_TRUE(clipboardHtml().contains("<td>2,5</td>"));

    // A range from the keys: Shift+Left from the start of the text, Shift+Down.
    grid(Page::Criteria)->editor()->setCursorPosition(0);
    key(Page::Criteria, Qt::Key_Left, Qt::ShiftModifier);
    key(Page::Criteria, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid(Page::Criteria)->selectedRange(), (CellRange{1, 1, 2, 2}));
    key(Page::Criteria, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Prix\t2,5\nConfort\t1");
    EXPECT_TRUE(clipboardHtml().contains("<tr><td>Confort</td><td>1</td></tr>"));

    // Ctrl+A: the page down to its last row with text.
    key(Page::Criteria, Qt::Key_A, Qt::ControlModifier);
    key(Page::Criteria, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Prix\t2,5\nConfort\t1\nBruit\t3");

    // Text selected in the editor, with no range, is the editor's to copy.
    grid(Page::Criteria)->setCurrentCell(1, 3);
    grid(Page::Criteria)->editor()->setSelection(1, 2);
    key(Page::Criteria, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "ru");
}

TEST_F(CellClipboardWindowTest, TheMouseChoosesARange) {
    showPage(Page::Criteria);
    setClipboard("a\t1\nb\t2\nc\t3");
    key(Page::Criteria, Qt::Key_V, Qt::ControlModifier);
    StringGrid* table = grid(Page::Criteria);
    auto* model = static_cast<TableModel*>(table->model());
    const auto centre = [&](int column, int row) {
        return table->visualRect(model->indexOf(column, row)).center();
    };
    QWidget* viewport = table->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre(1, 2));
    QTest::mouseMove(viewport, centre(2, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre(2, 3));
    EXPECT_EQ(table->selectedRange(), (CellRange{1, 2, 2, 3}));
    EXPECT_TRUE(table->selectionModel()->isSelected(model->indexOf(2, 3)));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(1, 1));
    EXPECT_EQ(table->selectedRange(), (CellRange{1, 1, 1, 2}));
    EXPECT_EQ(table->currentRow(), 2);  // the cursor stays at the anchor
    key(Page::Criteria, Qt::Key_Down);  // any other key leaves the range
    EXPECT_FALSE(table->hasRange());
    EXPECT_FALSE(table->selectionModel()->hasSelection());
}

TEST_F(CellClipboardWindowTest, APasteGrowsTheListsAndIsOneStep) {
    const std::string empty = saveAs("vide.vmb");
    pasteSmallDocument();
    EXPECT_EQ(cell(Page::Choices, 1, 3), "SUV");
    EXPECT_EQ(cell(Page::Criteria, 2, 2), "2");
    // The derived pages are laid out for the pasted lists.
    EXPECT_EQ(cell(Page::Ratings, 1, 5), "Confort");
    EXPECT_EQ(cell(Page::Ratings, 1, 8), "          SUV");

    setClipboard("7\r\n4,5\r\n6\r\n");
    grid(Page::Ratings)->setCurrentCell(2, 2);
    key(Page::Ratings, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Ratings, 2, 4), "6");
    EXPECT_EQ(status(), "");
    EXPECT_EQ(grid(Page::Ratings)->editor()->text(), "7");

    // One Ctrl+Z takes back the whole paste, another the criteria's.
    key(Page::Ratings, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Ratings, 2, 2), "");
    EXPECT_EQ(cell(Page::Ratings, 2, 4), "");
    EXPECT_EQ(cell(Page::Criteria, 1, 2), "Confort");
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(cell(Page::Criteria, 1, 1), "");
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(cell(Page::Choices, 1, 1), "");
    EXPECT_FALSE(mainAction(main, "undoAction")->isEnabled());
    EXPECT_EQ(saveAs("encore-vide.vmb"), empty);
    mainAction(main, "redoAction")->trigger();
    mainAction(main, "redoAction")->trigger();
    mainAction(main, "redoAction")->trigger();
    EXPECT_EQ(cell(Page::Ratings, 2, 3), "4,5");
}

TEST_F(CellClipboardWindowTest, RefusedCellsAreLeftOutAndNamedInTheStatusBar) {
    pasteSmallDocument();
    grid(Page::Ratings)->setCurrentCell(2, 2);
    setClipboard("7\n12\nbof\n");
    key(Page::Ratings, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cell(Page::Ratings, 2, 2), "7");
    EXPECT_EQ(cell(Page::Ratings, 2, 3), "");
    EXPECT_EQ(status(),
              "2 cases refusées — Notations, ligne 3 : « 12 » n'est pas une note de 0 à 9");

    // Nothing taken: no step, the document unchanged.
    const int steps = child->session().stepCount();
    setClipboard("Autre");
    grid(Page::Ratings)->setCurrentCell(2, 6);
    mainAction(main, "pasteCellsAction")->trigger();
    EXPECT_EQ(child->session().stepCount(), steps);
    EXPECT_EQ(status(),
              "1 case refusée — Notations, ligne 6 : « Autre » n'est pas une note de 0 à 9");

    QGuiApplication::clipboard()->clear();
    mainAction(main, "pasteCellsAction")->trigger();
    EXPECT_EQ(status(), "Le Presse-papiers ne contient pas de texte à coller");
}

// A matrix copied from a spreadsheet (alternatives down, criteria across,
// tab-separated as spreadsheets put it on the clipboard) lands by its names
// wherever the cursor stands, in one step; a column pasted across a title
// row fills the rows under it.
TEST_F(CellClipboardWindowTest, AMatrixLandsByItsNamesWhereverTheCursorIs) {
    pasteSmallDocument();
    grid(Page::Ratings)->setCurrentCell(2, 7);
    setClipboard("Voiture\tConfort\tPrix\r\nSUV\t4\t8\r\nCitadine\t6\t2,5\r\nBreak\t5\t7\r\n");
    key(Page::Ratings, Qt::Key_V, Qt::ControlModifier);
    const char* const expected[] = {"2,5", "7", "8", "////////////", "6", "5", "4"};  // rows 2-8
    for (int row = 2; row <= 8; ++row) {
        EXPECT_EQ(cell(Page::Ratings, 2, row), expected[row - 2]) << row;
    }
    EXPECT_EQ(status(), "");
    key(Page::Ratings, Qt::Key_Z, Qt::ControlModifier);
    for (int row = 2; row <= 8; ++row) {
        EXPECT_EQ(cell(Page::Ratings, 2, row), row == 5 ? expected[3] : "") << row;
    }

    grid(Page::Ratings)->setCurrentCell(2, 3);
    setClipboard("1\n2\n3\n4\n");
    key(Page::Ratings, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Ratings, 2, 4), "2");
    EXPECT_EQ(cell(Page::Ratings, 2, 6), "3");
    EXPECT_EQ(cell(Page::Ratings, 2, 7), "4");
    EXPECT_EQ(status(), "");
}

// A name pasted over another is that alternative renamed, as if typed: its
// values stay with it.
TEST_F(CellClipboardWindowTest, APastedNameKeepsTheValuesOfTheOneItReplaces) {
    pasteSmallDocument();
    setClipboard("7\n5\n3");
    grid(Page::Ratings)->setCurrentCell(2, 2);
    key(Page::Ratings, Qt::Key_V, Qt::ControlModifier);
    const std::string before = saveAs("avant.vmb");

    showPage(Page::Choices);
    grid(Page::Choices)->setCurrentCell(1, 1);
    setClipboard("Berline\nBreak long");
    key(Page::Choices, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Ratings, 1, 2), "          Berline");
    EXPECT_EQ(cell(Page::Ratings, 2, 2), "7");
    EXPECT_EQ(cell(Page::Ratings, 1, 3), "          Break long");
    EXPECT_EQ(cell(Page::Ratings, 2, 3), "5");

    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(saveAs("apres.vmb"), before);
}

TEST_F(CellClipboardWindowTest, CutCopiesThenEmptiesInOneStep) {
    pasteSmallDocument();
    showPage(Page::Choices);
    grid(Page::Choices)->setCurrentCell(1, 2);
    key(Page::Choices, Qt::Key_Down, Qt::ShiftModifier);
    key(Page::Choices, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Break\nSUV");
    EXPECT_EQ(cell(Page::Choices, 1, 2), "");
    EXPECT_EQ(cell(Page::Ratings, 1, 3), "Confort");  // laid out for one car
    EXPECT_EQ(cell(Page::Ratings, 1, 4), "          Citadine");
    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(cell(Page::Choices, 1, 3), "SUV");

    // Shift+Delete on the current cell; Delete on a range empties without copying.
    grid(Page::Choices)->setCurrentCell(1, 1);
    key(Page::Choices, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(clipboardText(), "Citadine");
    EXPECT_EQ(cell(Page::Choices, 1, 1), "");
    key(Page::Choices, Qt::Key_Down, Qt::ShiftModifier);
    key(Page::Choices, Qt::Key_Delete);
    EXPECT_EQ(cell(Page::Choices, 1, 2), "");
    EXPECT_EQ(clipboardText(), "Citadine");

    // Text selected in the editor is cut from the text alone.
    grid(Page::Choices)->setCurrentCell(1, 3);
    grid(Page::Choices)->editor()->setSelection(0, 1);
    key(Page::Choices, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Choices, 1, 3), "UV");
    EXPECT_EQ(clipboardText(), "S");
}

// While the user is at work in a cell's text, Ctrl+V types a single line
// into it, through the entry rules; on a cell just reached it replaces it.
TEST_F(CellClipboardWindowTest, PasteGoesIntoTheTextBeingTyped) {
    showPage(Page::Choices);
    type(Page::Choices, "Maison ");
    key(Page::Choices, Qt::Key_Left);  // the cursor back at the end: still at work
    key(Page::Choices, Qt::Key_Right);
    setClipboard("à Lyon\n");
    key(Page::Choices, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Choices, 1, 1), "Maison à Lyon");

    key(Page::Choices, Qt::Key_Down);
    key(Page::Choices, Qt::Key_Up);
    setClipboard("Studio");
    key(Page::Choices, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Choices, 1, 1), "Studio");

    showPage(Page::Criteria);
    grid(Page::Criteria)->setCurrentCell(2, 1);
    type(Page::Criteria, "1");
    setClipboard("2a.5");
    key(Page::Criteria, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Page::Criteria, 2, 1), "12,5");  // the letter dropped, as typing drops it
}

TEST_F(CellClipboardWindowTest, PageCopyAlsoFillsTheSystemClipboard) {
    pasteSmallDocument();
    showPage(Page::Criteria);
    mainAction(main, "copyPageAction")->trigger();
    EXPECT_EQ(clipboardText(), "Prix\t3\nConfort\t2");
    EXPECT_EQ(main.pageClipboard.size(), 124u);  // the page's own lines are kept as before
    showPage(Page::Comments);
    QTest::keyClicks(child->commentsField(), "Quelle voiture ?");
    mainAction(main, "copyPageAction")->trigger();
    EXPECT_EQ(clipboardText(), "Quelle voiture ?\n");

    // On "Commentaires" the cell commands are the field's text commands.
    child->commentsField()->selectAll();
    setClipboard("Laquelle ?");
    mainAction(main, "pasteCellsAction")->trigger();
    EXPECT_EQ(child->commentsField()->toPlainText(), "Laquelle ?");
}

}  // namespace
