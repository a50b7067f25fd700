// Valembra's command. What needs no window (--evaluate, --help, --version, a
// mistake in the arguments) runs here, without the window toolkit at all: the
// decimal separator of the text output comes from the environment as the
// toolkit would read it (core/NumericLocale.h). Everything else goes on in the
// window program installed beside this one, which takes over this process
// with the same arguments.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "core/NumericLocale.h"
#include "shell/CommandLine.h"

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

// Runs the window program in this process's place; returns only when it
// could not be started.
int runWindowProgram(char* argv[]) {
    const std::string folder = ownFolder();
    for (const char* relative :
         {"/" VALEMBRA_WINDOW_PROGRAM, "/" VALEMBRA_INSTALLED_WINDOW_PROGRAM}) {
        const std::string program = folder + relative;
        ::execv(program.c_str(), argv);
    }
    std::cerr << "valembra : la fenêtre ne peut pas s'ouvrir : " << std::strerror(errno) << '\n';
    return 1;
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
    if (command.kind == CommandKind::OpenWindows) {
        return runWindowProgram(argv);
    }
    if (command.kind == CommandKind::Evaluate) {
        // The system's reasons in the user's language, as in the windows;
        // numbers keep their C form. Only reading a file can give one.
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
    }
    return runCommand(command, numericRegionalSettings(), std::cout, std::cerr);
}
