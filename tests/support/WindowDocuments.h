#pragma once
// Putting a document into a document window the ways the program does: as a
// file read (unmodified, nothing to undo), or a cell at a time as steps; and
// a window's title as its frame draws it.

#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"

namespace valembra {

// Shows `document` in the window as if read from a file of its name.
inline void openInWindow(DocumentWindow& window, Document document) {
    const std::string name = document.fileName;
    window.showLoaded(name, LoadedFile{std::move(document), std::nullopt});
}

// Writes one cell as a step of its own, as a paste would.
inline void editCell(DocumentWindow& window, Page page, int column, int row,
                     const std::string& text) {
    window.applyCellChanges(page, {{column, row, text}});
}

// "[*]" in a title shows as "*" while the window is modified, else as nothing.
inline QString shownTitle(const QWidget& window) {
    return window.windowTitle().replace(
        QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace valembra
