#pragma once
// The listing of an evaluation run (Evaluation.h): the rows of the results
// grid as plain text, a score as the grid shows it, and text made safe for a
// terminal. Computing the run is the engine's business; showing the rows is
// the results window's.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Evaluation.h"

namespace valembra {

// The rows of the results grid from row 0 to the last one written, three
// columns each; the grid has `rowCount` rows, the rest of them blank.
struct ResultsGrid {
    int rowCount = 0;
    std::vector<std::array<std::string, 3>> rows;
};

// The grid rows of a run: each block a heading in column 1, then its entries
// (number; ten spaces and the name; the score as "0.00"), a blank row between
// blocks. The grid has (alternatives + 5) x 4 rows.
ResultsGrid layoutResults(const Evaluation& evaluation, const RegionalSettings& settings);

// A score with exactly two decimals, rounded half away from zero, with the
// given decimal separator and no thousands separator.
std::string formatScore(double score, char decimalSeparator);

// How a text goes to a terminal: each control character (C0, DEL and C1)
// and each byte of no well-formed UTF-8 sequence is written as an escape
// ("\x1b", "\u009b" for a C1 character, "\xff" for a stray byte), so that
// a name read from a file cannot move the cursor, ring, recolour or retitle
// the terminal. Tabs and line breaks are escaped too, unless the text is laid
// out with them (TerminalLayout::Kept: the grid's text, a table's lines).
enum class TerminalLayout { Escaped, Kept };
std::string terminalText(std::string_view text, TerminalLayout layout = TerminalLayout::Escaped);

}  // namespace valembra
