#pragma once
// A virtual X server for the length of a test, for what only shows on a real
// display: there each new window's drawing memory comes from the server as a
// descriptor. `name()` is empty when no server could be started (Xvfb is not
// installed), and the test skips.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const int told = ::dup(ready[1]);  // left open across exec, unlike the pipe
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(told);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "1024x768x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd wanted{ready[0], POLLIN, 0};
        char byte = 0;
        while (::poll(&wanted, 1, 10000) > 0 && ::read(ready[0], &byte, 1) == 1 && byte != '\n') {
            number += byte;
        }
        ::close(ready[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

    // Adds to `environment` the sanitizers' options for a program on this
    // display, through files of suppressions written into `folder`. In a
    // build with sanitizers, on X, the keyboard library copies each key name
    // with strndup from a buffer exactly that long, which a strict string
    // check calls an overflow, and the desktop bus's library keeps a buffer
    // to the end: both libraries are excused.
    static void excuseLibraries(std::vector<std::pair<std::string, std::string>>& environment,
                                const std::string& folder) {
        const auto withSuppressions = [&](const char* variable, const std::string& line) {
            const std::string file = folder + "/" + variable + ".supp";
            std::ofstream(file) << line << '\n';
            const char* inherited = std::getenv(variable);
            environment.emplace_back(
                variable, std::string(inherited ? inherited : "") + ":suppressions=" + file);
        };
        withSuppressions("ASAN_OPTIONS", "interceptor_via_lib:libxkbcommon-x11.so");
        withSuppressions("LSAN_OPTIONS", "leak:libdbus-1.so");
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};
