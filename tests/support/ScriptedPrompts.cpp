/*
 * Plays the user's part: a prompt records what it was asked, then gives the front entry of the
 * queue for its kind. An empty queue yields the cautious answer, such as Cancel, no file or false.
 * A test fills the queues before it acts and reads the records afterwards; errors are only
 * recorded, as they need no answer.
 */
#include "support/ScriptedPrompts.h"

#include <QDialog>
#include <utility>

namespace {
// Leaves `answer` untouched when the queue is empty, so the value the caller starts it with is the
// default.
template <typename T>
void takeFirst(std::deque<T>& queue, T& answer) {
    if (!queue.empty()) {
        answer = std::move(queue.front());
        queue.pop_front();
    }
}
}  // namespace

SaveAnswer ScriptedPrompts::askSaveChanges(QWidget*, const QString& question) {
    questions.push_back(question);
    SaveAnswer answer = SaveAnswer::Cancel;
    takeFirst(saveAnswers, answer);
    return answer;
}

std::optional<QString> ScriptedPrompts::showOpenDialog(QWidget*, const QString& caption,
                                                       const QString&, const QString& start) {
    fileCaptions.push_back(caption);
    fileStarts.push_back(start);
    std::optional<QString> path;
    takeFirst(openFiles, path);
    return path;
}

QStringList ScriptedPrompts::showOpenFilesDialog(QWidget* parent, const QString& caption,
                                                 const QString& filter, const QString& start) {
    // Nothing is recorded on this path: the fallback answers from openFiles, and showOpenDialog,
    // which takes from that queue, does the recording.
    if (openFileLists.empty()) {
        return Prompts::showOpenFilesDialog(parent, caption, filter, start);
    }
    fileCaptions.push_back(caption);
    fileStarts.push_back(start);
    QStringList paths = openFileLists.front();
    openFileLists.pop_front();
    return paths;
}

std::optional<QString> ScriptedPrompts::showSaveDialog(QWidget*, const QString& caption,
                                                       const QString& filter,
                                                       const QString& start) {
    fileCaptions.push_back(caption);
    fileStarts.push_back(start);
    saveFilters.push_back(filter);
    std::optional<QString> path;
    takeFirst(saveFiles, path);
    return path;
}

bool ScriptedPrompts::confirmReplace(QWidget*, const QString& path) {
    replaceQuestions.push_back(path);
    bool replace = false;
    takeFirst(replaceAnswers, replace);
    return replace;
}

bool ScriptedPrompts::confirmOverwriteChanged(QWidget*, const QString& path) {
    overwriteQuestions.push_back(path);
    bool overwrite = false;
    takeFirst(overwriteAnswers, overwrite);
    return overwrite;
}

bool ScriptedPrompts::askRecover(QWidget*) {
    ++recoverQuestions;
    bool recover = false;
    takeFirst(recoverAnswers, recover);
    return recover;
}

void ScriptedPrompts::showError(QWidget*, const QString& message) {
    errors.push_back(message);
}

// show() returns at once, unlike exec(), so whileModal runs with the dialog visible and no nested
// event loop. The recorded pointer does not own the dialog.
void ScriptedPrompts::showModal(QDialog& dialog) {
    modalsShown.push_back(&dialog);
    dialog.show();
    if (whileModal) {
        whileModal(dialog);
    }
    dialog.hide();
}

bool ScriptedPrompts::setUpPrinter(QWidget*, QPrinter& printer) {
    ++printDialogs;
    // The test for an unset function comes first because calling an empty std::function throws.
    return printerSetUp && printerSetUp(printer);
}
