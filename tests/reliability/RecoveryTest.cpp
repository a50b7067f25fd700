// Recovery after the program was stopped: a change survives SIGKILL,
// SIGTERM, SIGINT and SIGHUP and the next start offers it, under the very
// file name it had; a program still running keeps its copies to itself, with
// or without its lock; a copy that cannot be read is kept; a folder that
// refuses the copies is said once and tried again until it takes them. Each
// program here is a child process of its own, with its own data folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/MessageText.h"
#include "support/ChildProcess.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

using Clock = ChildProcess::Clock;

// The recovery child on the offscreen platform, with its own data folder.
class Child : public ChildProcess {
public:
    Child(const std::string& dataFolder, const std::vector<std::string>& arguments)
        : ChildProcess(VALEMBRA_RECOVERY_CHILD, arguments, optionsFor(dataFolder)) {}

private:
    static Options optionsFor(const std::string& dataFolder) {
        Options options;
        options.environment = {{"XDG_DATA_HOME", dataFolder}, {"QT_QPA_PLATFORM", "offscreen"}};
        return options;
    }
};

class RecoveryTest : public ::testing::Test {
protected:
    // Files the program writes as 0666 less the mask would be readable by all.
    RecoveryTest() { ::umask(022); }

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
    // The name the copies' program goes by: what their names start with.
    std::string ownerOfCopies() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder(), ignored)) {
            if (entry.path().extension() == ".vmb") {
                const std::string name = entry.path().filename().string();
                return name.substr(0, name.find('-'));
            }
        }
        return "";
    }
    // The names and permission bits of the recovery folder's entries, the
    // safe write's passing temporary files left out.
    std::vector<std::pair<std::string, unsigned>> modesInFolder() const {
        std::vector<std::pair<std::string, unsigned>> modes;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(".valembra-")) {
                modes.emplace_back(name, modeOf(entry.path().string()));
            }
        }
        return modes;
    }
    static unsigned modeOf(const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    TempFolder data;
    TempFolder documents;
};

TEST_F(RecoveryTest, AChangeSurvivesSigkillAndTheNextStartOpensIt) {
    std::filesystem::create_directories(recoveryFolder());
    ::chmod(recoveryFolder().c_str(), 0755);  // as an earlier version made it
    {
        Child stopped(data.path(), {"change", "Paris"});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        const auto delay = waitForCopies(1);
        ASSERT_TRUE(delay.has_value());
        EXPECT_LE(delay->count(), 10000);
        std::printf("the copy was written %lld ms after the change\n",
                    static_cast<long long>(delay->count()));
        // The user's unsaved work: no one else may read it.
        EXPECT_EQ(modeOf(recoveryFolder()), 0700u);
        const auto modes = modesInFolder();
        EXPECT_EQ(modes.size(), 3u);  // the copy, its names, the lock
        for (const auto& [name, mode] : modes) {
            EXPECT_EQ(mode, 0600u) << name;
        }
        stopped.signal(SIGKILL);
        const int status = stopped.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // What a kill in the middle of writing a second copy would leave.
    const std::string unfinished = recoveryFolder() + "/" + ownerOfCopies() + "-2";
    writeFile(unfinished + ".names", "Sansnom2\n\n");
    writeFile(unfinished + ".vmb.new", "VMBLy");
    Child next(data.path(), {"oui"});
    EXPECT_EQ(next.linesToTheEnd(),
              (std::vector<std::string>{"questions 1", "fenêtre Sansnom1||Paris|modifié"}));
    EXPECT_EQ(next.wait(), 0);
    // Quit normally: nothing left to recover, nothing left over.
    EXPECT_EQ(modesInFolder(), (std::vector<std::pair<std::string, unsigned>>{}));
}

// Started again right after a kill, the program offered nothing: the killed
// one was not yet reaped by its parent, and a process that has ended but
// not been reaped counted as running. Its copies are offered at once.
TEST_F(RecoveryTest, AStartRightAfterSigkillOffersTheCopies) {
    Child stopped(data.path(), {"change", "Paris"});
    ASSERT_EQ(stopped.line(), "questions 0");
    ASSERT_EQ(stopped.line(), "changé");
    ASSERT_TRUE(waitForCopies(1).has_value());
    const std::string owner = ownerOfCopies();
    const pid_t killed = std::stoi(owner.substr(0, owner.find('x')));
    stopped.signal(SIGKILL);
    // Ended, and left unreaped until the next start has looked.
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(killed), &ended, WEXITED | WNOWAIT), 0);
    ASSERT_EQ(ended.si_status, SIGKILL);
    {
        Child next(data.path(), {"oui"});
        EXPECT_EQ(next.linesToTheEnd(),
                  (std::vector<std::string>{"questions 1", "fenêtre Sansnom1||Paris|modifié"}));
        EXPECT_EQ(next.wait(), 0);
    }
    const int status = stopped.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(modesInFolder(), (std::vector<std::pair<std::string, unsigned>>{}));
}

// Each signal that asks the program to end writes the copies first, and
// ends the program as the signal would have.
class StopSignalTest : public RecoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, WritesTheCopiesBeforeTheProgramEnds) {
    const std::string path = documents.file("achat.vmb");
    writeFile(path, "VMBParis\r\n");
    {
        Child stopped(data.path(), {"change", "Lyon", path});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        stopped.signal(GetParam());  // sooner than any copy would be written on its own
        const int status = stopped.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    }
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(readFile(path), "VMBParis\r\n");
    Child next(data.path(), {"oui"});
    EXPECT_EQ(
        next.linesToTheEnd(),
        (std::vector<std::string>{"questions 1", "fenêtre achat.vmb|" + path + "|Lyon|modifié"}));
    EXPECT_EQ(next.wait(), 0);
}

// A spreadsheet being read held up the event loop: the signal was heard
// only once the file was read, which for a crafted one took minutes.
TEST_F(RecoveryTest, ASignalWhileASpreadsheetIsReadWritesTheCopiesAtOnce) {
    Child stopped(data.path(), {"importe", "Lyon"});
    ASSERT_EQ(stopped.line(), "questions 0");
    ASSERT_EQ(stopped.line(), "changé");
    ASSERT_EQ(stopped.line(), "lecture");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into the reading
    stopped.signal(SIGTERM);
    const std::optional<int> status = stopped.waitFor(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "the program no longer answers";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
    EXPECT_EQ(copies(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A name with line breaks came back cut at the first one: the document was
// saved, without a word, into another folder.
TEST_F(RecoveryTest, AFileNameWithLineBreaksComesBackWhole) {
    const std::string folder = documents.file("dos\nsier %0A");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/achat\n2.vmb";
    writeFile(path, "VMBParis\r\n");
    {
        Child stopped(data.path(), {"change", "Lyon", path});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        stopped.signal(SIGTERM);
        stopped.wait();
    }
    Child next(data.path(), {"oui"});
    const std::string shown = documents.path() + "/dos\\nsier %0A/achat\\n2.vmb";
    EXPECT_EQ(next.linesToTheEnd(),
              (std::vector<std::string>{"questions 1",
                                        "fenêtre achat\\n2.vmb|" + shown + "|Lyon|modifié"}));
    EXPECT_EQ(next.wait(), 0);
}

// Copies left by an earlier version keep their names as two plain lines.
TEST_F(RecoveryTest, ACopyLeftByAnEarlierVersionIsOpenedUnderItsName) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    std::filesystem::create_directories(recoveryFolder());
    const std::string copy = recoveryFolder() + "/" + std::to_string(ended) + "x1f-1";
    writeFile(copy + ".vmb", "VMBParis\r\n");
    writeFile(copy + ".txt", "achat.vmb\n/tmp/achat.vmb\n");
    Child next(data.path(), {"oui"});
    EXPECT_EQ(next.linesToTheEnd(),
              (std::vector<std::string>{"questions 1",
                                        "fenêtre achat.vmb|/tmp/achat.vmb|Paris|modifié"}));
    EXPECT_EQ(next.wait(), 0);
    EXPECT_EQ(modesInFolder(), (std::vector<std::pair<std::string, unsigned>>{}));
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
    // A program whose lock is not there (it could not be made yet) still runs:
    // its copies are not left over.
    ASSERT_TRUE(std::filesystem::remove(recoveryFolder() + "/" + ownerOfCopies() + ".lock"));
    {
        Child second(data.path(), {"non"});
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

// Copies that cannot be read are named and kept, whether the others are
// opened ("oui") or thrown away ("non").
class UnreadableCopyTest : public RecoveryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadableCopyTest, IsNamedAndKept) {
    const bool open = GetParam();
    {
        Child stopped(data.path(), {"change", "Paris"});
        ASSERT_EQ(stopped.line(), "questions 0");
        ASSERT_EQ(stopped.line(), "changé");
        ASSERT_TRUE(waitForCopies(1).has_value());
        stopped.signal(SIGKILL);
        stopped.wait();
    }
    const std::string owner = ownerOfCopies();
    const std::string tooLarge = recoveryFolder() + "/" + owner + "-7.vmb";
    const std::string damaged = recoveryFolder() + "/" + owner + "-8.vmb";
    writeFile(tooLarge, "VMBLyon\r\n");
    std::filesystem::resize_file(tooLarge, 65 * 1024 * 1024);  // sparse  // sparse
    writeFile(damaged, std::string("\x01\x02\0\xff", 4));
    writeFile(recoveryFolder() + "/" + owner + "-8.names", "Budget.vmb\n/tmp/Budget.vmb\n");

    Child next(data.path(), {open ? "oui" : "non"});
    const std::string kept =
        "\\nCette copie de récupération n'a pas été ouverte ; elle est "
        "gardée telle quelle.";
    std::vector<std::string> expected{"questions 1"};
    if (open) {
        expected.push_back("fenêtre Sansnom1||Paris|modifié");
    }
    expected.push_back("erreur Le fichier " + tooLarge +
                       " est trop volumineux pour être un document Valembra." + kept);
    expected.push_back("erreur Le fichier " + damaged +
                       " n'est pas un document Valembra : il ne contient aucune donnée." + kept);
    EXPECT_EQ(next.linesToTheEnd(), expected);
    EXPECT_EQ(next.wait(), 0);
    EXPECT_EQ(copies(), 2);
    EXPECT_TRUE(std::filesystem::exists(tooLarge));
    EXPECT_EQ(readFile(damaged), std::string("\x01\x02\0\xff", 4));
    EXPECT_EQ(readFile(recoveryFolder() + "/" + owner + "-8.names"),
              "Budget.vmb\n/tmp/Budget.vmb\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, UnreadableCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oui" : "Non");
                         });

// A folder that refuses the copies: the disk is full, or read-only so that
// the folder cannot even be made. The status bar says so once, however many
// polls fail; the program keeps trying, and once the folder takes them the
// copies and the lock are there, private, and survive a kill.
TEST_F(RecoveryTest, AFolderThatRefusesTheCopiesIsSaidOnceAndTriedAgain) {
    const struct {
        const char* name;
        std::string mountedOver;
        int error;
        void (*refuse)(SmallFileSystem&);
        void (*accept)(SmallFileSystem&);
    } cases[] = {
        {"plein", recoveryFolder(), ENOSPC, [](SmallFileSystem& disk) { disk.fill(); },
         [](SmallFileSystem& disk) { disk.empty(); }},
        {"lecture seule", data.file("Valembra"), EROFS,
         [](SmallFileSystem& disk) { disk.setReadOnly(true); },
         [](SmallFileSystem& disk) { disk.setReadOnly(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.file("Valembra"));
        std::filesystem::create_directories(c.mountedOver);
        SmallFileSystem disk(c.mountedOver, 256 * 1024);
        if (!disk.available()) {
            GTEST_SKIP() << "mounting a small file system takes root";
        }
        c.refuse(disk);
        const std::string folder = recoveryFolder();
        {
            Child running(data.path(), {"change", "Paris"});
            ASSERT_EQ(running.line(), "questions 0");
            ASSERT_EQ(running.line(), "changé");
            EXPECT_EQ(running.line(std::chrono::seconds(10)),
                      "statut Les copies de récupération ne peuvent pas être écrites dans " +
                          folder + " : " + systemReason(c.error) + ".");
            // Two more polls fail: nothing more is said.
            EXPECT_EQ(running.line(std::chrono::seconds(5)), "");
            EXPECT_EQ(copies(), 0);

            c.accept(disk);
            EXPECT_EQ(running.line(std::chrono::seconds(10)),
                      "statut Les copies de récupération peuvent de nouveau être écrites dans " +
                          folder + ".");
            ASSERT_TRUE(waitForCopies(1).has_value());
            EXPECT_EQ(modeOf(folder), 0700u);
            const auto modes = modesInFolder();
            for (const auto& [name, mode] : modes) {
                EXPECT_EQ(mode, 0600u) << name;
            }
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + ownerOfCopies() + ".lock"));
            running.signal(SIGKILL);
            running.wait();
        }
        Child next(data.path(), {"oui"});
        EXPECT_EQ(next.linesToTheEnd(),
                  (std::vector<std::string>{"questions 1", "fenêtre Sansnom1||Paris|modifié"}));
        EXPECT_EQ(next.wait(), 0);
    }
}

}  // namespace
