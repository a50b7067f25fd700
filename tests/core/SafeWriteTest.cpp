// The safe write: a failure at any step, also one that only shows when the
// bytes are flushed or the file closed, is reported with the path and the
// system's reason, and leaves the earlier file whole and nothing beside it.
// Temporary files of killed saves go at the next save, other files never.

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/MessageText.h"
#include "core/SafeWrite.h"
#include "support/TempFolder.h"

using namespace valembra;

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

        const Result<void> outcome = writeFileSafely(path, std::string(5000, 'x'), c.calls);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.reason().error, c.error);
        EXPECT_EQ(
            failureMessage(outcome.reason()),
            "Le fichier " + path + " n'a pas pu être enregistré : " + systemReason(c.error) + ".");
        EXPECT_EQ(readFile(path), "ancien");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"résultats.csv"});
    }
}

TEST(SafeWrite, WritesWholeAndReportsNothing) {
    const TempFolder folder;
    const std::string path = folder.file("nouveau.pdf");
    const std::string bytes(200000, '\0');
    const Result<void> outcome = writeFileSafely(path, bytes);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"nouveau.pdf"});
}

TEST(SafeWrite, MissingFolderIsReported) {
    const TempFolder folder;
    const std::string path = folder.file("absent/achat.vmb");
    const Result<void> outcome = writeFileSafely(path, "VMBParis\r\n");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.reason().error, ENOENT);
    EXPECT_NE(failureMessage(outcome.reason()).find(path), std::string::npos);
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

    ASSERT_TRUE(writeFileSafely(folder.file("achat.vmb"), "VMBParis\r\n").ok());
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    std::vector<std::string> entries = folder.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{busy, ".valembra-notes.txt", "achat.vmb",
                                                 "valembra-1-1.tmp"}));

    // Its writer gone, the next save takes it away too.
    ASSERT_TRUE(writeFileSafely(folder.file("achat.vmb"), "VMBLyon\r\n").ok());
    EXPECT_EQ(folder.entries().size(), 3u);
}

// What is there and is no regular file is never replaced, also at the end of
// a link: renaming over a device's node would take it from every program.
// For root the device is a null device of the test's own, so that a fault
// here could never take the system's.
TEST(SafeWrite, AnythingButARegularFileIsRefusedAndKept) {
    const TempFolder folder;
    const std::string pipe = folder.file("tube");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = folder.file("nul");
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const std::string folderInside = folder.file("dossier");
    ASSERT_EQ(::mkdir(folderInside.c_str(), 0700), 0);
    const auto link = [&](const std::string& name, const std::string& target) {
        const std::string path = folder.file(name);
        EXPECT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        return path;
    };
    struct Case {
        std::string path;
        int error;
        std::string kind;
    };
    const Case cases[] = {
        {pipe, EPERM, "un tube nommé"},
        {link("vers-tube", "tube"), EPERM, "un tube nommé"},
        {link("vers-nul", device), EPERM, "un périphérique"},
        {folderInside, EISDIR, "un dossier"},
        {link("vers-dossier", "dossier"), EISDIR, "un dossier"},
    };
    std::vector<std::string> before = folder.entries();
    std::sort(before.begin(), before.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        struct stat was {};
        ASSERT_EQ(::stat(c.path.c_str(), &was), 0);
        const Result<void> outcome = writeFileSafely(c.path, "VMBParis\r\n");
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.reason().error, c.error);
        EXPECT_EQ(failureMessage(outcome.reason()), "Le fichier " + c.path +
                                                        " n'a pas pu être enregistré : c'est " +
                                                        c.kind + ", pas un fichier ordinaire.");
        struct stat is {};
        ASSERT_EQ(::stat(c.path.c_str(), &is), 0);
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_EQ(is.st_mode, was.st_mode);
    }
    std::vector<std::string> after = folder.entries();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);  // no temporary file left, no link replaced
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// A link to a regular file still has that file written and keeps pointing
// at it, also when the file is not there yet.
TEST(SafeWrite, ALinkToARegularFileIsWrittenThrough) {
    const TempFolder folder;
    const std::string link = folder.file("lien.csv");
    ASSERT_EQ(::symlink("vrai.csv", link.c_str()), 0);
    for (const char* bytes : {"premier", "second"}) {
        ASSERT_TRUE(writeFileSafely(link, bytes).ok());
        EXPECT_EQ(readFile(folder.file("vrai.csv")), bytes);
        struct stat status {};
        ASSERT_EQ(::lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
    }
}

}  // namespace
