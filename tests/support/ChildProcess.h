#pragma once
// A program started as a child process for a test: its standard output read
// line by line, its standard error kept in a file, its environment and its
// limit of open descriptors set for it. It is killed if the test leaves it
// running.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ChildProcessOptions {
    std::vector<std::pair<std::string, std::string>> environment;
    std::string errorFile;     // standard error goes there; the test's own otherwise
    long descriptorLimit = 0;  // 0: the test's own
};

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    using Options = ChildProcessOptions;

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const Options& options = {}) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            if (!options.errorFile.empty()) {
                const int error = ::open(options.errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                ::dup2(error, 2);
            }
            for (const auto& [name, value] : options.environment) {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
            if (options.descriptorLimit > 0) {
                const rlim_t limit = static_cast<rlim_t>(options.descriptorLimit);
                const rlimit both{limit, limit};
                ::setrlimit(RLIMIT_NOFILE, &both);
            }
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line, or "" when none comes within the time.
    std::string line(std::chrono::seconds within = std::chrono::seconds(30)) {
        const auto deadline = Clock::now() + within;
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string text = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return text;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wanted{out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wanted, 1, static_cast<int>(left.count())) <= 0) {
                return "";
            }
            char bytes[512];
            const ssize_t count = ::read(out_, bytes, sizeof bytes);
            if (count <= 0) {
                return "";
            }
            buffer_.append(bytes, static_cast<std::size_t>(count));
        }
    }
    // Every line up to "fin".
    std::vector<std::string> linesToTheEnd() {
        std::vector<std::string> lines;
        for (std::string text = line(); !text.empty() && text != "fin"; text = line()) {
            lines.push_back(text);
        }
        return lines;
    }
    void signal(int number) { ::kill(pid_, number); }
    // The status as waitpid gives it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        return status;
    }
    // The status once the child has ended, or nothing if it still runs after
    // `within`.
    std::optional<int> waitFor(std::chrono::milliseconds within) {
        const auto deadline = Clock::now() + within;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            if (Clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    std::string buffer_;
};
