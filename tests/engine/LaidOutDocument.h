#pragma once
// Small documents for the engine tests, with the derived pages written cell by
// cell in the page format, without the layout: per named criterion a title row
// (name in column 1, marker in column 2, and in column 3 on "Comparaisons"),
// then one item row per alternative (indent + name) or per pair of
// alternatives A above B (indent + the pair's text).

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "document/PageFormat.h"

using namespace valembra;

namespace testing_documents {

inline const std::string& indent = itemIndent;
inline const std::string& ratingMarker = ratingTitleMarker;
inline const std::string& comparisonMarker = comparisonTitleMarker;

// Values by (criterion index, alternative index), both from 0 over the named
// rows; an empty text leaves the cell empty.
using ItemValue = std::function<std::string(int criterion, int alternative)>;
// Notes by (criterion index, A index, B index): {note of A, note of B}.
using PairNotes = std::function<std::pair<std::string, std::string>(int, int, int)>;

inline ItemValue noValues() {
    return [](int, int) { return std::string(); };
}
inline PairNotes noNotes() {
    return [](int, int, int) { return std::pair<std::string, std::string>(); };
}

// Writes rows one after the other and keeps the row count two past the last.
class PageWriter {
public:
    explicit PageWriter(Table& table) : table_(table) {}

    void write(std::string column1, std::string column2, std::string column3 = "") {
        table_.setCell(0, row_, std::to_string(row_));
        table_.setCell(1, row_, std::move(column1));
        table_.setCell(2, row_, std::move(column2));
        if (table_.columnCount() > 3) {
            table_.setCell(3, row_, std::move(column3));
        }
        ++row_;
        table_.setRowCount(std::max(Document::initialRowCount, row_ + 2));
    }
    void title(const std::string& name) {
        const bool pairs = table_.columnCount() > 3;
        write(name, pairs ? comparisonMarker : ratingMarker, pairs ? comparisonMarker : "");
    }
    void item(const std::string& name, std::string value) {
        write(indent + name, std::move(value));
    }
    void pair(const std::string& a, const std::string& b, std::string noteA, std::string noteB) {
        write(indent + pairText(a, b), std::move(noteA), std::move(noteB));
    }

private:
    Table& table_;
    int row_ = 1;
};

inline Document withInputs(const std::vector<std::string>& alternatives,
                           const std::vector<std::pair<std::string, std::string>>& criteria) {
    Document document;
    int row = 1;
    for (const std::string& name : alternatives) {
        document.choices.setCell(1, row++, name);
    }
    row = 1;
    for (const auto& [name, coefficient] : criteria) {
        document.criteria.setCell(1, row, name);
        document.criteria.setCell(2, row++, coefficient);
    }
    return document;
}

inline std::vector<std::string> namedCells(const Table& table, int lastRow) {
    std::vector<std::string> names;
    for (int row = 1; row <= lastRow; ++row) {
        if (!table.cell(1, row).empty()) {
            names.emplace_back(table.cell(1, row));
        }
    }
    return names;
}

// Lays out the three derived pages from "Choix" and "Critères".
inline void layOut(Document& document, const ItemValue& rating, const PairNotes& notes,
                   const ItemValue& rank) {
    const auto criteria = namedCells(document.criteria, lastInputRow);
    const auto alternatives = namedCells(document.choices, lastPairedRow);
    PageWriter ratings(document.ratings);
    PageWriter comparisons(document.comparisons);
    PageWriter ranks(document.ranks);
    const int count = static_cast<int>(alternatives.size());
    for (int c = 0; c < static_cast<int>(criteria.size()); ++c) {
        ratings.title(criteria[c]);
        comparisons.title(criteria[c]);
        ranks.title(criteria[c]);
        for (int a = 0; a < count; ++a) {
            ratings.item(alternatives[a], rating(c, a));
            ranks.item(alternatives[a], rank(c, a));
            for (int b = a + 1; b < count; ++b) {
                auto [noteA, noteB] = notes(c, a, b);
                comparisons.pair(alternatives[a], alternatives[b], noteA, noteB);
            }
        }
    }
}

}  // namespace testing_documents
