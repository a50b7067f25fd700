/*
 * Checks what a user sees and does in the results window, from its heading and grid to closing it
 * and turning its pages by keyboard. Some tests fill the window by hand with showRun, while others
 * go through ResultsController or the main window's action, so that a document is evaluated first.
 * With ScriptedPrompts a test sets whileModal before the window opens, the callback acts while the
 * dialog is up, and modalsShown tells afterwards what was shown. Several tests put one window
 * through run after run, because nothing of an earlier run may stay behind.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "engine/Engine.h"
#include "engine/LaidOutDocument.h"
#include "platform/StringGrid.h"
#include "presentation/ResultsListing.h"
#include "results/ResultsWindow.h"
#include "shell/MainWindow.h"
#include "shell/ResultsController.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// The indent before an alternative's name in the name column; a strategy's heading has none.
const QString tenSpaces(10, QLatin1Char(' '));

// Cells are addressed by column, then row, both from 1: in the criteria, column 1 holds the name
// and column 2 the coefficient. Climat gets neither a coefficient nor ratings, which lets a test
// tell a value merely counted as 1 from one written into the document.
Document threeCities() {
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.choices.setCell(1, 2, "Lyon Part-Dieu");
    document.choices.setCell(1, 3, "Nantes");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "2");
    document.criteria.setCell(1, 2, "Climat");
    // Both c and a count from 0: Prix rates the three cities 1, 2 and 3 in their order, and
    // Climat's ratings stay empty.
    layOut(
        document, [](int c, int a) { return c == 0 ? std::to_string(a + 1) : std::string(); },
        noNotes(), noValues());
    return document;
}

}  // namespace

// A long question as title was once cut on both sides of the panel.
TEST(ResultsWindow, TheHeadingShowsTheWholeTitleBesideFermer) {
    const QString question = QStringLiteral(
        "Faut-il accepter l'offre de Lyon ou rester à Nantes, sachant que je voudrais garder "
        "le télétravail. Budget max 1 200 €. Prêt à déménager en septembre ?");
    // The flag `whole` tells whether the caption must carry the full title or end in an ellipsis.
    // In both cases title() and the tool tip must still give the full title.
    const struct {
        const char* what;
        QString title;
        bool whole;
    } cases[] = {
        {"short", QStringLiteral("Villes.vmb"), true},
        {"a question", question, true},
        {"two questions", question + " " + question, true},
        {"a whole page", QString(question + " ").repeated(12), false},
        {"one word too long for a line", QString(200, QLatin1Char('x')), true},
    };
    ResultsWindow resultsWindow;
    // Shown before the runs, so that the geometry read below is that of a laid-out window. The
    // same window takes the titles in turn, so each one starts from the font and heading height
    // left by the one before.
    resultsWindow.show();
    for (const auto& c : cases) {
        resultsWindow.showRun(Evaluation{c.title.toStdString()}, ResultsGrid{20, {}});
        const QLabel& caption = resultsWindow.caption();
        EXPECT_EQ(resultsWindow.title(), c.title) << c.what;
        EXPECT_EQ(caption.toolTip(), c.title) << c.what;
        if (c.whole) {
            EXPECT_EQ(caption.text().toStdString(), c.title.toStdString()) << c.what;
        } else {
            EXPECT_TRUE(caption.text().endsWith(QStringLiteral("…"))) << c.what;
            // Dropping the last character removes the ellipsis. What is left must be the title's
            // own beginning, so text may be lost at the end but not at the start.
            EXPECT_TRUE(c.title.startsWith(caption.text().chopped(1))) << c.what;
        }
        // Broken between words, or inside one too long for a line, every line
        // of the title fits the label.
        QTextLayout lines(caption.text(), caption.font());
        QTextOption option;
        // Breaks between words where it can and inside a word where it must. With word breaks
        // alone, the 200 letters without a space would form one line wider than the label.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        lines.setTextOption(option);
        lines.beginLayout();
        double height = 0;
        for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
            // The width has to be set before the line is measured: it decides how much text the
            // line takes, and so where the next createLine starts.
            line.setLineWidth(caption.contentsRect().width());
            EXPECT_LE(line.naturalTextWidth(), caption.contentsRect().width()) << c.what;
            height += line.height();
        }
        lines.endLayout();
        // Lines that are narrow enough could still run off the bottom of the label, so their
        // heights are added up and compared too.
        EXPECT_LE(height, caption.contentsRect().height()) << c.what;
        // A short title gets 17 pixels, as checked after the loop. A longer one may be set
        // smaller, but not below 11.
        EXPECT_GE(caption.font().pixelSize(), 11) << c.what;
        EXPECT_FALSE(caption.geometry().intersects(resultsWindow.closeButton->geometry()))
            << c.what;
        EXPECT_LE(resultsWindow.closeButton->geometry().bottom(),
                  resultsWindow.headingPanel->height())
            << c.what;
        // A heading that needs more room must find it inside the window, whose outer size stays
        // the same.
        EXPECT_EQ(resultsWindow.size(), QSize(536, 343)) << c.what;
    }
    // A short title after the long ones must bring back the normal font and heading height, which
    // fails if either is kept from the previous run.
    resultsWindow.showRun(Evaluation{"Villes.vmb"}, ResultsGrid{20, {}});
    EXPECT_EQ(resultsWindow.caption().font().pixelSize(), 17);
    EXPECT_EQ(resultsWindow.headingPanel->height(), 33);
}

// The first run fills rows 0 to 18 and the second brings three rows for a grid of 20. If showRun
// wrote just the rows it is given, rows 3 to 18 would still say "premier".
TEST(ResultsWindow, ShowsARunAndForgetsThePreviousOne) {
    ResultsWindow resultsWindow;
    ResultsGrid first{32, {}};
    for (int row = 0; row < 19; ++row) {
        first.rows.push_back({"9", "premier", "1,00"});
    }
    resultsWindow.showRun(Evaluation{"Premier"}, first);
    // The number is the grid's row count, which may be larger than the rows that follow it; the
    // rest must show as blank, and so must the empty row in the middle.
    ResultsGrid second{20, {{"", "Stratégie des Notations", ""}, {}, {"", "Suite", ""}}};
    resultsWindow.showRun(Evaluation{""}, second);

    EXPECT_EQ(resultsWindow.title(), "");
    EXPECT_EQ(resultsWindow.resultsGrid->rowCount(), 20);
    EXPECT_EQ(resultsWindow.cellText(1, 0), "Stratégie des Notations");
    EXPECT_EQ(resultsWindow.cellText(0, 0), "");
    EXPECT_EQ(resultsWindow.cellText(2, 0), "");
    for (int row = 1; row < 20; ++row) {
        if (row != 2) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_EQ(resultsWindow.cellText(column, row), "") << column << ", " << row;
            }
        }
    }
}

TEST(ResultsWindow, LayoutAndClosing) {
    ResultsWindow resultsWindow;
    EXPECT_EQ(resultsWindow.windowTitle(), "Résultats des stratégies");
    EXPECT_EQ(resultsWindow.size(), QSize(536, 343));
    EXPECT_EQ(resultsWindow.resultsGrid->columnCount(), 3);
    EXPECT_EQ(resultsWindow.resultsGrid->rowCount(), 64);
    EXPECT_EQ(resultsWindow.closeButton->text(), "Fermer");
    EXPECT_EQ(resultsWindow.closeButton->geometry(), QRect(447, 4, 75, 25));
    EXPECT_EQ(resultsWindow.headingPanel->height(), 33);

    ScriptedPrompts prompts;
    // Proves that the callback ran. Without it, a dialog that did not open would skip the
    // expectations inside and the test would still pass.
    bool shownWhileModal = false;
    prompts.whileModal = [&](QDialog& dialog) {
        shownWhileModal = dialog.isVisible();
        EXPECT_EQ(resultsWindow.resultsGrid->columnWidth(0), 50);
        // The name column takes the rest: the three fill the grid, no scroll bar across.
        EXPECT_EQ(resultsWindow.resultsGrid->columnWidth(0) +
                      resultsWindow.resultsGrid->columnWidth(1) +
                      resultsWindow.resultsGrid->columnWidth(2),
                  resultsWindow.resultsGrid->viewport()->width());
        EXPECT_FALSE(resultsWindow.resultsGrid->horizontalScrollBar()->isVisible());
        EXPECT_EQ(resultsWindow.resultsGrid->columnWidth(2), 100);
        // The dialog must be hidden as soon as the click is handled, before runModal returns.
        QTest::mouseClick(resultsWindow.closeButton, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    };
    prompts.runModal(resultsWindow);
    EXPECT_TRUE(shownWhileModal);
}

TEST(ResultsWindow, FermerStaysClearOfTheTitleAtEveryWidth) {
    ResultsWindow resultsWindow;
    resultsWindow.showRun(Evaluation{"Quelle voiture pour la famille ?"}, ResultsGrid{64, {}});
    QLabel* title = resultsWindow.headingPanel->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    // The narrowest width comes after the widest, so the heading is tested shrinking as well as
    // growing.
    for (const int width : {536, 800, 1280, 300}) {
        resultsWindow.setFixedSize(width, 343);
        resultsWindow.show();
        // Lets the pending resize and layout events run before any geometry is read.
        QApplication::processEvents();
        // QRect::right() is x + width - 1, so a button that starts right where the title ends
        // still passes.
        EXPECT_GT(resultsWindow.closeButton->x(), title->geometry().right()) << width;
        EXPECT_LE(resultsWindow.closeButton->geometry().right(),
                  resultsWindow.headingPanel->width())
            << width;
        // The title is centred on the whole panel, not on the space left beside the button. One
        // pixel of play covers the rounding of odd widths.
        EXPECT_NEAR(title->geometry().center().x(), resultsWindow.headingPanel->width() / 2, 1)
            << width;
        // And the columns still fit, this showing as the first.
        EXPECT_FALSE(resultsWindow.resultsGrid->horizontalScrollBar()->isVisible()) << width;
        // Hidden again so that the next width meets a new showing.
        resultsWindow.hide();
    }
}

TEST(evaluate, ShowsTheResultsAndLeavesTheDocumentAsItWas) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    window.setCaption("Villes.vmb");
    openInWindow(window, threeCities());
    // The whole document as file bytes, taken before the run. Comparing them afterwards also
    // catches an empty cell that the evaluation filled with its default.
    const std::string bytes = writeVmb(window.document());
    ResultsWindow resultsWindow;

    ResultsController(prompts, settings).showResults(window, resultsWindow);

    ASSERT_EQ(prompts.modalsShown.size(), 1u);
    EXPECT_EQ(prompts.modalsShown[0], &resultsWindow);
    EXPECT_EQ(resultsWindow.title(), "Villes.vmb");
    // With three cities a block takes 5 rows: its heading, the cities and a blank. The total is
    // the fourth block, so its heading is on row 15 and its third place on row 15 + 3 = 18.
    EXPECT_EQ(resultsWindow.resultsGrid->rowCount(), 32);
    EXPECT_EQ(resultsWindow.cellText(1, 0), "Stratégie des Notations");
    // Nantes: 3 x 2 + 1 x 1; Lyon Part-Dieu: 2 x 2 + 1; Lyon: 1 x 2 + 1.
    EXPECT_EQ(resultsWindow.cellText(1, 1), tenSpaces + "Nantes");
    EXPECT_EQ(resultsWindow.cellText(2, 1), "7,00");
    EXPECT_EQ(resultsWindow.cellText(1, 3), tenSpaces + "Lyon");
    EXPECT_EQ(resultsWindow.cellText(2, 3), "3,00");
    EXPECT_EQ(resultsWindow.cellText(1, 15), "Total des Stratégies");
    EXPECT_EQ(resultsWindow.cellText(0, 18), "3");
    // Climat's empty coefficient and ratings counted 1, and stay empty.
    EXPECT_EQ(writeVmb(window.document()), bytes);
    // The model counts from 0 and takes the row first, so index(1, 1) is what criteria.cell(2, 2)
    // names: Climat's coefficient.
    EXPECT_EQ(window.grid(Page::Criteria)->model()->index(1, 1).data().toString(), "");
    EXPECT_FALSE(window.isModified());

    // A second document with one alternative and a comment as title.
    DocumentWindow other(prompts, settings);
    editCell(other, Page::Choices, 1, 1, "Seul");
    // The first line of the comment becomes the title; the document above had no comment and
    // showed its caption instead.
    other.commentsField()->setPlainText("Mon choix\nSuite");
    ResultsController(prompts, settings).showResults(other, resultsWindow);
    EXPECT_EQ(resultsWindow.title(), "Mon choix");
    EXPECT_EQ(resultsWindow.resultsGrid->rowCount(), 24);
    EXPECT_EQ(resultsWindow.cellText(1, 1), tenSpaces + "Seul");
    EXPECT_EQ(resultsWindow.cellText(1, 3), "Stratégie des Comparaisons");
    // With one alternative the four blocks take 3 rows each and the last name is on row 10. The
    // three cities had text as far down as row 18, so these rows also show that the earlier run is
    // gone.
    for (int row = 11; row < 24; ++row) {
        EXPECT_EQ(resultsWindow.cellText(1, row), "") << row;
    }
}

// The main window shown, with the results window that "Afficher" opens.
class ShowResults : public ::testing::Test {
protected:
    // The body runs once the members are all built, so the address of resultsWindow can be handed
    // over here although main is built before it.
    ShowResults() : main(prompts, settings) {
        main.setLongLivedWindows({&resultsWindow});
        main.show();
    }

    // Members are built in the order they are declared: prompts and settings must stay above main,
    // whose constructor takes them.
    ScriptedPrompts prompts;
    // Point decimals, so the score reads "7.00" here and "7,00" in the test above.
    const RegionalSettings settings = RegionalSettings::pointDecimal();
    MainWindow main;
    ResultsWindow resultsWindow;
};

TEST_F(ShowResults, RunsOnTheDocumentInFront) {
    mainAction(main, "newAction")->trigger();
    openInWindow(*main.currentDocument(), threeCities());
    mainAction(main, "newAction")->trigger();
    editCell(*main.currentDocument(), Page::Choices, 1, 1, "Autre");
    // The newest document was in front. Going back to the first shows that the command follows the
    // active window, not the last one created.
    documentArea(main)->setActiveSubWindow(documentArea(main)->subWindowList().first());
    ASSERT_EQ(main.currentDocument(), main.documentWindows().first());

    mainAction(main, "showResultsAction")->trigger();
    ASSERT_EQ(prompts.modalsShown.size(), 1u);
    EXPECT_EQ(resultsWindow.title(), "Sansnom1");
    // Nantes' score, 3 x 2 + 1 x 1, which proves that the first document was evaluated.
    EXPECT_EQ(resultsWindow.cellText(2, 1), "7.00");

    documentArea(main)->setActiveSubWindow(documentArea(main)->subWindowList().last());
    // The tool button is the second way to the same command, tried on the other document.
    QTest::mouseClick(mainToolButton(main, "showResultsAction"), Qt::LeftButton);
    ASSERT_EQ(prompts.modalsShown.size(), 2u);
    EXPECT_EQ(resultsWindow.title(), "Sansnom2");
    EXPECT_EQ(resultsWindow.cellText(1, 1), tenSpaces + "Autre");
}

// Closing the results window gives the focus back to the cell the user was
// on: the next key moves from there, and "Supprimer ligne" takes that row.
TEST_F(ShowResults, TheFocusComesBackToTheCellTheUserWasOn) {
    mainAction(main, "newAction")->trigger();
    DocumentWindow* window = main.currentDocument();
    openInWindow(*window, threeCities());
    // Focus and key presses depend on the window being active, so the test waits for that before
    // it sends any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    StringGrid* choices = window->grid(Page::Choices);
    choices->setFocus();
    // The key goes to the widget that has the focus, which may be a child of the grid. It moves
    // from row 1 to row 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(choices->currentRow(), 2);

    // Activating the dialog and pressing Tab takes the focus away from the main window for real;
    // otherwise there would be nothing to give back. A failed ASSERT in here leaves just the
    // lambda, not the test.
    prompts.whileModal = [](QDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Tab);
    };
    mainAction(main, "showResultsAction")->trigger();
    ASSERT_EQ(prompts.modalsShown.size(), 1u);

    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(choices->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == choices);
    // Down from row 2 must reach row 3. A grid that took the focus back on another cell would land
    // elsewhere, and the deletion below would take the wrong city instead of Nantes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(choices->currentRow(), 3);
    mainAction(main, "deleteRowAction")->trigger();
    EXPECT_EQ(window->document().choices.cell(1, 1), "Lyon");
    EXPECT_EQ(window->document().choices.cell(1, 2), "Lyon Part-Dieu");
    EXPECT_EQ(window->document().choices.cell(1, 3), "");
}

// The results window's pages turn by keyboard as the document window's do,
// wherever the focus is in it.
TEST(ResultsWindow, KeysTurnThePages) {
    ResultsWindow resultsWindow;
    ScriptedPrompts prompts;
    // A key press and the index of the page that must be in front after it.
    struct Case {
        QKeyCombination key;
        int page;
    };
    // Each case starts on the page the one before it left, so moving or adding one changes what
    // those below must expect. There are four pages and both directions wrap: forward from 3 gives
    // 0, back from 0 gives 3. Qt reports Shift+Tab as Key_Backtab.
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_Tab, 2},
        {Qt::CTRL | Qt::Key_Tab, 3},
        {Qt::CTRL | Qt::Key_Tab, 0},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 3},
        {Qt::CTRL | Qt::Key_PageUp, 2},
        {Qt::CTRL | Qt::Key_PageDown, 3},
        {Qt::CTRL | Qt::Key_PageDown, 0},
    };
    prompts.whileModal = [&](QDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (const Case& c : cases) {
            // Asked again for each key, since turning a page may move the focus. If no widget has
            // it, the dialog gets the key.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
            EXPECT_EQ(resultsWindow.pageTabs->currentIndex(), c.page);
        }
    };
    prompts.runModal(resultsWindow);
}
