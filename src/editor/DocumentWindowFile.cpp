// The document window's file commands: saving, saving under a new name,
// loading, importing and exporting a workbook, and the question asked before
// closing a modified document. What to do next is decided by nextFileStep;
// this file asks, looks and writes.

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringList>
#include <QUndoStack>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editing/SaveDecisions.h"
#include "editor/DocumentWindow.h"
#include "exchange/SpreadsheetFile.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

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
    return CloseAnswer::Cancel;
}

}  // namespace

QString DocumentWindow::saveQuestion() const {
    return QStringLiteral("Enregistrer changements dans %1 ?")
        .arg(displayedPath(fileNamePart(document_.fileName)));
}

bool DocumentWindow::save() {
    return runFileCommand(FileCommand::Save);
}

bool DocumentWindow::saveAs() {
    return runFileCommand(FileCommand::SaveAs);
}

bool DocumentWindow::runFileCommand(FileCommand command) {
    endCellEdit();  // the cell being typed is part of what is saved
    beginCellEdit();
    const DocumentFileState before{document_.isModified(), document_.fileName, ownFileName_};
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
                                            displayedPath(document_.fileName));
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
                answers.written = writeDocument(step.path);
                break;
            case FileStepKind::Finish:
                finishFileCommand(step);
                return step.succeeded;
        }
    }
}

DiskLook DocumentWindow::lookAtDisk(const std::string& path) const {
    const OnDisk found =
        lookAtFile(path, path == ownFileName_ ? ownFileStamp_ : std::optional<FileStamp>());
    return {found != OnDisk::Absent, found == OnDisk::AsSeen};
}

bool DocumentWindow::writeDocument(const std::string& path) {
    const Result<SavedFile> saved = saveVmbFile(document_, path);
    if (!saved) {
        prompts_.showError(this, fromUtf8(failureMessage(saved.reason())));
        return false;
    }
    writtenStamp_ = saved.value().stamp;
    return true;
}

void DocumentWindow::finishFileCommand(const FileStep& step) {
    document_.fileName = step.state.fileName;
    if (step.succeeded && writtenStamp_) {
        ownFileStamp_ = writtenStamp_;
    }
    writtenStamp_.reset();
    ownFileName_ = step.state.ownFileName;
    if (step.succeeded && !step.state.modified) {
        undoStack_->setClean();
        document_.modified = false;
        document_.commentsModified = false;
    }
    if (step.renamed) {
        setCaption(displayedPath(fileNamePart(document_.fileName)));
    }
    documentChanged();
}

void DocumentWindow::replaceDocument(Document document) {
    pending_.open = false;  // what was in the cells before is no step
    document_ = std::move(document);
    showCountedEmptyCells(false);  // no run has counted this document's cells
    showDocument();
    undoStack_->clear();
    beginCellEdit();
}

void DocumentWindow::load(const std::string& path) {
    showLoaded(path, loadVmbFile(path));
}

void DocumentWindow::showLoaded(const std::string& path, Result<LoadedFile> loaded) {
    ownFileName_ = ownFileAfterLoad(path, loaded.ok());
    ownFileStamp_ = ownFileName_.empty() || !loaded ? std::nullopt : loaded.value().stamp;
    replaceDocument(loaded ? std::move(loaded).value().document : unreadDocument(path));
    documentChanged();
    if (!loaded) {
        prompts_.showError(this, fromUtf8(failureMessage(loaded.reason())));
    }
}

void DocumentWindow::showImported(Document document) {
    ownFileName_.clear();
    ownFileStamp_.reset();
    replaceDocument(std::move(document));
    undoStack_->resetClean();  // no step leads back to a state on the disk
    document_.modified = true;
    documentChanged();
}

bool DocumentWindow::exportWorkbook() {
    endCellEdit();  // the cell being typed is part of what is exported
    beginCellEdit();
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
        exportWorkbookFile(document_, systemPath(*path), settings_.decimalSeparator);
    if (!exported) {
        prompts_.showError(this, QString::fromStdString(failureMessage(exported.reason())));
    }
    return exported.ok();
}

void DocumentWindow::recoverFrom(const QString& copyPath, const std::string& fileName) {
    load(systemPath(copyPath));
    document_.fileName = fileName;
    ownFileName_.clear();
    ownFileStamp_.reset();
    undoStack_->resetClean();  // no step leads back to a state on the disk
    document_.modified = true;
    documentChanged();
}

void DocumentWindow::showDocument() {
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    QStringList lines;
    for (const std::string& line : document_.comments) {
        lines << fromUtf8(line);
    }
    loadingComments_ = true;
    commentsEdit->setPlainText(lines.join(QLatin1Char('\n')));
    loadingComments_ = false;
}

}  // namespace valembra
