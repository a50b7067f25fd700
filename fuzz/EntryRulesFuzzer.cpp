// Types any sequence of keys and characters into the grids of a document the
// way the document window does: the key-down rule, then the grid's own move
// or the cell editor's insertion, with page changes that lay the derived
// pages out again. Whatever the entry rules write must keep the values in
// range: a rating within 0..9, the two notes of a pair adding up to 9, a rank
// within 1..N (0 when there is no alternative); and they never rewrite a
// title row or any cell but the one row they bring into range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "editing/EntryRules.h"

using namespace valembra;

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    std::uint8_t next() { return empty() ? 0 : data_[position_++]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

[[noreturn]] void fail(const char* what, Page page, int row) {
    std::fprintf(stderr, "%s (page %d, row %d)\n", what, static_cast<int>(page), row);
    std::abort();
}

// Characters worth typing: digits, both decimal marks, the mapped
// semicolon, signs, the title slash, blanks, an exponent, backspace, tab.
constexpr char typedCharacters[] = "0123456789,.;-+/ eEa\b\t";

// A short name from a small set, so that duplicates and renames happen.
std::string name(std::uint8_t byte) {
    static const char* const names[] = {"", "Lyon", "Nantes", "Lille", "Lyon", "Brest", "Metz"};
    return names[byte % (sizeof names / sizeof names[0])];
}

bool sameCells(const Table& a, const Table& b, int skippedRow) {
    const int rows = std::max(a.storedRowCount(), b.storedRowCount());
    for (int row = 0; row < rows; ++row) {
        if (row == skippedRow) {
            continue;
        }
        for (int column = 0; column < a.columnCount(); ++column) {
            if (a.cell(column, row) != b.cell(column, row)) {
                return false;
            }
        }
    }
    return true;
}

bool inRange(std::optional<double> value) {
    return value && *value >= 0 && *value <= 9;
}

// What bringing `row` into range may have done to it.
void checkRangeRule(const Document& document, const Table& before, Page page, int row) {
    const Table& after = *document.table(page);
    if (!sameCells(before, after, row)) {
        fail("a rule wrote outside the row it brings into range", page, row);
    }
    bool changed = false;
    for (int column = 0; column < after.columnCount(); ++column) {
        changed = changed || before.cell(column, row) != after.cell(column, row);
    }
    const std::string_view value = before.cell(2, row);
    if (!changed) {
        return;
    }
    if (value.empty() || value.front() == '/') {
        fail("a rule rewrote an empty cell or a title row", page, row);
    }
    switch (page) {
        case Page::Ratings:
            if (!inRange(parseDecimal(after.cell(2, row)))) {
                fail("a rating out of 0..9", page, row);
            }
            return;
        case Page::Comparisons: {
            const std::optional<double> first = parseDecimal(after.cell(2, row));
            const std::optional<double> second = parseDecimal(after.cell(3, row));
            if (!inRange(first) || !inRange(second) || std::fabs(*first + *second - 9) > 1e-9) {
                fail("a pair whose notes do not add up to 9", page, row);
            }
            return;
        }
        case Page::Ranks: {
            const std::optional<int> rank = parseInteger(after.cell(2, row));
            const int count = rankedAlternativeCount(document);
            if (!rank || (count == 0 ? *rank != 0 : *rank < 1 || *rank > count)) {
                fail("a rank out of 1..N", page, row);
            }
            return;
        }
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            fail("a range rule on a page without one", page, row);
    }
}

// What the cell editor does with a character the rules let through.
void typeInto(Table& table, char32_t typed) {
    std::string text(table.cell(table.currentColumn(), table.currentRow()));
    if (typed == 8) {
        if (!text.empty()) {
            text.pop_back();
        }
    } else {
        text += static_cast<char>(typed);
    }
    table.setCell(table.currentColumn(), table.currentRow(), std::move(text));
}

// The grid's own move after the key-down rule, through the selection rule.
void moveCursor(Table& table, Page page, GridKey key) {
    const int lastRow = table.rowCount() - 1;
    int column = table.currentColumn();
    int row = table.currentRow();
    switch (key) {
        case GridKey::Up:
            row = std::max(1, row - 1);
            break;
        case GridKey::Down:
            row = std::min(lastRow, row + 1);
            break;
        case GridKey::PageUp:
            row = std::max(1, row - 10);
            break;
        case GridKey::PageDown:
            row = std::min(lastRow, row + 10);
            break;
        case GridKey::Left:
            column = std::max(1, column - 1);
            break;
        case GridKey::Right:
            column = std::min(table.columnCount() - 1, column + 1);
            break;
        case GridKey::Home:
            column = 1;
            break;
        case GridKey::End:
            column = table.columnCount() - 1;
            break;
        case GridKey::Enter:
        case GridKey::Delete:
        case GridKey::Character:
        case GridKey::Other:
            return;
    }
    if (maySelect(page, column)) {
        table.setCurrentCell(column, row);
    }
}

void layOut(Document& document, Page page) {
    switch (page) {
        case Page::Ratings:
            layOutRatings(document);
            break;
        case Page::Comparisons:
            layOutComparisons(document);
            break;
        case Page::Ranks:
            layOutRanks(document);
            break;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            return;
    }
    document.table(page)->setCurrentCell(2, 2);
}

void pressKey(Document& document, Page page, GridKey key, char32_t typed,
              const RegionalSettings& settings) {
    Table& table = *document.table(page);
    const Table before = table;
    const int rowBefore = table.currentRow();
    switch (page) {
        case Page::Criteria:
            defaultCoefficient(table, key);
            if (!sameCells(before, table, rowBefore) ||
                (table.cell(2, rowBefore) != before.cell(2, rowBefore) &&
                 (table.cell(2, rowBefore) != "1" || table.cell(1, rowBefore).empty()))) {
                fail("the default coefficient wrote something else", page, rowBefore);
            }
            break;
        case Page::Ratings:
        case Page::Comparisons:
        case Page::Ranks: {
            const int row = derivedPageKeyDown(document, page, key, settings);
            checkRangeRule(document, before, page, page == Page::Comparisons ? rowBefore : row);
            if (row < 1 || row >= std::max(table.rowCount(), 4)) {
                fail("the key-down rule left the grid", page, row);
            }
            table.setCurrentCell(table.currentColumn(), row);
            break;
        }
        case Page::Choices:
        case Page::Comments:
            break;
    }
    if (key == GridKey::Character) {
        // The fuzzer's typing goes at the end of the cell.
        keyPress(document, page, table.currentColumn(), typed, settings,
                 {std::string(table.cell(table.currentColumn(), table.currentRow())), ""});
        if (typed != 0) {
            typeInto(table, typed);
        }
    } else if (key == GridKey::Delete) {
        std::string text(table.cell(table.currentColumn(), table.currentRow()));
        if (!text.empty()) {
            text.erase(0, 1);
        }
        table.setCell(table.currentColumn(), table.currentRow(), std::move(text));
    } else {
        moveCursor(table, page, key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const RegionalSettings settings =
        bytes.next() & 1 ? RegionalSettings::french() : RegionalSettings::pointDecimal();
    Document document;
    Page page = Page::Choices;
    while (!bytes.empty()) {
        const std::uint8_t op = bytes.next();
        switch (op % 8) {
            case 0: {  // a name in Choix or Critères, as typed there
                const int row = 1 + bytes.next() % 64;
                Table& table = op & 0x80 ? document.criteria : document.choices;
                table.setCell(1, row, name(bytes.next()));
                if (op & 0x40) {
                    document.criteria.setCell(2, row, std::to_string(bytes.next() % 4));
                }
                break;
            }
            case 1: {  // a page change, which lays a derived page out
                page = static_cast<Page>(bytes.next() % 5);
                layOut(document, page);
                break;
            }
            default: {
                const auto key = static_cast<GridKey>(bytes.next() % 12);
                const char32_t typed = static_cast<unsigned char>(
                    typedCharacters[bytes.next() % (sizeof typedCharacters - 1)]);
                pressKey(document, page, key, typed, settings);
                break;
            }
        }
    }
    return 0;
}
