// A document window whose save fails part way: the user is told why in
// French, the document keeps its unsaved changes and the file its old bytes.

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveFaults.h"
#include "editor/DocumentWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace {

class SaveFaultWindowTest : public ::testing::Test {
protected:
    SaveFaultWindowTest() : window(prompts, settings) { window.show(); }

    // Opens `path`, holding "VMBAncien", and changes the document.
    void openAndChange(const std::string& path) {
        writeFile(path, "VMBAncien\r\n");
        window.Charge(QString::fromStdString(path));
        for (int row = 1; row <= 60; ++row) {
            window.document().choix.setCell(1, row,
                                            "Une alternative assez longue " + std::to_string(row));
        }
        window.document().DocumentModified = true;
    }

    void expectSaveFailsAndKeepsEverything(const std::string& path) {
        EXPECT_FALSE(window.Sauve());
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_TRUE(prompts.errors[0].startsWith("Le fichier " + QString::fromStdString(path) +
                                                 " n'a pas pu être enregistré : "))
            << prompts.errors[0].toStdString();
        EXPECT_TRUE(window.document().isModified());
        EXPECT_EQ(readFile(path), "VMBAncien\r\n");

        // Closing asks, and "&Oui" meets the same failure: the window stays.
        prompts.saveAnswers = {SaveAnswer::Yes};
        EXPECT_FALSE(window.FormCloseQuery());
        EXPECT_EQ(prompts.errors.size(), 2u);
        EXPECT_TRUE(window.document().isModified());
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TMDIChild window;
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
    const SmallFileSystem small(disk, 4);
    if (!small.active()) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    const std::string path = disk + "/achat.vmb";
    openAndChange(path);
    expectSaveFailsAndKeepsEverything(path);
}

}  // namespace
