#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "shell/RunningApp.h"
#include "shell/Startup.h"
#include "support/ScriptedPrompts.h"

namespace {

class MainWindowTest : public RunningApp {
protected:
    void makeModified(TMDIChild* child) { child->document().DocumentModified = true; }
};

TEST_F(MainWindowTest, StartUpLeavesTheLongLivedWindowsAndAMaximizedFrame) {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().isEmpty() && window->inherits("QDialog")) {
            names << window->objectName();
        }
        EXPECT_NE(window->objectName(), "Splash");
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"AboutBox", "Calendrier", "Horloge", "Pocket", "Resultat"}));
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(main().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main().windowTitle(), "Valembra");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Valembra");
    EXPECT_EQ(main().CurrentDocument(), nullptr);
    EXPECT_TRUE(main().PageClipboard.empty());
}

TEST_F(MainWindowTest, DocumentCommandsWaitForADocument) {
    main().UpdateMenuItems();
    for (QAction* item :
         {main().FileCloseItem, main().FileSaveItem, main().FileSaveAsItem, main().CopyItem,
          main().PasteItem, main().Supprimerligne1, main().Insrerligne1, main().Afficher1,
          main().WindowCascadeItem, main().WindowTileItem, main().WindowArrangeItem,
          main().WindowMinimizeItem}) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    for (QToolButton* button :
         {main().SaveBtn, main().CopyBtn, main().PasteBtn, main().SpeedButton2}) {
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();
    }
    EXPECT_TRUE(main().FileNewItem->isEnabled());
    EXPECT_TRUE(main().SpeedButton1->isEnabled());

    main().FileNewItem->trigger();
    EXPECT_TRUE(main().Afficher1->isEnabled());
    EXPECT_TRUE(main().SpeedButton2->isEnabled());
    EXPECT_FALSE(main().PasteItem->isEnabled());  // nothing copied yet
    main().PageClipboard.push_back("Paris");
    main().UpdateMenuItems();
    EXPECT_TRUE(main().PasteBtn->isEnabled());
}

TEST_F(MainWindowTest, NewDocumentsAreNumberedFromTheOpenCount) {
    main().FileNewItemClick();
    EXPECT_EQ(titles(), QStringList{"Sansnom1"});
    EXPECT_EQ(main().CurrentDocument()->activePage(), Page::Choix);
    main().SpeedButton1->click();
    main().FileNewItemClick();
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2", "Sansnom3"}));

    main().mdiArea->subWindowList(QMdiArea::CreationOrder).first()->close();
    main().mdiArea->subWindowList(QMdiArea::CreationOrder).last()->close();
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{"Sansnom2"});
    main().FileNewItemClick();
    EXPECT_EQ(titles(), (QStringList{"Sansnom2", "Sansnom2"}));
    EXPECT_EQ(main().CurrentDocument(), main().documentWindows().last());
}

TEST_F(MainWindowTest, DocumentCommandsActOnTheWindowInFront) {
    main().FileNewItemClick();
    main().FileNewItemClick();
    TMDIChild* older = main().documentWindows().first();
    TMDIChild* newer = main().documentWindows().last();
    EXPECT_EQ(main().CurrentDocument(), newer);
    main().mdiArea->setActiveSubWindow(
        main().mdiArea->subWindowList(QMdiArea::CreationOrder).first());
    EXPECT_EQ(main().CurrentDocument(), older);

    older->document().choix.setCell(1, 1, "Paris");
    main().Insrerligne1->trigger();
    EXPECT_EQ(older->document().choix.cell(1, 2), "Paris");
    EXPECT_TRUE(older->document().DocumentModified);
    EXPECT_FALSE(newer->document().DocumentModified);

    main().CopyBtn->click();
    EXPECT_EQ(main().PageClipboard.size(), 62u);
    EXPECT_TRUE(main().PasteItem->isEnabled());
    main().mdiArea->setActiveSubWindow(
        main().mdiArea->subWindowList(QMdiArea::CreationOrder).last());
    main().PasteBtn->click();
    EXPECT_EQ(newer->document().choix.cell(1, 2), "Paris");
    EXPECT_EQ(newer->StringGrid1->model()->index(1, 0).data().toString(), "Paris");
    EXPECT_TRUE(newer->document().DocumentModified);
    main().Supprimerligne1->trigger();  // at row 1: Paris moves up
    EXPECT_EQ(newer->document().choix.cell(1, 1), "Paris");
}

TEST_F(MainWindowTest, ACopyOnADerivedPageLeavesNothingToPaste) {
    main().FileNewItemClick();
    main().CopyItem->trigger();
    EXPECT_TRUE(main().PasteItem->isEnabled());
    main().CurrentDocument()->Strategie->setCurrentIndex(static_cast<int>(Page::Notations));
    main().CopyItem->trigger();
    EXPECT_TRUE(main().PageClipboard.empty());
    EXPECT_FALSE(main().PasteItem->isEnabled());
    EXPECT_FALSE(main().PasteBtn->isEnabled());
}

TEST_F(MainWindowTest, CloseActsOnTheWindowInFrontAndDoesNothingWithoutOne) {
    main().FileCloseItemClick();  // no document: nothing happens
    main().FileNewItemClick();
    main().FileNewItemClick();
    main().mdiArea->setActiveSubWindow(
        main().mdiArea->subWindowList(QMdiArea::CreationOrder).first());
    main().FileCloseItemClick();
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{"Sansnom2"});
}

TEST_F(MainWindowTest, QuittingAsksEveryDocumentInOrderAndStopsAtTheFirstRefusal) {
    main().FileNewItemClick();
    main().FileNewItemClick();
    for (TMDIChild* child : main().documentWindows()) {
        makeModified(child);
    }
    prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::Cancel};
    main().FileExitItemClick();
    // Documents never saved have no file name to ask about.
    EXPECT_EQ(prompts.questions, (std::vector<QString>{"Enregistrer changements dans  ?",
                                                       "Enregistrer changements dans  ?"}));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2"}));

    prompts.questions.clear();
    prompts.saveAnswers = {SaveAnswer::Cancel};
    main().FileExitItemClick();
    EXPECT_EQ(prompts.questions.size(), 1u);  // the first refusal stops the asking
    EXPECT_TRUE(main().isVisible());

    prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::No};
    main().FileExitItemClick();
    EXPECT_FALSE(main().isVisible());
}

TEST_F(MainWindowTest, StatusBarShowsHintsAndTheTime) {
    main().Timer1Timer();
    EXPECT_TRUE(QRegularExpression("^    \\d\\d:\\d\\d:\\d\\d$")
                    .match(main().statusPanel[1]->text())
                    .hasMatch())
        << main().statusPanel[1]->text().toStdString();
    // A highlighted menu item sends its hint through the menu bar.
    QStatusTipEvent tip(main().FileNewItem->statusTip());
    QApplication::sendEvent(main().menuBar(), &tip);
    EXPECT_EQ(main().statusPanel[0]->text(), "Créer un nouveau fichier");
    main().DisplayHint(QString());
    EXPECT_EQ(main().statusPanel[0]->text(), "");
    EXPECT_EQ(main().OpenBtn->toolTip(), "Ouvrir");
    EXPECT_EQ(main().SpeedButton2->toolTip(), "Afficher résultats");
    EXPECT_EQ(main().statusPanel[0]->width(), main().width() - 100);
}

TEST_F(MainWindowTest, UtilitiesAndAboutOpenModally) {
    main().HelpAboutItem->trigger();
    main().Calculatrice1->trigger();
    main().Hotrloge1->trigger();
    main().Calendrier1->trigger();
    ASSERT_EQ(prompts.modalsShown.size(), 4u);
    EXPECT_EQ(prompts.modalsShown[0]->windowTitle(), "A propos de Valembra");
    EXPECT_EQ(prompts.modalsShown[1]->windowTitle(), "Calculatrice");
    EXPECT_EQ(prompts.modalsShown[2]->windowTitle(), "Horloge");
    EXPECT_EQ(prompts.modalsShown[3]->windowTitle(), "Calendrier");
}

TEST_F(MainWindowTest, WindowCommandsArrangeTheDocuments) {
    main().FileNewItemClick();
    main().FileNewItemClick();
    main().WindowMinimizeItemClick();
    for (QMdiSubWindow* frame : main().mdiArea->subWindowList()) {
        EXPECT_TRUE(frame->isMinimized());
    }
    main().WindowCascadeItemClick();
    main().WindowTileItemClick();
    main().WindowArrangeItemClick();
    EXPECT_EQ(main().documentWindows().size(), 2);
}

}  // namespace
