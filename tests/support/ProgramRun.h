#pragma once
// A command line run through the shell, as from a terminal, for the tests of
// the program as a process: its exit status and what it wrote.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProgramRun {
    int status = -1;     // the exit status; -1 when it did not exit by itself
    std::string output;  // what it wrote on the standard output
};

// Runs `command` with the shell and waits for it to end.
inline ProgramRun runShellCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, count);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
