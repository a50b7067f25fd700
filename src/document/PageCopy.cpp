/*
 * Turns an input page into a flat list of lines and writes such a list back into a page. Both
 * directions use the same order, and the derived pages are left alone.
 */
#include "document/PageCopy.h"

#include <algorithm>

#include "document/PageFormat.h"

void Copier(const Document& document, Page page, std::vector<std::string>& lines) {
    lines.clear();
    switch (page) {
        case Page::Choix:
            for (int row = 1; row <= lastInputRow; ++row) {
                lines.emplace_back(document.choix.cell(1, row));
            }
            return;
        case Page::Criteres:
            // Blank cells are copied as empty lines: the position of a line is what tells its
            // cell. The 62 rows give 124 lines.
            for (int row = 1; row <= lastInputRow; ++row) {
                lines.emplace_back(document.criteres.cell(1, row));
                lines.emplace_back(document.criteres.cell(2, row));
            }
            return;
        case Page::Commentaires:
            lines = document.commentLines();
            return;
        case Page::Notations:
        case Page::Comparaisons:
        case Page::Classements:
            return;
    }
}

void Coller(Document& document, Page page, const std::vector<std::string>& lines) {
    // An empty list changes nothing, not even the modified flags.
    if (lines.empty()) {
        return;
    }
    const auto count = static_cast<int>(lines.size());
    switch (page) {
        case Page::Choix:
            for (int i = 0; i < std::min(count, lastEditableRow); ++i) {
                document.choix.setCell(1, i + 1, lines[i]);
            }
            document.DocumentModified = true;
            return;
        case Page::Criteres:
            // Even indexes go to column 1 and odd ones to column 2: index 5 lands in column 2, row
            // 3. Rows past the end of the list keep their text.
            for (int i = 0; i < std::min(count, 2 * lastEditableRow); ++i) {
                document.criteres.setCell(1 + i % 2, 1 + i / 2, lines[i]);
            }
            document.DocumentModified = true;
            return;
        case Page::Commentaires:
            document.comments = lines;
            document.commentsModified = true;
            return;
        case Page::Notations:
        case Page::Comparaisons:
        case Page::Classements:
            return;
    }
}
