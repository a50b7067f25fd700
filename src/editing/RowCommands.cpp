#include "editing/RowCommands.h"

#include "document/PageFormat.h"

namespace valembra {

namespace {

// Rows a command may move: "Choix" closes up to its last editable row (63);
// "Critères" closes up to row 61, just below the alternatives that are paired,
// and both open rows up to row 61.
constexpr int lastOpenedRow = lastPairedRow + 1;
constexpr int lastClosedChoice = lastEditableRow;
constexpr int lastClosedCriterion = lastPairedRow + 1;

int listColumns(Page page) {
    switch (page) {
        case Page::Choices:
            return 1;
        case Page::Criteria:
            return 2;
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks:
        case Page::Comments:
            return 0;
    }
    return 0;
}

void moveRow(Table& table, int columns, int from, int to) {
    for (int column = 1; column <= columns; ++column) {
        table.setCell(column, to, table.cell(column, from));
        table.setCell(column, from, {});
    }
}

}  // namespace

void insertRow(Document& document, Page page, int row) {
    const int columns = listColumns(page);
    if (columns == 0 || row < 1 || row >= lastOpenedRow) {
        return;
    }
    Table& table = *document.table(page);
    // Moving leaves row `row` empty, ready for a new name.
    for (int from = lastOpenedRow - 1; from >= row; --from) {
        moveRow(table, columns, from, from + 1);
    }
}

void deleteRow(Document& document, Page page, int row) {
    const int columns = listColumns(page);
    const int lastRow = page == Page::Choices ? lastClosedChoice : lastClosedCriterion;
    if (columns == 0 || row < 1 || row >= lastRow) {
        return;
    }
    Table& table = *document.table(page);
    // The last row is copied, not emptied: it keeps its text.
    for (int to = row; to < lastRow; ++to) {
        for (int column = 1; column <= columns; ++column) {
            table.setCell(column, to, table.cell(column, to + 1));
        }
    }
}

}  // namespace valembra
