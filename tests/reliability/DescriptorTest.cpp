// The window program short of file descriptors, on Qt's offscreen platform
// and on a virtual X server. Started with too few, it says so and ends, or
// it runs and answers: it never hangs on a box it cannot draw. Out of them
// while it runs, a save fails with a message, the document stays modified,
// and the recovery copies are still written when the program is stopped.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/MessageText.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

using namespace valembra;

namespace {

using namespace std::chrono_literals;

// The copies of documents in a recovery folder, by content.
std::vector<std::string> copiesIn(const std::string& folder) {
    std::vector<std::string> copies;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".vmb") {
            copies.push_back(readFile(entry.path().string()));
        }
    }
    return copies;
}

bool holdsALock(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".lock") {
            return true;
        }
    }
    return false;
}

// Runs each test on a display: "offscreen", or "xcb" on a virtual X server.
class DescriptorTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "xcb") {
            display_ = std::make_unique<VirtualDisplay>();
            if (display_->name().empty()) {
                GTEST_SKIP() << "no virtual X server (Xvfb) to start";
            }
        }
    }

    // A home of its own for each program started, so that its settings,
    // lock and copies are its alone.
    ChildProcess::Options optionsIn(const TempFolder& home) const {
        std::filesystem::create_directories(home.file("run"));
        ::chmod(home.file("run").c_str(), 0700);
        ChildProcess::Options options;
        options.environment = {{"HOME", home.path()},
                               {"XDG_CONFIG_HOME", home.file("config")},
                               {"XDG_DATA_HOME", home.file("data")},
                               {"XDG_RUNTIME_DIR", home.file("run")},
                               {"QT_QPA_PLATFORM", GetParam()}};
        if (display_) {
            options.environment.emplace_back("DISPLAY", display_->name());
        }
        options.errorFile = home.file("stderr");
        excuseSanitizers(options, home);
        return options;
    }
    static std::string recoveryFolderIn(const TempFolder& home) {
        return home.file("data/Valembra/recovery");
    }

    TempFolder documents;

private:
    void excuseSanitizers(ChildProcess::Options& options, const TempFolder& home) const {
        if (display_) {
            VirtualDisplay::excuseLibraries(options.environment, home.path());
        }
    }

    std::unique_ptr<VirtualDisplay> display_;
};

TEST_P(DescriptorTest, StartedWithTooFewItSaysSoOrRunsButNeverHangs) {
    const std::string path = documents.file("achat.vmb");
    writeFile(path, "VMBParis\r\n");
    bool refused = false;
    bool ran = false;
    for (const long limit : {6L, 10L, 13L, 20L, 30L, 40L, 50L, 64L, 256L}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const TempFolder home;
        ChildProcess::Options options = optionsIn(home);
        options.descriptorLimit = limit;
        ChildProcess program(VALEMBRA_WINDOW_PROGRAM, {path}, options);
        // Running once its lock is taken, which comes before any document.
        std::optional<int> status;
        const auto deadline = ChildProcess::Clock::now() + 20s;
        while (!(status = program.waitFor(100ms)) && !holdsALock(recoveryFolderIn(home)) &&
               ChildProcess::Clock::now() < deadline) {
        }
        if (status) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
            EXPECT_TRUE(readFile(home.file("stderr"))
                            .starts_with("Valembra ne peut pas démarrer : le système ne lui "
                                         "permet que " +
                                         std::to_string(limit) +
                                         " fichiers ouverts à la fois, il lui en faut au moins "))
                << readFile(home.file("stderr"));
            refused = true;
            continue;
        }
        ASSERT_TRUE(holdsALock(recoveryFolderIn(home)));
        // Time to open the document, or to show that it could not.
        std::this_thread::sleep_for(1500ms);
        program.signal(SIGTERM);
        status = program.waitFor(10s);
        ASSERT_TRUE(status.has_value()) << "the program no longer answers";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
        ran = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(ran);
}

TEST_P(DescriptorTest, ASaveWithNoDescriptorLeftFailsAndKeepsTheDocument) {
#ifdef __SANITIZE_ADDRESS__
    // The check of a virtual call opens a pipe to look at memory through;
    // with no descriptor left it calls the object invalid and stops the
    // program, in a way no suppression reaches.
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
    const std::string path = documents.file("achat.vmb");
    writeFile(path, "VMBParis\r\n");
    const TempFolder home;
    ChildProcess program(VALEMBRA_DESCRIPTOR_CHILD, {"sature", path, "Lyon"}, optionsIn(home));
    EXPECT_EQ(program.line(20s), "boîte Le fichier " + path +
                                     " n'a pas pu être enregistré : " + systemReason(EMFILE) + ".");
    EXPECT_EQ(program.line(), "document modifié");
    EXPECT_EQ(program.line(), "enregistré non");
    EXPECT_EQ(readFile(path), "VMBParis\r\n");

    // Still out of descriptors: stopping it keeps the change all the same.
    program.signal(SIGTERM);
    const std::optional<int> status = program.waitFor(10s);
    ASSERT_TRUE(status.has_value()) << "the program no longer answers";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
    EXPECT_EQ(copiesIn(recoveryFolderIn(home)), std::vector<std::string>{"VMBLyon\r\n"});
}

INSTANTIATE_TEST_SUITE_P(Displays, DescriptorTest, ::testing::Values("offscreen", "xcb"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
