// The headless evaluation of files that are no documents: a pipe, a device
// under a memory limit, a file too large. Each answers at once with a French
// message and status 1; the system's reasons come in the user's language.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "document/VmbFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// Runs the program through the shell, with `setup` before it (a limit, the
// language), stopped after ten seconds.
ProgramRun runProgram(const std::string& setup, const std::string& arguments) {
    const std::string command = "env -u LC_ALL -u LC_MESSAGES " + setup + " sh -c '" +
                                "exec timeout 10 " + VALEMBRA_PROGRAM + " " + arguments + "' 2>&1";
    return runShellCommand(command);
}

TEST(HeadlessFiles, FilesThatAreNoDocumentsEndAtOnceWithStatus1) {
    const TempFolder folder;
    const std::string pipe = folder.file("tube.vmb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = folder.file("énorme.vmb");
    writeFile(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), largestDocumentFile + 1), 0);
    struct Case {
        std::string setup;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"LANG=C.UTF-8", pipe,
         "valembra : Le fichier " + pipe +
             " n'a pas pu être lu : c'est un tube nommé, pas un "
             "document.\n"},
        // 300 MB of address space: reading /dev/zero would end in bad_alloc.
        {"LANG=C.UTF-8 ulimit -v 300000;", "/dev/zero",
         "valembra : Le fichier /dev/zero n'a pas pu être lu : c'est un périphérique, pas un "
         "document.\n"},
        {"LANG=C.UTF-8", huge,
         "valembra : Le fichier " + huge +
             " est trop volumineux pour être un document Valembra.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = runProgram(c.setup, "--evaluate " + c.file);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, c.message);
    }
}

TEST(HeadlessFiles, SystemReasonsInTheUsersLanguage) {
    const TempFolder folder;
    const std::string missing = folder.file("absent.vmb");
    const ProgramRun french = runProgram("LANG=fr_FR.UTF-8", "--evaluate " + missing);
    if (french.output.find("No such file") != std::string::npos) {
        GTEST_SKIP() << "no French system messages on this machine";
    }
    EXPECT_EQ(french.status, 1);
    EXPECT_EQ(french.output, "valembra : Le fichier " + missing +
                                 " n'a pas pu être lu : Aucun fichier ou dossier de ce type.\n");
}

TEST(HeadlessFiles, AFileWithoutDocumentLinesIsEvaluatedWithAWarning) {
    const TempFolder folder;
    const std::string letter = folder.file("lettre.vmb");
    writeFile(letter, "Cher ami,\r\n");
    const ProgramRun run = runProgram("LANG=C.UTF-8", "--evaluate " + letter + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "valembra : Le fichier " + letter + " ne contient aucune donnée Valembra.\n");
}

// Output that does not reach its file is a failure: a full device, a closed
// standard output. Each case says so in French, with status 1.
TEST(HeadlessFiles, OutputThatCannotBeWrittenIsAFailure) {
    const std::string example = std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb";
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"--evaluate " + example + " 2>&1 >/dev/full", "No space left on device"},
        {"--evaluate " + example + " --json 2>&1 >/dev/full", "No space left on device"},
        {"--help 2>&1 >/dev/full", "No space left on device"},
        {"--evaluate " + example + " 2>&1 >&-", "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runProgram("LANG=C.UTF-8", c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output,
                  "valembra : la sortie standard n'a pas pu être écrite : " + c.reason + ".\n");
    }
}

}  // namespace
