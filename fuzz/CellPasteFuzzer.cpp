// Pastes any clipboard text on every table page of a small document, at a
// cell chosen by the first bytes, the way Ctrl+V does, and writes what the
// paste gives. A paste never writes past the table's columns, never writes a
// name or a title row of a derived page, and what it writes there is a
// value the page's rules take: a rating within 0..9, a rank within 1..3.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "editing/CellClipboard.h"

using namespace valembra;

namespace {

[[noreturn]] void fail(const char* what, Page page, const CellText& cell) {
    std::fprintf(stderr, "%s (page %d, cell %d:%d)\n", what, static_cast<int>(page), cell.column,
                 cell.row);
    std::abort();
}

Document smallDocument() {
    Document document;
    const char* const alternatives[] = {"Citadine", "Break", "Break"};
    for (int row = 1; row <= 3; ++row) {
        document.choices.setCell(1, row, alternatives[row - 1]);
    }
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "3");
    document.criteria.setCell(1, 2, "Confort");
    document.criteria.setCell(2, 2, "2");
    layOutDerivedPages(document);
    return document;
}

void checkValue(Page page, const CellText& cell) {
    if (cell.text.empty()) {
        return;
    }
    const auto value = parseDecimal(cell.text);
    if (!value) {
        fail("a value that is no number", page, cell);
    }
    const double lowest = page == Page::Ranks ? 1 : 0;
    const double highest = page == Page::Ranks ? 3 : 9;
    if (*value < lowest || *value > highest) {
        fail("a value out of range", page, cell);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    static const Document document = smallDocument();
    const int column = 1 + data[0] % 3;
    const int row = 1 + data[1] % 10;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const CellBlock block = readTabText(text);
    const RegionalSettings settings = RegionalSettings::french();
    for (const Page page :
         {Page::Choices, Page::Criteria, Page::Ratings, Page::Comparisons, Page::Ranks}) {
        const Table& table = *document.table(page);
        const CellPaste paste = pasteCells(document, page, column, row, block, settings);
        (void)pasteReport(paste);
        for (const CellText& cell : paste.cells) {
            if (cell.column < 1 || cell.column >= table.columnCount() || cell.row < 1) {
                fail("a cell outside the table", page, cell);
            }
            if (!isDerivedPage(page)) {
                continue;
            }
            if (cell.column == 1 || isTitleRow(table, page, cell.row) ||
                table.cell(1, cell.row).empty()) {
                fail("a name, a title or a row below the layout written", page, cell);
            }
            if (page != Page::Comparisons) {
                checkValue(page, cell);
            }
        }
    }
    return 0;
}
