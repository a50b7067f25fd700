#pragma once
// One change of a document that "&Annuler" takes back and "&Rétablir" makes
// again: the cells of one page that changed, each with its text before and
// after, or the comment lines before and after. Recording when a step starts
// and ends, and showing it, are the document window's business.

#include <string>
#include <vector>

#include "document/Document.h"

struct CellChange {
    int column = 0;
    int row = 0;
    std::string before;
    std::string after;

    bool operator==(const CellChange&) const = default;
};

struct DocumentEdit {
    Page page = Page::Choix;
    std::vector<CellChange> cells;  // a table page
    // Commentaires: the lines before and after.
    std::vector<std::string> commentsBefore;
    std::vector<std::string> commentsAfter;

    bool empty() const { return cells.empty() && commentsBefore == commentsAfter; }
};

// The text of every column of `row`, column 0 included.
std::vector<std::string> rowCells(const Table& table, int row);

// What changed in `row` of the page's table since it held `before`.
DocumentEdit rowEdit(Page page, const Table& table, int row,
                     const std::vector<std::string>& before);

// What changed between two states of the page's table.
DocumentEdit tableEdit(Page page, const Table& before, const Table& after);

// What changed in the comments.
DocumentEdit commentsEdit(std::vector<std::string> before, std::vector<std::string> after);

// Puts the texts before the edit back, or those after it.
void undoEdit(Document& document, const DocumentEdit& edit);
void redoEdit(Document& document, const DocumentEdit& edit);
