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
#include <algorithm>
#include <chrono>

#include "document/DerivedPages.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"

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
    DocumentEditCommand(TMDIChild& window, DocumentEdit edit, bool typing)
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
    Page page() const { return edit_.page; }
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
    TMDIChild& window_;
    DocumentEdit edit_;
    bool typing_;
    bool made_ = true;
    std::chrono::steady_clock::time_point last_;
};

void TMDIChild::setUpUndo() {
    undoStack_ = new QUndoStack(this);
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] { followUndoStack(); });
    // The comments' own undo would take Ctrl+Z from the window's.
    Memo1->setUndoRedoEnabled(false);
    Memo1->installEventFilter(this);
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

bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
    // The cell editor and the comments field leave Ctrl+Z and Ctrl+Y to the
    // menu, so that one key takes back whole steps wherever the cursor is.
    if (event->type() == QEvent::ShortcutOverride &&
        isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMDIChild::followUndoStack() {
    // The steps between the state last written and this one say what is
    // modified: the tables, the comments, or neither when back at it. A
    // document recovered from a copy has no written state to come back to.
    const int clean = undoStack_->cleanIndex();
    const int index = undoStack_->index();
    bool tables = clean < 0;
    bool comments = false;
    for (int step = std::min(clean, index); clean >= 0 && step < std::max(clean, index); ++step) {
        const auto* edit = static_cast<const DocumentEditCommand*>(undoStack_->command(step));
        (edit->page() == Page::Commentaires ? comments : tables) = true;
    }
    document_.DocumentModified = tables;
    document_.commentsModified = comments;
    documentChanged();
}

void TMDIChild::beginCellEdit() {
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
}

bool TMDIChild::cellEditChanged() const {
    return pending_.open && pending_.touched &&
           !rowEdit(pending_.page, *document_.table(pending_.page), pending_.row, pending_.before)
                .empty();
}

void TMDIChild::endCellEdit() {
    if (!pending_.open) {
        return;
    }
    pending_.open = false;
    if (!pending_.touched) {
        return;  // cells written by the program, not typed: no step
    }
    pushEdit(
        rowEdit(pending_.page, *document_.table(pending_.page), pending_.row, pending_.before));
}

void TMDIChild::pushEdit(DocumentEdit edit, bool mergesWithTyping) {
    if (!edit.empty()) {
        undoStack_->push(new DocumentEditCommand(*this, std::move(edit), mergesWithTyping));
    }
}

bool TMDIChild::canUndo() const {
    return undoStack_->canUndo() || cellEditChanged();
}

bool TMDIChild::canRedo() const {
    return undoStack_->canRedo() && !cellEditChanged();
}

void TMDIChild::undo() {
    endCellEdit();  // a cell being typed is a step of its own: it goes first
    undoStack_->undo();
    beginCellEdit();
}

void TMDIChild::redo() {
    endCellEdit();
    undoStack_->redo();
    beginCellEdit();
}

void TMDIChild::recordCommand(Page page, const std::function<void()>& command) {
    endCellEdit();
    switch (page) {
        case Page::Choix:
        case Page::Criteres: {
            const Table before = *document_.table(page);
            command();
            pushEdit(tableEdit(page, before, *document_.table(page)));
            break;
        }
        case Page::Commentaires: {
            std::vector<std::string> before = document_.comments;
            command();
            pushEdit(commentsEdit(std::move(before), document_.comments));
            break;
        }
        case Page::Notations:
        case Page::Comparaisons:
        case Page::Classements:
            command();  // row commands and pastes leave the derived pages alone
            break;
    }
    beginCellEdit();
}

void TMDIChild::layOutDerivedPage(Page page) {
    switch (page) {
        case Page::Notations:
            ::Remplit3(document_);
            break;
        case Page::Comparaisons:
            ::Remplit4(document_);
            break;
        case Page::Classements:
            ::Remplit5(document_);
            break;
        case Page::Choix:
        case Page::Criteres:
        case Page::Commentaires:
            return;
    }
    grid(page)->refresh();
}

void TMDIChild::applyEdit(const DocumentEdit& edit, bool forward) {
    // A derived page's step was made on the page as laid out for the lists
    // of its time, which are the lists now: laid out again, each value is
    // back in the row the step names.
    applyingEdit_ = true;
    layOutDerivedPage(edit.page);
    if (forward) {
        redoEdit(document_, edit);
    } else {
        undoEdit(document_, edit);
    }
    showDocument();
    // The derived page in front follows a change of the lists at once.
    if (activePage() != edit.page) {
        layOutDerivedPage(activePage());
    }
    applyingEdit_ = false;
}

bool TMDIChild::applyCellChanges(Page page, const std::vector<CellText>& cells) {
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
        grid(page)->refresh();
        pushEdit(std::move(edit));
    }
    beginCellEdit();
    return changed;
}
