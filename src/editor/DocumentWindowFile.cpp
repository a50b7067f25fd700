// The document window's file commands: saving, saving under a new name,
// loading, importing and exporting a workbook, and the question asked before
// closing a modified document. What to do next is decided by nextFileStep;
// this file asks, looks and writes.

#include <QFileInfo>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editing/SaveDecisions.h"
#include "editor/DocumentWindow.h"
#include "exchange/SpreadsheetFile.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"

namespace valembra {

namespace {

const QString saveFilter = QStringLiteral("Fichiers choix (*.vmb)");

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

CloseAnswer closeAnswer(SaveAnswer answer) {
    switch (answer) {
        case SaveAnswer::Yes:
            return CloseAnswer::Yes;
        case SaveAnswer::No:
            return CloseAnswer::No;
        case SaveAnswer::Cancel:
            return CloseAnswer::Cancel;
    }
    // Reached only by a value that matches no enumerator; it counts as Cancel rather than as
    // consent to save or to drop the changes.
    return CloseAnswer::Cancel;
}

}  // namespace

QString DocumentWindow::saveQuestion() const {
    return QStringLiteral("Enregistrer changements dans %1 ?")
        .arg(displayedPath(fileNamePart(document().fileName)));
}

bool DocumentWindow::save() {
    return runFileCommand(FileCommand::Save);
}

bool DocumentWindow::saveAs() {
    return runFileCommand(FileCommand::SaveAs);
}

// Each round hands nextFileStep the same starting state and the answers gathered so far, does the
// one step it names and records the outcome in `answers` for the next round. A LookAtDisk step,
// for instance, fills answers.disk, which the next call can then weigh. Only Finish leaves the
// loop.
bool DocumentWindow::runFileCommand(FileCommand command) {
    commitTypedCell();  // the cell being typed is part of what is saved
    // Taken after the typed cell is committed, so that isModified() already counts it, and kept
    // unchanged for the whole command.
    const DocumentFileState before{isModified(), document().fileName, session_.ownFileName()};
    FileAnswers answers;
    for (;;) {
        const FileStep step = nextFileStep(command, before, answers);
        switch (step.kind) {
            case FileStepKind::AskSaveChanges:
                answers.saveChanges = closeAnswer(prompts_.askSaveChanges(this, saveQuestion()));
                break;
            case FileStepKind::AskFileName: {
                const std::optional<QString> chosen =
                    prompts_.chooseSaveFile(this, QStringLiteral("Enregistrer sous"), saveFilter,
                                            displayedPath(document().fileName));
                // Without a choice an empty optional is stored, which nextFileStep can tell from a
                // path.
                answers.chosenName =
                    chosen ? std::optional<std::string>(systemPath(*chosen)) : std::nullopt;
                break;
            }
            case FileStepKind::LookAtDisk:
                answers.disk = lookAtDisk(step.path);
                break;
            case FileStepKind::AskReplace:
                answers.replace = prompts_.confirmReplace(this, displayedPath(step.path));
                break;
            case FileStepKind::AskOverwriteChanged:
                answers.overwriteChanged =
                    prompts_.confirmOverwriteChanged(this, displayedPath(step.path));
                break;
            case FileStepKind::Write:
                // A failed write has already shown its error box when false comes back; how the
                // command then ends is left to nextFileStep.
                answers.written = writeDocument(step.path);
                break;
            case FileStepKind::Finish:
                // The final state is kept for commands that did not succeed as well, before the
                // result is returned.
                finishFileCommand(step);
                return step.succeeded;
        }
    }
}

DiskLook DocumentWindow::lookAtDisk(const std::string& path) const {
    // Only the document's own file has a stamp to compare with; for another path none is passed.
    // The result is then {false, false} for an absent file, {true, true} for one that is as last
    // seen and {true, false} for one that is there but differs or is unknown.
    const OnDisk found =
        lookAtFile(path, path == session_.ownFileName() ? session_.ownFileStamp()
                                                        : std::optional<FileStamp>());
    return {found != OnDisk::Absent, found == OnDisk::AsSeen};
}

bool DocumentWindow::writeDocument(const std::string& path) {
    const Result<SavedFile> saved = saveVmbFile(document(), path);
    if (!saved) {
        prompts_.showError(this, fromUtf8(failureMessage(saved.reason())));
        return false;
    }
    // The stamp waits here until finishFileCommand hands it to the session together with the
    // file's name. A failed write returns earlier and sets none.
    writtenStamp_ = saved.value().stamp;
    return true;
}

void DocumentWindow::finishFileCommand(const FileStep& step) {
    // The session's present stamp is the default, so a command that wrote nothing, or did not
    // succeed, leaves it in place.
    std::optional<FileStamp> stamp = session_.ownFileStamp();
    if (step.succeeded && writtenStamp_) {
        stamp = writtenStamp_;
    }
    // Cleared at the end of every command, or a later one that writes nothing would take this
    // stamp for its own.
    writtenStamp_.reset();
    session_.setFileIdentity(step.state.fileName, step.state.ownFileName, std::move(stamp));
    // Both conditions count: a command that failed, or that ends with the document still modified,
    // leaves the session's saved state as it was.
    if (step.succeeded && !step.state.modified) {
        session_.markSaved();
    }
    // Comes after setFileIdentity, because the caption is built from the document's new file name.
    if (step.renamed) {
        setCaption(displayedPath(fileNamePart(document().fileName)));
    }
    documentChanged();
}

void DocumentWindow::openDocument(Document document, std::string ownFileName,
                                  std::optional<FileStamp> ownFileStamp) {
    // The session takes the document first, since the calls below show what the session holds;
    // followCursor comes last, when the grids already show the new rows.
    session_.open(std::move(document), std::move(ownFileName), std::move(ownFileStamp));
    showCountedEmptyCells(false);  // no run has counted this document's cells
    showDocument();
    followCursor();
}

void DocumentWindow::load(const std::string& path) {
    showLoaded(path, loadVmbFile(path));
}

void DocumentWindow::showLoaded(const std::string& path, Result<LoadedFile> loaded) {
    // A failed read still fills the window, with the document unreadDocument makes for the path,
    // and the error box comes once that is shown. Name and stamp are worked out first because
    // openDocument's arguments move the contents out of `loaded`.
    std::string ownFileName = ownFileAfterLoad(path, loaded.ok());
    std::optional<FileStamp> stamp =
        ownFileName.empty() || !loaded ? std::nullopt : loaded.value().stamp;
    openDocument(loaded ? std::move(loaded).value().document : unreadDocument(path),
                 std::move(ownFileName), std::move(stamp));
    // The move above happens only on success, so the reason for a failure is still there to read.
    if (!loaded) {
        prompts_.showError(this, fromUtf8(failureMessage(loaded.reason())));
    }
}

void DocumentWindow::showImported(Document document) {
    // With no own file name and no stamp, no file on the disk counts as this document's own.
    openDocument(std::move(document), {}, {});
    // Must follow openDocument, which gives the session its new document; documentChanged then
    // brings the caption and the menu up to date with the modified state.
    session_.forgetSavedState();  // no step leads back to a state on the disk
    documentChanged();
}

// Works outside runFileCommand and touches neither the file identity nor the saved state, so a
// modified document is still modified after its export.
bool DocumentWindow::exportWorkbook() {
    commitTypedCell();  // the cell being typed is part of what is exported
    const std::optional<QString> path =
        chooseFileToWrite(prompts_, this, QStringLiteral("Exporter le document"),
                          QStringLiteral("Classeurs XLSX (*.xlsx);;Classeurs OpenDocument (*.ods)"),
                          QStringLiteral("xlsx"), {QStringLiteral("xlsx"), QStringLiteral("ods")});
    if (!path) {
        return false;
    }
    // The same export as the command line's: a workbook that would not read
    // back is not written, and the box says why.
    const Result<SavedFile> exported =
        exportWorkbookFile(document(), systemPath(*path), settings_.decimalSeparator);
    if (!exported) {
        prompts_.showError(this, QString::fromStdString(failureMessage(exported.reason())));
    }
    // False stands for a cancelled choice as well as for a failed export; in the second case the
    // box has already told the user.
    return exported.ok();
}

void DocumentWindow::recoverFrom(const QString& copyPath, const std::string& fileName) {
    load(systemPath(copyPath));
    // Replaces the identity that load took from the copy's path. As the own file name is now
    // empty, lookAtDisk passes no stamp for `fileName`, and a file found there is not taken for
    // one already seen.
    session_.setFileIdentity(fileName, {}, {});
    session_.forgetSavedState();  // no step leads back to a state on the disk
    documentChanged();
}

}  // namespace valembra
