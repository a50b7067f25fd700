#include "document/DerivedPages.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace valembra {

namespace {

struct PageShape {
    Page page;
    const std::string& marker;
    bool pairs;        // one row per pair of alternatives instead of one per alternative
    int valueColumns;  // value cells after the name: columns 2..
    int lastAlternativeRow;
};

PageShape shapeOf(Page page) {
    switch (page) {
        case Page::Ratings:
            return {page, ratingTitleMarker, false, 1, lastInputRow};
        case Page::Comparisons:
            return {page, comparisonTitleMarker, true, 2, lastPairedRow};
        case Page::Ranks:
            return {page, ratingTitleMarker, false, 1, lastPairedRow};
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            break;
    }
    return {Page::Ratings, ratingTitleMarker, false, 1, lastInputRow};
}

// A named row of Choix or Critères: its name, and the name its values are
// found under on the page as it stands (the same, unless renamed in place).
struct Named {
    std::string_view name;
    std::string_view former;
};

std::vector<Named> namesIn(const Table& table, int lastRow, Page list,
                           const std::vector<RenamedRow>& renamed) {
    std::vector<Named> names;
    for (int row = 1; row <= table.lastStoredRow(lastRow); ++row) {
        const std::string_view name = table.cell(1, row);
        if (name.empty()) {
            continue;
        }
        std::string_view former = name;
        for (const RenamedRow& rename : renamed) {
            if (rename.list == list && rename.row == row && !rename.formerName.empty()) {
                former = rename.formerName;
            }
        }
        names.push_back({name, former});
    }
    return names;
}

// One row of a layout: a criterion's title, or an item row under it, with
// the text its values are found under on the former page.
struct LayoutRow {
    bool title;
    std::string_view text;
    std::string_view former;
};

// Calls `visit` for every row of the layout, in order, and stops early when
// it returns false. Item texts are built in reused buffers; the former texts
// only when a row was renamed.
bool forEachLayoutRow(const Document& document, const PageShape& shape,
                      const std::vector<RenamedRow>& renamed,
                      const std::function<bool(const LayoutRow&)>& visit) {
    const std::vector<Named> criteria =
        namesIn(document.criteria, lastInputRow, Page::Criteria, renamed);
    const std::vector<Named> alternatives =
        namesIn(document.choices, shape.lastAlternativeRow, Page::Choices, renamed);
    const bool anyRenamed = !renamed.empty();
    std::string item;
    std::string formerItem;
    const auto visitItem = [&] {
        return visit({false, item, anyRenamed ? std::string_view(formerItem) : item});
    };
    for (const Named& criterion : criteria) {
        if (!visit({true, criterion.name, criterion.former})) {
            return false;
        }
        for (std::size_t a = 0; a < alternatives.size(); ++a) {
            if (!shape.pairs) {
                item.assign(itemIndent).append(alternatives[a].name);
                if (anyRenamed) {
                    formerItem.assign(itemIndent).append(alternatives[a].former);
                }
                if (!visitItem()) {
                    return false;
                }
                continue;
            }
            for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
                item.assign(itemIndent);
                appendPairText(item, alternatives[a].name, alternatives[b].name);
                if (anyRenamed) {
                    formerItem.assign(itemIndent);
                    appendPairText(formerItem, alternatives[a].former, alternatives[b].former);
                }
                if (!visitItem()) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The item rows of a page as it stood before a layout, block by block, so
// that the layout can hand every value to the row that takes its place.
class FormerItems {
public:
    FormerItems(const Table& former, Page page)
        : former_(former), nextSame_(static_cast<std::size_t>(former.storedRowCount()) + 1, 0) {
        Block* block = nullptr;
        for (int row = 1; row < former.storedRowCount(); ++row) {
            const std::string_view name = former.cell(1, row);
            if (isTitleRow(former, page, row)) {
                blocksByName_[name].push_back(blocks_.size());
                blocks_.push_back(Block{row + 1, row + 1, false, {}});
                block = &blocks_.back();
            } else if (block) {
                block->end = row + 1;
            }
        }
    }

    // Starts the block of the k-th title of this criterion name.
    void startBlock(std::string_view criterion) {
        current_ = nullptr;
        const auto found = blocksByName_.find(criterion);
        const std::size_t occurrence = titleCount_[criterion]++;
        if (found != blocksByName_.end() && occurrence < found->second.size()) {
            current_ = &blocks_[found->second[occurrence]];
        }
    }

    // The former row of the next item with this text in the current block,
    // or 0: duplicates pair up in order. Rows mostly keep their order, so the
    // rows are followed one by one until the first that differs; from then
    // on the block is looked up by text.
    int take(std::string_view item) {
        if (!current_) {
            return 0;
        }
        Block& block = *current_;
        if (!block.indexed && block.next < block.end && former_.cell(1, block.next) == item) {
            return block.next++;
        }
        if (!block.indexed) {
            index(block);
        }
        const auto found = block.byText.find(item);
        if (found == block.byText.end() || found->second == 0) {
            return 0;
        }
        const int row = found->second;
        found->second = nextSame_[row];
        return row;
    }

private:
    struct Block {
        int next;  // first former row not yet taken while following in order
        int end;
        bool indexed;
        // The first untaken former row of each text; nextSame_ chains the rest.
        std::unordered_map<std::string_view, int> byText;
    };

    void index(Block& block) {
        block.byText.reserve(static_cast<std::size_t>(block.end - block.next));
        for (int row = block.end - 1; row >= block.next; --row) {
            const std::string_view text = former_.cell(1, row);
            if (text.empty()) {
                continue;
            }
            const auto [head, added] = block.byText.try_emplace(text, row);
            if (!added) {
                nextSame_[row] = head->second;
                head->second = row;
            }
        }
        block.indexed = true;
    }

    const Table& former_;
    std::vector<int> nextSame_;  // by former row: the next row of the block with its text
    std::deque<Block> blocks_;
    // Keyed by views of the former page's and the criteria's cells, which the
    // layout only reads.
    std::unordered_map<std::string_view, std::vector<std::size_t>> blocksByName_;
    std::unordered_map<std::string_view, std::size_t> titleCount_;
    Block* current_ = nullptr;
};

// True when every row of the layout already stands where it would be
// written: then the values are in place and nothing has to move.
bool alreadyLaidOut(const Document& document, const PageShape& shape, const Table& table) {
    int row = 0;
    return forEachLayoutRow(document, shape, {}, [&](const LayoutRow& laid) {
        ++row;
        return table.cell(1, row) == laid.text && isTitleRow(table, shape.page, row) == laid.title;
    });
}

// Rewrites only the markers and empties what lies below the layout, with
// the proposal marks there.
int refreshInPlace(const Document& document, const PageShape& shape, Table& table,
                   CellMarks& marks) {
    int row = 0;
    forEachLayoutRow(document, shape, {}, [&](const LayoutRow& laid) {
        ++row;
        if (laid.title && shape.valueColumns > 1 && table.cell(3, row) != shape.marker) {
            table.setCell(3, row, shape.marker);
        }
        return true;
    });
    const int lastWritten = row;
    marks.clearFromRow(lastWritten + 1);
    for (int stale = lastWritten + 1; stale < table.storedRowCount(); ++stale) {
        for (int column = 1; column < table.columnCount(); ++column) {
            table.setCell(column, stale, std::string());
        }
    }
    return lastWritten;
}

// Writes the layout into an empty table, taking each item's values from the
// former page, and their proposal marks with them.
int rewrite(const Document& document, const PageShape& shape,
            const std::vector<RenamedRow>& renamed, Table& table, CellMarks& marks) {
    Table former = std::move(table);
    const CellMarks formerMarks = std::move(marks);
    marks.clear();
    table = Table(former.columnCount(), former.rowCount());
    table.setCurrentCell(former.currentColumn(), former.currentRow());
    for (int column = 0; column < former.columnCount(); ++column) {
        table.setCell(column, 0, former.cell(column, 0));
    }
    for (int row = 1; row < former.storedRowCount(); ++row) {
        table.setCell(0, row, former.cell(0, row));
    }

    FormerItems items(former, shape.page);
    const int lastValueColumn = 1 + shape.valueColumns;
    int row = 0;
    forEachLayoutRow(document, shape, renamed, [&](const LayoutRow& laid) {
        ++row;
        table.setCell(1, row, laid.text);
        if (laid.title) {
            items.startBlock(laid.former);
            for (int column = 2; column <= lastValueColumn; ++column) {
                table.setCell(column, row, shape.marker);
            }
        } else if (const int from = items.take(laid.former)) {
            for (int column = 2; column <= lastValueColumn; ++column) {
                table.setCell(column, row, former.cell(column, from));
                if (!formerMarks.empty() && formerMarks.has(column, from)) {
                    marks.set(column, row, true);
                }
            }
        }
        return true;
    });
    return row;
}

void layOut(Document& document, Page page, const std::vector<RenamedRow>& renamed = {}) {
    const PageShape shape = shapeOf(page);
    Table& table = *document.table(page);
    CellMarks& marks = *document.proposals(page);
    // A renamed row's text differs from the page's, so a renaming layout
    // never takes the in-place path.
    const int lastWritten = alreadyLaidOut(document, shape, table)
                                ? refreshInPlace(document, shape, table, marks)
                                : rewrite(document, shape, renamed, table, marks);

    // Room for every written row plus the spare rows a fresh page has.
    table.setRowCount(std::max(table.rowCount(), lastWritten + 5));
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.cell(0, row).empty()) {
            table.setCell(0, row, std::to_string(row));
        }
    }
}

}  // namespace

void layOutDerivedPages(Document& document, const std::vector<RenamedRow>& renamed) {
    for (const Page page : derivedPages) {
        layOut(document, page, renamed);
    }
}

bool isDerivedPage(Page page) {
    return std::ranges::find(derivedPages, page) != std::end(derivedPages);
}

void layOutPage(Document& document, Page page) {
    if (isDerivedPage(page)) {
        layOut(document, page);
    }
}

bool isLaidOut(const Document& document, Page page) {
    return isDerivedPage(page) && alreadyLaidOut(document, shapeOf(page), *document.table(page));
}

void layOutRatings(Document& document) {
    layOut(document, Page::Ratings);
}
void layOutComparisons(Document& document) {
    layOut(document, Page::Comparisons);
}
void layOutRanks(Document& document) {
    layOut(document, Page::Ranks);
}

}  // namespace valembra
