// The document window's commands on the page in front: the row commands, the
// page and cell commands through the system clipboard, the search for an
// empty value cell, and the evaluation run with the simulated coefficients
// written back. Which cells and texts is the session's and CellClipboard's
// business; this file reads and writes the clipboard and shows the result.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/EmptyValueCells.h"
#include "editing/CellClipboard.h"
#include "editing/PageCopy.h"
#include "editor/DocumentWindow.h"
#include "engine/Simulation.h"
#include "platform/StringGrid.h"
#include "presentation/EvaluationRun.h"

namespace valembra {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

void putOnClipboard(const CellBlock& block) {
    auto* data = new QMimeData;
    data->setText(fromUtf8(writeTabText(block)));
    data->setHtml(fromUtf8(writeHtmlTable(block)));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

void DocumentWindow::insertRow() {
    const Page page = activePage();
    const StringGrid* table = grid(page);
    session_.insertRow(page, table ? table->currentRow() : 0);
    showDocument();
    showSession();
}

void DocumentWindow::deleteRow() {
    const Page page = activePage();
    const StringGrid* table = grid(page);
    session_.deleteRow(page, table ? table->currentRow() : 0);
    showDocument();
    showSession();
}

void DocumentWindow::copyPage(std::vector<std::string>& lines) const {
    valembra::copyPage(document(), activePage(), lines);
    QGuiApplication::clipboard()->setText(fromUtf8(pageText(document(), activePage(), settings_)));
}

void DocumentWindow::pastePage(const std::vector<std::string>& lines) {
    session_.pastePage(activePage(), lines);
    showDocument();
    showSession();
}

bool DocumentWindow::applyCellChanges(Page page, const std::vector<CellText>& cells) {
    const bool changed = session_.applyCellChanges(page, cells);
    showSession();
    return changed;
}

void DocumentWindow::copyCells() {
    const Page page = activePage();
    if (const StringGrid* table = grid(page)) {
        putOnClipboard(valembra::copyCells(document(), page, table->selectedRange(), settings_));
    } else {
        comments_->copy();
    }
}

void DocumentWindow::cutCells() {
    const Page page = activePage();
    if (const StringGrid* table = grid(page)) {
        putOnClipboard(session_.cutCells(page, table->selectedRange(), settings_));
        showSession();
    } else {
        comments_->cut();
    }
}

void DocumentWindow::clearCells() {
    const Page page = activePage();
    if (const StringGrid* table = grid(page)) {
        session_.clearCells(page, table->selectedRange());
        showSession();
    }
}

void DocumentWindow::pasteCells() {
    const Page page = activePage();
    const StringGrid* table = grid(page);
    if (!table) {
        comments_->paste();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        emit statusMessage(QStringLiteral("Le Presse-papiers ne contient pas de texte à coller"));
        return;
    }
    const CellRange range = table->selectedRange();
    const CellPaste paste = session_.pasteCells(page, range.left, range.top,
                                                readTabText(text.toStdString()), settings_);
    showSession();
    emit statusMessage(fromUtf8(pasteReport(paste)));
}

void DocumentWindow::selectAllCells() {
    if (StringGrid* table = grid(activePage())) {
        table->selectAll();
    } else {
        comments_->selectAll();
    }
}

bool DocumentWindow::goToNextEmptyCell() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    if (!table) {
        return false;
    }
    const std::optional<int> row = nextEmptyValueRow(table->table(), page, table->currentRow());
    // Column 2 is the one value cell of a row that takes typing.
    if (!row || !table->setCurrentCell(2, *row)) {
        return false;
    }
    table->setFocus();
    return true;
}

bool DocumentWindow::goToCell(Page page, int column, int row) {
    StringGrid* table = grid(page);
    if (!table) {
        return false;
    }
    pages_->setCurrentIndex(static_cast<int>(page));
    if (!table->setCurrentCell(column, row)) {
        return false;
    }
    table->setFocus();
    return true;
}

bool DocumentWindow::proposeFromRatings() {
    const bool changed = session_.proposeFromRatings(settings_);
    showSession();
    return changed;
}

bool DocumentWindow::confirmProposals() {
    const bool changed = session_.confirmProposals(activePage());
    showSession();
    return changed;
}

void DocumentWindow::commitTypedCell() {
    session_.endCellEdit();
    followCursor();
}

RunResults DocumentWindow::evaluate() {
    commitTypedCell();  // the run reads the pages laid out for the cell being typed
    RunResults results = runEvaluation(document(), caption_.toStdString(), settings_);
    showCountedEmptyCells(true);
    return results;
}

void DocumentWindow::showCountedEmptyCells(bool shown) {
    // The run counted every empty value cell as 1 and left it empty; the
    // derived pages show that 1 in grey where it stands, as F3 finds them.
    const std::string counted = formatGeneral(emptyCellValue, settings_.decimalSeparator);
    for (Page page : derivedPages) {
        StringGrid* table = grid(page);
        if (!shown) {
            table->setPlaceholder({}, {});
            continue;
        }
        table->setPlaceholder(QString::fromStdString(counted), [table, page](int column, int row) {
            return isEmptyValueCell(table->table(), page, column, row);
        });
    }
}

bool DocumentWindow::applySimulatedCoefficients(const std::vector<double>& coefficients) {
    std::vector<CoefficientText> cells;
    for (const CoefficientCell& cell :
         coefficientChanges(document(), coefficients, settings_.decimalSeparator)) {
        cells.push_back({cell.row, cell.text});
    }
    // One step, which marks the document modified.
    const bool changed = session_.applyCoefficients(cells);
    showSession();
    return changed;
}

}  // namespace valembra
