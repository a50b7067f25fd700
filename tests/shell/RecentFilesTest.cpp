// The recent documents of "&Fichier" and the frame's place, kept between runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <memory>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/RecentFiles.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// Checks the list rules without a window: a path goes to the front, any earlier entry for it is
// dropped, and what exceeds six falls off the end.
TEST(RecentFiles, NewestFirstEachOnceAtMostSix) {
    using List = std::vector<std::string>;
    // With six entries, adding "/7" pushes out "/6", while adding "/6" again only moves it to the
    // front and loses nothing. An empty path leaves the list as it was.
    const struct {
        List before;
        std::string path;
        List after;
    } cases[] = {
        {{}, "/a.vmb", {"/a.vmb"}},
        {{"/a.vmb", "/b.vmb"}, "/b.vmb", {"/b.vmb", "/a.vmb"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6"}, "/7", {"/7", "/1", "/2", "/3", "/4", "/5"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6"}, "/6", {"/6", "/1", "/2", "/3", "/4", "/5"}},
        {{"/a.vmb"}, "", {"/a.vmb"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withRecentFile(c.before, c.path), c.after) << c.path;
    }
    EXPECT_EQ(withoutRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    // Removing a path that is not listed changes nothing.
    EXPECT_EQ(withoutRecentFile({"/a"}, "/z"), (List{"/a"}));
}

// Runs the program against settings emptied before each test. A test plays a second run by
// resetting valembra and calling start() again, which keeps the settings, the folder and the
// prompts of the first.
class RecentFilesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, files listed by an earlier test would shift the indexes and counts
        // expected below.
        QSettings(QSettings::UserScope, "Valembra", "Valembra").clear();
        start();
    }
    // The new program is built before the assignment destroys an old one, so a test that restarts
    // must call valembra.reset() first or both would exist at once.
    void start() { valembra = startValembra(prompts, RegionalSettings::french()); }
    MainWindow& main() { return *valembra->mainWindow; }

    // The file is closed when the QFile goes out of scope, so its data is written by the time the
    // caller uses the path. EXPECT is used because ASSERT cannot return from a function that has a
    // value.
    QString makeDocument(const std::string& name) {
        const QString path = QString::fromStdString(folder.file(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VMBParis\r\n");
        return path;
    }
    // The items of "&Fichier" from the last separator before "&Quitter" back.
    QStringList fileMenuTail() {
        // Hidden items are skipped, so a separator counts only while it shows. The cut is made
        // just after "&Rapport..."; if that text were missing, lastIndexOf would give -1 and the
        // whole menu would come back.
        QStringList texts;
        for (QAction* item : fileMenu()->actions()) {
            if (item->isVisible()) {
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
        }
        return texts.mid(texts.lastIndexOf(QStringLiteral("&Rapport...")) + 1);
    }
    // Relies on "&Fichier" being the first menu of the bar.
    QMenu* fileMenu() { return main().menuBar()->actions().first()->menu(); }

    // Members are destroyed in reverse order, so the program goes before the prompts and the
    // folder it works with.
    TempFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<Valembra> valembra;
};

TEST_F(RecentFilesWindow, OpenedAndSavedDocumentsAreListedBeforeQuitter) {
    EXPECT_EQ(fileMenuTail(), (QStringList{"-", "&Quitter"}));
    const QString voiture = makeDocument("Voiture.vmb");
    const QString maison = makeDocument("Maison & jardin.vmb");
    main().openDocumentFile(voiture);
    main().openDocumentFile(maison);
    mainAction(main(), "newAction")->trigger();
    editCell(*main().currentDocument(), Page::Choices, 1, 1, "Lyon");
    // The new document has no file yet, so saving it asks for a name.
    prompts.saveFiles = {QString::fromStdString(folder.file("Villes.vmb"))};
    mainAction(main(), "saveAction")->trigger();
    // The newest comes first, and the digit after "&" is the item's shortcut key. The "&" in the
    // file name is doubled, as Qt would otherwise take it for a shortcut mark too.
    EXPECT_EQ(fileMenuTail(), (QStringList{"-", "&1 Villes.vmb", "&2 Maison && jardin.vmb",
                                           "&3 Voiture.vmb", "-", "&Quitter"}));
    ASSERT_EQ(recentFileActions(main()).size(), 3);
    // The menu text holds the file name alone; the status tip holds the full path.
    EXPECT_EQ(recentFileActions(main())[2]->statusTip(), voiture);

    // The list outlives the program.
    valembra.reset();
    start();
    ASSERT_EQ(recentFileActions(main()).size(), 3);
    recentFileActions(main())[2]->trigger();
    ASSERT_EQ(main().documentWindows().size(), 1);
    EXPECT_EQ(main().currentDocument()->document().choices.cell(1, 1), "Paris");
    // Opening from the list counts as a use, so the third entry has moved to the front.
    EXPECT_EQ(recentFileActions(main())[0]->text(), "&1 Voiture.vmb");
}

TEST_F(RecentFilesWindow, ASaveOnClosingCountsToo) {
    struct Case {
        bool quitting;  // the whole program, or the document window alone
        std::string file;
    };
    for (const Case& c : {Case{false, "Fermé.vmb"}, Case{true, "Quitté.vmb"}}) {
        mainAction(main(), "newAction")->trigger();
        editCell(*main().currentDocument(), Page::Choices, 1, 1, "Lyon");
        // Closing an edited document first asks whether to save, then for a file name, so both
        // answers are queued.
        prompts.saveAnswers = {SaveAnswer::Yes};
        prompts.saveFiles = {QString::fromStdString(folder.file(c.file))};
        if (c.quitting) {
            // Quitting leaves the object in valembra alive, so its list can still be read below
            // and its window shown again for the last step.
            mainAction(main(), "quitAction")->trigger();
        } else {
            mainAction(main(), "closeAction")->trigger();
        }
        ASSERT_FALSE(recentFileActions(main()).isEmpty()) << c.file;
        EXPECT_EQ(recentFileActions(main())[0]->statusTip(),
                  QString::fromStdString(folder.file(c.file)));
    }
    // A document closed unsaved adds nothing.
    main().show();
    mainAction(main(), "newAction")->trigger();
    editCell(*main().currentDocument(), Page::Choices, 1, 1, "Lyon");
    prompts.saveAnswers = {SaveAnswer::No};
    mainAction(main(), "closeAction")->trigger();
    // The two are the files saved in the loop.
    EXPECT_EQ(recentFileActions(main()).size(), 2);
}

TEST_F(RecentFilesWindow, ADocumentThatIsGoneIsReportedAndLeavesTheList) {
    const QString gone = makeDocument("Parti.vmb");
    const QString kept = makeDocument("Reste.vmb");
    main().openDocumentFile(gone);
    main().openDocumentFile(kept);
    // The file goes only after both openings, so it is already listed, at index 1 behind the newer
    // one.
    QFile::remove(gone);
    ASSERT_EQ(recentFileActions(main()).size(), 2);
    const int windows = static_cast<int>(main().documentWindows().size());
    recentFileActions(main())[1]->trigger();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains("n'a pas pu être lu"))
        << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(gone));
    // The failed opening must not leave an extra window behind.
    EXPECT_EQ(main().documentWindows().size(), windows);
    ASSERT_EQ(recentFileActions(main()).size(), 1);
    EXPECT_EQ(recentFileActions(main())[0]->statusTip(), kept);
}

// A file with no data is no document: opening it, by any of the ways that
// open a file, says so and leaves no empty window and no recent file.
TEST_F(RecentFilesWindow, AFileWithNoDataOpensNothingAndIsNotListed) {
    const QString notes = QString::fromStdString(folder.file("LISEZMOI.md"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Notes\n\nRien d'un document.\n");
    // Closing writes the buffered text out; until then the file could still look empty to the
    // program.
    file.close();
    prompts.openFiles.push_back(notes);
    mainAction(main(), "openAction")->trigger();
    main().openDocumentFile(notes);

    const QString message = QStringLiteral("Le fichier ") + notes +
                            QStringLiteral(
                                " n'est pas un document Valembra : il ne contient "
                                "aucune donnée.");
    // One message for the menu command and one for the direct call, with the same wording.
    EXPECT_EQ(prompts.errors, (std::vector<QString>{message, message}));
    EXPECT_TRUE(main().documentWindows().empty());
    EXPECT_TRUE(recentFileActions(main()).isEmpty());
}

TEST_F(RecentFilesWindow, TheFrameComesBackWhereItWasLeft) {
    EXPECT_TRUE(main().isMaximized());  // the first time
    main().showNormal();
    main().setGeometry(60, 70, 700, 500);
    QApplication::processEvents();
    // The size is read back after the events have run, since the window system may not grant
    // exactly 700 by 500. Only the size is compared later, not the position.
    const QSize size = main().size();
    main().close();
    valembra.reset();
    start();
    QApplication::processEvents();
    EXPECT_FALSE(main().isMaximized());
    EXPECT_EQ(main().size(), size);

    // The second round goes the other way: a frame last left maximized must come back maximized,
    // although a normal size was kept before.
    main().showMaximized();
    QApplication::processEvents();
    main().close();
    valembra.reset();
    start();
    QApplication::processEvents();
    EXPECT_TRUE(main().isMaximized());
}

}  // namespace
