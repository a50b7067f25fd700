/*
 * Works out the next step of a save, save-as or close from the state and the answers gathered so
 * far. Nothing is remembered between calls: each one walks the same path again, stops at the first
 * answer missing, and otherwise ends in a Finish step. The caller repeats the call with that
 * answer added. Close can lead into save, and save into saveAs when there is no name; both write
 * through the same function. The answers carry no path, so those from one command must not be
 * reused for another.
 */
#include "editing/SaveDecisions.h"

#include "document/FileName.h"

namespace valembra {

namespace {

FileStep ask(FileStepKind kind, const std::string& path = {}) {
    FileStep step;
    step.kind = kind;
    step.path = path;
    return step;
}

FileStep finish(bool succeeded, const DocumentFileState& state) {
    FileStep step;
    step.succeeded = succeeded;
    step.state = state;
    return step;
}

// Writes a modified, named document under its normalized name.
FileStep write(const DocumentFileState& state, const FileAnswers& answers) {
    const std::string target = normalizedFileName(state.fileName);
    if (!answers.disk) {
        return ask(FileStepKind::LookAtDisk, target);
    }
    // The ownership test comes first: a file that is not the document's own is asked about even if
    // it is as last seen. A missing file needs no question.
    if (answers.disk->exists && target != state.ownFileName) {
        // Someone else's work: replaced only when the user says so.
        if (!answers.replace) {
            return ask(FileStepKind::AskReplace, target);
        }
        if (!*answers.replace) {
            return finish(false, state);
        }
    } else if (answers.disk->exists && !answers.disk->asLastSeen) {
        // Its own file, but another program wrote to it since.
        if (!answers.overwriteChanged) {
            return ask(FileStepKind::AskOverwriteChanged, target);
        }
        if (!*answers.overwriteChanged) {
            return finish(false, state);
        }
    }
    if (!answers.written) {
        return ask(FileStepKind::Write, target);
    }
    if (!*answers.written) {
        // A failed write keeps the normalized name, while the modified flag and the own file stay
        // as they were; saveAs discards even the name.
        DocumentFileState kept = state;
        kept.fileName = target;
        return finish(false, kept);
    }
    return finish(true, {false, target, target});
}

FileStep saveAs(const DocumentFileState& state, const FileAnswers& answers) {
    if (!answers.chosenName) {
        return ask(FileStepKind::AskFileName);
    }
    if (!*answers.chosenName) {
        return finish(false, state);
    }
    // Written even when unchanged; any file already under the new name is
    // asked about, the document's own included.
    const DocumentFileState named{true, normalizedFileName(**answers.chosenName), {}};
    FileStep step = write(named, answers);
    if (step.kind != FileStepKind::Finish) {
        return step;
    }
    if (!step.succeeded) {
        return finish(false, state);  // until written, the document belongs to its old file
    }
    step.renamed = true;
    return step;
}

FileStep save(const DocumentFileState& state, const FileAnswers& answers) {
    // Nothing to write counts as success, without a look at the disk.
    if (!state.modified) {
        return finish(true, state);
    }
    if (state.fileName.empty()) {
        return saveAs(state, answers);
    }
    return write(state, answers);
}

FileStep close(const DocumentFileState& state, const FileAnswers& answers) {
    if (!state.modified) {
        return finish(true, state);
    }
    if (!answers.saveChanges) {
        return ask(FileStepKind::AskSaveChanges);
    }
    switch (*answers.saveChanges) {
        case CloseAnswer::Yes:
            return save(state, answers);  // the window closes only once the document is written
        case CloseAnswer::No: {
            // The state keeps its modified flag, so changesDropped is what tells this close from
            // one after a save.
            FileStep step = finish(true, state);
            step.changesDropped = true;
            return step;
        }
        case CloseAnswer::Cancel:
            return finish(false, state);
    }
    return finish(false, state);
}

}  // namespace

FileStep nextFileStep(FileCommand command, const DocumentFileState& state,
                      const FileAnswers& answers) {
    switch (command) {
        case FileCommand::Save:
            return save(state, answers);
        case FileCommand::SaveAs:
            return saveAs(state, answers);
        case FileCommand::Close:
            return close(state, answers);
    }
    return finish(false, state);
}

std::string ownFileAfterLoad(const std::string& path, bool readWhole) {
    const std::string name = normalizedFileName(path);
    // If normalizing alters the path, a save would go to a different name than the one read, so no
    // own file is claimed.
    return readWhole && name == path ? name : std::string();
}

}  // namespace valembra
