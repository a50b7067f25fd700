#pragma once
// A run's entries and a robustness table as CSV text, every field escaped
// for a spreadsheet. The scores are written as the listing shows them
// (ResultsListing.h); writing the files is the caller's.

#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Evaluation.h"
#include "engine/Robustness.h"
#include "engine/Strategy.h"

namespace valembra {

// The field separator of a CSV file under the settings: ';' where the
// decimal separator is a comma (so "12,50" stays one field), ',' otherwise.
char csvSeparator(const RegionalSettings& settings);

// What a field of a CSV row holds: a text, which a spreadsheet must show as
// it stands, or a figure the program wrote (a place, a score, a share),
// which it must read as a number.
enum class CsvCell { Text, Figure };

// A field of a CSV row: as it is, or quoted (its quotes doubled) when it
// holds the separator, a quote or a line break. Spreadsheets take a field
// that begins with '=', '+', '-', '@', a tab or a carriage return for a
// formula and run it, so such a text is written quoted behind an apostrophe,
// which they show as text ("'=1+2"). A figure keeps its sign ("-1,5" stays a
// number); one that is no number ("-INF") is a text.
std::string csvField(const std::string& text, char separator, CsvCell kind);

// The run's entries as a CSV table: a UTF-8 byte-order mark (so that
// spreadsheets read the accents right), the header row
// "Stratégie;Place;Choix;Score" (with csvSeparator(settings)), then one row
// per entry, block after block: the heading of its block, its number, its
// name and its score as the results grid shows it (formatScore, with the
// settings' decimal separator). Each row ends with CR LF; the fields are
// written by csvField, the place and the score as figures.
std::string resultsCsv(const Evaluation& evaluation, const RegionalSettings& settings);
// The same table of several runs, one after the other under one header row.
std::string resultsCsv(const std::vector<Evaluation>& runs, const RegionalSettings& settings);

// The robustness table of one strategy (RobustnessTable.h) as CSV, as resultsCsv writes its own
// (byte-order mark, CR LF, quoted fields): "Choix", one column per place, the first place's margin,
// the confidence and the central coefficients, the shares as numbers.
std::string robustnessCsv(const RobustnessFigures& figures, Strategy strategy, char separator,
                          char decimalSeparator);

}  // namespace valembra
