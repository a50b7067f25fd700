#pragma once
// The value cells of the derived pages left empty: how far down a run counts
// them (as 1, the default it writes into them), and where the next one is for
// the cursor. Counting them in a run is the engine's business; moving the
// cursor is the document window's.

#include <optional>

#include "core/Table.h"
#include "document/Document.h"

// The last row whose empty value cells a run fills with the default "1". The
// last row of a page is never filled, so an empty cell there counts nothing.
inline int lastDefaultedRow(const Table& table) {
    return table.rowCount() - 2;
}

// The next item row of a derived page after `row` with an empty value cell
// (either note on "Comparaisons"), wrapping around to the top, `row` itself
// last; none when no item row has one, and on any other page. Title rows are
// never found, nor rows past lastDefaultedRow.
std::optional<int> nextEmptyValueRow(const Table& table, Page page, int row);
