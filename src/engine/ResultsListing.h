#pragma once
// A whole evaluation run as a value (the four sorted blocks with their
// unrounded scores, the title, the warnings) and its listing: the rows of the
// results grid as plain text. Computing the scores is the engine's business
// (Engine.h); showing the rows is the results window's.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/RegionalSettings.h"
#include "document/Document.h"
#include "engine/Engine.h"

namespace valembra {

// What a run tells besides its scores, for every view of it to show.
enum class RunWarningKind {
    AlternativesLeftOut,  // named rows of "Choix" past row 60, which no strategy scores
};
struct RunWarning {
    RunWarningKind kind = RunWarningKind::AlternativesLeftOut;
    std::string text;  // one French sentence
    std::vector<LeftOutAlternative> alternatives;
};

struct Evaluation {
    std::string title;
    int alternativeCount = 0;
    RankedBlocks blocks;
    std::vector<RunWarning> warnings;
};

// The warnings of a run over `decision`: the alternatives it leaves out, if
// any, named with their rows ("Le choix « Delta » (ligne 61) n'est pas
// évalué : ...").
std::vector<RunWarning> runWarnings(const Decision& decision);

// The JSON name of a kind of warning: "alternativesLeftOut".
const char* runWarningName(RunWarningKind kind);

// The rows of the results grid from row 0 to the last one written, three
// columns each; the grid has `rowCount` rows, the rest of them blank.
struct ResultsGrid {
    int rowCount = 0;
    std::vector<std::array<std::string, 3>> rows;
};

// The title of a run: the first comment line, even an empty one; the
// caption (the document's file name) when there is no comment at all. An empty comments text
// counts as no line.
std::string runTitle(const std::vector<std::string>& comments, const std::string& caption);

// One whole run: `decision` scored by the kernel at its own weights, the four
// blocks sorted the run's way, and the run's warnings. Every view of a run
// (the results window, the printout, the CSV, the JSON, the report, the
// terminal) starts from this value. The document is only read: its empty
// cells count as 1 and stay empty.
Evaluation evaluate(const Decision& decision, const std::vector<std::string>& comments,
                    const std::string& caption);
// The same run over a document's decision.
Evaluation evaluate(const Document& document, const std::string& caption);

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
