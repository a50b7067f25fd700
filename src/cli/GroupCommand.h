#pragma once
// The headless group decision, `valembra --group A.vmb B.vmb [C.vmb ...]
// [--weight NOM=VALEUR] [--json]`: its part of the arguments, its lines of
// the help, and the run that reads the members and writes the figures.
// The rest of the command line is CommandLine.h's; the figures are the
// engine's (Group.h), their words GroupText.h's and their JSON GroupJson.h's.

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

#include "cli/CommandLine.h"
#include "core/RegionalSettings.h"

namespace valembra {

// Reads "NOM=VALEUR" (VALEUR a number from 0 to largestMemberWeight, with a
// decimal comma or point); nothing, with a French message in `mistake`,
// when it is not one.
std::optional<std::pair<std::string, double>> parseMemberWeight(const std::string& assignment,
                                                                std::string& mistake);

// The parsed arguments of a command that had --group, made a group command
// or a mistake: at least two .vmb files, no other action (`otherAction`), no
// --coefficient, one weight per name.
Command groupCommand(Command command, bool otherAction);

// Reads the members, puts them together and writes the figures: 0 when
// done, 1 when a file cannot be read, the members do not hold the same
// names or every weight is 0 (there is no group then, and nothing is
// written on `out`), 2 for a weight given to no member. The members are
// named by memberNamesOf. Messages in French on `err`.
int runGroup(const Command& command, const RegionalSettings& settings, std::ostream& out,
             std::ostream& err);

// The lines of --help about --group and --weight.
std::string groupUsage();

}  // namespace valembra
