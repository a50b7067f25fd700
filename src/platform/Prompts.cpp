/*
 * Asks the user questions and shows dialogs, with the shared rules in Prompts and the Qt windows
 * in QtPrompts. The public choose methods work out a starting folder with startOf, call a virtual
 * show method, and pass the answer through remembered, which updates lastFolder_ for the next
 * dialog. chooseFileToWrite builds on them to settle the final name before asking about
 * replacement. runModal likewise wraps showModal with the return of the focus.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include "core/DescriptorReserve.h"
#include "platform/ErrorBox.h"

namespace valembra {

SaveAnswer QtPrompts::askSaveChanges(QWidget* parent, const QString& question) {
    const DescriptorReserveRelease spare;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Avertissement"), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape and closing the box count as a click on this button, so leaving without an answer
    // gives Cancel rather than No.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) {
        return SaveAnswer::Yes;
    }
    if (box.clickedButton() == no) {
        return SaveAnswer::No;
    }
    return SaveAnswer::Cancel;
}

std::optional<QString> Prompts::chooseOpenFile(QWidget* parent, const QString& caption,
                                               const QString& filter, const QString& startIn) {
    return remembered(showOpenDialog(parent, caption, filter, startOf(startIn)));
}

QStringList Prompts::chooseOpenFiles(QWidget* parent, const QString& caption,
                                     const QString& filter) {
    const QStringList chosen = showOpenFilesDialog(parent, caption, filter, startOf({}));
    if (!chosen.isEmpty()) {
        // Files picked together are taken to share a folder, so the first one stands for the list;
        // only the update of lastFolder_ matters here. An empty list has no front and leaves the
        // folder alone.
        remembered(chosen.front());
    }
    return chosen;
}

// A subclass that shows only single files still works with chooseOpenFiles: its one answer becomes
// a list of one, and a cancel becomes an empty list.
QStringList Prompts::showOpenFilesDialog(QWidget* parent, const QString& caption,
                                         const QString& filter, const QString& start) {
    const std::optional<QString> chosen = showOpenDialog(parent, caption, filter, start);
    return chosen ? QStringList{*chosen} : QStringList{};
}

std::optional<QString> Prompts::chooseSaveFile(QWidget* parent, const QString& caption,
                                               const QString& filter, const QString& startIn) {
    return remembered(showSaveDialog(parent, caption, filter, startOf(startIn)));
}

QString Prompts::startOf(const QString& startIn) const {
    // An empty or relative name fails this test and falls back to the folder: with lastFolder_ at
    // /data, "a.ods" starts in /data, while "/docs/a.ods" is returned as it is.
    if (QFileInfo(startIn).isAbsolute()) {
        return startIn;
    }
    return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
}

std::optional<QString> Prompts::remembered(std::optional<QString> chosen) {
    // A cancelled dialog keeps the earlier folder. A chosen "/docs/a.ods" sets it to "/docs".
    if (chosen) {
        lastFolder_ = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

std::optional<QString> QtPrompts::showOpenDialog(QWidget* parent, const QString& caption,
                                                 const QString& filter, const QString& start) {
    const DescriptorReserveRelease spare;
    const QString path = QFileDialog::getOpenFileName(parent, caption, start, filter);
    // Qt reports a cancel as an empty path; it becomes nullopt so that callers have one way to
    // test for it.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

QStringList QtPrompts::showOpenFilesDialog(QWidget* parent, const QString& caption,
                                           const QString& filter, const QString& start) {
    const DescriptorReserveRelease spare;
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

std::optional<QString> QtPrompts::showSaveDialog(QWidget* parent, const QString& caption,
                                                 const QString& filter, const QString& start) {
    const DescriptorReserveRelease spare;
    // The dialog's own overwrite question is turned off because chooseFileToWrite may still add a
    // suffix; Qt would be asking about a name that is not the final one.
    const QString path = QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

bool QtPrompts::confirmReplace(QWidget* parent, const QString& path) {
    const DescriptorReserveRelease spare;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirmer l'enregistrement"),
                    QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(path),
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    // Enter and Escape both land on "&Non", so replacing the file takes a deliberate choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

namespace {

// A question with "&Oui" and "&Non"; true for "&Oui".
bool askYesNo(QWidget* parent, const QString& caption, const QString& question, bool yesIsDefault) {
    const DescriptorReserveRelease spare;
    QMessageBox box(QMessageBox::Warning, caption, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    // Escape means no even where yes is the default, so only Enter changes its meaning with
    // yesIsDefault.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

bool QtPrompts::confirmOverwriteChanged(QWidget* parent, const QString& path) {
    return askYesNo(parent, QStringLiteral("Avertissement"),
                    QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis "
                                   "son ouverture. L'écraser ?")
                        .arg(path),
                    false);
}

bool QtPrompts::askRecover(QWidget* parent) {
    return askYesNo(parent, QStringLiteral("Récupération"),
                    QStringLiteral("Des documents modifiés n'ont pas été enregistrés lors du "
                                   "dernier arrêt de Valembra. Les récupérer ?"),
                    true);
}

void QtPrompts::showError(QWidget* parent, const QString& message) {
    showErrorBox(parent, message);
}

void Prompts::runModal(QDialog& dialog) {
    // Both are noted before the dialog opens, as it takes the focus for itself. QPointer turns
    // null if the widget is deleted while the dialog is up, which the tests below rely on.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    showModal(dialog);
    if (window) {
        // The window is activated before the focus is set, so that the keys go to the widget
        // inside it.
        window->activateWindow();
    }
    if (focus) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void QtPrompts::showModal(QDialog& dialog) {
    const DescriptorReserveRelease spare;
    dialog.exec();
}

bool QtPrompts::setUpPrinter(QWidget* parent, QPrinter& printer) {
    const DescriptorReserveRelease spare;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> chooseFileToWrite(Prompts& prompts, QWidget* parent, const QString& caption,
                                         const QString& filter, const QString& defaultSuffix,
                                         const QStringList& knownSuffixes) {
    // The folder is remembered as soon as a name is chosen, even if the user then declines to
    // replace the file.
    std::optional<QString> path = prompts.chooseSaveFile(parent, caption, filter);
    if (!path) {
        return std::nullopt;
    }
    const QString suffix = QFileInfo(*path).suffix();
    // With known suffixes "ods" and "xlsx" and default "xlsx", "report.XLSX" is kept and
    // "report.v2" becomes "report.v2.xlsx". With no known suffixes, "report.v2" is kept and
    // "report" becomes "report.xlsx".
    if (knownSuffixes.isEmpty() ? suffix.isEmpty()
                                : !knownSuffixes.contains(suffix, Qt::CaseInsensitive)) {
        *path += QLatin1Char('.') + defaultSuffix;
    }
    // This check must follow the suffix step, so that the question names the file that would
    // really be replaced: choosing "report" asks about "report.xlsx" if that exists.
    if (QFileInfo::exists(*path) && !prompts.confirmReplace(parent, *path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace valembra
