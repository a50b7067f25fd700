/*
 * Builds the benchmark documents in memory, with texts worked out from row numbers alone, so that
 * repeated builds give the same cells. makeLargeInputs fills the choices and criteria;
 * makeLargeDocument starts from it and adds the three derived pages through writeBlocks, which
 * writes the title rows and leaves the rows below them to a callback.
 * makeLargeDocumentWithPairsOpen then empties the notes, finding their rows by the indent the
 * callback wrote.
 */
#include "LargeDocument.h"

#include <string>

namespace {

const std::string indent(10, ' ');

std::string alternativeName(int row) {
    return "Alternative numéro " + std::to_string(row);
}
std::string criterionName(int row) {
    return "Critère numéro " + std::to_string(row);
}

// Writes one block per criterion the way the page layouts do: a title row,
// then `items` rows, each named and valued by `fill`.
template <typename Fill>
int writeBlocks(Table& table, const char* marker, bool markerInColumn3, Fill fill) {
    int row = 1;
    for (int criterion = 1; criterion <= largeCriteria; ++criterion) {
        table.setCell(0, row, std::to_string(row));
        table.setCell(1, row, criterionName(criterion));
        table.setCell(2, row, marker);
        if (markerInColumn3) {
            table.setCell(3, row, marker);
        }
        ++row;
        // fill gets the first free row and must return the one after its last, where the next
        // title goes.
        row = fill(table, row);
    }
    table.setRowCount(std::max(table.rowCount(), row + 2));
    return row;
}

}  // namespace

Document makeLargeInputs() {
    Document document;
    for (int row = 1; row <= largeAlternatives; ++row) {
        document.choices.setCell(1, row, alternativeName(row));
    }
    for (int row = 1; row <= largeCriteria; ++row) {
        document.criteria.setCell(1, row, criterionName(row));
        // The values cycle with the row: 2,5 for row 1, 5,5 for row 4, 1,5 for row 5.
        document.criteria.setCell(2, row, std::to_string(1 + row % 5) + ",5");
    }
    return document;
}

Document makeLargeDocument() {
    Document document = makeLargeInputs();
    // The callback returns a reference, so its string must outlive the call; the static digits do.
    auto perAlternative = [](const std::string& (*value)(int)) {
        return [value](Table& table, int row) {
            for (int b = 1; b <= largeAlternatives; ++b, ++row) {
                table.setCell(0, row, std::to_string(row));
                table.setCell(1, row, indent + alternativeName(b));
                table.setCell(2, row, value(b));
            }
            return row;
        };
    };
    static const std::string digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    writeBlocks(document.ratings, "////////////", false,
                perAlternative([](int b) -> const std::string& { return digits[b % 10]; }));
    // A rank's text is a temporary, which perAlternative could not take by reference, so this
    // callback writes its own rows.
    writeBlocks(document.ranks, "////////////", false, [](Table& table, int row) {
        for (int b = 1; b <= largeAlternatives; ++b, ++row) {
            table.setCell(0, row, std::to_string(row));
            table.setCell(1, row, indent + alternativeName(b));
            table.setCell(2, row, std::to_string(b));
        }
        return row;
    });
    writeBlocks(document.comparisons, "////////", true, [](Table& table, int row) {
        for (int a = 1; a <= largeAlternatives; ++a) {
            // Starting at a + 1 takes each pair once: 1,770 pairs per criterion, 109,802 rows with
            // the titles.
            for (int b = a + 1; b <= largeAlternatives; ++b, ++row) {
                // The two notes add up to 9: alternatives 3 and 9 give 2 and 7.
                const int note = (a + b) % 10;
                table.setCell(0, row, std::to_string(row));
                table.setCell(1, row, indent + alternativeName(a) + " / " + alternativeName(b));
                table.setCell(2, row, std::to_string(note));
                table.setCell(3, row, std::to_string(9 - note));
            }
        }
        return row;
    });
    document.comments = {"Un document de taille maximale.", "", "Pour les mesures."};
    return document;
}

Document makeLargeDocumentWithPairsOpen() {
    Document document = makeLargeDocument();
    Table& comparisons = document.comparisons;
    for (int row = 1; row < comparisons.rowCount(); ++row) {
        // Title rows have no indent, so they keep their markers.
        if (comparisons.cell(1, row).starts_with(indent)) {
            comparisons.setCell(2, row, "");
            comparisons.setCell(3, row, "");
        }
    }
    return document;
}
