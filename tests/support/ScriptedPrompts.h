#pragma once
// A Prompts fake for window tests: answers from a script, records what was
// asked, and never opens a modal loop.

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Prompts.h"

using namespace valembra;

class ScriptedPrompts final : public Prompts {
public:
    // Answers given in order; when none is left, Cancel and no file.
    std::deque<SaveAnswer> saveAnswers;
    std::deque<std::optional<QString>> openFiles;
    // Answers of the dialog for several files; when none is left, it answers
    // as the one-file dialog does, from openFiles.
    std::deque<QStringList> openFileLists;
    std::deque<std::optional<QString>> saveFiles;
    std::deque<bool> replaceAnswers;    // when none is left: do not replace
    std::deque<bool> overwriteAnswers;  // when none is left: do not overwrite
    std::deque<bool> recoverAnswers;    // when none is left: do not recover
    // Runs while a modal window would be shown, with the window; may drive it.
    std::function<void(QDialog&)> whileModal;
    // Sets up the printer in place of the print dialog; when empty, the
    // dialog is cancelled.
    std::function<bool(QPrinter&)> printerSetUp;

    std::vector<QString> questions;
    std::vector<QString> errors;
    std::vector<QString> saveFilters;
    std::vector<QString> fileCaptions;        // of the open and save dialogs, in order
    std::vector<QString> fileStarts;          // where those dialogs opened, in order
    std::vector<QString> replaceQuestions;    // the paths asked about
    std::vector<QString> overwriteQuestions;  // the paths asked about
    int recoverQuestions = 0;
    std::vector<QDialog*> modalsShown;
    int printDialogs = 0;

    SaveAnswer askSaveChanges(QWidget* parent, const QString& question) override;
    bool confirmReplace(QWidget* parent, const QString& path) override;
    bool confirmOverwriteChanged(QWidget* parent, const QString& path) override;
    bool askRecover(QWidget* parent) override;
    void showError(QWidget* parent, const QString& message) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;

protected:
    // Shows the window, runs whileModal and hides it again.
    void showModal(QDialog& dialog) override;
    std::optional<QString> showOpenDialog(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& start) override;
    std::optional<QString> showSaveDialog(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& start) override;
    QStringList showOpenFilesDialog(QWidget* parent, const QString& caption, const QString& filter,
                                    const QString& start) override;
};
