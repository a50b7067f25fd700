#pragma once
// One change of a document that "&Annuler" takes back and "&Rétablir" makes
// again: the cells of one page that changed, each with its text before and
// after, or the comment lines before and after. A change of the names on
// Choix or Critères carries the derived pages as it left them laid out, so
// that a step restores every page exactly, whatever was shown since. Also
// here: whether the steps since the saved state add up to any change.
// Recording when a step starts and ends, and showing it, are the document
// window's business.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "document/Document.h"

namespace valembra {

// A text to write into a cell of a page's table.
struct CellText {
    int column = 0;
    int row = 0;
    std::string text;
};

struct CellChange {
    int column = 0;
    int row = 0;
    std::string before;
    std::string after;

    bool operator==(const CellChange&) const = default;
};

// A proposal mark set (after) or taken away (not after) on a derived page.
struct MarkChange {
    Page page = Page::Comparisons;
    int column = 0;
    int row = 0;
    bool after = false;

    bool operator==(const MarkChange&) const = default;
};

struct PageCells {
    Page page = Page::Ratings;
    std::vector<CellChange> cells;
};

struct DocumentEdit {
    Page page = Page::Choices;
    std::vector<CellChange> cells;  // a table page
    // The cells of other pages the step changed: those of the derived pages
    // the layout after a change of the lists moved, or the proposals of a
    // second page.
    std::vector<PageCells> laidOut;
    // Set after the cells, and taken back after them.
    std::vector<MarkChange> marks;
    // Commentaires: the lines before and after.
    std::vector<std::string> commentsBefore;
    std::vector<std::string> commentsAfter;

    bool empty() const {
        return cells.empty() && laidOut.empty() && marks.empty() && commentsBefore == commentsAfter;
    }
};

// How the rows of Choix or Critères changed: names edited where they stand
// (an alternative or criterion renamed keeps its values), or rows moved,
// replaced or emptied by a command (values follow the names).
enum class ListChange { EditedInPlace, RowsMoved };

// After `edit` changed Choix or Critères (already in the document): lays the
// derived pages out again and adds what that changed to the edit. Edits of
// other pages, or of no name, are left as they are.
void layOutAfter(Document& document, DocumentEdit& edit, ListChange change);

// What is typed, pasted or emptied over a proposal makes it the user's
// value: takes away the marks of the cells of the edit's page that the edit
// changed (already in the document), and adds that to the edit.
void confirmWrittenCells(Document& document, DocumentEdit& edit);

// Takes away the marks of the given cells of `page`, and adds that to the edit.
void confirmCells(Document& document, DocumentEdit& edit, Page page,
                  const std::vector<MarkedCell>& cells);

// The marks each derived page holds, to compare after a layout.
struct DerivedMarks {
    CellMarks ratings;
    CellMarks comparisons;
    CellMarks ranks;
};
DerivedMarks derivedMarks(const Document& document);
// Adds to the edit how the marks of the derived pages changed since `before`.
void addMarkChanges(const Document& document, const DerivedMarks& before, DocumentEdit& edit);

// The text of every column of `row`, column 0 included.
std::vector<std::string> rowCells(const Table& table, int row);

// What changed in `row` of the page's table since it held `before`.
DocumentEdit rowEdit(Page page, const Table& table, int row,
                     const std::vector<std::string>& before);

// What changed between two states of the page's table.
DocumentEdit tableEdit(Page page, const Table& before, const Table& after);

// What changed in the comments.
DocumentEdit commentLinesEdit(std::vector<std::string> before, std::vector<std::string> after);

// Puts the texts before the edit back, or those after it.
void undoEdit(Document& document, const DocumentEdit& edit);
void redoEdit(Document& document, const DocumentEdit& edit);

// A step on the way from the saved state to the present: made again, or
// taken back.
struct StepTaken {
    const DocumentEdit* edit = nullptr;
    bool forward = true;
};

// Whether the document differs from its saved state, in the tables and in
// the comments: a cell changed and changed back is no change, nor is a cell
// that a save leaves out. The steps leading away from the saved state are
// counted once, when they change; the row being typed is added at each key.
class UnsavedChanges {
public:
    // `steps` in the order they lead away from the saved state.
    void recount(const Document& document, const std::vector<StepTaken>& steps);
    // As recounted, with `row` of `page` (a table page) having held `before`
    // since then.
    bool tablesDiffer(const Document& document, Page page, int row,
                      const std::vector<std::string>& before) const;
    bool commentsDiffer() const { return commentsDiffer_; }

private:
    struct Key {
        Page page;
        int column;
        int row;
        bool operator<(const Key& other) const {
            return std::tie(page, column, row) < std::tie(other.page, other.column, other.row);
        }
    };
    struct Saved {
        std::string text;  // in the saved state
        bool differs;      // when recounted
    };
    std::map<Key, Saved> saved_;      // the cells the steps touch
    std::map<Key, bool> savedMarks_;  // the marks the steps touch, as saved
    int differing_ = 0;
    bool commentsDiffer_ = false;
};

}  // namespace valembra
