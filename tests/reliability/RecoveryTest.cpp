// Recovery after the program was stopped: a change survives SIGKILL and
// SIGTERM and the next start offers it; a program still running keeps its
// copies to itself. Each program here is a child process of its own, with
// its own data folder.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A running child program whose standard output is read line by line.
class Child {
public:
    Child(const std::string& dataFolder, const std::vector<std::string>& arguments) {
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::vector<char*> argv{const_cast<char*>(VALEMBRA_RECOVERY_CHILD)};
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
    ~Child() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }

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

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    std::string buffer_;
};

class RecoveryTest : public ::testing::Test {
protected:
    std::string recoveryFolder() const { return data.file("Valembra/recovery"); }
    // The copies of documents in the recovery folder.
    int copies() const {
        int count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder(), ignored)) {
            count += entry.path().extension() == ".vmb" ? 1 : 0;
        }
        return count;
    }
    // Waits for `count` copies; the time it took, or nothing.
    std::optional<std::chrono::milliseconds> waitForCopies(int count) {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(20)) {
            if (copies() == count) {
                return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    TempFolder data;
    TempFolder documents;
};

TEST_F(RecoveryTest, AChangeSurvivesSigkillAndTheNextStartOpensIt) {
    {
        Child stopped(data.path(), {"change", "Paris"});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        const auto delay = waitForCopies(1);
        ASSERT_TRUE(delay.has_value());
        EXPECT_LE(delay->count(), 10000);
        std::printf("the copy was written %lld ms after the change\n",
                    static_cast<long long>(delay->count()));
        stopped.signal(SIGKILL);
        const int status = stopped.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    Child next(data.path(), {"oui"});
    EXPECT_EQ(next.linesToTheEnd(),
              (std::vector<std::string>{"questions 1", "fenêtre Sansnom1||Paris|modifié"}));
    EXPECT_EQ(next.wait(), 0);
    EXPECT_EQ(copies(), 0);  // quit normally: nothing left to recover
}

TEST_F(RecoveryTest, SigtermWritesTheCopiesBeforeTheProgramEnds) {
    const std::string path = documents.file("achat.vmb");
    writeFile(path, "VMBParis\r\n");
    {
        Child stopped(data.path(), {"change", "Lyon", path});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        stopped.signal(SIGTERM);  // sooner than any copy would be written on its own
        const int status = stopped.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    }
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(readFile(path), "VMBParis\r\n");
    Child next(data.path(), {"oui"});
    EXPECT_EQ(
        next.linesToTheEnd(),
        (std::vector<std::string>{"questions 1", "fenêtre achat.vmb|" + path + "|Lyon|modifié"}));
    EXPECT_EQ(next.wait(), 0);
}

TEST_F(RecoveryTest, ARunningProgramKeepsItsCopiesAndNonDeletesLeftOnes) {
    Child running(data.path(), {"change", "Paris"});
    ASSERT_EQ(running.line(), "questions 0");
    ASSERT_EQ(running.line(), "changé");
    ASSERT_TRUE(waitForCopies(1).has_value());
    {
        Child second(data.path(), {"oui"});
        EXPECT_EQ(second.linesToTheEnd(), std::vector<std::string>{"questions 0"});
        EXPECT_EQ(second.wait(), 0);
    }
    EXPECT_EQ(copies(), 1);

    running.signal(SIGKILL);
    running.wait();
    Child third(data.path(), {"non"});
    EXPECT_EQ(third.linesToTheEnd(), std::vector<std::string>{"questions 1"});
    EXPECT_EQ(third.wait(), 0);
    EXPECT_EQ(copies(), 0);
}

}  // namespace
