// The decisions of "&Enregistrer", "Enregistrer &sous..." and the question
// before closing, driven without any window: each case scripts what the user
// answers and what lies on the disk, and checks what is asked, what is
// written and what the document keeps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editing/SaveDecisions.h"

using namespace valembra;

namespace {

// What the user and the disk answer, in the order the steps ask.
struct Script {
    // Copied into the answers as it stands, so each case that reaches AskSaveChanges has to set
    // it.
    std::optional<CloseAnswer> saveChanges = std::nullopt;
    const char* chosenName = nullptr;  // none: the dialog is cancelled
    DiskLook disk = {};
    // Both questions about an existing file are refused unless a case accepts them, so a case that
    // leaves them out tests the refusal.
    bool replace = false;
    bool overwriteChanged = false;
    bool writeSucceeds = true;
};

// What one run leaves to check. The path in writtenTo is the one handed to the Write step, kept
// even when that write fails, and it is empty when no Write was reached.
struct Conversation {
    std::vector<FileStepKind> asked;  // every step before the last
    std::string writtenTo;
    FileStep last;
};

// Plays the user and the disk for nextFileStep. Each call gets the same command and state with the
// answers gathered so far, so the next step depends on nothing else. Closing a modified document
// with Yes goes AskSaveChanges, LookAtDisk, Write, then Finish on the fourth call.
Conversation run(FileCommand command, const DocumentFileState& state, const Script& script) {
    Conversation result;
    FileAnswers answers;
    // The longest case needs four calls. The limit turns steps that would repeat without end into
    // a failed test instead of a hang.
    for (int guard = 0; guard < 20; ++guard) {
        const FileStep step = nextFileStep(command, state, answers);
        // Finish carries the outcome and is not recorded in asked, so a command that needs no step
        // leaves that list empty.
        if (step.kind == FileStepKind::Finish) {
            result.last = step;
            return result;
        }
        result.asked.push_back(step.kind);
        switch (step.kind) {
            case FileStepKind::AskSaveChanges:
                answers.saveChanges = script.saveChanges;
                break;
            case FileStepKind::AskFileName:
                // Both branches give an optional string, empty for a cancelled dialog, which also
                // keeps a null pointer from reaching the string constructor.
                answers.chosenName = script.chosenName
                                         ? std::optional<std::string>(script.chosenName)
                                         : std::nullopt;
                break;
            case FileStepKind::LookAtDisk:
                answers.disk = script.disk;
                break;
            case FileStepKind::AskReplace:
                answers.replace = script.replace;
                break;
            case FileStepKind::AskOverwriteChanged:
                answers.overwriteChanged = script.overwriteChanged;
                break;
            case FileStepKind::Write:
                // The path comes from the step and not from the script, which lets the cases check
                // the name after .vmb is put on it: "/d/achat" is written as "/d/achat.vmb".
                result.writtenTo = step.path;
                answers.written = script.writeSucceeds;
                break;
            // Not reached, as Finish returns before the switch.
            case FileStepKind::Finish:
                break;
        }
    }
    // The result returned here holds no Finish step, so its last member says nothing about the
    // command.
    ADD_FAILURE() << "the steps never finish";
    return result;
}

using K = FileStepKind;
// The first flag tells whether a file lies under the name, the second whether it is still as the
// document last saw it. The second matters when saving to the document's own file: true writes at
// once, false asks AskOverwriteChanged.
const DiskLook nothing{false, false};
const DiskLook asSeen{true, true};
const DiskLook changed{true, false};

TEST(SaveDecisions, Commands) {
    // The three values are the modified flag, the document's name and the file that counts as its
    // own, empty when there is none.
    const DocumentFileState unnamed{true, "", ""};
    const DocumentFileState own{true, "/d/achat.vmb", "/d/achat.vmb"};
    // The name already ends in .vmb but no file is its own, so a file found there belongs to
    // something else and Save asks AskReplace, even when the disk look is asSeen.
    const DocumentFileState readAsTxt{true, "/d/notes.vmb", ""};  // read from notes.txt
    const DocumentFileState unchanged{false, "/d/achat.vmb", "/d/achat.vmb"};
    // Equal to unchanged, but used as the expected end of a successful save.
    const DocumentFileState saved{false, "/d/achat.vmb", "/d/achat.vmb"};

    struct Case {
        const char* what;
        FileCommand command;
        DocumentFileState state;
        Script script;
        // Compared in order and in full: a refused or cancelled case ends before Write, and one
        // question too many fails as well.
        std::vector<FileStepKind> asked;
        std::string writtenTo;
        bool succeeded;
        // The state carried by the Finish step. A refusal or a failed write has to give back the
        // starting state, still modified if it was.
        DocumentFileState after;
        // True in the cases where a name chosen in the dialog was written. Saving "/d/achat.txt"
        // as "/d/achat.vmb" changes the name without the dialog and leaves this false.
        bool renamed = false;
        // True only for closing with No, where the command succeeds although the state it returns
        // is still modified.
        bool changesDropped = false;
    };
    // Save comes first, then SaveAs, then Close. SaveAs asks AskReplace even for the document's
    // own file as last seen, which Save writes without a question. Close with Yes goes through the
    // same steps as Save after its own question, and succeeds only if the write does.
    const Case cases[] = {
        {"unchanged: nothing is written, also without a name",
         FileCommand::Save,
         {false, "", ""},
         {},
         {},
         "",
         true,
         {false, "", ""}},
        {"own file as last seen: written without a question",
         FileCommand::Save,
         own,
         {.disk = asSeen},
         {K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         true,
         saved},
        {"own file gone from the disk: written again",
         FileCommand::Save,
         own,
         {.disk = nothing},
         {K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         true,
         saved},
        {"own file changed by another program, overwrite refused",
         FileCommand::Save,
         own,
         {.disk = changed},
         {K::LookAtDisk, K::AskOverwriteChanged},
         "",
         false,
         own},
        {"own file changed by another program, overwrite accepted",
         FileCommand::Save,
         own,
         {.disk = changed, .overwriteChanged = true},
         {K::LookAtDisk, K::AskOverwriteChanged, K::Write},
         "/d/achat.vmb",
         true,
         saved},
        {"another file under the name: replace refused",
         FileCommand::Save,
         readAsTxt,
         {.disk = asSeen},
         {K::LookAtDisk, K::AskReplace},
         "",
         false,
         readAsTxt},
        {"another file under the name: replaced, then the document's own",
         FileCommand::Save,
         readAsTxt,
         {.disk = changed, .replace = true},
         {K::LookAtDisk, K::AskReplace, K::Write},
         "/d/notes.vmb",
         true,
         {false, "/d/notes.vmb", "/d/notes.vmb"}},
        {"a name without .vmb is written normalized",
         FileCommand::Save,
         {true, "/d/achat.txt", ""},
         {.disk = nothing},
         {K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         true,
         saved},
        {"failed write keeps the document modified and its own file",
         FileCommand::Save,
         own,
         {.disk = asSeen, .writeSucceeds = false},
         {K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         false,
         own},
        {"unnamed: the dialog asks, the caption follows",
         FileCommand::Save,
         unnamed,
         {.chosenName = "/d/achat", .disk = nothing},
         {K::AskFileName, K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         true,
         saved,
         true},
        {"unnamed, dialog cancelled: nothing changes",
         FileCommand::Save,
         unnamed,
         {},
         {K::AskFileName},
         "",
         false,
         unnamed},
        {"save as: written even unchanged",
         FileCommand::SaveAs,
         unchanged,
         {.chosenName = "/d/copie.vmb", .disk = nothing},
         {K::AskFileName, K::LookAtDisk, K::Write},
         "/d/copie.vmb",
         true,
         {false, "/d/copie.vmb", "/d/copie.vmb"},
         true},
        {"save as onto its own file asks before replacing it",
         FileCommand::SaveAs,
         own,
         {.chosenName = "/d/achat.vmb", .disk = asSeen},
         {K::AskFileName, K::LookAtDisk, K::AskReplace},
         "",
         false,
         own},
        {"save as that fails keeps the old name, own file and state",
         FileCommand::SaveAs,
         unchanged,
         {.chosenName = "/x/autre", .disk = nothing, .writeSucceeds = false},
         {K::AskFileName, K::LookAtDisk, K::Write},
         "/x/autre.vmb",
         false,
         unchanged},
        {"save as with replace refused keeps the old name",
         FileCommand::SaveAs,
         own,
         {.chosenName = "/d/autre.vmb", .disk = asSeen},
         {K::AskFileName, K::LookAtDisk, K::AskReplace},
         "",
         false,
         own},
        {"close unchanged: no question",
         FileCommand::Close,
         unchanged,
         {},
         {},
         "",
         true,
         unchanged},
        {"close, Annuler: the window stays",
         FileCommand::Close,
         own,
         {.saveChanges = CloseAnswer::Cancel},
         {K::AskSaveChanges},
         "",
         false,
         own},
        {"close, Non: closes and drops the changes",
         FileCommand::Close,
         own,
         {.saveChanges = CloseAnswer::No},
         {K::AskSaveChanges},
         "",
         true,
         own,
         false,
         true},
        {"close, Oui: written, then closes",
         FileCommand::Close,
         own,
         {.saveChanges = CloseAnswer::Yes, .disk = asSeen},
         {K::AskSaveChanges, K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         true,
         saved},
        {"close, Oui, write fails: the window stays",
         FileCommand::Close,
         own,
         {.saveChanges = CloseAnswer::Yes, .disk = asSeen, .writeSucceeds = false},
         {K::AskSaveChanges, K::LookAtDisk, K::Write},
         "/d/achat.vmb",
         false,
         own},
        {"close, Oui, unnamed, dialog cancelled: the window stays",
         FileCommand::Close,
         unnamed,
         {.saveChanges = CloseAnswer::Yes},
         {K::AskSaveChanges, K::AskFileName},
         "",
         false,
         unnamed},
        {"close, Oui, changed on disk, overwrite refused: stays modified",
         FileCommand::Close,
         own,
         {.saveChanges = CloseAnswer::Yes, .disk = changed},
         {K::AskSaveChanges, K::LookAtDisk, K::AskOverwriteChanged},
         "",
         false,
         own},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, since the checks are the same lines for all of
        // them.
        SCOPED_TRACE(c.what);
        const Conversation result = run(c.command, c.state, c.script);
        EXPECT_EQ(result.asked, c.asked);
        EXPECT_EQ(result.writtenTo, c.writtenTo);
        EXPECT_EQ(result.last.succeeded, c.succeeded);
        EXPECT_EQ(result.last.state, c.after);
        EXPECT_EQ(result.last.renamed, c.renamed);
        EXPECT_EQ(result.last.changesDropped, c.changesDropped);
    }
}

// The path becomes the own file only if it ends in .vmb, in small or capital letters, and the file
// was read whole. Otherwise the result is empty, the value that makes a later Save ask before
// replacing a file, as for readAsTxt above.
TEST(SaveDecisions, FileReadCountsAsOwnOnlyUnderItsOwnName) {
    struct Case {
        const char* path;
        bool readWhole;
        const char* own;
    };
    const Case cases[] = {
        {"/d/achat.vmb", true, "/d/achat.vmb"},
        {"/d/achat.VMB", true, "/d/achat.VMB"},
        {"/d/notes.txt", true, ""},   // saved as notes.vmb: another file
        {"/d/achat.vmb", false, ""},  // not read: whatever is there is not the document
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The path comes back as it was given: "/d/achat.VMB" keeps its capitals.
        EXPECT_EQ(ownFileAfterLoad(c.path, c.readWhole), c.own);
    }
}

}  // namespace
