// The main window's "Décision à plusieurs...": choosing the members' files,
// reading them and opening the group window, then the combined document if
// the user asked for it. The figures are the engine's, the window the
// results folder's.
#include <new>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "engine/Group.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "results/GroupWindow.h"
#include "shell/MainWindow.h"

namespace valembra {

// All or nothing: the first file that cannot be used shows its error and ends the command, before
// any group window or document is opened.
void MainWindow::onGroupDecisionTriggered() {
    const QStringList paths = prompts_.chooseOpenFiles(
        this, QStringLiteral("Décision à plusieurs : un document par membre"),
        QStringLiteral("Documents Valembra (*.vmb)"));
    // Nothing chosen, so the command ends without a message.
    if (paths.isEmpty()) {
        return;
    }
    if (paths.size() < 2) {
        prompts_.showError(this, QStringLiteral("Une décision à plusieurs demande au moins deux "
                                                "documents .vmb, un par membre."));
        return;
    }
    // In the order of `paths`, as are the names and members below: one index serves all of them.
    std::vector<std::string> systemPaths;
    for (const QString& chosen : paths) {
        systemPaths.push_back(systemPath(chosen));
    }
    const std::vector<std::string> names = memberNamesOf(systemPaths);
    std::vector<GroupMember> members;
    for (const QString& chosen : paths) {
        // Each pass adds one member or returns, so the count so far is the index of this file: at
        // the third, two members are in and the index is 2.
        const std::string& path = systemPaths[members.size()];
        // The name must already be in its normalized form, not merely lead to a .vmb once
        // normalized.
        if (fileFormatOf(path) != FileFormat::Vmb || normalizedFileName(path) != path) {
            prompts_.showError(this, QStringLiteral("Une décision à plusieurs ne lit que des "
                                                    "documents .vmb, pas %1.")
                                         .arg(chosen));
            return;
        }
        // A failed read comes back as a result, but running out of memory is thrown; both end in a
        // message.
        try {
            Result<LoadedFile> loaded = loadVmbFile(path);
            if (!loaded) {
                prompts_.showError(this, QString::fromStdString(failureMessage(loaded.reason())));
                return;
            }
            members.push_back({names[members.size()], 1, std::move(loaded).value().document});
        } catch (const std::bad_alloc&) {
            prompts_.showError(
                this, QStringLiteral("Le fichier %1 n'a pas pu être lu : mémoire insuffisante.")
                          .arg(chosen));
            return;
        }
    }
    // `members` is moved from here on and must not be used again.
    Result<PreparedGroup, GroupMismatch> preparation = prepareGroup(std::move(members));
    if (!preparation) {
        prompts_.showError(this,
                           QString::fromStdString(groupMismatchMessage(preparation.reason())));
        return;
    }
    GroupWindow window(std::move(preparation).value(), prompts_, settings_, this);
    // The choice to open the combined document is read only after the modal run has ended; without
    // one there is nothing to take.
    prompts_.runModal(window);
    if (std::optional<Document> combined = window.takeDocumentToOpen()) {
        // The combined document gets a window of its own under an untitled name, so the members'
        // windows and files are not involved.
        DocumentWindow* child = createDocumentWindow(nextUntitledName());
        child->showImported(std::move(*combined));
        child->showFirstPage();
    }
}

}  // namespace valembra
