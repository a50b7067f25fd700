/*
 * Drives the main window as a user would, by triggering actions, clicking tool buttons and sending
 * keys and events, then reads back titles, grids, status panels and menus. Questions and modal
 * dialogs go through `prompts`, which hands out answers set beforehand and records what was asked
 * or shown, so a test fills in the answers before it triggers a command. The page clipboard
 * belongs to the main window, which lets a page copied in one document be pasted in another. Tests
 * that close documents or resize the frame let pending events run before they read the result, and
 * those that type into the focused control activate the window first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/AboutBox.h"
#include "shell/GuideWindow.h"
#include "shell/MainWindow.h"
#include "shell/RunningApp.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// The fixture adds one helper to the running application it inherits. GoogleTest builds a new
// fixture object for each TEST_F, so what a test keeps in its fixture does not pass to the next
// one.
class MainWindowTest : public RunningApp {
protected:
    // Writes into column 1, row 1 of the Choices page, replacing what is there. The quitting and
    // window list tests need a document that counts as changed, whatever its text.
    void makeModified(DocumentWindow* child) { editCell(*child, Page::Choices, 1, 1, "Modifié"); }
};

// The results window is there from the start; the utilities and the About
// box are made when first asked for.
QStringList dialogNames() {
    // Collects named dialogs among the application's top-level widgets, hidden ones included, so a
    // dialog counts from the moment it exists and not from when it is shown.
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().isEmpty() && window->inherits("QDialog")) {
            names << window->objectName();
        }
        // Checked for every top-level widget and not only for dialogs: a splash window still alive
        // after the start fails whichever test calls this.
        EXPECT_NE(window->objectName(), "Splash");
    }
    // Qt promises no order for its top-level widgets. Sorting lets callers compare with a fixed
    // list, which must therefore be written in sorted order.
    names.sort();
    return names;
}

TEST_F(MainWindowTest, StartUpLeavesTheLongLivedWindowsAndAMaximizedFrame) {
    EXPECT_EQ(dialogNames(), QStringList{"Resultat"});
    EXPECT_TRUE(main().isVisible());
    // The window state is a set of flags, and others may be on at the same time, so the maximized
    // flag is picked out with & instead of comparing the whole value.
    EXPECT_TRUE(main().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main().windowTitle(), "Valembra");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Valembra");
    EXPECT_EQ(main().currentDocument(), nullptr);
    EXPECT_TRUE(main().pageClipboard.empty());
}

// Goes through three states: no document, a document with an empty page clipboard, and a document
// with something to paste. Pasting a page needs both conditions, so it is the last command to
// become available.
TEST_F(MainWindowTest, DocumentCommandsWaitForADocument) {
    main().updateActions();
    for (QAction* item :
         {mainAction(main(), "closeAction"), mainAction(main(), "saveAction"),
          mainAction(main(), "saveAsAction"), mainAction(main(), "exportAction"),
          mainAction(main(), "cutCellsAction"), mainAction(main(), "copyCellsAction"),
          mainAction(main(), "pasteCellsAction"), mainAction(main(), "selectAllCellsAction"),
          mainAction(main(), "copyPageAction"), mainAction(main(), "pastePageAction"),
          mainAction(main(), "deleteRowAction"), mainAction(main(), "insertRowAction"),
          mainAction(main(), "showResultsAction"), mainAction(main(), "nextEmptyCellAction"),
          mainAction(main(), "cascadeAction"), mainAction(main(), "tileAction"),
          mainAction(main(), "arrangeIconsAction"), mainAction(main(), "minimizeAllAction")}) {
        // The item's caption goes into the failure message, because the line number is the same
        // for the whole list.
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    // The buttons are widgets of their own, so their enabled state is read from them and not
    // inferred from the menu actions.
    for (QToolButton* button :
         {mainToolButton(main(), "saveAction"), mainToolButton(main(), "copyPageAction"),
          mainToolButton(main(), "pastePageAction"), mainToolButton(main(), "showResultsAction")}) {
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();
    }
    EXPECT_TRUE(mainAction(main(), "newAction")->isEnabled());
    EXPECT_TRUE(mainAction(main(), "importAction")->isEnabled());
    EXPECT_TRUE(mainToolButton(main(), "newAction")->isEnabled());

    mainAction(main(), "newAction")->trigger();
    EXPECT_TRUE(mainAction(main(), "showResultsAction")->isEnabled());
    EXPECT_TRUE(mainAction(main(), "exportAction")->isEnabled());
    EXPECT_TRUE(mainToolButton(main(), "showResultsAction")->isEnabled());
    EXPECT_FALSE(mainAction(main(), "pastePageAction")->isEnabled());  // nothing copied yet
    // The clipboard is filled directly, without the copy command, so nothing tells the actions
    // about it. The explicit updateActions() call is what makes the paste button follow.
    main().pageClipboard.push_back("Paris");
    main().updateActions();
    EXPECT_TRUE(mainToolButton(main(), "pastePageAction")->isEnabled());
}

// A new document takes the number of open documents plus one, not a running counter. With three
// open, closing the first and the last leaves only Sansnom2; the next one is 1 + 1 = 2, so two
// windows carry the same title. Titles therefore cannot serve to identify a document.
TEST_F(MainWindowTest, NewDocumentsAreNumberedFromTheOpenCount) {
    mainAction(main(), "newAction")->trigger();
    EXPECT_EQ(titles(), QStringList{"Sansnom1"});
    EXPECT_EQ(main().currentDocument()->activePage(), Page::Choices);
    mainToolButton(main(), "newAction")->click();
    mainAction(main(), "newAction")->trigger();
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2", "Sansnom3"}));

    documentArea(main())->subWindowList(QMdiArea::CreationOrder).first()->close();
    documentArea(main())->subWindowList(QMdiArea::CreationOrder).last()->close();
    // Closing a window can leave work posted for later. It is delivered here so that the titles,
    // and the count behind the next number, are those of the windows that remain.
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{"Sansnom2"});
    mainAction(main(), "newAction")->trigger();
    EXPECT_EQ(titles(), (QStringList{"Sansnom2", "Sansnom2"}));
    // With two equal titles the text cannot tell the documents apart, so the window itself is
    // compared to prove that the new one is in front.
    EXPECT_EQ(main().currentDocument(), main().documentWindows().last());
}

TEST_F(MainWindowTest, DocumentCommandsActOnTheWindowInFront) {
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    DocumentWindow* older = main().documentWindows().first();
    DocumentWindow* newer = main().documentWindows().last();
    EXPECT_EQ(main().currentDocument(), newer);
    // Creation order is asked for explicitly because it stays the same when another window is
    // activated, so first() is the older document here and last() the newer one below.
    documentArea(main())->setActiveSubWindow(
        documentArea(main())->subWindowList(QMdiArea::CreationOrder).first());
    EXPECT_EQ(main().currentDocument(), older);

    // Cells are addressed as column, then row, counted from 1. Inserting a row at row 1 pushes
    // Paris from (1, 1) to (1, 2), and only the document in front may change.
    editCell(*older, Page::Choices, 1, 1, "Paris");
    mainAction(main(), "insertRowAction")->trigger();
    EXPECT_EQ(older->document().choices.cell(1, 2), "Paris");
    EXPECT_TRUE(older->isModified());
    EXPECT_FALSE(newer->isModified());

    mainToolButton(main(), "copyPageAction")->click();
    // A page copy takes the whole page, not the one filled cell: 62 entries for a Choices page
    // that holds a single word.
    EXPECT_EQ(main().pageClipboard.size(), 62u);
    EXPECT_TRUE(mainAction(main(), "pastePageAction")->isEnabled());
    documentArea(main())->setActiveSubWindow(
        documentArea(main())->subWindowList(QMdiArea::CreationOrder).last());
    mainToolButton(main(), "pastePageAction")->click();
    EXPECT_EQ(newer->document().choices.cell(1, 2), "Paris");
    // The grid's model is addressed the other way round and from 0: index(1, 0) is row 2, column
    // 1, the same cell as cell(1, 2) in the document. Checking both shows that the paste reached
    // the data and the screen.
    EXPECT_EQ(newer->grid(Page::Choices)->model()->index(1, 0).data().toString(), "Paris");
    EXPECT_TRUE(newer->isModified());
    mainAction(main(), "deleteRowAction")->trigger();  // at row 1: Paris moves up
    EXPECT_EQ(newer->document().choices.cell(1, 1), "Paris");
}

// A copy on the Ratings page does not leave the earlier copy in place, it empties the clipboard.
// Otherwise the paste command would stay enabled and bring back the Choices page, which is not
// what was copied last.
TEST_F(MainWindowTest, ACopyOnADerivedPageLeavesNothingToPaste) {
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "copyPageAction")->trigger();
    EXPECT_TRUE(mainAction(main(), "pastePageAction")->isEnabled());
    main().currentDocument()->pages()->setCurrentIndex(static_cast<int>(Page::Ratings));
    mainAction(main(), "copyPageAction")->trigger();
    EXPECT_TRUE(main().pageClipboard.empty());
    EXPECT_FALSE(mainAction(main(), "pastePageAction")->isEnabled());
    EXPECT_FALSE(mainToolButton(main(), "pastePageAction")->isEnabled());
}

TEST_F(MainWindowTest, CloseActsOnTheWindowInFrontAndDoesNothingWithoutOne) {
    mainAction(main(), "closeAction")->trigger();  // no document: nothing happens
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    // The older document is brought to the front first, so that closing the window in front
    // differs from closing the newest one: Sansnom1 has to go and Sansnom2 has to stay.
    documentArea(main())->setActiveSubWindow(
        documentArea(main())->subWindowList(QMdiArea::CreationOrder).first());
    mainAction(main(), "closeAction")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{"Sansnom2"});
}

// Three attempts to quit run on the same two changed documents. A refusal at any point must leave
// the frame and both documents as they were, including one already answered with No, which is why
// the same documents can be asked about again.
TEST_F(MainWindowTest, QuittingAsksEveryDocumentInOrderAndStopsAtTheFirstRefusal) {
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    for (DocumentWindow* child : main().documentWindows()) {
        makeModified(child);
    }
    // The answers are used up in order, one per question: No for the first document, Cancel for
    // the second. Two questions are expected, and the window stays.
    prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::Cancel};
    mainAction(main(), "quitAction")->trigger();
    // Documents never saved have no file name to ask about.
    EXPECT_EQ(prompts.questions, (std::vector<QString>{"Enregistrer changements dans  ?",
                                                       "Enregistrer changements dans  ?"}));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2"}));

    // The recorded questions add up from one attempt to the next, so they are cleared before the
    // count of the second attempt is taken.
    prompts.questions.clear();
    prompts.saveAnswers = {SaveAnswer::Cancel};
    mainAction(main(), "quitAction")->trigger();
    EXPECT_EQ(prompts.questions.size(), 1u);  // the first refusal stops the asking
    EXPECT_TRUE(main().isVisible());

    // Both documents are still changed, so both are asked about again. Two refusals to save,
    // without a Cancel, let the window close.
    prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::No};
    mainAction(main(), "quitAction")->trigger();
    EXPECT_FALSE(main().isVisible());
}

TEST_F(MainWindowTest, StatusBarShowsHintsAndTheTime) {
    // The slot is called by name through the meta-object, so the test need not wait for a tick of
    // the clock. Only the form is checked, four spaces and then hh:mm:ss, since the time itself
    // differs at each run.
    QMetaObject::invokeMethod(&main(), "showTime");
    EXPECT_TRUE(QRegularExpression("^    \\d\\d:\\d\\d:\\d\\d$")
                    .match(statusPanel(main(), 1)->text())
                    .hasMatch())
        << statusPanel(main(), 1)->text().toStdString();
    // A highlighted menu item sends its hint through the menu bar.
    QStatusTipEvent tip(mainAction(main(), "newAction")->statusTip());
    // Sending the event to the menu bar follows the path a hint takes when an item is highlighted,
    // without opening a menu.
    QApplication::sendEvent(main().menuBar(), &tip);
    EXPECT_EQ(statusPanel(main(), 0)->text(), "Créer un nouveau fichier");
    main().showHint(QString());
    EXPECT_EQ(statusPanel(main(), 0)->text(), "");
    EXPECT_EQ(mainToolButton(main(), "openAction")->toolTip(), "Ouvrir");
    EXPECT_EQ(mainToolButton(main(), "showResultsAction")->toolTip(), "Afficher résultats");
    // The hint panel takes the width of the frame less 100 pixels, so it must follow when the
    // frame changes size.
    EXPECT_EQ(statusPanel(main(), 0)->width(), main().width() - 100);
}

// The menus, item by item: caption, keys and hint, "-" for a separator.
TEST_F(MainWindowTest, TheMenusListEveryCommandInItsPlace) {
    // A menu is written as caption|hint and an item as caption|keys|hint. Empty parts keep their
    // bar, so an item without keys shows two bars in a row, as in "&Importer...||Ouvrir un
    // classeur". Several keys for one item are joined by "; ", the first being the main one. A
    // new, moved or reworded command has to be changed here too.
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"&Fichier|Commandes liées aux menus",
         {"&Nouveau|Ctrl+N|Créer un nouveau fichier", "&Ouvrir|Ctrl+O|Ouvrir un fichier existant",
          "&Importer...||Ouvrir un classeur ou un tableau CSV dans un nouveau document",
          "&Décision à plusieurs...||Réunir les documents de plusieurs personnes sur un même "
          "choix",
          "&Fermer|Ctrl+W|Fermer fichier en cours", "-",
          "&Enregistrer|Ctrl+S|Enregistrer le fichier en cours",
          "Enregistrer &sous...|Ctrl+Shift+S|Enregistrer le fichier en cours sous...",
          "E&xporter le document...||Enregistrer le document en classeur .xlsx ou .ods",
          "&Rapport...||Écrire ou imprimer le rapport de décision du document", "-",
          "&Quitter|Ctrl+Q|Quitter l'application"}},
        {"&Edition|",
         {"Co&uper les cases|Ctrl+X; Shift+Del|Copier les cases choisies, puis les vider",
          "Copier les &cases|Ctrl+C; Ctrl+Ins|Copier les cases choisies dans le Presse-papiers, "
          "pour un tableur",
          "Co&ller les cases|Ctrl+V; Shift+Ins|Coller le texte du Presse-papiers dans les cases, "
          "à partir du curseur",
          "&Tout sélectionner|Ctrl+A|Choisir toutes les cases de la page", "-",
          "Co&pier||Copier dans le Presse-papiers", "C&oller||Coller depuis le Presse-papiers", "-",
          "&Supprimer ligne||Supprimer une ligne", "&Insérer ligne||Insérer une ligne", "-",
          "Case &vide suivante|F3|Aller à la case vide suivante de la page",
          "Proposer depuis les &notations||Remplir les comparaisons et classements vides "
          "d'après les notations",
          "Con&firmer les propositions||Garder comme saisies les propositions de la page",
          "&Question suivante|F4|Aller à la case dont la réponse départagerait le plus le premier "
          "choix",
          "-", "&Annuler|Ctrl+Z|Annuler la dernière modification",
          "&Rétablir|Ctrl+Y; Ctrl+Shift+Z|Rétablir la modification annulée"}},
        {"&Résultat|", {"&Afficher||Afficher les résultats"}},
        {"&Utilitaires|",
         {"&Calendrier||Calendrier", "C&alculatrice||Calculatrice", "&Horloge||Horloge"}},
        {"Fe&nêtre|Commandes de fenêtres telles que Mosaïque et Cascade",
         {"&Cascade||Disposer les fenêtre de façon qu'elles se recouvrent",
          "&Mosaïque||Disposer les fenêtre sans recouvrement",
          "&Réorganiser les icônes||Disposer les icônes en bas de la fenêtre principale",
          "&Tout réduire||Réduire toutes les fenêtres"}},
        {"&Aide|Rubriques d'aide",
         {"&Guide d'utilisation|F1|Guide d'utilisation de Valembra", "&A propos||"}},
    };
    const QList<QAction*> bar = main().menuBar()->actions();
    // A fatal check, because the loop below uses the same index for the bar and for the table and
    // would run past the end of a shorter bar.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        const QAction& menu = *bar[static_cast<qsizetype>(m)];
        EXPECT_EQ(menu.text() + "|" + menu.statusTip(), menus[m].first);
        QStringList items;
        for (const QAction* item : menu.menu()->actions()) {
            if (item->isSeparator()) {
                // A hidden separator is not seen by the user and is left out of the list. Other
                // items are listed whether visible or not.
                if (item->isVisible()) {
                    items << "-";
                }
            } else {
                // Portable text writes the keys the same way on every platform and in every
                // language, so the table can hold fixed strings such as "Ctrl+Shift+S".
                items << item->text() + "|" +
                             QKeySequence::listToString(item->shortcuts(),
                                                        QKeySequence::PortableText) +
                             "|" + item->statusTip();
            }
        }
        // Joining the lines gives one comparison per menu, and on a failure GoogleTest prints the
        // difference line by line, which shows the item that moved or changed.
        EXPECT_EQ(items.join('\n').toStdString(), menus[m].second.join('\n').toStdString());
    }
}

// The tool bar's buttons, left to right: their places, and the hints that
// they show in their tooltips and in the status bar, which are not their menu
// items'. "Nouveau" shows none and leaves the status bar as it is.
TEST_F(MainWindowTest, TheToolButtonsShowTheirOwnHints) {
    struct Button {
        const char* command;
        int x;
        QString hint;
    };
    // Buttons are 25 pixels wide and touch within a group: 5, 30, 55, then 88 and 113. The groups
    // are set apart by 8 pixels (55 + 25 = 80, next at 88) and by 7 (113 + 25 = 138, next at 145).
    const Button buttons[] = {
        {"newAction", 5, ""},
        {"openAction", 30, "Ouvrir"},
        {"saveAction", 55, "Enregistrer"},
        {"copyPageAction", 88, "Copier"},
        {"pastePageAction", 113, "Coller"},
        {"showResultsAction", 145, "Afficher résultats"},
    };
    for (const Button& button : buttons) {
        QToolButton* shown = mainToolButton(main(), button.command);
        SCOPED_TRACE(button.command);
        EXPECT_EQ(shown->geometry(), QRect(button.x, 4, 25, 25));
        // A known text is put in the panel first. It tells a button that leaves the panel alone,
        // where "avant" stays after entering and leaving, from one that writes its hint and then
        // clears it.
        main().showHint("avant");
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(shown, &enter);
        EXPECT_EQ(statusPanel(main(), 0)->text(), button.hint.isEmpty() ? "avant" : button.hint);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(shown, &leave);
        EXPECT_EQ(statusPanel(main(), 0)->text(), button.hint.isEmpty() ? "avant" : "");
        // Tooltip, enter and leave events are built by hand and sent straight to the button, so
        // the result depends neither on the real mouse position nor on the delay before a tooltip
        // appears.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), shown->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(shown, &help);
        // No visible tooltip counts as an empty text, which is what a button with an empty hint
        // must give.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), button.hint);
        QToolTip::hideText();
    }
    const QList<QAction*> bar = main().findChild<QToolBar*>()->actions();
    QStringList commands;
    // Only actions with an object name count as commands; nameless ones, such as plain separators,
    // are left out so that the list holds just the order of the buttons.
    for (const QAction* item : bar) {
        if (!item->objectName().isEmpty()) {
            commands << item->objectName();
        }
    }
    EXPECT_EQ(commands, (QStringList{"newAction", "openAction", "saveAction", "copyPageAction",
                                     "pastePageAction", "showResultsAction"}));
}

TEST_F(MainWindowTest, UtilitiesAndAboutOpenModally) {
    mainAction(main(), "aboutAction")->trigger();
    mainAction(main(), "calculatorAction")->trigger();
    mainAction(main(), "clockAction")->trigger();
    mainAction(main(), "calendarAction")->trigger();
    // The dialogs are recorded in the order they were opened, which the indexes below rely on. The
    // check is fatal because those lines would otherwise read past the end.
    ASSERT_EQ(prompts.modalsShown.size(), 4u);
    EXPECT_EQ(prompts.modalsShown[0]->windowTitle(), "A propos de Valembra");
    EXPECT_EQ(prompts.modalsShown[1]->windowTitle(), "Calculatrice");
    EXPECT_EQ(prompts.modalsShown[2]->windowTitle(), "Horloge");
    EXPECT_EQ(prompts.modalsShown[3]->windowTitle(), "Calendrier");
    EXPECT_EQ(dialogNames(),
              (QStringList{"AboutBox", "Calendrier", "Horloge", "Pocket", "Resultat"}));
    // Each is kept, with what it shows, for the next time.
    mainAction(main(), "calculatorAction")->trigger();
    ASSERT_EQ(prompts.modalsShown.size(), 5u);
    // Comparing the pointers, not the titles, proves that the second opening shows the same dialog
    // object and not a new one that looks alike.
    EXPECT_EQ(prompts.modalsShown[4], prompts.modalsShown[1]);
}

// Every text of the About box shows whole: inside the panel, clear of the
// picture and of the other texts.
TEST(AboutBoxTest, ShowsTheLicenceAndEveryTextWhole) {
    // The box is built on its own, without the main window, and is not shown. The positions
    // checked below are those it has once constructed.
    const AboutBox box;
    EXPECT_EQ(box.licenceLabel->text(),
              "Logiciel libre sous licence GNU GPL version 3 ou ultérieure.");
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QLabel& label = *labels[i];
        const std::string what = label.text().toStdString();
        const QRect shown = label.geometry();
        // A wrapped label has no single natural size: its width is taken as given and the height
        // needed at that width is computed. For such a label only the height check can fail; for
        // the others both width and height count.
        const QSize needed = label.wordWrap()
                                 ? QSize(shown.width(), label.heightForWidth(shown.width()))
                                 : label.sizeHint();
        EXPECT_LE(needed.width(), shown.width()) << what;
        EXPECT_LE(needed.height(), shown.height()) << what;
        // A label's geometry is in its parent's coordinates, so it is compared with the parent's
        // own contents rectangle.
        EXPECT_TRUE(label.parentWidget()->contentsRect().contains(shown)) << what;
        // Starting at i + 1 compares each pair once and never a label with itself, which would
        // overlap. The rectangles are comparable because the labels are taken to lie in the same
        // parent.
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(shown.intersects(labels[j]->geometry()))
                << what << " / " << labels[j]->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, WindowCommandsArrangeTheDocuments) {
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "minimizeAllAction")->trigger();
    for (QMdiSubWindow* frame : documentArea(main())->subWindowList()) {
        EXPECT_TRUE(frame->isMinimized());
    }
    // For these three commands only the survival of both documents is checked, not where the
    // windows end up.
    mainAction(main(), "cascadeAction")->trigger();
    mainAction(main(), "tileAction")->trigger();
    mainAction(main(), "arrangeIconsAction")->trigger();
    EXPECT_EQ(main().documentWindows().size(), 2);
}

// The window list names each document by its caption, the one in front
// checked; only the frame's title marks a document with changes to save.
TEST_F(MainWindowTest, TheWindowMenuListsTheDocumentsByTheirCaptions) {
    mainAction(main(), "newAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    makeModified(main().currentDocument());
    // The menu is found by a command it contains and not by its caption, so a new caption does not
    // break this test.
    QMenu* windowMenu = nullptr;
    for (QAction* item : main().findChild<QMenuBar*>()->actions()) {
        if (item->menu() && item->menu()->actions().contains(mainAction(main(), "cascadeAction"))) {
            windowMenu = item->menu();
        }
    }
    ASSERT_NE(windowMenu, nullptr);
    // The signal a menu sends before it opens is raised by hand, which gives the list its chance
    // to be brought up to date without showing the menu.
    emit windowMenu->aboutToShow();
    QStringList listed;
    for (const QAction* item : windowMenu->actions()) {
        // Being checkable is what marks an entry as a document here. Another checkable item in
        // this menu would turn up in the list and fail the comparison.
        if (item->isCheckable()) {
            listed << item->text() + (item->isChecked() ? QStringLiteral(" (devant)") : QString());
        }
    }
    EXPECT_EQ(listed, (QStringList{"&1 Sansnom1", "&2 Sansnom2 (devant)"}));
    EXPECT_EQ(shownTitle(*main().currentDocument()->parentWidget()), "Sansnom2*");
}

// An empty string means no key at all. The page copy and paste commands have none, because Ctrl+C
// and Ctrl+V belong to the commands that work on cells.
TEST_F(MainWindowTest, TheUsualShortcuts) {
    const std::pair<QAction*, QString> cases[] = {
        {mainAction(main(), "newAction"), "Ctrl+N"},
        {mainAction(main(), "openAction"), "Ctrl+O"},
        {mainAction(main(), "saveAction"), "Ctrl+S"},
        {mainAction(main(), "saveAsAction"), "Ctrl+Shift+S"},
        {mainAction(main(), "closeAction"), "Ctrl+W"},
        {mainAction(main(), "quitAction"), "Ctrl+Q"},
        {mainAction(main(), "guideAction"), "F1"},
        {mainAction(main(), "copyPageAction"), ""},
        {mainAction(main(), "pastePageAction"), ""},
        {mainAction(main(), "nextEmptyCellAction"), "F3"},
        {mainAction(main(), "nextQuestionAction"), "F4"},
    };
    for (const auto& [item, key] : cases) {
        // shortcut() returns only an action's first key, so additional keys are not seen here; the
        // menu table covers them.
        EXPECT_EQ(item->shortcut().toString(), key) << item->text().toStdString();
    }
    // A document window's own menu leaves Ctrl+W to "&Fermer", or neither would run.
    mainAction(main(), "newAction")->trigger();
    for (QAction* item : documentArea(main())->subWindowList().first()->systemMenu()->actions()) {
        EXPECT_FALSE(item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, PageKeysTurnThePagesFromAnyControl) {
    mainAction(main(), "newAction")->trigger();
    DocumentWindow* child = main().currentDocument();
    // Qt reports a focus widget only for an active window, and the steps below send their keys to
    // whatever has the focus.
    QApplication::setActiveWindow(&main());
    const auto page = [child] { return child->pages()->currentIndex(); };
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // The steps form one chain, each starting on the page the previous one reached: 0, 1, 2, 1, 0,
    // 5, 0, 5. Six pages wrap at both ends. Going back with Tab is tried in both forms it can
    // arrive in, as Backtab and as Tab with Shift.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 5},  // round to "Commentaires"
        {Qt::Key_Tab, Qt::ControlModifier, 0},     // from the comments field back to "Choix"
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 5},
    };
    for (const Step& step : steps) {
        // The focus is read again for each step, since turning the page moves it to another
        // control. It must stay inside the document window, or the next key would no longer test
        // the page's own controls.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(child->isAncestorOf(focus)) << focus->metaObject()->className();
        QTest::keyClick(focus, step.key, step.modifiers);
        EXPECT_EQ(page(), step.expected) << focus->metaObject()->className();
    }
}

// F3 goes from empty value cell to empty value cell of the page in front, from
// wherever the focus is, and says so when there is none.
TEST_F(MainWindowTest, F3GoesToTheNextEmptyValueCell) {
    mainAction(main(), "newAction")->trigger();
    DocumentWindow* child = main().currentDocument();
    // Three choices, A, B and C, and one criterion give each derived page one title row and three
    // value rows: rows 2 to 4, one per choice for ratings and ranks, one per pair for comparisons.
    Document lists;
    for (int row = 1; row <= 3; ++row) {
        lists.choices.setCell(1, row, std::string(1, static_cast<char>('A' + row - 1)));
    }
    lists.criteria.setCell(1, 1, "Prix");
    lists.criteria.setCell(2, 1, "1");
    openInWindow(*child, std::move(lists));
    QApplication::setActiveWindow(&main());
    EXPECT_EQ(mainAction(main(), "nextEmptyCellAction")->text(), "Case &vide suivante");
    EXPECT_TRUE(mainAction(main(), "nextEmptyCellAction")->isEnabled());

    struct Press {
        Page page;
        std::vector<std::pair<int, std::string>> values;  // (row, column 2) before the presses
        std::vector<int> rows;                            // the current row after each press
    };
    // The layouts put the cursor on row 2: Prix's title is row 1.
    const Press presses[] = {
        {Page::Ratings, {{2, "5"}}, {3, 4, 3}},
        // A / C has its left note but not the right one.
        {Page::Comparisons, {{2, "4"}, {3, "4"}}, {3, 4, 3}},
        {Page::Ranks, {{2, "1"}, {3, "2"}, {4, "3"}}, {2}},
        {Page::Choices, {}, {1}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(static_cast<int>(press.page));
        child->pages()->setCurrentIndex(static_cast<int>(press.page));
        StringGrid* grid = child->grid(press.page);
        std::vector<CellText> values;
        for (const auto& [row, value] : press.values) {
            values.push_back({2, row, value});
        }
        // A comparison has two notes, in columns 2 and 3. This gives A / B its second one, so row
        // 2 is complete, while row 3 keeps an empty cell and is still a stop.
        if (press.page == Page::Comparisons) {
            values.push_back({3, 2, "5"});
        }
        child->applyCellChanges(press.page, values);
        // Read after the values are applied and before the first press. The message check compares
        // the last row with this one, so a case that moves must not end on the row it started
        // from.
        const int before = grid->currentRow();
        for (const int row : press.rows) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_F3);
            EXPECT_EQ(grid->currentRow(), row);
        }
        const bool moved = grid->currentRow() != before;
        EXPECT_EQ(statusPanel(main(), 0)->text(),
                  moved ? "" : "Aucune case vide à remplir sur cette page");
    }
}

TEST_F(MainWindowTest, ANewDocumentWindowOpensInsideTheFrame) {
    // The frame starts maximized and would not keep a given size, so it is first put back to
    // normal.
    main().showNormal();
    main().resize(900, 640);
    QApplication::processEvents();
    // A 709 by 451 window in a 900 by 640 frame leaves at most 191 pixels across and 189 down,
    // less what the bars take. Six openings in a row check that the places chosen stay within that
    // room.
    for (int n = 0; n < 6; ++n) {
        mainAction(main(), "newAction")->trigger();
        QApplication::processEvents();
        const QRect area = documentArea(main())->viewport()->rect();
        QMdiSubWindow* frame = documentArea(main())->subWindowList(QMdiArea::CreationOrder).last();
        EXPECT_TRUE(area.contains(frame->geometry())) << n;
        EXPECT_EQ(frame->size(), QSize(709, 451)) << n;
    }
    // A frame too small for a whole window: the window keeps its size, in the corner.
    main().resize(500, 400);
    QApplication::processEvents();
    mainAction(main(), "newAction")->trigger();
    QMdiSubWindow* last = documentArea(main())->subWindowList(QMdiArea::CreationOrder).last();
    EXPECT_EQ(last->pos(), QPoint(0, 0));
    EXPECT_EQ(last->size(), QSize(709, 451));
}

TEST_F(MainWindowTest, F1ShowsTheGuideWithItsPictures) {
    QTest::keyClick(&main(), Qt::Key_F1);
    // F1 has already opened the guide. Opening it again through the menu must find the same
    // window, which the count of one below confirms.
    mainAction(main(), "guideAction")->trigger();  // once more: the same window
    const QList<GuideWindow*> guides = main().findChildren<GuideWindow*>();
    ASSERT_EQ(guides.size(), 1);
    GuideWindow* guide = guides.first();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Guide d'utilisation");
    const QString text = guide->browser()->toPlainText();
    for (const char* part : {"Décider avec Valembra",
                             "Stratégie des Comparaisons",
                             "10 ÷ rang",
                             "Analyse",
                             "Simulation",
                             "Appliquer aux critères",
                             "Annuler",
                             "Rétablir",
                             "Insérer ligne",
                             "Supprimer ligne",
                             "Calculatrice",
                             "Horloge",
                             "Calendrier",
                             "Mosaïque",
                             "Récupération",
                             "100 000 000",
                             "Importer...",
                             "Exporter le document...",
                             "Proposer depuis les notations",
                             "Confirmer les propositions",
                             "Question suivante",
                             "Certitude visée"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    // The key table, the guide's last part, lists undo and redo too.
    const QString keys = text.mid(text.lastIndexOf(QStringLiteral("Le clavier")));
    for (const char* key :
         {"Ctrl+Z", "Ctrl+Y", "Ctrl+Maj+Z", "Ctrl+Tab", "Ctrl+S", "F1", "F3", "F4"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    }
    // Every picture is there and shown at its own size, no wider than the
    // guide's page: a picture shrunk to fit could not be read.
    QStringList pictures;
    const QTextDocument& page = *guide->browser()->document();
    // Pictures have no list of their own in a text document. They are fragments whose character
    // format is an image format, so the walk goes through the blocks and their fragments.
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat image = part.fragment().charFormat().toImageFormat();
            if (image.isValid()) {
                pictures.push_back(image.name());
                // A width set in the format would scale the picture. Without it the picture is
                // shown as wide as its file, so the limit on the image's width below is also a
                // limit on the page.
                EXPECT_FALSE(image.hasProperty(QTextFormat::ImageWidth))
                    << image.name().toStdString();
            }
        }
    }
    EXPECT_GE(pictures.size(), 9);
    for (const char* picture : {"fenetre-principale.png", "menu-edition.png", "resultats.png",
                                "analyse.png", "simulation.png", "simulation-graphique.png"}) {
        EXPECT_TRUE(pictures.contains(QString::fromLatin1(picture))) << picture;
    }
    for (const QString& picture : pictures) {
        const QVariant data =
            guide->browser()->document()->resource(QTextDocument::ImageResource, QUrl(picture));
        // The document may hand back a decoded image or the raw bytes of the file, and both are
        // accepted. A picture that cannot be found gives no bytes and hence a null image, which
        // fails below.
        const QImage image = data.canConvert<QImage>() && !data.value<QImage>().isNull()
                                 ? data.value<QImage>()
                                 : QImage::fromData(data.toByteArray());
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
        EXPECT_LE(image.width(), 700) << picture.toStdString();
        EXPECT_GE(image.width(), 150) << picture.toStdString();
    }
    QList<QAction*> help;
    for (QAction* menu : main().menuBar()->actions()) {
        if (menu->text() == "&Aide") {
            help = menu->menu()->actions();
        }
    }
    // A fatal check that also covers a renamed help menu: the list would then be empty and the
    // indexes below invalid.
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0]->text(), "&Guide d'utilisation");
    EXPECT_EQ(help[1], mainAction(main(), "aboutAction"));
}

TEST_F(MainWindowTest, ScreenReadersFindFrenchNames) {
    mainAction(main(), "newAction")->trigger();
    DocumentWindow* child = main().currentDocument();
    // An object without an accessible interface yields an empty name, so it fails the comparison
    // with its caption instead of stopping the run on a null pointer.
    const auto spoken = [](QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    // The "Nouveau" button shows no tooltip, but it still needs a spoken name, so these names
    // cannot simply be taken from the hints.
    const std::pair<QObject*, QString> cases[] = {
        {child->grid(Page::Choices), "Choix"},
        {child->grid(Page::Criteria), "Critères"},
        {child->grid(Page::Ratings), "Notations"},
        {child->grid(Page::Comparisons), "Comparaisons"},
        {child->grid(Page::Ranks), "Classements"},
        {child->commentsField(), "Commentaires"},
        {mainToolButton(main(), "newAction"), "Nouveau"},
        {mainToolButton(main(), "openAction"), "Ouvrir"},
        {mainToolButton(main(), "saveAction"), "Enregistrer"},
        {mainToolButton(main(), "copyPageAction"), "Copier"},
        {mainToolButton(main(), "pastePageAction"), "Coller"},
        {mainToolButton(main(), "showResultsAction"), "Afficher résultats"},
    };
    for (const auto& [object, name] : cases) {
        EXPECT_EQ(spoken(object), name) << object->metaObject()->className();
    }
    // The page tabs are named by their captions.
    QAccessibleInterface* pages = QAccessible::queryAccessibleInterface(child->pages()->tabBar());
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    // The children of a tab bar can include its scroll buttons besides the tabs, so the captions
    // are looked for among the names and the list is not compared as a whole.
    for (int i = 0; i < pages->childCount(); ++i) {
        tabs << pages->child(i)->text(QAccessible::Name);
    }
    EXPECT_TRUE(tabs.contains("Critères")) << tabs.join(',').toStdString();
    EXPECT_TRUE(tabs.contains("Commentaires"));
}

}  // namespace
