// A document window whose save fails part way: the user is told why in
// French, the document keeps its unsaved changes and the file its old bytes.

#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>

#include "SaveFaults.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "presentation/BarLengths.h"
#include "presentation/ResultsListing.h"
#include "results/ResultsWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// Makes saving, exporting and printing fail on purpose and checks both the message and the bytes
// left on disk. Each test first puts a small file in place, then brings in a fault that lasts as
// long as a local object, and only then calls a shared helper that triggers the write. The
// fixtures route the windows' questions and errors to a scripted prompts object, whose error list
// the helpers count, so an extra or missing message fails the test.
class SaveFaultWindowTest : public ::testing::Test {
protected:
    SaveFaultWindowTest() : window(prompts, settings) { window.show(); }

    // Opens `path`, holding "VMBAncien", and changes the document.
    void openAndChange(const std::string& path) {
        writeFile(path, "VMBAncien\r\n");
        window.load(path);
        // Sixty names of 30 or 31 characters come to 1851 characters, so the names alone outgrow
        // the 1000-byte limit used below.
        std::vector<CellText> names;
        for (int row = 1; row <= 60; ++row) {
            names.push_back({1, row, "Une alternative assez longue " + std::to_string(row)});
        }
        window.applyCellChanges(Page::Choices, names);
    }

    void expectSaveFailsAndKeepsEverything(const std::string& path) {
        EXPECT_FALSE(window.save());
        // Must be an ASSERT, as the next check reads errors[0].
        ASSERT_EQ(prompts.errors.size(), 1u);
        // Only the start is compared, since the reason after the colon depends on the fault.
        EXPECT_TRUE(prompts.errors[0].startsWith("Le fichier " + QString::fromStdString(path) +
                                                 " n'a pas pu être enregistré : "))
            << prompts.errors[0].toStdString();
        EXPECT_TRUE(window.isModified());
        EXPECT_EQ(readFile(path), "VMBAncien\r\n");

        // Closing asks, and "&Oui" meets the same failure: the window stays.
        prompts.saveAnswers = {SaveAnswer::Yes};
        EXPECT_FALSE(window.mayClose());
        // The list is not cleared after the first save, so the second failure brings it to two.
        EXPECT_EQ(prompts.errors.size(), 2u);
        EXPECT_TRUE(window.isModified());
    }

    // Members are built in declaration order, so prompts and settings must stay above the window
    // constructed from them.
    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window;
    TempFolder folder;
};

TEST_F(SaveFaultWindowTest, WriteRefusedPartWay) {
    const std::string path = folder.file("achat.vmb");
    openAndChange(path);
    const FileSizeLimit limit(1000);
    ASSERT_TRUE(limit.active());
    expectSaveFailsAndKeepsEverything(path);
}

TEST_F(SaveFaultWindowTest, FullDisk) {
    const std::string disk = folder.file("disque");
    std::filesystem::create_directory(disk);
    // Mounted before the document is written, so that the file lands on the small disk. As a local
    // it is also undone before the fixture's folder is destroyed.
    const SmallFileSystem small(disk, 4 * 1024);
    if (!small.available()) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    const std::string path = disk + "/achat.vmb";
    openAndChange(path);
    expectSaveFailsAndKeepsEverything(path);
}

// "Exporter..." and "Imprimer..." to a PDF file go through the same safe
// write: a refused write or a full disk is told, and the earlier file stays.
class ResultsFileFaultTest : public ::testing::Test {
protected:
    ResultsFileFaultTest() {
        resultsWindow.useDialogs(prompts, RegionalSettings::french());
        Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/Voiture.vmb");
        const Evaluation evaluation = evaluate(loaded.value().document, "Voiture.vmb");
        resultsWindow.showRun(evaluation, layoutResults(evaluation, RegionalSettings::french()),
                              scoreBarLengths(evaluation));
    }

    // Exports or prints to `path`, which holds "ancien", and expects it kept
    // and the failure told.
    void expectRefusedAndKept(const std::string& path, bool pdf) {
        ASSERT_EQ(readFile(path), "ancien");
        if (pdf) {
            // The lambda holds path by reference, so it is valid only during this call; each PDF
            // run sets a new one.
            prompts.printerSetUp = [&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(path));
                return true;
            };
            resultsWindow.onPrintClicked();
        } else {
            prompts.saveFiles = {QString::fromStdString(path)};
            prompts.replaceAnswers = {true};
            resultsWindow.onExportClicked();
        }
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_TRUE(prompts.errors[0].startsWith("Le fichier " + QString::fromStdString(path) +
                                                 " n'a pas pu être enregistré : "))
            << prompts.errors[0].toStdString();
        EXPECT_EQ(readFile(path), "ancien");
        // Lets a second call in the same test expect exactly one error again.
        prompts.errors.clear();
    }

    ScriptedPrompts prompts;
    ResultsWindow resultsWindow;
    TempFolder folder;
};

TEST_F(ResultsFileFaultTest, RefusedWrite) {
    writeFile(folder.file("résultats.csv"), "ancien");
    writeFile(folder.file("résultats.pdf"), "ancien");
    const FileSizeLimit limit(100);
    ASSERT_TRUE(limit.active());
    expectRefusedAndKept(folder.file("résultats.csv"), false);
    expectRefusedAndKept(folder.file("résultats.pdf"), true);
    // A temporary file left behind by either failed write would make this three.
    EXPECT_EQ(folder.entries().size(), 2u);
}

TEST_F(ResultsFileFaultTest, FullDisk) {
    const std::string disk = folder.file("disque");
    std::filesystem::create_directory(disk);
    const SmallFileSystem small(disk, 16 * 1024);
    if (!small.available()) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    // Both old files go in before the filler, which asks for the full 16384 bytes and so takes
    // whatever room they leave.
    writeFile(disk + "/résultats.csv", "ancien");
    writeFile(disk + "/résultats.pdf", "ancien");
    writeFile(disk + "/plein", std::string(16 * 1024, 'x'));  // as much as still fits
    expectRefusedAndKept(disk + "/résultats.csv", false);
    expectRefusedAndKept(disk + "/résultats.pdf", true);
}

}  // namespace
