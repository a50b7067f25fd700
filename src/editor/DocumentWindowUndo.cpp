// The document window's undo and redo: when a step starts and ends, how it
// goes on the stack and how a step taken back or made again is shown. What a
// step holds and how it is applied to the document is EditSteps' business.

#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QUndoStack>
#include <chrono>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"

namespace valembra {

namespace {

// Typing in the comments with pauses shorter than this is one step.
constexpr std::chrono::milliseconds typingBurst(2000);
constexpr int commentsTypingId = 1;

bool isUndoOrRedoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

// One step on a document window's stack. It is pushed once its change is
// already made, so its first redo does nothing.
class DocumentEditCommand final : public QUndoCommand {
public:
    DocumentEditCommand(DocumentWindow& window, DocumentEdit edit, bool typing)
        : window_(window),
          edit_(std::move(edit)),
          typing_(typing),
          last_(std::chrono::steady_clock::now()) {}

    void undo() override { window_.applyEdit(edit_, false); }
    void redo() override {
        if (made_) {
            made_ = false;
            return;
        }
        window_.applyEdit(edit_, true);
    }
    int id() const override { return typing_ ? commentsTypingId : -1; }
    const DocumentEdit& edit() const { return edit_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const DocumentEditCommand*>(other);
        if (next->last_ - last_ > typingBurst) {
            return false;
        }
        edit_.commentsAfter = next->edit_.commentsAfter;
        last_ = next->last_;
        return true;
    }

private:
    DocumentWindow& window_;
    DocumentEdit edit_;
    bool typing_;
    bool made_ = true;
    std::chrono::steady_clock::time_point last_;
};

const DocumentEditCommand& DocumentWindow::commandAt(int index) const {
    return *static_cast<const DocumentEditCommand*>(undoStack_->command(index));
}

void DocumentWindow::setUpUndo() {
    undoStack_ = new QUndoStack(this);
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] { followUndoStack(); });
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { followUndoStack(); });
    // The comments' own undo would take Ctrl+Z from the window's.
    commentsEdit->setUndoRedoEnabled(false);
    commentsEdit->installEventFilter(this);
    for (Page page : tablePages) {
        StringGrid* table = grid(page);
        table->editor()->installEventFilter(this);
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, page] {
            if (page == activePage() && !applyingEdit_) {
                endCellEdit();
                beginCellEdit();
            }
        });
    }
    beginCellEdit();
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    // The cell editor and the comments field leave Ctrl+Z and Ctrl+Y to the
    // menu, so that one key takes back whole steps wherever the cursor is.
    if (event->type() == QEvent::ShortcutOverride &&
        isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentWindow::followUndoStack() {
    // The steps between the state last written and this one, in the order
    // that leads away from it: made since, or taken back since.
    const int clean = undoStack_->cleanIndex();
    const int index = undoStack_->index();
    std::vector<StepTaken> steps;
    if (clean >= 0) {
        for (int step = clean; step < index; ++step) {
            steps.push_back({&commandAt(step).edit(), true});
        }
        for (int step = clean - 1; step >= index; --step) {
            steps.push_back({&commandAt(step).edit(), false});
        }
    }
    unsaved_.recount(document_, steps);
    followModifiedState();
}

void DocumentWindow::followModifiedState() {
    // A document recovered from a copy has no written state to come back to.
    const bool recovered = undoStack_->cleanIndex() < 0;
    const bool rowEdited = pending_.open && pending_.touched;
    document_.modified = recovered || unsaved_.tablesDiffer(
                                          document_, pending_.page, rowEdited ? pending_.row : 0,
                                          rowEdited ? pending_.before : std::vector<std::string>());
    document_.commentsModified = !recovered && unsaved_.commentsDiffer();
    documentChanged();
}

void DocumentWindow::beginCellEdit() {
    StringGrid* table = grid(activePage());
    if (!table) {
        pending_.open = false;
        return;
    }
    pending_.open = true;
    pending_.touched = false;
    pending_.page = activePage();
    pending_.row = table->currentRow();
    pending_.before = rowCells(table->table(), pending_.row);
    pending_.ruledRow = 0;
}

void DocumentWindow::noteRuledRow(Page page, int row) {
    if (pending_.open && pending_.page == page && row > 0 && row != pending_.row &&
        pending_.ruledRow == 0) {
        pending_.ruledRow = row;
        pending_.ruledBefore = rowCells(*document_.table(page), row);
    }
}

DocumentEdit DocumentWindow::pendingEdit() const {
    const Table& table = *document_.table(pending_.page);
    DocumentEdit edit = rowEdit(pending_.page, table, pending_.row, pending_.before);
    if (pending_.ruledRow > 0) {
        for (CellChange& cell :
             rowEdit(pending_.page, table, pending_.ruledRow, pending_.ruledBefore).cells) {
            edit.cells.push_back(std::move(cell));
        }
    }
    return edit;
}

bool DocumentWindow::cellEditChanged() const {
    return pending_.open && pending_.touched && !pendingEdit().empty();
}

void DocumentWindow::endCellEdit() {
    if (!pending_.open) {
        return;
    }
    pending_.open = false;
    if (!pending_.touched) {
        return;  // cells written by the program, not typed: no step
    }
    DocumentEdit edit = pendingEdit();
    layOutAfter(document_, edit, ListChange::EditedInPlace);
    refreshGrids(edit);
    pushEdit(std::move(edit));
}

void DocumentWindow::pushEdit(DocumentEdit edit, bool mergesWithTyping) {
    if (!edit.empty()) {
        undoStack_->push(new DocumentEditCommand(*this, std::move(edit), mergesWithTyping));
    }
}

bool DocumentWindow::canUndo() const {
    return undoStack_->canUndo() || cellEditChanged();
}

bool DocumentWindow::canRedo() const {
    return undoStack_->canRedo() && !cellEditChanged();
}

void DocumentWindow::undo() {
    endCellEdit();  // a cell being typed is a step of its own: it goes first
    undoStack_->undo();
    beginCellEdit();
}

void DocumentWindow::redo() {
    endCellEdit();
    undoStack_->redo();
    beginCellEdit();
}

void DocumentWindow::recordCommand(Page page, const std::function<void()>& command) {
    endCellEdit();
    switch (page) {
        case Page::Choices:
        case Page::Criteria: {
            const Table before = *document_.table(page);
            command();
            DocumentEdit edit = tableEdit(page, before, *document_.table(page));
            layOutAfter(document_, edit, ListChange::RowsMoved);
            pushEdit(std::move(edit));
            break;
        }
        case Page::Comments: {
            std::vector<std::string> before = document_.comments;
            command();
            pushEdit(commentLinesEdit(std::move(before), document_.comments));
            break;
        }
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks:
            command();  // row commands and pastes leave the derived pages alone
            break;
    }
    beginCellEdit();
    followModifiedState();  // a command that changed nothing leaves no mark
}

void DocumentWindow::refreshGrids(const DocumentEdit& edit) {
    if (StringGrid* table = grid(edit.page)) {
        table->refresh();
    }
    for (const PageCells& moved : edit.laidOut) {
        grid(moved.page)->refresh();
    }
}

void DocumentWindow::applyEdit(const DocumentEdit& edit, bool forward) {
    // Every change of the lists carries the layout it caused, so the pages
    // are laid out for the lists of each step's time and a step's cells are
    // where it names them.
    applyingEdit_ = true;
    if (forward) {
        redoEdit(document_, edit);
    } else {
        undoEdit(document_, edit);
    }
    showDocument();
    applyingEdit_ = false;
}

bool DocumentWindow::applyCellChanges(Page page, const std::vector<CellText>& cells) {
    Table* table = document_.table(page);
    if (!table) {
        return false;
    }
    endCellEdit();
    DocumentEdit edit;
    edit.page = page;
    for (const CellText& cell : cells) {
        if (table->cell(cell.column, cell.row) != cell.text) {
            edit.cells.push_back({cell.column, cell.row,
                                  std::string(table->cell(cell.column, cell.row)), cell.text});
        }
    }
    const bool changed = !edit.cells.empty();
    if (changed) {
        redoEdit(document_, edit);
        layOutAfter(document_, edit, ListChange::EditedInPlace);
        refreshGrids(edit);
        pushEdit(std::move(edit));
    }
    beginCellEdit();
    return changed;
}

}  // namespace valembra
