// `valembra --report` as a process: the command hands it to the window
// program, which writes the report without any display and says in French
// why it could not.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// Runs the command with no display at all, stopped after a minute.
ProgramRun runReport(const std::string& arguments) {
    // Unsetting the three variables keeps a display or Qt platform chosen in the tester's session
    // from reaching the program. A run that outlasts `timeout` ends with status 124, which no test
    // here expects. Standard error is merged into the output, so `run.output` holds the messages
    // too.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + "timeout 60 " +
        VALEMBRA_PROGRAM + " " + arguments + " 2>&1";
    return runShellCommand(command);
}

// The arguments pass through a shell, so a path with a space, such as "rapport voiture.pdf", needs
// the quotes to stay one argument. A path that itself holds a single quote would end the quoting
// early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

TEST(ReportCommand, WritesTheReportWithoutADisplay) {
    const TempFolder folder;
    const std::string example = VALEMBRA_EXAMPLES "/Voiture.vmb";
    const std::string pdf = folder.file("rapport voiture.pdf");
    const ProgramRun run = runReport("--report " + quoted(example) + " " + quoted(pdf));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    std::ifstream written(pdf, std::ios::binary);
    // If the file is missing or shorter, the unread bytes stay null and the comparison fails.
    std::string start(5, '\0');
    written.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");

    const std::string md = folder.file("court.md");
    const ProgramRun chosen = runReport("--report " + quoted(example) + " " + quoted(md) +
                                        " --sections titre,graphiques");
    EXPECT_EQ(chosen.status, 0) << chosen.output;
    // Five charts, each an image that the report links.
    const std::string report = readFile(md);
    int images = 0;
    // The iterator throws when the folder is absent, which fails the test. Links are relative to
    // the report, so "](court.md-images/" is matched without the temporary folder's path.
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("court.md-images"))) {
        ++images;
        EXPECT_NE(report.find("](court.md-images/" + entry.path().filename().string() + ")"),
                  std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(images, 5);
}

TEST(ReportCommand, MistakesAndFailuresInFrench) {
    const TempFolder folder;
    const std::string example = VALEMBRA_EXAMPLES "/Voiture.vmb";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 goes with a mistake in the arguments, 1 with a file that cannot be read or written.
    // Nothing can be created under /dev/null, since it is not a directory, whatever the user's
    // rights.
    const Case cases[] = {
        {"--report " + quoted(example) + " r.docx", 2,
         "valembra : --report écrit un fichier .odt, .html, .pdf ou .md, pas r.docx."},
        {"--report " + quoted(example) + " r.pdf --sections bilan", 2,
         "valembra : section inconnue : « bilan »"},
        {"--report " + quoted(folder.file("absent.vmb")) + " " + quoted(folder.file("r.pdf")), 1,
         "valembra : Le fichier " + folder.file("absent.vmb") + " n'a pas pu être lu"},
        {"--report " + quoted(example) + " /dev/null/r.odt", 1,
         "valembra : Le fichier /dev/null/r.odt n'a pas pu être enregistré"},
        {"--report " + quoted(example) + " " + quoted(folder.file("lien.md")), 1,
         "valembra : Les images du rapport n'ont pas pu être enregistrées : " +
             folder.file("lien.md-images") + " est un lien symbolique, pas un dossier."},
    };
    // The last case needs this link in place before the loop runs.
    std::filesystem::create_directory_symlink("/tmp", folder.file("lien.md-images"));
    for (const Case& c : cases) {
        const ProgramRun run = runReport(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        // Position 0 means that the output starts with the message; more text may follow it.
        EXPECT_EQ(run.output.find(c.message), 0u) << c.arguments << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("r.pdf")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("lien.md")));
}
