#include "editing/EditingSession.h"

#include <utility>

#include "document/DerivedPages.h"
#include "editing/EntryRules.h"
#include "editing/PageCopy.h"
#include "editing/Proposals.h"
#include "editing/RowCommands.h"

namespace valembra {

namespace {

// Typing in the comments with pauses shorter than this is one step.
constexpr std::chrono::milliseconds typingBurst(2000);

// The bit of a column among those of a row confirmed (no page has 32).
unsigned columnBit(int column) {
    return column >= 0 && column < 32 ? 1u << column : 0;
}

}  // namespace

EditCommand::EditCommand(DocumentEdit edit, bool typing, std::chrono::steady_clock::time_point when)
    : edit_(std::move(edit)), typing_(typing), last_(when) {}

bool EditCommand::mergeWith(const EditCommand& next) {
    if (!typing_ || !next.typing_ || next.last_ - last_ > typingBurst) {
        return false;
    }
    edit_.commentsAfter = next.edit_.commentsAfter;
    last_ = next.last_;
    return true;
}

EditingSession::EditingSession() = default;

void EditingSession::open(Document document, std::string ownFileName,
                          std::optional<FileStamp> ownFileStamp) {
    pending_ = {};  // what was in the cells before is no step
    document_ = std::move(document);
    steps_.clear();
    index_ = 0;
    savedIndex_ = 0;
    ownFileName_ = std::move(ownFileName);
    ownFileStamp_ = std::move(ownFileStamp);
    changedPages_.fill(true);
    recount();
}

void EditingSession::openUnsaved(Document document) {
    open(std::move(document));
    forgetSavedState();
}

void EditingSession::setFileIdentity(std::string fileName, std::string ownFileName,
                                     std::optional<FileStamp> ownFileStamp) {
    document_.fileName = std::move(fileName);
    ownFileName_ = std::move(ownFileName);
    ownFileStamp_ = std::move(ownFileStamp);
}

void EditingSession::beginCellEdit(Page page, int row) {
    endCellEdit();
    Table* table = document_.table(page);
    if (!table) {
        return;
    }
    // The rules read the row the cursor stands on from the table.
    table->setCurrentCell(table->currentColumn(), row);
    pending_.open = true;
    pending_.touched = false;
    pending_.page = page;
    pending_.row = row;
    pending_.before = rowCells(*table, row);
    pending_.confirmed = 0;
}

void EditingSession::moveCursor(Page page, int column, int row) {
    if (Table* table = document_.table(page)) {
        table->setCurrentCell(column, row);
    }
}

void EditingSession::typeCell(int column, std::string_view text) {
    if (!pending_.open) {
        return;
    }
    pending_.touched = true;
    pending_.confirmed |= columnBit(column);
    document_.table(pending_.page)->setCell(column, pending_.row, text);
}

void EditingSession::keyPress(int column, char32_t& typed, const RegionalSettings& settings,
                              const EditorText& around) {
    if (!pending_.open) {
        typed = 0;
        return;
    }
    pending_.touched = true;
    valembra::keyPress(document_, pending_.page, column, typed, settings, around);
    // A key the rules discard types nothing over a proposal.
    if (typed != 0) {
        pending_.confirmed |= columnBit(column);
    }
}

int EditingSession::keyDown(GridKey key, const RegionalSettings& settings) {
    if (!pending_.open) {
        return 0;
    }
    pending_.touched = true;  // the rule may write into the row being left
    int row = pending_.row;
    if (key == GridKey::Enter) {
        pending_.confirmed |= columnBit(document_.table(pending_.page)->currentColumn());
    }
    if (pending_.page == Page::Criteria) {
        defaultCoefficient(document_.criteria, key);
    } else if (isDerivedPage(pending_.page)) {
        // Notations and Classements bring into range the row the cursor
        // goes to when it passes a title, not the open one: what that
        // rewrites goes into the step of the row being left, else no undo
        // would give it back.
        const Table& table = *document_.table(pending_.page);
        const int target = rowAfterPassingTitles(table, pending_.page, key);
        const std::vector<std::string> targetBefore =
            target != pending_.row ? rowCells(table, target) : std::vector<std::string>();
        row = derivedPageKeyDown(document_, pending_.page, key, settings);
        if (target != pending_.row) {
            const DocumentEdit other = rowEdit(pending_.page, table, target, targetBefore);
            if (!other.empty()) {
                const PendingRow was = pending_;
                pending_.open = false;
                DocumentEdit edit = rowEdit(was.page, table, was.row, was.before);
                edit.cells.insert(edit.cells.end(), other.cells.begin(), other.cells.end());
                confirmInRow(was, edit);
                push(std::move(edit));
                reopenCellEdit(was);
            }
        }
    }
    // Enter confirms a proposal at once: the row's step ends with it.
    if (key == GridKey::Enter && pending_.open &&
        isProposed(pending_.page, document_.table(pending_.page)->currentColumn(), pending_.row)) {
        const PendingRow was = pending_;
        endCellEdit();
        reopenCellEdit(was);
    }
    return row;
}

bool EditingSession::cellEditChanged() const {
    return pending_.open && pending_.touched &&
           !rowEdit(pending_.page, *document_.table(pending_.page), pending_.row, pending_.before)
                .empty();
}

void EditingSession::endCellEdit() {
    if (!pending_.open) {
        return;
    }
    pending_.open = false;
    if (!pending_.touched) {
        return;  // cells written by the program, not typed: no step
    }
    DocumentEdit edit =
        rowEdit(pending_.page, *document_.table(pending_.page), pending_.row, pending_.before);
    confirmInRow(pending_, edit);
    layOutAfter(document_, edit, ListChange::EditedInPlace);
    push(std::move(edit));
}

void EditingSession::confirmInRow(const PendingRow& row, DocumentEdit& edit) {
    confirmWrittenCells(document_, edit);
    unsigned confirmed = row.confirmed;
    // A pair is answered as one: the cursor never stands on its second
    // note, which the rules write from the first.
    if (row.page == Page::Comparisons && (confirmed & columnBit(2))) {
        confirmed |= columnBit(3);
    }
    std::vector<MarkedCell> cells;
    for (int column = 1; column < 32; ++column) {
        if (confirmed & columnBit(column)) {
            cells.push_back({column, row.row});
        }
    }
    confirmCells(document_, edit, row.page, cells);
}

void EditingSession::reopenCellEdit(const PendingRow& was) {
    if (was.open) {
        beginCellEdit(was.page, was.row);
    }
}

void EditingSession::push(DocumentEdit edit, bool typing, Clock::time_point when) {
    if (edit.empty()) {
        return;
    }
    // A new step cuts off the steps taken back, the saved state among them
    // if it was one of those.
    steps_.erase(steps_.begin() + index_, steps_.end());
    if (savedIndex_ && *savedIndex_ > index_) {
        savedIndex_.reset();
    }
    if (!typing) {
        noteChanged(edit);  // the comments field shows its own typing
    }
    EditCommand command(std::move(edit), typing, when);
    // Typing does not join the step the saved state stands after.
    const bool joins = index_ > 0 && savedIndex_ != index_ && steps_.back().mergeWith(command);
    if (!joins) {
        steps_.push_back(std::move(command));
        ++index_;
    }
    recount();
}

void EditingSession::recordCommand(Page page, const std::function<void()>& command) {
    const PendingRow was = pending_;
    endCellEdit();
    switch (page) {
        case Page::Choices:
        case Page::Criteria: {
            const Table before = *document_.table(page);
            command();
            DocumentEdit edit = tableEdit(page, before, *document_.table(page));
            layOutAfter(document_, edit, ListChange::RowsMoved);
            push(std::move(edit));
            break;
        }
        case Page::Comments: {
            std::vector<std::string> before = document_.comments;
            command();
            push(commentLinesEdit(std::move(before), document_.comments));
            break;
        }
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks:
            command();  // row commands and pastes leave the derived pages alone
            break;
    }
    reopenCellEdit(was);
}

void EditingSession::insertRow(Page page, int row) {
    recordCommand(page, [&] { valembra::insertRow(document_, page, row); });
}

void EditingSession::deleteRow(Page page, int row) {
    recordCommand(page, [&] { valembra::deleteRow(document_, page, row); });
}

void EditingSession::pastePage(Page page, const std::vector<std::string>& lines) {
    recordCommand(page, [&] { valembra::pastePage(document_, page, lines); });
}

bool EditingSession::applyCellChanges(Page page, const std::vector<CellText>& cells) {
    Table* table = document_.table(page);
    if (!table) {
        return false;
    }
    const PendingRow was = pending_;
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
        confirmWrittenCells(document_, edit);
        layOutAfter(document_, edit, ListChange::EditedInPlace);
        push(std::move(edit));
    }
    reopenCellEdit(was);
    return changed;
}

CellPaste EditingSession::pasteCells(Page page, int column, int row, const CellBlock& block,
                                     const RegionalSettings& settings) {
    endCellEdit();  // the paste reads the row being typed as it stands
    CellPaste paste = valembra::pasteCells(document_, page, column, row, block, settings);
    applyCellChanges(page, paste.cells);
    return paste;
}

CellBlock EditingSession::cutCells(Page page, const CellRange& range,
                                   const RegionalSettings& settings) {
    CellBlock block = copyCells(document_, page, range, settings);
    clearCells(page, range);
    return block;
}

bool EditingSession::clearCells(Page page, const CellRange& range) {
    return applyCellChanges(page, emptiedCells(document_, page, range));
}

bool EditingSession::applyCoefficients(const std::vector<CoefficientText>& coefficients) {
    std::vector<CellText> cells;
    for (const CoefficientText& coefficient : coefficients) {
        cells.push_back({2, coefficient.row, coefficient.text});
    }
    return applyCellChanges(Page::Criteria, cells);
}

void EditingSession::setComments(std::vector<std::string> lines, Clock::time_point when) {
    std::vector<std::string> before = std::move(document_.comments);
    document_.comments = std::move(lines);
    push(commentLinesEdit(std::move(before), document_.comments), true, when);
}

void EditingSession::layOutPage(Page page) {
    const Table* table = document_.table(page);
    if (!table || !isDerivedPage(page)) {
        return;
    }
    const PendingRow was = pending_;
    endCellEdit();  // a layout is no part of the row's step
    // The steps that change the lists carry their layout, so the page is
    // found laid out and this is no step. Where it is not (values written
    // past the page's rows, a file laid out otherwise), what the layout
    // moves is a step of its own: else no undo would bring those cells back
    // and the document would not count as modified though a save would
    // write other bytes.
    const Table before = *table;
    const DerivedMarks marksBefore = derivedMarks(document_);
    valembra::layOutPage(document_, page);
    DocumentEdit edit = tableEdit(page, before, *document_.table(page));
    addMarkChanges(document_, marksBefore, edit);
    push(std::move(edit));
    reopenCellEdit(was);
}

bool EditingSession::proposeFromRatings(const RegionalSettings& settings) {
    const PendingRow was = pending_;
    endCellEdit();  // the proposals read the row being typed as it stands
    DocumentEdit edit;
    edit.page = Page::Comparisons;
    PageCells ranks{Page::Ranks, {}};
    for (ProposedCell& cell : proposalsFromRatings(document_, settings)) {
        const Table& table = *document_.table(cell.page);
        std::vector<CellChange>& cells = cell.page == edit.page ? edit.cells : ranks.cells;
        cells.push_back({cell.column, cell.row, std::string(table.cell(cell.column, cell.row)),
                         std::move(cell.text)});
        edit.marks.push_back({cell.page, cell.column, cell.row, true});
    }
    if (!ranks.cells.empty()) {
        edit.laidOut.push_back(std::move(ranks));
    }
    const bool changed = !edit.empty();
    if (changed) {
        redoEdit(document_, edit);
        push(std::move(edit));
    }
    reopenCellEdit(was);
    return changed;
}

bool EditingSession::confirmProposals(Page page) {
    const CellMarks* marks = document_.proposals(page);
    if (!marks || marks->empty()) {
        return false;
    }
    const PendingRow was = pending_;
    endCellEdit();
    DocumentEdit edit;
    edit.page = page;
    confirmCells(document_, edit, page, document_.proposals(page)->cells());
    const bool changed = !edit.empty();
    push(std::move(edit));
    reopenCellEdit(was);
    return changed;
}

bool EditingSession::isProposed(Page page, int column, int row) const {
    const CellMarks* marks = document_.proposals(page);
    return marks && marks->has(column, row);
}

bool EditingSession::holdsProposals(Page page) const {
    const CellMarks* marks = document_.proposals(page);
    return marks && !marks->empty();
}

bool EditingSession::canUndo() const {
    return index_ > 0 || cellEditChanged();
}

bool EditingSession::canRedo() const {
    return index_ < stepCount() && !cellEditChanged();
}

void EditingSession::undo() {
    const PendingRow was = pending_;
    endCellEdit();  // a cell being typed is a step of its own: it goes first
    if (index_ > 0) {
        --index_;
        steps_[index_].undo(document_);
        noteChanged(steps_[index_].edit());
        recount();
    }
    reopenCellEdit(was);
}

void EditingSession::redo() {
    const PendingRow was = pending_;
    endCellEdit();
    if (index_ < stepCount()) {
        steps_[index_].redo(document_);
        noteChanged(steps_[index_].edit());
        ++index_;
        recount();
    }
    reopenCellEdit(was);
}

void EditingSession::recount() {
    // The steps between the saved state and this one, in the order that
    // leads away from it: made since, or taken back since.
    std::vector<StepTaken> steps;
    if (savedIndex_) {
        for (int step = *savedIndex_; step < index_; ++step) {
            steps.push_back({&steps_[step].edit(), true});
        }
        for (int step = *savedIndex_ - 1; step >= index_; --step) {
            steps.push_back({&steps_[step].edit(), false});
        }
    }
    unsaved_.recount(document_, steps);
}

bool EditingSession::tablesModified() const {
    if (!savedIndex_) {
        return true;  // no saved state to come back to
    }
    const bool rowEdited = pending_.open && pending_.touched;
    return unsaved_.tablesDiffer(document_, pending_.page, rowEdited ? pending_.row : 0,
                                 rowEdited ? pending_.before : std::vector<std::string>());
}

bool EditingSession::commentsModified() const {
    return savedIndex_ && unsaved_.commentsDiffer();
}

bool EditingSession::modified() const {
    return tablesModified() || commentsModified();
}

void EditingSession::markSaved() {
    // The row being typed is part of what was written: it becomes a step
    // before the saved state, as leaving the cell would make it.
    const PendingRow was = pending_;
    endCellEdit();
    savedIndex_ = index_;
    recount();
    reopenCellEdit(was);
}

void EditingSession::forgetSavedState() {
    savedIndex_.reset();
    recount();
}

void EditingSession::noteChanged(const DocumentEdit& edit) {
    changedPages_[static_cast<std::size_t>(edit.page)] = true;
    for (const PageCells& moved : edit.laidOut) {
        changedPages_[static_cast<std::size_t>(moved.page)] = true;
    }
}

std::vector<Page> EditingSession::takeChangedPages() {
    std::vector<Page> pages;
    for (std::size_t page = 0; page < changedPages_.size(); ++page) {
        if (std::exchange(changedPages_[page], false)) {
            pages.push_back(static_cast<Page>(page));
        }
    }
    return pages;
}

}  // namespace valembra
