#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "document/FileName.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "support/TempFolder.h"

namespace {

Document documentWith(const std::string& alternative) {
    Document document;
    document.choix.setCell(1, 1, alternative);
    return document;
}

TEST(VmbFile, SaveReplacesTheFileWholeAndLeavesNothingElse) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    ::chmod(path.c_str(), 0640);

    const SaveOutcome outcome = saveVmbFile(documentWith("Nouveau"), path);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.errorMessage, "");
    EXPECT_EQ(readFile(path), "VMBNouveau\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);  // the replaced file's permissions stay
}

TEST(VmbFile, SaveThroughALinkReplacesTheFileItPointsTo) {
    const TempFolder folder;
    const std::string target = folder.file("vrai.vmb");
    const std::string link = folder.file("lien.vmb");
    writeFile(target, "VMBAncien\r\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(saveVmbFile(documentWith("Nouveau"), link).saved);
    EXPECT_EQ(readFile(target), "VMBNouveau\r\n");
    struct stat status {};
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(VmbFile, FailedSaveNamesPathAndReasonAndKeepsTheOldFile) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    {
        const UnwritableFolder locked(folder.path());
        if (!locked.active()) {
            GTEST_SKIP() << "this file system cannot refuse new files to root";
        }
        const SaveOutcome outcome = saveVmbFile(documentWith("Nouveau"), path);
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(outcome.errorMessage.find("n'a pas pu être enregistré"), std::string::npos);
        EXPECT_NE(outcome.errorMessage.find(path), std::string::npos);
        const std::string reason = std::strerror(::geteuid() == 0 ? EPERM : EACCES);
        EXPECT_NE(outcome.errorMessage.find(reason), std::string::npos) << outcome.errorMessage;
    }
    EXPECT_EQ(readFile(path), "VMBAncien\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});
}

TEST(VmbFile, SaveIntoAMissingFolderFails) {
    const TempFolder folder;
    const SaveOutcome outcome = saveVmbFile(documentWith("x"), folder.file("absent/achat.vmb"));
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.errorMessage.find(std::strerror(ENOENT)), std::string::npos);
}

TEST(VmbFile, LoadReadsTheChosenFileUnderTheNormalizedName) {
    const TempFolder folder;
    writeFile(folder.file("notes.txt"), "VMBLu\r\n");
    writeFile(folder.file("notes.vmb"), "VMBAutre\r\n");
    const LoadOutcome outcome = loadVmbFile(folder.file("notes.txt"));
    EXPECT_EQ(outcome.errorMessage, "");
    EXPECT_EQ(outcome.document.choix.cell(1, 1), "Lu");
    EXPECT_EQ(outcome.document.DocumentFileName, folder.file("notes.vmb"));
    EXPECT_FALSE(outcome.document.isModified());
}

TEST(VmbFile, UnreadableFileGivesAnEmptyDocumentAndAMessage) {
    const TempFolder folder;
    for (const std::string& path : {folder.file("absent.vmb"), folder.path()}) {
        const LoadOutcome outcome = loadVmbFile(path);
        EXPECT_NE(outcome.errorMessage.find("n'a pas pu être lu"), std::string::npos);
        EXPECT_NE(outcome.errorMessage.find(path), std::string::npos);
        EXPECT_EQ(outcome.document.choix.storedRowCount(), Document().choix.storedRowCount());
        EXPECT_EQ(outcome.document.DocumentFileName, normalizedFileName(path));
        EXPECT_FALSE(outcome.document.isModified());
    }
}

TEST(VmbFile, SaveAndLoadRoundTrip) {
    const TempFolder folder;
    Document document = documentWith("Orléans");
    document.comments = {"Bonjour", ""};
    const std::string path = folder.file("achat.vmb");
    ASSERT_TRUE(saveVmbFile(document, path).saved);
    const Document read = loadVmbFile(path).document;
    EXPECT_EQ(writeVmb(read), writeVmb(document));
    EXPECT_EQ(read.DocumentFileName, path);
}

}  // namespace
