/*
 * Builds, replays and weighs the edits that undo and redo run on. rowEdit, tableEdit and
 * commentLinesEdit compare two states into a DocumentEdit; confirmCells, addMarkChanges and
 * layOutAfter then act on the document and append what they changed to that same edit, so one step
 * carries all its consequences. undoEdit and redoEdit replay an edit through apply. UnsavedChanges
 * rebuilds the saved text of the touched cells from the steps leading away from the saved state:
 * recount must run whenever those steps change, and tablesDiffer then adjusts its total for the
 * row being typed.
 */
#include "editing/EditSteps.h"

#include <algorithm>
#include <utility>

#include "document/DerivedPages.h"

namespace valembra {

namespace {

// Writes one side of the edit without looking at what the document holds, so the result is exact
// only when the document stands on the other side of that edit. A comment edit replaces the whole
// list of lines and touches no table.
void apply(Document& document, const DocumentEdit& edit, bool forward) {
    if (edit.page == Page::Comments) {
        document.comments = forward ? edit.commentsAfter : edit.commentsBefore;
        return;
    }
    const auto write = [forward](Table& table, const std::vector<CellChange>& cells) {
        for (const CellChange& change : cells) {
            table.setCell(change.column, change.row, forward ? change.after : change.before);
        }
    };
    write(*document.table(edit.page), edit.cells);
    for (const PageCells& page : edit.laidOut) {
        write(*document.table(page.page), page.cells);
    }
    // Set page by page at once: a step may mark or confirm a whole page.
    for (const Page page : derivedPages) {
        std::vector<MarkedCell> set;
        std::vector<MarkedCell> cleared;
        // Undoing turns each mark change round: one recorded with after = true lands in `cleared`
        // when forward is false, and in `set` when it is true.
        for (const MarkChange& mark : edit.marks) {
            if (mark.page == page) {
                ((forward ? mark.after : !mark.after) ? set : cleared)
                    .push_back({mark.column, mark.row});
            }
        }
        CellMarks& marks = *document.proposals(page);
        if (!cleared.empty()) {
            marks.setAll(cleared, false);
        }
        if (!set.empty()) {
            marks.setAll(set, true);
        }
    }
}

// Meant for derived pages alone: a page without marks of its own would get those of ranks. The
// reference points into `marks`, which must outlive it.
const CellMarks& marksOf(const DerivedMarks& marks, Page page) {
    switch (page) {
        case Page::Ratings:
            return marks.ratings;
        case Page::Comparisons:
            return marks.comparisons;
        case Page::Ranks:
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            break;
    }
    return marks.ranks;
}

// Adds the marks in `from` that `to` lacks as changes to `after`, in order.
void addDifference(Page page, const CellMarks& from, const CellMarks& to, bool after,
                   std::vector<MarkChange>& changes) {
    for (const MarkedCell& cell : from.cells()) {
        if (!to.has(cell.column, cell.row)) {
            changes.push_back({page, cell.column, cell.row, after});
        }
    }
}

// Lines as a save writes them: a last empty line is not written.
bool sameSavedLines(std::vector<std::string> lines, const std::vector<std::string>& written) {
    // Just one empty line is dropped, so "a", "", "" becomes "a", "". The list is taken by value
    // because of this trimming.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines == written;
}

// Rows past the row count's last two are not written.
bool isSaved(const Table& table, int row) {
    // With a row count of 64, row 62 is still written and row 63 is not.
    return row <= table.rowCount() - 2;
}

}  // namespace

// Owned copies, so they keep the old text when the table is written later. Index equals column
// number, which rowEdit and tablesDiffer rely on.
std::vector<std::string> rowCells(const Table& table, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < table.columnCount(); ++column) {
        cells.emplace_back(table.cell(column, row));
    }
    return cells;
}

// Column 0 is never compared. A `before` shorter than the table limits the columns looked at, and
// an empty one gives an empty edit.
DocumentEdit rowEdit(Page page, const Table& table, int row,
                     const std::vector<std::string>& before) {
    DocumentEdit edit;
    edit.page = page;
    const int columns = std::min(table.columnCount(), static_cast<int>(before.size()));
    for (int column = 1; column < columns; ++column) {
        if (table.cell(column, row) != before[column]) {
            edit.cells.push_back(
                {column, row, before[column], std::string(table.cell(column, row))});
        }
    }
    return edit;
}

DocumentEdit tableEdit(Page page, const Table& before, const Table& after) {
    DocumentEdit edit;
    edit.page = page;
    // The longer table sets the range, so rows present on one side alone are caught: with 5 and 8
    // stored rows, rows 1 to 7 are compared.
    const int rows = std::max(before.storedRowCount(), after.storedRowCount());
    for (int row = 1; row < rows; ++row) {
        for (int column = 1; column < after.columnCount(); ++column) {
            if (before.cell(column, row) != after.cell(column, row)) {
                edit.cells.push_back({column, row, std::string(before.cell(column, row)),
                                      std::string(after.cell(column, row))});
            }
        }
    }
    return edit;
}

// Two equal lists give an edit whose empty() is true, which EditingSession::push drops.
DocumentEdit commentLinesEdit(std::vector<std::string> before, std::vector<std::string> after) {
    DocumentEdit edit;
    edit.page = Page::Comments;
    edit.commentsBefore = std::move(before);
    edit.commentsAfter = std::move(after);
    return edit;
}

void undoEdit(Document& document, const DocumentEdit& edit) {
    apply(document, edit, false);
}

// Also used to make a change the first time: applyCellChanges and proposeFromRatings in
// EditingSession build the edit, then run it through here.
void redoEdit(Document& document, const DocumentEdit& edit) {
    apply(document, edit, true);
}

void confirmCells(Document& document, DocumentEdit& edit, Page page,
                  const std::vector<MarkedCell>& cells) {
    CellMarks* marks = document.proposals(page);
    if (!marks) {
        return;
    }
    std::vector<MarkedCell> confirmed;
    for (const MarkedCell& cell : cells) {
        // Recording marked cells alone keeps an undo from setting a mark where there was none. It
        // also lets confirmInRow call this after confirmWrittenCells without recording a cell
        // twice.
        if (marks->has(cell.column, cell.row)) {
            confirmed.push_back(cell);
            edit.marks.push_back({page, cell.column, cell.row, false});
        }
    }
    marks->setAll(confirmed, false);
}

void confirmWrittenCells(Document& document, DocumentEdit& edit) {
    const CellMarks* marks = document.proposals(edit.page);
    if (!marks || marks->empty()) {
        return;
    }
    std::vector<MarkedCell> written;
    for (const CellChange& cell : edit.cells) {
        written.push_back({cell.column, cell.row});
    }
    confirmCells(document, edit, edit.page, written);
}

// The values follow the field order of DerivedMarks. They are copies, so a later layout leaves
// them as they were.
DerivedMarks derivedMarks(const Document& document) {
    return {document.proposedRatings, document.proposedComparisons, document.proposedRanks};
}

void addMarkChanges(const Document& document, const DerivedMarks& before, DocumentEdit& edit) {
    for (const Page page : derivedPages) {
        const CellMarks& was = marksOf(before, page);
        const CellMarks& now = *document.proposals(page);
        if (was == now) {
            continue;
        }
        // A mark that moved from row 3 to row 5 becomes two changes: row 3 with after = false,
        // then row 5 with after = true.
        addDifference(page, was, now, false, edit.marks);
        addDifference(page, now, was, true, edit.marks);
    }
}

void layOutAfter(Document& document, DocumentEdit& edit, ListChange change) {
    if (edit.page != Page::Choices && edit.page != Page::Criteria) {
        return;
    }
    std::vector<RenamedRow> renamed;
    bool namesChanged = false;
    for (const CellChange& cell : edit.cells) {
        if (cell.column != 1) {
            continue;
        }
        namesChanged = true;
        // A name typed into an empty cell or erased is an addition or a removal, not a renaming.
        // The old name and the row suffice here, since the document already holds the new one.
        if (change == ListChange::EditedInPlace && !cell.before.empty() && !cell.after.empty()) {
            renamed.push_back({edit.page, cell.row, cell.before});
        }
    }
    if (!namesChanged) {
        return;  // coefficients change no layout
    }
    // Copied before the layout rewrites the pages. The order must be that of derivedPages, as the
    // loop below pairs the two by index.
    const Table before[] = {document.ratings, document.comparisons, document.ranks};
    const DerivedMarks marksBefore = derivedMarks(document);
    layOutDerivedPages(document, renamed);
    addMarkChanges(document, marksBefore, edit);
    for (std::size_t index = 0; index < std::size(derivedPages); ++index) {
        const Page page = derivedPages[index];
        DocumentEdit moved = tableEdit(page, before[index], *document.table(page));
        if (!moved.cells.empty()) {
            edit.laidOut.push_back({page, std::move(moved.cells)});
        }
    }
}

void UnsavedChanges::recount(const Document& document, const std::vector<StepTaken>& steps) {
    saved_.clear();
    savedMarks_.clear();
    differing_ = 0;
    // Points into one of the steps, and is used within this call only. It stays null when no step
    // touched the comments, which then count as unchanged.
    const std::vector<std::string>* savedComments = nullptr;
    for (const StepTaken& step : steps) {
        const DocumentEdit& edit = *step.edit;
        // The first step to touch a cell holds its saved text.
        const auto note = [&](Page page, const std::vector<CellChange>& cells) {
            // The saved side of a step made again is its before text, that of a step taken back
            // its after text. For 5 to 7 and then 7 to 5, the first step notes "5"; the cell holds
            // "5" again, so it counts for nothing.
            for (const CellChange& cell : cells) {
                saved_.try_emplace({page, cell.column, cell.row},
                                   Saved{step.forward ? cell.before : cell.after, false});
            }
        };
        note(edit.page, edit.cells);
        for (const PageCells& page : edit.laidOut) {
            note(page.page, page.cells);
        }
        // A MarkChange stores no earlier state, so the state before it is taken as the opposite of
        // `after`.
        for (const MarkChange& mark : edit.marks) {
            savedMarks_.try_emplace({mark.page, mark.column, mark.row},
                                    step.forward ? !mark.after : mark.after);
        }
        if (edit.page == Page::Comments && !savedComments) {
            savedComments = step.forward ? &edit.commentsBefore : &edit.commentsAfter;
        }
    }
    for (auto& [key, saved] : saved_) {
        const Table& table = *document.table(key.page);
        // Kept per cell so that tablesDiffer can take this cell's share out of the total again.
        saved.differs = isSaved(table, key.row) && table.cell(key.column, key.row) != saved.text;
        differing_ += saved.differs ? 1 : 0;
    }
    // A mark is written with its cell: one that differs from the saved file
    // on a row a save writes is a change.
    for (const auto& [key, saved] : savedMarks_) {
        const Table& table = *document.table(key.page);
        const bool now = document.proposals(key.page)->has(key.column, key.row);
        differing_ += isSaved(table, key.row) && now != saved ? 1 : 0;
    }
    commentsDiffer_ = savedComments && !sameSavedLines(*savedComments, document.commentLines());
}

// Works on a copy of the recounted total, replacing the share of each cell in the typed row. If
// column 2 was saved as "5", counted as differing with "7", and is now typed back to "5", the
// total goes from 1 to 0.
bool UnsavedChanges::tablesDiffer(const Document& document, Page page, int row,
                                  const std::vector<std::string>& before) const {
    int differing = differing_;
    const Table* table = document.table(page);
    // Without a row being typed `before` is empty, so no column is visited and the recounted total
    // alone decides. The same holds for a page without a table.
    const int columns = table ? std::min(table->columnCount(), static_cast<int>(before.size())) : 0;
    for (int column = 1; column < columns; ++column) {
        const std::string_view now = table->cell(column, row);
        const auto found = saved_.find({page, column, row});
        if (found != saved_.end()) {
            differing -= found->second.differs ? 1 : 0;
        }
        // A cell no step touched still had its saved text when the row was opened, so `before`
        // stands in for it.
        const std::string& saved = found != saved_.end() ? found->second.text : before[column];
        differing += isSaved(*table, row) && now != saved ? 1 : 0;
    }
    return differing > 0;
}

}  // namespace valembra
