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
#include <QToolButton>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/AboutBox.h"
#include "shell/GuideWindow.h"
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
          main().NextEmptyCellItem, main().WindowCascadeItem, main().WindowTileItem,
          main().WindowArrangeItem, main().WindowMinimizeItem}) {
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

TEST_F(MainWindowTest, TheUsualShortcuts) {
    const std::pair<QAction*, QString> cases[] = {
        {main().FileNewItem, "Ctrl+N"},   {main().FileOpenItem, "Ctrl+O"},
        {main().FileSaveItem, "Ctrl+S"},  {main().FileSaveAsItem, "Ctrl+Shift+S"},
        {main().FileCloseItem, "Ctrl+W"}, {main().FileExitItem, "Ctrl+Q"},
        {main().HelpGuideItem, "F1"},     {main().CopyItem, ""},
        {main().PasteItem, ""},           {main().NextEmptyCellItem, "F3"},
    };
    for (const auto& [item, key] : cases) {
        EXPECT_EQ(item->shortcut().toString(), key) << item->text().toStdString();
    }
    // A document window's own menu leaves Ctrl+W to "&Fermer", or neither would run.
    main().FileNewItemClick();
    for (QAction* item : main().mdiArea->subWindowList().first()->systemMenu()->actions()) {
        EXPECT_FALSE(item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, PageKeysTurnThePagesFromAnyControl) {
    main().FileNewItemClick();
    TMDIChild* child = main().CurrentDocument();
    QApplication::setActiveWindow(&main());
    const auto page = [child] { return child->Strategie->currentIndex(); };
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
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
    main().FileNewItemClick();
    TMDIChild* child = main().CurrentDocument();
    Document& document = child->document();
    for (int row = 1; row <= 3; ++row) {
        document.choix.setCell(1, row, std::string(1, static_cast<char>('A' + row - 1)));
    }
    document.criteres.setCell(1, 1, "Prix");
    document.criteres.setCell(2, 1, "1");
    QApplication::setActiveWindow(&main());
    EXPECT_EQ(main().NextEmptyCellItem->text(), "Case &vide suivante");
    EXPECT_TRUE(main().NextEmptyCellItem->isEnabled());

    struct Press {
        Page page;
        std::vector<std::pair<int, std::string>> values;  // (row, column 2) before the presses
        std::vector<int> rows;                            // the current row after each press
    };
    // The layouts put the cursor on row 2: Prix's title is row 1.
    const Press presses[] = {
        {Page::Notations, {{2, "5"}}, {3, 4, 3}},
        // A / C has its left note but not the right one.
        {Page::Comparaisons, {{2, "4"}, {3, "4"}}, {3, 4, 3}},
        {Page::Classements, {{2, "1"}, {3, "2"}, {4, "3"}}, {2}},
        {Page::Choix, {}, {1}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(static_cast<int>(press.page));
        child->Strategie->setCurrentIndex(static_cast<int>(press.page));
        StringGrid* grid = child->grid(press.page);
        for (const auto& [row, value] : press.values) {
            grid->table().setCell(2, row, value);
        }
        if (press.page == Page::Comparaisons) {
            grid->table().setCell(3, 2, "5");
        }
        grid->refresh();
        const int before = grid->currentRow();
        for (const int row : press.rows) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_F3);
            EXPECT_EQ(grid->currentRow(), row);
        }
        const bool moved = grid->currentRow() != before;
        EXPECT_EQ(main().statusPanel[0]->text(),
                  moved ? "" : "Aucune case vide à remplir sur cette page");
    }
}

TEST_F(MainWindowTest, ANewDocumentWindowOpensInsideTheFrame) {
    main().showNormal();
    main().resize(900, 640);
    QApplication::processEvents();
    for (int n = 0; n < 6; ++n) {
        main().FileNewItemClick();
        QApplication::processEvents();
        const QRect area = main().mdiArea->viewport()->rect();
        QMdiSubWindow* frame = main().mdiArea->subWindowList(QMdiArea::CreationOrder).last();
        EXPECT_TRUE(area.contains(frame->geometry())) << n;
        EXPECT_EQ(frame->size(), QSize(709, 451)) << n;
    }
    // A frame too small for a whole window: the window keeps its size, in the corner.
    main().resize(500, 400);
    QApplication::processEvents();
    main().FileNewItemClick();
    QMdiSubWindow* last = main().mdiArea->subWindowList(QMdiArea::CreationOrder).last();
    EXPECT_EQ(last->pos(), QPoint(0, 0));
    EXPECT_EQ(last->size(), QSize(709, 451));
}

TEST_F(MainWindowTest, F1ShowsTheGuideWithItsPictures) {
    QTest::keyClick(&main(), Qt::Key_F1);
    main().HelpGuideItem->trigger();  // once more: the same window
    const QList<GuideWindow*> guides = main().findChildren<GuideWindow*>();
    ASSERT_EQ(guides.size(), 1);
    GuideWindow* guide = guides.first();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Guide d'utilisation");
    const QString text = guide->browser()->toPlainText();
    for (const char* part : {"Décider avec Valembra", "Stratégie des Comparaisons", "10 ÷ rang",
                             "Analyse", "Simulation", "Appliquer aux critères", "Annuler",
                             "Rétablir", "Insérer ligne", "Supprimer ligne", "Calculatrice",
                             "Horloge", "Calendrier", "Mosaïque", "Récupération", "100 000 000"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    // The key table, the guide's last part, lists undo and redo too.
    const QString keys = text.mid(text.lastIndexOf(QStringLiteral("Le clavier")));
    for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Maj+Z", "Ctrl+Tab", "Ctrl+S", "F1"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    }
    // Every picture is there and shown at its own size, no wider than the
    // guide's page: a picture shrunk to fit could not be read.
    QStringList pictures;
    const QTextDocument& page = *guide->browser()->document();
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat image = part.fragment().charFormat().toImageFormat();
            if (image.isValid()) {
                pictures.push_back(image.name());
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
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0]->text(), "&Guide d'utilisation");
    EXPECT_EQ(help[1], main().HelpAboutItem);
}

TEST_F(MainWindowTest, ScreenReadersFindFrenchNames) {
    main().FileNewItemClick();
    TMDIChild* child = main().CurrentDocument();
    const auto spoken = [](QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    const std::pair<QObject*, QString> cases[] = {
        {child->StringGrid1, "Choix"},       {child->StringGrid2, "Critères"},
        {child->StringGrid3, "Notations"},   {child->StringGrid4, "Comparaisons"},
        {child->StringGrid5, "Classements"}, {child->Memo1, "Commentaires"},
        {main().SpeedButton1, "Nouveau"},    {main().OpenBtn, "Ouvrir"},
        {main().SaveBtn, "Enregistrer"},     {main().CopyBtn, "Copier"},
        {main().PasteBtn, "Coller"},         {main().SpeedButton2, "Afficher résultats"},
    };
    for (const auto& [object, name] : cases) {
        EXPECT_EQ(spoken(object), name) << object->metaObject()->className();
    }
    // The page tabs are named by their captions.
    QAccessibleInterface* pages = QAccessible::queryAccessibleInterface(child->Strategie->tabBar());
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    for (int i = 0; i < pages->childCount(); ++i) {
        tabs << pages->child(i)->text(QAccessible::Name);
    }
    EXPECT_TRUE(tabs.contains("Critères")) << tabs.join(',').toStdString();
    EXPECT_TRUE(tabs.contains("Commentaires"));
}

}  // namespace
