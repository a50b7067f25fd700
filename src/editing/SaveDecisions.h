#pragma once
// What the document window does for "&Enregistrer", "Enregistrer &sous..."
// and the question before it closes: whether a save needs a name, whether the
// file under that name is the document's own, what is kept when a save fails,
// and which file counts as read. Each decision is a pure function of the
// document's state, what lies on the disk and the user's answers so far; it
// gives the next step. Asking, looking at the disk and writing are the
// window's business.

#include <optional>
#include <string>

namespace valembra {

enum class FileCommand { Save, SaveAs, Close };

// The document's side of a file command.
struct DocumentFileState {
    bool modified = false;
    std::string fileName;     // fileName
    std::string ownFileName;  // the file this window read whole or last wrote; empty when none

    bool operator==(const DocumentFileState&) const = default;
};

// The answers to the question before closing: "&Oui", "&Non", "Annuler".
enum class CloseAnswer { Yes, No, Cancel };

// What the window found under a path.
struct DiskLook {
    bool exists = false;
    // The file is as this window last read or wrote it (size, time and content).
    bool asLastSeen = false;
};

// Everything learnt so far; a step asks for the first answer it lacks.
struct FileAnswers {
    std::optional<CloseAnswer> saveChanges;
    std::optional<std::optional<std::string>> chosenName;  // nothing inside: dialog cancelled
    std::optional<DiskLook> disk;
    std::optional<bool> replace;           // replace a file that is not the document's own
    std::optional<bool> overwriteChanged;  // write over its own file changed by someone else
    std::optional<bool> written;           // the write's outcome (the window shows a failure)
};

enum class FileStepKind {
    AskSaveChanges,       // "Enregistrer changements dans ... ?"
    AskFileName,          // the save dialog
    LookAtDisk,           // is there a file at `path`, and is it as last seen?
    AskReplace,           // "Confirmer l'enregistrement" for `path`
    AskOverwriteChanged,  // `path` was changed by another program: write over it?
    Write,                // write the document to `path`
    Finish,
};

struct FileStep {
    FileStepKind kind = FileStepKind::Finish;
    std::string path;
    // Finish only. For a save: the document is on the disk; for a close: the
    // window may close.
    bool succeeded = false;
    DocumentFileState state;      // what the document keeps afterwards
    bool renamed = false;         // the caption becomes the file-name part of state.fileName
    bool changesDropped = false;  // closed with "&Non": the changes are thrown away

    bool operator==(const FileStep&) const = default;
};

FileStep nextFileStep(FileCommand command, const DocumentFileState& state,
                      const FileAnswers& answers);

// The file that counts as the document's own after `path` was read into it:
// the name it is saved under, when that is `path` itself and the file was read
// whole; none otherwise, so that saving asks before replacing it.
std::string ownFileAfterLoad(const std::string& path, bool readWhole);

}  // namespace valembra
