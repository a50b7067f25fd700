// The command on files that are no documents: a pipe, a device under a
// memory limit, a file too large, a file with no data, a device as the
// output. Each answers at once with a French message and status 1, the
// system's reasons in French too.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "document/VmbFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

using namespace valembra;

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

// The system's reasons are French whatever the user's language.
TEST(HeadlessFiles, SystemReasonsAreFrench) {
    const TempFolder folder;
    const std::string missing = folder.file("absent.vmb");
    for (const char* language : {"LANG=fr_FR.UTF-8", "LANG=C.UTF-8", "LANG=de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        const ProgramRun run = runProgram(language, "--evaluate " + missing);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "valembra : Le fichier " + missing +
                                  " n'a pas pu être lu : Aucun fichier ou dossier de ce type.\n");
    }
}

// A file with no data of a document is refused by every command with status
// 1, and nothing is written: not over it, not anywhere else.
TEST(HeadlessFiles, AFileWithNoDataIsRefusedAndNothingIsWritten) {
    const TempFolder folder;
    const std::string letter = folder.file("notes.md");
    const std::string letterBytes = "# Notes\n\nÀ relire.\n";
    writeFile(letter, letterBytes);
    // A document saved as UTF-16 by an editor, its mark first.
    const std::string saved = folder.file("achat.vmb");
    std::string savedBytes = "\xFF\xFE";
    for (char c : std::string("VMBParis\r\nVMBLyon\r\n")) {
        savedBytes += {c, '\0'};
    }
    writeFile(saved, savedBytes);
    const std::string noData = " n'est pas un document Valembra : il ne contient aucune donnée.\n";
    const std::string utf16 =
        " n'est pas un document Valembra : son texte est en UTF-16, que Valembra ne lit pas ; "
        "enregistré en UTF-8, il pourra être ouvert.\n";
    const std::string report = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8";
    struct Case {
        std::string setup;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"LANG=C.UTF-8", "--evaluate " + letter, letter + noData},
        {"LANG=C.UTF-8", "--evaluate " + saved + " --json", saved + utf16},
        {"LANG=C.UTF-8", "--convert " + saved + " " + saved, saved + utf16},
        {"LANG=C.UTF-8", "--convert " + letter + " " + folder.file("copie.vmb"), letter + noData},
        {"LANG=C.UTF-8", "--convert " + saved + " " + folder.file("copie.xlsx"), saved + utf16},
        {report, "--report " + letter + " " + letter, letter + noData},
        {report, "--report " + saved + " " + folder.file("rapport.html"), saved + utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runProgram(c.setup, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "valembra : Le fichier " + c.message);
        EXPECT_EQ(readFile(letter), letterBytes);
        EXPECT_EQ(readFile(saved), savedBytes);
        EXPECT_EQ(folder.entries().size(), 2u);
    }
}

// A device or a pipe, named or reached through a link, is no place to save:
// the command says so and leaves the node as it is. For root the device is a
// null device of the test's own, so that a fault could never take the
// system's.
TEST(HeadlessFiles, ADeviceOrAPipeIsNoOutput) {
    const TempFolder folder;
    const std::string example = std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb";
    const std::string pipe = folder.file("tube.vmb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = folder.file("nul");
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const std::string link = folder.file("lien.vmb");
    ASSERT_EQ(::symlink(device.c_str(), link.c_str()), 0);
    struct Case {
        std::string output;
        std::string kind;
    };
    const Case cases[] = {{pipe, "un tube nommé"}, {link, "un périphérique"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = runProgram("LANG=C.UTF-8", "--convert " + example + " " + c.output);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "valembra : Le fichier " + c.output +
                                  " n'a pas pu être enregistré : c'est " + c.kind +
                                  ", pas un fichier ordinaire.\n");
    }
    struct stat status {};
    ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    for (const std::string& node : {device, std::string("/dev/null")}) {
        ASSERT_EQ(::stat(node.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << node;
    }
    EXPECT_EQ(folder.entries().size(), ::geteuid() == 0 ? 3u : 2u);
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
        {"--evaluate " + example + " 2>&1 >/dev/full", "Plus de place sur le disque"},
        {"--evaluate " + example + " --json 2>&1 >/dev/full", "Plus de place sur le disque"},
        {"--help 2>&1 >/dev/full", "Plus de place sur le disque"},
        {"--evaluate " + example + " 2>&1 >&-", "Mauvais descripteur de fichier"},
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
