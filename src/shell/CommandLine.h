#pragma once
// The command line: with no option the program opens its windows; with
// --evaluate it scores one document file and prints the results without any
// window; --help lists the options. Reading the arguments and the headless
// run live here; the scores and the listing are the engine's.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/RegionalSettings.h"

enum class CommandKind { OpenWindows, Evaluate, Help, Mistake };

struct Command {
    CommandKind kind = CommandKind::OpenWindows;
    std::string file;   // the document to evaluate
    bool json = false;  // print one JSON object instead of the grid's text
    std::string mistake;
};

// Reads the arguments after the program's name. Arguments that are none of
// ours are left to the window toolkit, unless --evaluate or --help is there.
Command parseCommandLine(const std::vector<std::string>& arguments);

// Runs a command other than OpenWindows and gives the exit status: 0 when
// done, 1 when the file cannot be read, 2 for a mistake in the arguments.
int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err);

// The options, as --help prints them.
std::string usageText();
