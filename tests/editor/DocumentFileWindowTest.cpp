/*
 * Drives saving, loading and closing through real windows and checks the outcome as bytes on disk
 * in a temporary folder. Questions and file dialogs are answered from lists on the scripted
 * prompts, so an answer has to be queued before the call that asks. The prompts also record what
 * was asked, and those records build up through a test, so a count of 2 includes the earlier
 * question. One fixture works on a single document window, the other on the actions and tool
 * buttons of the main window.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "document/FileName.h"
#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads what the view shows, through the model, not the document's table. Cells count from 1 and
// model indexes from 0, so column 1, row 2 is index(1, 0).
QString shownCell(StringGrid* grid, int column, int row) {
    return grid->model()->index(row - 1, column - 1).data().toString();
}

// The window is built from prompts and settings, so both must stay declared before it. The
// document member refers to the window's own document and follows its changes without being
// fetched again.
class DocumentFileWindowTest : public ::testing::Test {
protected:
    DocumentFileWindowTest() : window(prompts, settings) { window.show(); }

    // A change to the tables, the way an entry would leave it.
    void typeAlternative(const std::string& name) { editCell(window, Page::Choices, 1, 1, name); }
    // A document of that name that no file holds yet.
    void nameDocument(const std::string& path) {
        // Only the name is set and nothing is written, so a later save finds no earlier file
        // there. The caption is set by hand to the last part of the path, such as achat.vmb.
        Document named;
        named.fileName = path;
        openInWindow(window, std::move(named));
        window.setCaption(q(fileNamePart(path)));
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window;
    const Document& document = window.document();
    TempFolder folder;
};

TEST_F(DocumentFileWindowTest, UnchangedDocumentClosesWithoutAQuestion) {
    EXPECT_TRUE(window.mayClose());
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(DocumentFileWindowTest, EditedCommentsAskWithTheFileNamePart) {
    // The document has no name yet, so the first question shows an empty gap where the name goes.
    // Naming it puts a new document in the window, which is why the comments are typed again
    // before the second question.
    QTest::keyClicks(window.commentsField(), "Bonjour");
    prompts.saveAnswers = {SaveAnswer::Cancel};
    EXPECT_FALSE(window.mayClose());
    nameDocument(folder.file("achat.vmb"));
    QTest::keyClicks(window.commentsField(), "Bonjour");
    prompts.saveAnswers = {SaveAnswer::Cancel};
    EXPECT_FALSE(window.mayClose());
    EXPECT_EQ(prompts.questions,
              (std::vector<QString>{"Enregistrer changements dans  ?",
                                    "Enregistrer changements dans achat.vmb ?"}));
}

TEST_F(DocumentFileWindowTest, CloseQuestionAnswers) {
    // The last two fields are expectations: closes is what mayClose() returns, written is whether
    // the file holds the edit afterwards. They differ for "Non", which closes and writes nothing.
    struct Case {
        const char* what;
        SaveAnswer answer;
        bool named;                           // the document already has a file name
        std::optional<QString> dialogChoice;  // unnamed: what the save dialog returns
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {"Annuler keeps the window", SaveAnswer::Cancel, true, {}, false, false},
        {"Non closes without writing", SaveAnswer::No, true, {}, true, false},
        {"Oui writes and closes", SaveAnswer::Yes, true, {}, true, true},
        {"Oui asks for a name, then writes and closes", SaveAnswer::Yes, false, "achat", true,
         true},
        {"Oui with the save dialog cancelled keeps the window",
         SaveAnswer::Yes,
         false,
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and new prompts for each case, so no file, answer or error of one case can
        // decide the next.
        const TempFolder scratch;
        const std::string path = scratch.file("achat.vmb");
        ScriptedPrompts answers;
        DocumentWindow child(answers, settings);
        if (c.named) {
            Document named;
            named.fileName = path;
            openInWindow(child, std::move(named));
        }
        // Edited after the document is put in the window, as a freshly opened one counts as
        // unmodified and would close without asking.
        editCell(child, Page::Choices, 1, 1, "Paris");
        answers.saveAnswers = {c.answer};
        // The name is given without an extension: "achat" has to end up as achat.vmb, the path
        // read below. With no choice the list stays empty, which stands for a cancelled dialog.
        if (c.dialogChoice) {
            answers.saveFiles = {q(scratch.file(c.dialogChoice->toStdString()))};
        }
        EXPECT_EQ(child.mayClose(), c.closes);
        // Answering "Non" lets the window close but leaves it modified; only a successful write
        // clears that state.
        EXPECT_EQ(child.isModified(), !c.written);
        // In the unwritten cases the file never exists, and reading it gives an empty string.
        EXPECT_EQ(readFile(path), c.written ? "VMBParis\r\n" : "");
        EXPECT_TRUE(answers.errors.empty());
        if (!c.named && c.written) {
            EXPECT_EQ(child.caption(), "achat.vmb");
            EXPECT_EQ(answers.saveFilters, std::vector<QString>{"Fichiers choix (*.vmb)"});
        }
    }
}

TEST_F(DocumentFileWindowTest, CancelledCloseAsksAgain) {
    typeAlternative("Paris");
    // The answers are used in order: the first close is cancelled, the second goes through. Two
    // questions in all show that cancelling did not clear the modified state.
    prompts.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::No};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(prompts.questions.size(), 2u);
}

TEST_F(DocumentFileWindowTest, FailedSaveShowsWhyKeepsTheWindowAndTheOldFile) {
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    window.load(path);
    typeAlternative("Nouveau");
    // Locked only after the old file is written and loaded, since the folder takes no new files
    // from here on. Where the lock has no effect the save would succeed, so the test is skipped.
    const UnwritableFolder locked(folder.path());
    if (!locked.active()) {
        GTEST_SKIP() << "this file system cannot refuse new files to root";
    }
    EXPECT_FALSE(window.save());
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains(q(path)));
    EXPECT_TRUE(prompts.errors[0].contains("n'a pas pu être enregistré"));
    EXPECT_TRUE(window.isModified());
    // A failed save must leave the earlier file whole, neither emptied nor half written.
    EXPECT_EQ(readFile(path), "VMBAncien\r\n");

    prompts.saveAnswers = {SaveAnswer::Yes};
    EXPECT_FALSE(window.mayClose());  // "&Oui" and the write fails: the window stays
    EXPECT_EQ(prompts.errors.size(), 2u);
    EXPECT_TRUE(window.isModified());
}

TEST_F(DocumentFileWindowTest, SaveAsFailureKeepsTheOldName) {
    nameDocument(folder.file("achat.vmb"));
    typeAlternative("Paris");
    // The folder "absent" is never created, so the write fails after a name has been chosen. The
    // new name may be taken over only once the write succeeds; otherwise the next plain save would
    // go to a place that cannot be written.
    prompts.saveFiles = {q(folder.file("absent/autre"))};
    EXPECT_FALSE(window.saveAs());
    EXPECT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(document.fileName, folder.file("achat.vmb"));
    EXPECT_EQ(window.caption(), "achat.vmb");
    EXPECT_TRUE(window.isModified());
}

TEST_F(DocumentFileWindowTest, UnmodifiedDocumentIsNotWritten) {
    // With nothing to save, save() reports success even though the document has no name. No
    // recorded filter means that the save dialog was not opened.
    EXPECT_TRUE(window.save());
    EXPECT_TRUE(prompts.saveFilters.empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(DocumentFileWindowTest, ReplacingAnotherFileAsksFirst) {
    const std::string existing = folder.file("achat.vmb");
    writeFile(existing, "VMBAutre\r\n");
    typeAlternative("Paris");

    // The extension is replaced before the check for an existing file: achat.txt becomes
    // achat.vmb, so the question names a file other than the one chosen.
    prompts.saveFiles = {q(folder.file("achat.txt"))};
    prompts.replaceAnswers = {false};
    EXPECT_FALSE(window.saveAs());
    EXPECT_EQ(prompts.replaceQuestions, std::vector<QString>{q(existing)});
    EXPECT_EQ(readFile(existing), "VMBAutre\r\n");
    EXPECT_TRUE(window.isModified());
    // Refusing the replacement leaves the document unnamed, so the next save has to ask for a name
    // again.
    EXPECT_EQ(document.fileName, "");

    prompts.saveFiles = {q(folder.file("achat.txt"))};
    prompts.replaceAnswers = {true};
    EXPECT_TRUE(window.saveAs());
    EXPECT_EQ(readFile(existing), "VMBParis\r\n");
    // Neither achat.txt nor any working file is left beside the result.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});

    // Its own file now: saving again does not ask.
    typeAlternative("Lyon");
    EXPECT_TRUE(window.save());
    EXPECT_EQ(prompts.replaceQuestions.size(), 2u);
    EXPECT_EQ(readFile(existing), "VMBLyon\r\n");
}

TEST_F(DocumentFileWindowTest, LoadShowsEveryPageAndTheComments) {
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
    // the "a" of "ans" is one. The byte has to come out as é in the grid.
    std::string bytes =
        "VMBParis\r\nVMBOrl\xE9"
        "ans\r\nCTRPrix\t3\r\nNTEBonjour\r\nNTE\r\n";
    // Enough rating rows to show that a long page is loaded to its end: row 200 is checked below.
    for (int row = 1; row <= 200; ++row) {
        bytes += "NTN" + std::to_string(row) + "\t5\r\n";
    }
    const std::string path = folder.file("achat.vmb");
    writeFile(path, bytes);
    window.load(path);
    EXPECT_EQ(shownCell(window.grid(Page::Choices), 1, 2), "Orléans");
    EXPECT_EQ(shownCell(window.grid(Page::Criteria), 2, 1), "3");
    EXPECT_EQ(shownCell(window.grid(Page::Ratings), 1, 200), "200");
    // Each NTE line ends with a line break in the field, the empty one too, hence two breaks after
    // "Bonjour".
    EXPECT_EQ(window.commentsField()->toPlainText(), "Bonjour\n\n");
    EXPECT_FALSE(window.isModified());
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(window.mayClose());  // loading is not a change
    EXPECT_TRUE(prompts.questions.empty());

    // Saved unchanged under its own name it gives the same file back.
    prompts.saveFiles = {q(path)};
    prompts.replaceAnswers = {true};
    EXPECT_TRUE(window.saveAs());
    // Save as asks even when the chosen file is the document's own, unlike a plain save.
    EXPECT_EQ(prompts.replaceQuestions, std::vector<QString>{q(path)});
    // The expected bytes are the format's own reading and writing of the input, so the window may
    // add or lose nothing beyond that.
    EXPECT_EQ(readFile(path), writeVmb(readVmb(bytes)));
}

// Two windows on one file: the second save asks before it writes over the
// first one's rows; a file only touched, with the same bytes, is no change.
TEST_F(DocumentFileWindowTest, ChangedOnDiskAsksBeforeOverwriting) {
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    window.load(path);
    // Both windows share the same prompts, so their questions land in the same lists.
    DocumentWindow other(prompts, settings);
    other.load(path);

    editCell(other, Page::Choices, 1, 2, "Lyon");
    ASSERT_TRUE(other.save());
    EXPECT_TRUE(prompts.overwriteQuestions.empty());  // its own file, as it read it

    typeAlternative("Paris");
    prompts.overwriteAnswers = {false};
    EXPECT_FALSE(window.save());
    EXPECT_EQ(prompts.overwriteQuestions, std::vector<QString>{q(path)});
    EXPECT_EQ(readFile(path), "VMBAncien\r\nVMBLyon\r\n");
    EXPECT_TRUE(window.isModified());

    prompts.overwriteAnswers = {true};
    EXPECT_TRUE(window.save());
    // The second window writes its own rows in full and merges nothing: the "Lyon" saved by the
    // other window is gone.
    EXPECT_EQ(readFile(path), "VMBParis\r\n");
    EXPECT_FALSE(window.isModified());

    // Written by this window: saving again asks nothing, also after a touch.
    const std::string bytes = readFile(path);
    // Writes the same bytes again, so only the file's time can differ. The count of questions
    // stays at 2 below.
    writeFile(path, bytes);
    typeAlternative("Nice");
    EXPECT_TRUE(window.save());
    EXPECT_EQ(prompts.overwriteQuestions.size(), 2u);
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(DocumentFileWindowTest, AFileWithNoDataIsRefusedWithAMessage) {
    const std::string path = folder.file("lettre.vmb");
    // The line starts with none of the row prefixes, such as VMB or CTR, so reading it yields no
    // data.
    writeFile(path, "Cher ami,\r\n");
    window.load(path);
    EXPECT_EQ(prompts.errors,
              std::vector<QString>{q("Le fichier " + path +
                                     " n'est pas un document Valembra : il ne contient aucune "
                                     "donnée.")});
    EXPECT_FALSE(window.isModified());
}

class MainWindowFileTest : public ::testing::Test {
protected:
    // The prompts given to the main window also serve the document windows it opens, so their
    // questions are recorded here too.
    MainWindowFileTest() : main(prompts, settings) { main.show(); }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    MainWindow main;
    TempFolder folder;
};

TEST_F(MainWindowFileTest, OpenReadsTheChosenFileAndSavesUnderTheVmbName) {
    const std::string notes = folder.file("notes.txt");
    const std::string other = folder.file("notes.vmb");
    writeFile(notes, "VMBLu\r\n");
    writeFile(other, "VMBAutre\r\n");
    prompts.openFiles = {q(notes)};
    mainAction(main, "openAction")->trigger();

    DocumentWindow* child = main.currentDocument();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->caption(), "notes.txt");
    EXPECT_EQ(shownCell(child->grid(Page::Choices), 1, 1), "Lu");
    // The caption keeps the file that was read, notes.txt, while the name used for saving already
    // ends in .vmb.
    EXPECT_EQ(child->document().fileName, other);

    // The .vmb of the same name is another file: saving asks before replacing it.
    editCell(*child, Page::Choices, 1, 2, "Nouveau");
    // No replace answer is queued, and the test relies on that counting as a refusal: both files
    // keep their bytes.
    mainAction(main, "saveAction")->trigger();
    EXPECT_EQ(prompts.replaceQuestions, std::vector<QString>{q(other)});
    EXPECT_EQ(readFile(other), "VMBAutre\r\n");
    EXPECT_EQ(readFile(notes), "VMBLu\r\n");
    EXPECT_TRUE(child->isModified());
}

TEST_F(MainWindowFileTest, OpenCancelledCreatesNoWindowAndUnreadableFileSaysSo) {
    // With no file queued the open dialog counts as cancelled. Its caption is still recorded,
    // hence "Ouvrir" twice at the end.
    mainAction(main, "openAction")->trigger();
    EXPECT_TRUE(main.documentWindows().isEmpty());

    const std::string missing = folder.file("absent.vmb");
    prompts.openFiles = {q(missing)};
    mainToolButton(main, "openAction")->click();
    // The window opened for the missing file stays, unmodified, after the error is shown.
    ASSERT_EQ(main.documentWindows().size(), 1);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains("n'a pas pu être lu"));
    EXPECT_TRUE(prompts.errors[0].contains(q(missing)));
    EXPECT_FALSE(main.currentDocument()->isModified());
    EXPECT_EQ(prompts.fileCaptions, (std::vector<QString>{"Ouvrir", "Ouvrir"}));
}

TEST_F(MainWindowFileTest, SaveCommandsActOnTheWindowInFront) {
    mainAction(main, "newAction")->trigger();
    DocumentWindow* child = main.currentDocument();
    ASSERT_NE(child, nullptr);
    editCell(*child, Page::Choices, 1, 1, "Paris");
    prompts.saveFiles = {q(folder.file("achat"))};
    // A plain save of an unnamed document goes through the save dialog, so its caption is
    // "Enregistrer sous" here as well.
    mainToolButton(main, "saveAction")->click();
    EXPECT_EQ(readFile(folder.file("achat.vmb")), "VMBParis\r\n");
    EXPECT_EQ(child->caption(), "achat.vmb");

    prompts.saveFiles = {q(folder.file("copie.vmb"))};
    // The document is unmodified by now, yet save as still writes the copy; only a plain save
    // skips an unmodified document.
    mainAction(main, "saveAsAction")->trigger();
    EXPECT_EQ(readFile(folder.file("copie.vmb")), "VMBParis\r\n");
    EXPECT_EQ(child->caption(), "copie.vmb");
    EXPECT_EQ(prompts.fileCaptions, (std::vector<QString>{"Enregistrer sous", "Enregistrer sous"}));
}

}  // namespace
