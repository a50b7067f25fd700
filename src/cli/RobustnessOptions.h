#pragma once
// The robustness options of a headless evaluation (--robustness, --draws,
// --seed, --coefficients, --ratings-noise): reading them from the command
// line, their mistakes, their lines of --help, and the figures they ask
// for. The rest of the command line is CommandLine.h's; the draws are the
// engine's (Robustness.h).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Robustness.h"

namespace valembra {

struct RobustnessRequest {
    bool asked = false;              // --robustness
    std::vector<std::string> given;  // the other options given, in order
    RobustnessSettings settings;
};

// Reads arguments[at] when it is one of these options, with its value
// (moving `at` past it); false when it is none of them. A wrong or missing
// value, or an option given twice, puts a French sentence in `mistake`.
bool readRobustnessOption(const std::vector<std::string>& arguments, std::size_t& at,
                          RobustnessRequest& request, std::string& mistake);

// What is wrong with the options once all are read, or nothing: the others
// need --robustness, which needs --evaluate.
std::string robustnessRequestMistake(const RobustnessRequest& request, bool evaluate);

// The options' lines in --help.
std::string robustnessUsage();

// The figures of a run (the decision it scored and its weights) as asked; the
// table of the total for a terminal goes to `out` unless `json`.
RobustnessFigures figuresOfRun(const RobustnessRequest& request, const Decision& decision,
                               const std::vector<double>& weights);
void printRobustness(const RobustnessFigures& figures, const RegionalSettings& settings,
                     std::ostream& out);

}  // namespace valembra
