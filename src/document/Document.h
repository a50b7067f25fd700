#pragma once
// One decision problem: the five tables of a document window, the comment
// lines, the lines of a file this version does not read and the file name.
// A fresh Document holds the headers and row numbers of a new window.
// Showing, laying out and saving it are the business of other files; whether
// it has changes to save is its editing session's (EditingSession.h).

#include <string>
#include <string_view>
#include <vector>

#include "core/Table.h"
#include "document/CellMarks.h"

namespace valembra {

// The six pages of a document window, in tab order.
enum class Page { Choices, Criteria, Ratings, Comparisons, Ranks, Comments };

// The name the user knows a page by: its tab's caption ("Choix", "Critères"...).
std::string_view pageName(Page page);

class Document {
public:
    static constexpr int initialRowCount = 64;

    Document();

    Table choices;      // alternatives: column 1
    Table criteria;     // criteria: column 1 name, column 2 coefficient
    Table ratings;      // per criterion a title row, then a rating per alternative
    Table comparisons;  // per criterion a title row, then two notes per pair
    Table ranks;        // per criterion a title row, then a rank per alternative

    // The comment lines as the user wrote them (paragraphs, not wrapped lines).
    std::vector<std::string> comments;

    // The lines of the file read that carry a tag this version does not know
    // (a later version's additions, VmbFormat.h), kept so that a save loses
    // none of them: each whole, tag included, its text decoded as a cell's,
    // in the order read. Nothing edits them.
    std::vector<std::string> extensionLines;

    // Per derived page, the value cells that hold a proposal made from the
    // ratings and not yet confirmed: their text is a plain value like any
    // other, and only this set tells them apart.
    CellMarks* proposals(Page page);
    const CellMarks* proposals(Page page) const;

    std::string fileName;

    CellMarks proposedRatings;
    CellMarks proposedComparisons;
    CellMarks proposedRanks;

    // The comment lines as the comments field counts them: a last line that
    // is empty (a line break at the very end) is not a line.
    std::vector<std::string> commentLines() const;

    // The table shown on a page; nullptr for Commentaires.
    Table* table(Page page);
    const Table* table(Page page) const;
};

// The five tables in page order, for code that treats them alike.
inline constexpr Page tablePages[] = {Page::Choices, Page::Criteria, Page::Ratings,
                                      Page::Comparisons, Page::Ranks};

// Grows the table's row count so that rows 1..lastRow and the blank entry
// row after them fit, each new row numbered as a fresh table numbers its own.
void growToHold(Table& table, int lastRow);

}  // namespace valembra
