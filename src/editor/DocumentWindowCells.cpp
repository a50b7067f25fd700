// The document window's cell commands: copy, cut, paste and clear of a range
// of the grid in front, through the system clipboard. Which cells and texts
// is CellClipboard's business; this file reads and writes the clipboard and
// makes each change one step.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include "editing/CellClipboard.h"
#include "editing/PageCopy.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"

namespace valembra {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Both forms sit in one QMimeData because setMimeData replaces the whole clipboard content; the
// program pasted into then picks the text or the table.
void putOnClipboard(const CellBlock& block) {
    auto* data = new QMimeData;
    data->setText(fromUtf8(writeTabText(block)));
    data->setHtml(fromUtf8(writeHtmlTable(block)));
    // The clipboard takes ownership of the object, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

void DocumentWindow::connectCellCommands() {
    // The handlers don't pass on which grid asked: each command looks up activePage() itself and
    // acts on the page in front.
    for (Page page : tablePages) {
        StringGrid* table = grid(page);
        connect(table, &StringGrid::copyCellsRequested, this, [this] { copyCells(); });
        connect(table, &StringGrid::cutCellsRequested, this, [this] { cutCells(); });
        connect(table, &StringGrid::pasteCellsRequested, this, [this] { pasteCells(); });
        connect(table, &StringGrid::clearCellsRequested, this, [this] { clearCells(); });
    }
}

void DocumentWindow::copyCells() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    // A page without a grid is the comments page, whose text field has its own copy command.
    if (!table) {
        commentsEdit->copy();
        return;
    }
    // The qualified name is needed, as the member copyCells hides the free function of the same
    // name.
    putOnClipboard(valembra::copyCells(document_, page, table->selectedRange(), settings_));
}

void DocumentWindow::cutCells() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    if (!table) {
        commentsEdit->cut();
        return;
    }
    // Copying comes first, since clearing empties the very cells it reads.
    copyCells();
    clearCells();
}

void DocumentWindow::clearCells() {
    const Page page = activePage();
    if (StringGrid* table = grid(page)) {
        // Cells that are already empty are left out by applyCellChanges, so clearing a blank range
        // makes no step.
        applyCellChanges(page, emptiedCells(document_, page, table->selectedRange()));
    }
}

void DocumentWindow::pasteCells() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    if (!table) {
        commentsEdit->paste();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        emit statusMessage(QStringLiteral("Le Presse-papiers ne contient pas de texte à coller"));
        return;
    }
    const CellRange range = table->selectedRange();
    // Only the range's top left corner is handed on: with rows 5 to 9 of column 2 selected, the
    // paste starts at column 2, row 5, and the selection's size plays no part.
    const CellPaste paste = valembra::pasteCells(document_, page, range.left, range.top,
                                                 readTabText(text.toStdString()), settings_);
    applyCellChanges(page, paste.cells);
    // Sent whether or not a cell changed, as the answer of applyCellChanges is not used here.
    emit statusMessage(fromUtf8(pasteReport(paste)));
}

void DocumentWindow::selectAllCells() {
    if (StringGrid* table = grid(activePage())) {
        table->selectAll();
    } else {
        commentsEdit->selectAll();
    }
}

void DocumentWindow::copyPage(std::vector<std::string>& lines) const {
    valembra::copyPage(document_, activePage(), lines);
    QGuiApplication::clipboard()->setText(fromUtf8(pageText(document_, activePage(), settings_)));
}

}  // namespace valembra
