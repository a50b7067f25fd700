#pragma once
// The command line: without option the program opens its windows and then
// each document file named; with --evaluate it scores one document file and
// prints the results without any window; --help lists the options and
// --version names the version. Reading the arguments and the headless run
// live here; opening the windows is the shell's, the scores and the listing
// are the engine's.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "core/RegionalSettings.h"

enum class CommandKind { OpenWindows, Evaluate, Help, Version, Mistake };

struct Command {
    CommandKind kind = CommandKind::OpenWindows;
    std::string file;                // the document to evaluate
    std::vector<std::string> files;  // the documents to open in windows
    bool json = false;               // print one JSON object instead of the grid's text
    // --coefficient NOM=VALEUR: coefficients in place of the document's, by
    // criterion name, in the order given.
    std::vector<std::pair<std::string, std::string>> coefficients;
    std::string mistake;
};

// Reads the arguments after the program's name. The window toolkit's own
// options (-platform NAME, -style NAME, ...) are left to it; any other word
// that begins with "-" is a mistake; the rest are document files, also after
// "--".
Command parseCommandLine(const std::vector<std::string>& arguments);

// Runs a command other than OpenWindows and gives the exit status: 0 when
// done, 1 when the file cannot be read or `out` could not take the output
// (a French message on `err`), 2 for a mistake in the arguments (a short
// usage on `err`).
int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err);

// The options, as --help prints them.
std::string usageText();
