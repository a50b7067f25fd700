#include "document/DerivedPages.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

struct PageShape {
    const std::string& marker;
    bool pairs;        // one row per pair of alternatives instead of one per alternative
    int valueColumns;  // value cells after the name: columns 2.. 
    int lastAlternativeRow;
};

PageShape shapeOf(Page page) {
    switch (page) {
        case Page::Notations:
            return {ratingTitleMarker, false, 1, lastInputRow};
        case Page::Comparaisons:
            return {comparisonTitleMarker, true, 2, lastPairedRow};
        case Page::Classements:
            return {ratingTitleMarker, false, 1, lastPairedRow};
        case Page::Choix:
        case Page::Criteres:
        case Page::Commentaires:
            break;
    }
    return {ratingTitleMarker, false, 1, lastInputRow};
}

std::vector<const std::string*> namesIn(const Table& table, int lastRow) {
    std::vector<const std::string*> names;
    for (int row = 1; row <= table.lastStoredRow(lastRow); ++row) {
        if (!table.cell(1, row).empty()) {
            names.push_back(&table.cell(1, row));
        }
    }
    return names;
}

// One row of a layout: a criterion's title, or an item row under it.
struct LayoutRow {
    bool title;
    const std::string& text;
};

// Calls `visit` for every row of the layout, in order, and stops early when
// it returns false. Item texts are built in one reused buffer.
bool forEachLayoutRow(const Document& document, const PageShape& shape,
                      const std::function<bool(const LayoutRow&)>& visit) {
    const std::vector<const std::string*> criteria = namesIn(document.criteres, lastInputRow);
    const std::vector<const std::string*> alternatives =
        namesIn(document.choix, shape.lastAlternativeRow);
    std::string item;
    for (const std::string* criterion : criteria) {
        if (!visit({true, *criterion})) {
            return false;
        }
        for (std::size_t a = 0; a < alternatives.size(); ++a) {
            if (!shape.pairs) {
                item.assign(itemIndent).append(*alternatives[a]);
                if (!visit({false, item})) {
                    return false;
                }
                continue;
            }
            for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
                item.assign(itemIndent).append(*alternatives[a]).append(" / ").append(*alternatives[b]);
                if (!visit({false, item})) {
                    return false;
                }
            }
        }
    }
    return true;
}

using Values = std::array<std::string, 2>;

// Names an item row by its criterion title and item text, each with its
// occurrence number, so that duplicate names pair up in order.
class ItemKeys {
public:
    void startBlock(const std::string& criterion) {
        block_ = criterion + '\x1f' + std::to_string(++titleCount_[criterion]) + '\x1f';
        itemCount_.clear();
    }
    bool inBlock() const { return !block_.empty(); }
    std::string keyOf(const std::string& item) {
        return block_ + item + '\x1f' + std::to_string(++itemCount_[item]);
    }

private:
    std::string block_;
    std::unordered_map<std::string, int> titleCount_;
    std::unordered_map<std::string, int> itemCount_;
};

// The non-empty values of every item row of the page as it stands.
std::unordered_map<std::string, Values> collectValues(const Table& table, const PageShape& shape) {
    std::unordered_map<std::string, Values> values;
    ItemKeys keys;
    for (int row = 1; row < table.storedRowCount(); ++row) {
        const std::string& name = table.cell(1, row);
        if (table.cell(2, row) == shape.marker) {
            keys.startBlock(name);
            continue;
        }
        if (!keys.inBlock() || name.empty()) {
            continue;
        }
        std::string key = keys.keyOf(name);
        Values found{table.cell(2, row), shape.valueColumns > 1 ? table.cell(3, row) : ""};
        if (!found[0].empty() || !found[1].empty()) {
            values.emplace(std::move(key), std::move(found));
        }
    }
    return values;
}

void setIfDifferent(Table& table, int column, int row, const std::string& text) {
    if (table.cell(column, row) != text) {
        table.setCell(column, row, text);
    }
}

void layOut(Document& document, Page page) {
    const PageShape shape = shapeOf(page);
    Table& table = *document.table(page);
    const int lastValueColumn = 1 + shape.valueColumns;

    // When every row already stands where the layout puts it, the values are
    // in place: only titles and names need checking, and nothing moves.
    int row = 0;
    const bool inPlace = forEachLayoutRow(document, shape, [&](const LayoutRow& laid) {
        ++row;
        return table.cell(1, row) == laid.text &&
               (table.cell(2, row) == shape.marker) == laid.title;
    });
    std::unordered_map<std::string, Values> moved;
    if (!inPlace) {
        moved = collectValues(table, shape);
    }
    ItemKeys keys;

    row = 0;
    forEachLayoutRow(document, shape, [&](const LayoutRow& laid) {
        ++row;
        setIfDifferent(table, 1, row, laid.text);
        if (laid.title) {
            keys.startBlock(laid.text);
            for (int column = 2; column <= lastValueColumn; ++column) {
                setIfDifferent(table, column, row, shape.marker);
            }
            return true;
        }
        if (!inPlace) {
            const auto found = moved.find(keys.keyOf(laid.text));
            for (int column = 2; column <= lastValueColumn; ++column) {
                setIfDifferent(table, column, row,
                               found == moved.end() ? std::string() : found->second[column - 2]);
            }
        }
        return true;
    });
    const int lastWritten = row;

    // Nothing stale below the layout: it would read as one more block.
    for (int stale = lastWritten + 1; stale < table.storedRowCount(); ++stale) {
        for (int column = 1; column < table.columnCount(); ++column) {
            setIfDifferent(table, column, stale, std::string());
        }
    }
    // Room for every written row plus the spare rows a fresh page has.
    table.setRowCount(std::max(table.rowCount(), lastWritten + 5));
    for (int numbered = 1; numbered < table.rowCount(); ++numbered) {
        if (table.cell(0, numbered).empty()) {
            table.setCell(0, numbered, std::to_string(numbered));
        }
    }
}

}  // namespace

const std::string& titleMarker(Page page) { return shapeOf(page).marker; }

void Remplit3(Document& document) { layOut(document, Page::Notations); }
void Remplit4(Document& document) { layOut(document, Page::Comparaisons); }
void Remplit5(Document& document) { layOut(document, Page::Classements); }
