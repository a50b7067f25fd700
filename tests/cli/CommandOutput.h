#pragma once
// A headless run of the command line in a test: its status and what it wrote
// on each stream.

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "core/RegionalSettings.h"

namespace command_output {

struct Output {
    int status;
    std::string out;
    std::string err;
};

inline Output run(const std::vector<std::string>& arguments,
                  const valembra::RegionalSettings& settings = valembra::RegionalSettings::french(),
                  const valembra::DocumentFiles& files = valembra::vmbFiles()) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        valembra::runCommand(valembra::parseCommandLine(arguments), settings, out, err, files);
    return {status, out.str(), err.str()};
}

}  // namespace command_output
