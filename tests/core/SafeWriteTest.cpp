// The safe write: a failure at any step, also one that only shows when the
// bytes are flushed or the file closed, is reported with the path and the
// system's reason, and leaves the earlier file whole and nothing beside it.
// Temporary files of killed saves go at the next save, other files never.

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/SafeWrite.h"
#include "support/TempFolder.h"

namespace {

// Which step of the write fails, and how; one failing call set per case.
int failingError = 0;

long writeFails(int, const void*, unsigned long) {
    errno = failingError;
    return -1;
}
// Takes half of the bytes, then refuses the rest.
long writeStopsHalfway(int descriptor, const void* bytes, unsigned long count) {
    static unsigned long written = 0;
    if (written == 0) {
        written = count / 2;
        return ::write(descriptor, bytes, written);
    }
    written = 0;
    errno = failingError;
    return -1;
}
long writeTakesNothing(int, const void*, unsigned long) {
    return 0;
}
int flushFails(int) {
    errno = failingError;
    return -1;
}
// The descriptor is closed all the same, as the system does.
int closeFails(int descriptor) {
    ::close(descriptor);
    errno = failingError;
    return -1;
}
int renameFails(const char*, const char*) {
    errno = failingError;
    return -1;
}
long systemWrite(int descriptor, const void* bytes, unsigned long count) {
    return ::write(descriptor, bytes, count);
}

TEST(SafeWrite, FailureAtAnyStepKeepsTheEarlierFileAndSaysWhy) {
    struct Case {
        const char* step;
        FileCalls calls;
        int error;
    };
    const Case cases[] = {
        {"write refused", {&writeFails, &::fsync, &::close, &std::rename}, EFBIG},
        {"write stops halfway", {&writeStopsHalfway, &::fsync, &::close, &std::rename}, ENOSPC},
        {"write takes nothing", {&writeTakesNothing, &::fsync, &::close, &std::rename}, EIO},
        {"flush fails", {&systemWrite, &flushFails, &::close, &std::rename}, EIO},
        {"close fails", {&systemWrite, &::fsync, &closeFails, &std::rename}, EDQUOT},
        {"rename fails", {&systemWrite, &::fsync, &::close, &renameFails}, EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        failingError = c.error;
        const TempFolder folder;
        const std::string path = folder.file("résultats.csv");
        writeFile(path, "ancien");

        const WriteOutcome outcome = writeFileSafely(path, std::string(5000, 'x'), c.calls);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.errorMessage, "Le fichier " + path + " n'a pas pu être enregistré : " +
                                            std::strerror(c.error) + ".");
        EXPECT_EQ(readFile(path), "ancien");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"résultats.csv"});
    }
}

TEST(SafeWrite, WritesWholeAndReportsNothing) {
    const TempFolder folder;
    const std::string path = folder.file("nouveau.pdf");
    const std::string bytes(200000, '\0');
    const WriteOutcome outcome = writeFileSafely(path, bytes);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.errorMessage, "");
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"nouveau.pdf"});
}

TEST(SafeWrite, MissingFolderIsReported) {
    const TempFolder folder;
    const std::string path = folder.file("absent/achat.vmb");
    const WriteOutcome outcome = writeFileSafely(path, "VMBParis\r\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.error, ENOENT);
    EXPECT_NE(outcome.errorMessage.find(path), std::string::npos);
}

// A process that ended: its number is free, and no one writes under it.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeWrite, NextSaveRemovesOnlyTheLeftoversOfKilledSaves) {
    const TempFolder folder;
    const std::string dead = ".valembra-" + std::to_string(endedProcess()) + "-17.tmp";
    writeFile(folder.file(dead), "VMBà moitié");
    // Not the program's names: never touched.
    writeFile(folder.file(".valembra-notes.txt"), "x");
    writeFile(folder.file("valembra-1-1.tmp"), "x");

    // A running writer holds a lock on its temporary file.
    const auto busyName = [](pid_t pid) { return ".valembra-" + std::to_string(pid) + "-18.tmp"; };
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const std::string path = folder.file(busyName(::getpid()));
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ::flock(descriptor, LOCK_EX);
        ::write(ready[1], "!", 1);
        ::pause();
        ::_exit(0);
    }
    const std::string busy = busyName(writer);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);

    ASSERT_TRUE(writeFileSafely(folder.file("achat.vmb"), "VMBParis\r\n").written);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    std::vector<std::string> entries = folder.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{busy, ".valembra-notes.txt", "achat.vmb",
                                                 "valembra-1-1.tmp"}));

    // Its writer gone, the next save takes it away too.
    ASSERT_TRUE(writeFileSafely(folder.file("achat.vmb"), "VMBLyon\r\n").written);
    EXPECT_EQ(folder.entries().size(), 3u);
}

}  // namespace
