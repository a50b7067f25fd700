// Valembra's spreadsheet program: the command's headless runs that read or
// write a .xlsx, .ods or .csv file, started by the command in its own place
// (Launcher.cpp). Still no window toolkit; the spreadsheet libraries are
// loaded here only.

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "exchange/SpreadsheetFile.h"

using namespace valembra;

int main(int argc, char* argv[]) {
    const Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return runHeadless(command, {&loadDocumentFile, &saveDocumentFile});
}
