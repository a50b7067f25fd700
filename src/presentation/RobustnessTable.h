#pragma once
// The robustness figures of one strategy, or of the total, as texts: the
// acceptability table (one row per alternative in the run's order, one
// column per place, the first place's share with its 95 % margin), the
// central coefficients and the confidence beside it, the draw settings, and
// the sentence that sums it up; and the same table as lines for a terminal
// (its CSV is ResultsCsv.h's). Numbers take the regional decimal separator, French typography
// its non-breaking spaces. Painting the table is the windows' business.

#include <string>
#include <vector>

#include "engine/Robustness.h"

namespace valembra {

struct RobustnessRow {
    int alternative = 0;  // in RobustnessFigures::alternatives
    std::string name;
    std::vector<double> shares;       // by place, for the shade of each cell
    std::vector<std::string> places;  // by place; the first with its margin
    std::string confidence;
    std::vector<std::string> central;  // one per criterion, or "—" each when never first
};

struct RobustnessTable {
    std::string heading;                     // the strategy's heading
    std::string settings;                    // "10 000 tirages, graine 1, coefficients libres"
    std::vector<std::string> placeHeadings;  // "1re", "2e", ...
    std::vector<std::string> criteria;
    std::vector<RobustnessRow> rows;
    std::string verdict;
};

RobustnessTable robustnessTable(const RobustnessFigures& figures, Strategy strategy,
                                char decimalSeparator);

// The heading of a place: "1re", "2e", ...
std::string placeHeading(int place);

// A share as a percentage: "74 %", "0,4 %", "< 0,1 %", "> 99,9 %".
std::string shareText(double share, char decimalSeparator);

// "SUV électrique est premier dans 74 % des tirages ; Compacte hybride dans
// 21 %.": the three most often first, then the others together.
std::string robustnessVerdict(const RobustnessFigures& figures, Strategy strategy,
                              char decimalSeparator);

// The draw settings in words.
std::string robustnessSettingsText(const RobustnessSettings& settings, char decimalSeparator);

// The table for a terminal: the heading and settings, a line of column
// titles, one line per alternative (tab-separated places and confidence),
// and the sentence.
std::string robustnessText(const RobustnessTable& table);

}  // namespace valembra
