/*
 * Builds a new window's tables and gives other code access to them by page. Row 0 of a table holds
 * its headers and column 0 its row numbers, so content starts at column 1, row 1. Growing a table
 * continues the numbering begun by the constructor.
 */
#include "document/Document.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>

namespace valembra {

namespace {

// Headers go in from column 1 on, leaving the corner above the row numbers alone.
void writeHeaders(Table& table, std::initializer_list<const char*> headers) {
    int column = 1;
    for (const char* header : headers) {
        table.setCell(column++, 0, header);
    }
}

void writeRowNumbers(Table& table) {
    for (int row = 1; row < table.rowCount(); ++row) {
        table.setCell(0, row, std::to_string(row));
    }
}

}  // namespace

// Widths include the number column: the 2 of choices is a number and a name. With 64 rows, the
// numbers run from 1 to 63. The loop may dereference table(page) because tablePages leaves out the
// comments page.
Document::Document()
    : choices(2, initialRowCount),
      criteria(3, initialRowCount),
      ratings(3, initialRowCount),
      comparisons(4, initialRowCount),
      ranks(3, initialRowCount) {
    writeHeaders(choices, {"Choisir entre"});
    writeHeaders(criteria, {"Critères", "Coefficients"});
    writeHeaders(ratings, {"Notations par Critère", "Note"});
    writeHeaders(comparisons, {"Comparaisons par Critère", "Note", ""});
    writeHeaders(ranks, {"Classements par Critère", "Rang"});
    for (Page page : tablePages) {
        writeRowNumbers(*table(page));
    }
}

// Works on a copy, so the stored comments keep their ending. Just one empty last line is dropped:
// "a", "", "" gives "a", "", and a lone "" gives no lines.
std::vector<std::string> Document::commentLines() const {
    std::vector<std::string> lines = comments;
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// Casting const away is sound here, since this overload is called on a non-const Document; the
// page mapping then exists once.
Table* Document::table(Page page) {
    return const_cast<Table*>(static_cast<const Document*>(this)->table(page));
}

const Table* Document::table(Page page) const {
    switch (page) {
        case Page::Choices:
            return &choices;
        case Page::Criteria:
            return &criteria;
        case Page::Ratings:
            return &ratings;
        case Page::Comparisons:
            return &comparisons;
        case Page::Ranks:
            return &ranks;
        case Page::Comments:
            return nullptr;
    }
    return nullptr;
}

CellMarks* Document::proposals(Page page) {
    return const_cast<CellMarks*>(static_cast<const Document*>(this)->proposals(page));
}

// Null for the two input lists and the comments, which hold no proposals; test the result unless
// the page is a derived one.
const CellMarks* Document::proposals(Page page) const {
    switch (page) {
        case Page::Ratings:
            return &proposedRatings;
        case Page::Comparisons:
            return &proposedComparisons;
        case Page::Ranks:
            return &proposedRanks;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            break;
    }
    return nullptr;
}

std::string_view pageName(Page page) {
    switch (page) {
        case Page::Choices:
            return "Choix";
        case Page::Criteria:
            return "Critères";
        case Page::Ratings:
            return "Notations";
        case Page::Comparisons:
            return "Comparaisons";
        case Page::Ranks:
            return "Classements";
        case Page::Comments:
            return "Commentaires";
    }
    return {};
}

// The 2 counts the header row and the blank entry row. With 64 rows and lastRow 70 the count
// becomes 72: rows 64 to 71 get numbers and 71 stays blank. A table already large enough keeps its
// count.
void growToHold(Table& table, int lastRow) {
    const int oldCount = table.rowCount();
    const int newCount = std::max(oldCount, lastRow + 2);
    table.setRowCount(newCount);
    for (int row = oldCount; row < newCount; ++row) {
        // A 32-bit int takes at most 11 characters, so the conversion fits; to_chars writes no
        // terminator, hence the explicit length.
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, row).ptr;
        table.setCell(0, row, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
}

}  // namespace valembra
