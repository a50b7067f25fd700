// The document window's file commands: saving, saving under a new name,
// loading, and the question asked before closing a modified document.

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringList>

#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

namespace {

const QString saveFilter = QStringLiteral("Fichiers choix (*.vmb)");

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QString TMDIChild::saveQuestion() const {
    return QStringLiteral("Enregistrer changements dans %1 ?")
        .arg(fromUtf8(fileNamePart(document_.DocumentFileName)));
}

bool TMDIChild::Sauve() {
    if (document_.commentsModified) {
        document_.DocumentModified = true;
    }
    if (!document_.DocumentModified) {
        return true;
    }
    if (document_.DocumentFileName.empty()) {
        return SaveAs();
    }
    document_.DocumentFileName = normalizedFileName(document_.DocumentFileName);
    return writeDocument();
}

bool TMDIChild::writeDocument() {
    const std::string& path = document_.DocumentFileName;
    // Any file under this name that is not the document's own is someone
    // else's work: replace it only when the user says so.
    if (path != ownFileName_ && QFileInfo::exists(fromUtf8(path))) {
        if (!prompts_.confirmReplace(this, fromUtf8(path))) {
            return false;
        }
        ownFileName_ = path;
    }
    const SaveOutcome outcome = saveVmbFile(document_, path);
    if (!outcome.saved) {
        prompts_.showError(this, fromUtf8(outcome.errorMessage));
        return false;
    }
    ownFileName_ = path;
    document_.DocumentModified = false;
    document_.commentsModified = false;
    return true;
}

bool TMDIChild::SaveAs() {
    const std::optional<QString> chosen =
        prompts_.chooseSaveFile(this, QStringLiteral("Enregistrer sous"), saveFilter);
    if (!chosen) {
        return false;
    }
    // Until the new file is written, the document still belongs to its old one.
    const std::string oldFileName = document_.DocumentFileName;
    const std::string oldOwnFileName = ownFileName_;
    const bool wasModified = document_.DocumentModified;

    document_.DocumentFileName = normalizedFileName(chosen->toStdString());
    document_.DocumentModified = true;
    ownFileName_.clear();  // the user is asked about any file already under the new name
    if (!Sauve()) {
        document_.DocumentFileName = oldFileName;
        document_.DocumentModified = wasModified;
        ownFileName_ = oldOwnFileName;
        return false;
    }
    setWindowTitle(fromUtf8(fileNamePart(document_.DocumentFileName)));
    return true;
}

void TMDIChild::Charge(const QString& path) {
    LoadOutcome outcome = loadVmbFile(path.toStdString());
    document_ = std::move(outcome.document);
    // Only a file read whole under the name it is saved to is the document's own.
    const bool readOwnFile =
        outcome.errorMessage.empty() && document_.DocumentFileName == path.toStdString();
    ownFileName_ = readOwnFile ? document_.DocumentFileName : std::string();
    showDocument();
    if (!outcome.errorMessage.empty()) {
        prompts_.showError(this, fromUtf8(outcome.errorMessage));
    }
}

void TMDIChild::showDocument() {
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    QStringList lines;
    for (const std::string& line : document_.comments) {
        lines << fromUtf8(line);
    }
    loadingMemo_ = true;
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    loadingMemo_ = false;
}
