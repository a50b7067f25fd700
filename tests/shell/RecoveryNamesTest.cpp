// What a recovery copy keeps beside it: any caption and any file name come
// back byte for byte, the plain lines of earlier copies are still read, and
// a copy's owner is known by the process number in its name.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/RecoveryNames.h"

using namespace valembra;

namespace {

using namespace std::string_literals;

std::string readComm(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RecoveryNames, AnyBytesComeBackAsTheyWere) {
    const RecoveryNames cases[] = {
        {"Sansnom1", ""},
        {"achat.vmb", "/home/léa/Décisions/achat.vmb"},
        {"a\nb.vmb", "/tmp/dos\nsier/a\nb.vmb"},
        {"r\r.vmb", "/tmp/\r\n\t\x7f/r\r.vmb"},
        {"100 %.vmb", "/tmp/%0A/%/%%41/100 %.vmb"},
        {"latin.vmb", "/tmp/\xe9t\xe9\xff\xfe/latin.vmb"},  // not UTF-8
        {"", "/nul\0dedans.vmb"s},
    };
    for (const RecoveryNames& names : cases) {
        const std::string bytes = writeRecoveryNames(names);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2) << names.fileName;
        EXPECT_EQ(readRecoveryNames(bytes), names) << names.fileName;
    }
}

TEST(RecoveryNames, EarlierCopiesKeptTwoPlainLines) {
    const struct {
        std::string bytes;
        RecoveryNames names;
    } cases[] = {
        {"Sansnom1\n\n", {"Sansnom1", ""}},
        {"achat.vmb\n/tmp/100%41/achat.vmb\n", {"achat.vmb", "/tmp/100%41/achat.vmb"}},
        {"seul", {"seul", ""}},
        {"", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readPlainRecoveryNames(c.bytes), c.names) << c.bytes;
    }
}

TEST(RecoveryNames, DamagedNamesAreReadAsTheyStand) {
    EXPECT_EQ(readRecoveryNames("%\n%4\n"), (RecoveryNames{"%", "%4"}));
    EXPECT_EQ(readRecoveryNames("%zz%4a\n"), (RecoveryNames{"%zzJ", ""}));
    EXPECT_EQ(readRecoveryNames(""), (RecoveryNames{"", ""}));
}

TEST(RecoveryNames, TheOwnerIsTheProcessItsNameStartsWith) {
    const struct {
        std::string owner;
        int pid;
    } cases[] = {
        {"4242x9f3a", 4242},
        {"1x0", 1},
        {"x9f", 0},
        {"0x1", 0},
        {"-5x1", 0},
        {"12", 0},
        {"12y3", 0},
        {"99999999999999x1", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(processOfOwner(c.owner), c.pid) << c.owner;
    }
}

// A child process that runs `program` ("" for this one) until it is killed.
pid_t startProcess(const char* program) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (*program != '\0') {
            ::execlp(program, program, "30", static_cast<char*>(nullptr));
        }
        ::pause();
        ::_exit(0);
    }
    return child;
}

void stopProcess(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(RecoveryNames, OnlyThisProgramRunningCountsAsTheOwner) {
    EXPECT_TRUE(sameProgramRuns(::getpid()));
    EXPECT_FALSE(sameProgramRuns(0));  // would ask about the whole process group

    const pid_t same = startProcess("");
    EXPECT_TRUE(sameProgramRuns(same));
    stopProcess(same);
    EXPECT_FALSE(sameProgramRuns(same));

    // Killed and not yet reaped by its parent, it runs no more.
    const pid_t killed = startProcess("");
    ::kill(killed, SIGKILL);
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(killed), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(sameProgramRuns(killed));
    ::waitpid(killed, nullptr, 0);

    // The number running another program, as after a restart of the system.
    const pid_t other = startProcess("sleep");
    const std::string comm = "/proc/" + std::to_string(other) + "/comm";
    for (int wait = 0; wait < 200 && readComm(comm) != "sleep\n"; ++wait) {
        ::usleep(10000);
    }
    EXPECT_FALSE(sameProgramRuns(other));
    stopProcess(other);
}

}  // namespace
