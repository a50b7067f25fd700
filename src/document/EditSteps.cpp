/*
 * Records changes as pairs of old and new text and replays them in either direction. A caller
 * copies the state before a change, lets the change happen, then has the two compared; undo writes
 * the old side back, redo the new one.
 */
#include "document/EditSteps.h"

#include <algorithm>
#include <utility>

namespace {

// Writes stored texts without checking what the cells hold now, so edits touching the same cell
// must be undone last first: after A to B and B to C, undoing the first one first would end on B.
void apply(Document& document, const DocumentEdit& edit, bool forward) {
    if (edit.page == Page::Commentaires) {
        document.comments = forward ? edit.commentsAfter : edit.commentsBefore;
        return;
    }
    Table& table = *document.table(edit.page);
    for (const CellChange& change : edit.cells) {
        table.setCell(change.column, change.row, forward ? change.after : change.before);
    }
}

}  // namespace

// Copies the texts, number column included, so that an index in the result equals the table
// column.
std::vector<std::string> rowCells(const Table& table, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < table.columnCount(); ++column) {
        cells.emplace_back(table.cell(column, row));
    }
    return cells;
}

// Expects before as rowCells returns it, taken ahead of the change. If "3", "A", "2" has become
// "3", "A", "4", the edit holds one change, in column 2.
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
    // The larger count also covers rows stored in just one of the tables, such as added or removed
    // ones.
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

DocumentEdit commentsEdit(std::vector<std::string> before, std::vector<std::string> after) {
    DocumentEdit edit;
    edit.page = Page::Commentaires;
    edit.commentsBefore = std::move(before);
    edit.commentsAfter = std::move(after);
    return edit;
}

void undoEdit(Document& document, const DocumentEdit& edit) {
    apply(document, edit, false);
}

void redoEdit(Document& document, const DocumentEdit& edit) {
    apply(document, edit, true);
}
