// Valembra's command. What needs no window toolkit (--evaluate, --convert,
// --help, --version, a mistake in the arguments) runs here without it: the decimal separator of the
// text output comes from the environment as the toolkit would read it (core/NumericLocale.h). A run
// that reads or writes a spreadsheet goes on in the spreadsheet program, and everything else (the
// windows, and the report, which Qt sets and paints) in the window program, each installed beside
// this one and taking over this process with the same arguments: the libraries they need are loaded
// only by the runs that use them.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "core/MessageText.h"

using namespace valembra;

namespace {

// The folder of this program's file, from the link the system keeps for it.
std::string ownFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return ".";
    }
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/'));
}

// Runs one of the programs installed beside this one in this process's
// place, with the same arguments; returns only when it could not be started.
int runProgram(const char* beside, const char* installed, const char* failure, char* argv[]) {
    const std::string folder = ownFolder();
    for (const char* relative : {beside, installed}) {
        const std::string program = folder + "/" + relative;
        ::execv(program.c_str(), argv);
    }
    const int error = errno;
    std::cerr << "valembra : " << failure << " : " << systemReason(error) << '\n';
    return 1;
}

// The spreadsheet program fills megabytes of fresh memory at once (the
// unpacked XML, the cells, the file's text), and on a machine where each
// fresh 4 KiB page costs a fault of its own that is a good part of its time.
// The C library backs its heap with huge pages when asked, as the tables' own
// blocks are (core/HugePageAllocator.h); asking took a fifth off converting
// the largest document to .xlsx and back. Any tunables already set are kept.
void askForHugePages() {
    const char* set = std::getenv("GLIBC_TUNABLES");
    std::string tunables = set != nullptr && *set != '\0' ? std::string(set) + ":" : std::string();
    tunables += "glibc.malloc.hugetlb=1";
    ::setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
}

// A standard stream that the caller closed gets a descriptor that takes no
// output in its place: the output then fails and is reported, instead of
// going to the first file this program opens, which would take its number.
void holdClosedStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF) {
            ::open("/dev/null", O_RDONLY);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    holdClosedStandardStreams();
    const Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind == CommandKind::OpenWindows || command.kind == CommandKind::Report) {
        return runProgram(VALEMBRA_WINDOW_PROGRAM, VALEMBRA_INSTALLED_WINDOW_PROGRAM,
                          "la fenêtre ne peut pas s'ouvrir", argv);
    }
    if (needsSpreadsheets(command)) {
        askForHugePages();
        return runProgram(VALEMBRA_SPREADSHEET_PROGRAM, VALEMBRA_INSTALLED_SPREADSHEET_PROGRAM,
                          "les classeurs ne peuvent pas être lus", argv);
    }
    return runHeadless(command, vmbFiles());
}
