#pragma once
// Comparisons of whole documents for the fuzz targets and the reliability
// tests: what a save keeps of a document, and cell-for-cell equality.

#include <algorithm>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/PageFormat.h"
#include "document/ValueLinks.h"

using namespace valembra;

// The non-empty rows of every table that a save writes (rows 1 to row count
// - 2), each as its cells from column 1 on and, on a derived page, the
// columns whose value is a proposal (of a row that is no title), followed by
// the comment lines
// and the extension lines. Empty rows are not part of a file, so they are
// left out.
inline std::vector<std::vector<std::string>> savedRows(const Document& document) {
    std::vector<std::vector<std::string>> rows;
    for (const Page page : tablePages) {
        const Table& table = *document.table(page);
        rows.push_back({"-- table"});
        const int last = table.lastStoredRow(table.rowCount() - 2);
        for (int row = 1; row <= last; ++row) {
            std::vector<std::string> cells;
            bool empty = true;
            for (int column = 1; column < table.columnCount(); ++column) {
                cells.emplace_back(table.cell(column, row));
                empty = empty && cells.back().empty();
            }
            if (empty) {
                continue;
            }
            if (const CellMarks* marks = document.proposals(page)) {
                std::string marked = "proposed:";
                for (int column = 2; column < table.columnCount(); ++column) {
                    if (marks->has(column, row) && !table.cell(column, row).empty() &&
                        !isTitleRow(table, page, row)) {
                        marked += std::to_string(column);
                    }
                }
                cells.push_back(std::move(marked));
            }
            rows.push_back(std::move(cells));
        }
    }
    rows.push_back({"-- comments"});
    for (const std::string& line : document.commentLines()) {
        rows.push_back({line});
    }
    // What a save keeps of them: not the links of values that no longer hold.
    rows.push_back({"-- extension lines"});
    for (const std::string& line : savedExtensionLines(document)) {
        rows.push_back({line});
    }
    return rows;
}

inline bool sameTable(const Table& a, const Table& b) {
    if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount()) {
        return false;
    }
    const int rows = std::max(a.storedRowCount(), b.storedRowCount());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < a.columnCount(); ++column) {
            if (a.cell(column, row) != b.cell(column, row)) {
                return false;
            }
        }
    }
    return true;
}

inline constexpr Page derivedPagesInOrder[] = {Page::Ratings, Page::Comparisons, Page::Ranks};

inline bool sameDocument(const Document& a, const Document& b) {
    for (const Page page : tablePages) {
        if (!sameTable(*a.table(page), *b.table(page))) {
            return false;
        }
    }
    for (const Page page : derivedPagesInOrder) {
        if (!(*a.proposals(page) == *b.proposals(page))) {
            return false;
        }
    }
    return a.commentLines() == b.commentLines() && a.extensionLines == b.extensionLines &&
           a.fileName == b.fileName;
}
