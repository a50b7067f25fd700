/*
 * Opens document files through the main window, both directly and by its menu commands, and checks
 * window titles, contents, reported errors and the bytes written back. The fixture is RunningApp,
 * whose scripted prompts collect errors and the places where file dialogs start, and answer those
 * dialogs from queues. A test therefore queues its answer before it triggers the command. Files
 * that a test writes live in a TempFolder, while the examples are only read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/RunningApp.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

const QString examples = QStringLiteral(VALEMBRA_EXAMPLES);

using OpenFilesTest = RunningApp;

TEST_F(OpenFilesTest, EachFileOpensInAWindowTitledAfterIt) {
    main().openDocumentFile(examples + QStringLiteral("/Voiture.vmb"));
    main().openDocumentFile(examples + QStringLiteral("/Fournisseur.vmb"));

    EXPECT_EQ(titles(), (QStringList{"Voiture.vmb", "Fournisseur.vmb"}));
    EXPECT_TRUE(prompts.errors.empty());
    const DocumentWindow* supplier = main().documentWindows().last();
    EXPECT_EQ(supplier->document().choices.cell(1, 3), "Coopérative Épis d'Or");
    // Filling a window from its file must not count as an edit.
    EXPECT_FALSE(supplier->isModified());
}

TEST_F(OpenFilesTest, AnUnreadableFileGetsTheOpenCommandsMessageAndTheProgramGoesOn) {
    const QString missing = examples + QStringLiteral("/Absent.vmb");
    main().openDocumentFile(missing);
    main().openDocumentFile(examples + QStringLiteral("/OffreEmploi.vmb"));

    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors.front().contains(QStringLiteral("Absent.vmb")))
        << prompts.errors.front().toStdString();
    // The same as "&Ouvrir" with that file chosen.
    ScriptedPrompts dialogPrompts;
    // A second running program with prompts of its own keeps the two error lists apart, so each
    // must hold exactly one message and the two can be compared whole.
    const auto other = startValembra(dialogPrompts, RegionalSettings::french());
    dialogPrompts.openFiles.push_back(missing);
    mainAction(*other->mainWindow, "openAction")->trigger();
    ASSERT_EQ(dialogPrompts.errors.size(), 1u);
    EXPECT_EQ(dialogPrompts.errors.front(), prompts.errors.front());

    // The failed opening still leaves its title in the list, ahead of the file that was read.
    EXPECT_EQ(titles(), (QStringList{"Absent.vmb", "OffreEmploi.vmb"}));
    EXPECT_TRUE(main().isVisible());
}

// A file's name is the system's bytes, which need not be text: the window
// reads that file and saves back into it, not into a name of its own making.
TEST_F(OpenFilesTest, ANameThatIsNoTextIsReadAndSavedUnderItself) {
    const TempFolder folder;
    // The lone byte E9 is not valid UTF-8, so a path that went through QString and back would no
    // longer name this file.
    const std::string path = folder.file("caf\xE9.vmb");
    writeFile(path, "VMBParis\r\nVMBLyon\r\n");
    main().openDocumentFile(path);
    ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
    DocumentWindow* child = main().documentWindows().last();
    EXPECT_EQ(child->document().choices.cell(1, 2), "Lyon");
    // Only the caption replaces the bad byte with U+FFFD; the save below must still use the
    // original bytes.
    EXPECT_EQ(child->caption(), QStringLiteral("caf\uFFFD.vmb"));

    QTest::keyClicks(child->commentsField(), "Bonjour");
    mainAction(main(), "saveAction")->trigger();
    EXPECT_TRUE(prompts.errors.empty());
    // A save under the caption's name would show up here as a second entry.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"caf\xE9.vmb"});
    EXPECT_EQ(readFile(path), "VMBParis\r\nVMBLyon\r\nNTEBonjour\r\n");
}

// The file dialogs open where the user last chose a file, and "Enregistrer
// sous" at the document's own file; never in the folder the program was
// started from.
TEST_F(OpenFilesTest, FileDialogsOpenInTheFolderLastUsed) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBParis\r\n");
    prompts.openFiles.push_back(QString::fromStdString(path));
    mainAction(main(), "openAction")->trigger();
    prompts.openFiles.push_back(std::nullopt);
    mainAction(main(), "openAction")->trigger();
    prompts.saveFiles.push_back(std::nullopt);
    mainAction(main(), "saveAsAction")->trigger();
    mainAction(main(), "newAction")->trigger();
    prompts.saveFiles.push_back(std::nullopt);
    mainAction(main(), "saveAsAction")->trigger();
    // In order: home, as nothing was chosen yet; the folder of achat.vmb; achat.vmb itself for its
    // own "save as"; and that folder again for the new document, which has no file.
    EXPECT_EQ(prompts.fileStarts,
              (std::vector<QString>{QDir::homePath(), QString::fromStdString(folder.path()),
                                    QString::fromStdString(path),
                                    QString::fromStdString(folder.path())}));
}

}  // namespace
