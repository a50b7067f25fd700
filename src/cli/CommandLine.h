#pragma once
// The command line: without option the program opens its windows and then
// each document file named; with --evaluate it scores one document file and
// prints the results without any window (the grid's text, JSON or the
// results window's CSV); with --convert it writes a
// document file in another format; with --report it writes the decision
// report of a document (in the window program, which has the text and page
// writers); --group puts several people's copies of a document together
// (GroupCommand.h); --help lists the options and --version
// names the version; --ask tells how sure the winner of a document is and
// the question to ask next (AskCommand.h). Reading the arguments and the headless run live here;
// opening the windows is the shell's, the scores and the listing are the
// engine's, reading and writing spreadsheets is the exchange's.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "cli/RobustnessOptions.h"
#include "core/RegionalSettings.h"
#include "document/VmbFile.h"
#include "engine/Certainty.h"
#include "presentation/ReportOutline.h"

namespace valembra {

enum class CommandKind {
    OpenWindows,
    Evaluate,
    Ask,
    Convert,
    Report,
    Group,
    Help,
    Version,
    Mistake
};

struct Command {
    CommandKind kind = CommandKind::OpenWindows;
    std::string file;                // the document to evaluate, ask about, convert or report on
    std::string output;              // the file a conversion or a report writes
    std::vector<std::string> files;  // the documents to open in windows
    bool json = false;               // print one JSON object instead of the grid's text
    bool csv = false;                // print the results window's CSV file instead
    // --coefficient NOM=VALEUR: coefficients in place of the document's, by
    // criterion name, in the order given.
    std::vector<std::pair<std::string, std::string>> coefficients;
    RobustnessRequest robustness;  // --robustness and its settings
    // --target P of --ask, as a share.
    double target = defaultCertaintyTarget;
    // --sections: the sections of a report (all of them without the option).
    std::vector<ReportSection> sections = documentReportSections();
    // --group: the members' documents (in `files`) and their weights by
    // member name (--weight NOM=VALEUR), in the order given.
    std::vector<std::pair<std::string, double>> weights;
    std::string mistake;
};

// Reads the arguments after the program's name. The window toolkit's own
// options (-platform NAME, -style NAME, ...) are left to it; any other word
// that begins with "-" is a mistake; the rest are document files, also after
// "--".
Command parseCommandLine(const std::vector<std::string>& arguments);

// How the command reads and writes document files, given the decimal mark
// that numbers read from a spreadsheet are written with. The command itself
// reads and writes .vmb files only; the spreadsheet program adds the
// spreadsheets (exchange/SpreadsheetFile.h), so that the other runs never
// load the libraries that read them.
struct DocumentFiles {
    Result<LoadedFile> (*load)(const std::string& path, char decimalMark);
    Result<SavedFile> (*save)(const Document& document, const std::string& path, char decimalMark);
};
DocumentFiles vmbFiles();

// Whether the command reads or writes a .xlsx, .ods or .csv file: a run for
// the spreadsheet program.
bool needsSpreadsheets(const Command& command);

// Runs a command other than OpenWindows and gives the exit status: 0 when
// done, 1 when a file cannot be read or written or `out` could not take the
// output (a French message on `err`), 2 for a mistake in the arguments (a
// short usage on `err`).
int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err, const DocumentFiles& files = vmbFiles());

// A headless run as a program's own: the system's messages in the user's
// language, numbers with the decimal separator of the environment, the
// standard output and error.
int runHeadless(const Command& command, const DocumentFiles& files);

// The options, as --help prints them.
std::string usageText();

// Writes a French message on standard error, after "valembra : ", with the
// controls of any text it quotes from a file escaped (terminalText).
void printMessage(const std::string& message, std::ostream& err);

}  // namespace valembra
