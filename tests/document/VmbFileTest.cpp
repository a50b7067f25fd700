/*
 * Saves and loads documents on a real file system, each test in a temporary folder of its own. The
 * saving tests put an old file in place first, then check that it is replaced whole or, after a
 * failure, left as it was. The loading tests check the three things a load can report besides the
 * document: an error, a warning, and a stamp that describes the bytes read. A load that fails
 * still returns a usable empty document under the normalized name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "document/FileName.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "support/TempFolder.h"

namespace {

// Fills only the first alternative, so the saved file is exactly one line: "Nouveau" gives
// "VMBNouveau" and a line end.
Document documentWith(const std::string& alternative) {
    Document document;
    document.choices.setCell(1, 1, alternative);
    return document;
}

TEST(VmbFile, SaveReplacesTheFileWholeAndLeavesNothingElse) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    // The old file differs from the new one in content and has permissions of its own, so both the
    // replacement and the permissions carried over can be seen.
    writeFile(path, "VMBAncien\r\n");
    ::chmod(path.c_str(), 0640);

    const SaveOutcome outcome = saveVmbFile(documentWith("Nouveau"), path);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.errorMessage, "");
    EXPECT_EQ(readFile(path), "VMBNouveau\r\n");
    // A helper file used during the save must be gone by now, or it would show up in this list.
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
    // lstat looks at the link itself, whereas stat would follow it and report the target. A save
    // that replaced the link by a regular file would fail here.
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(VmbFile, FailedSaveNamesPathAndReasonAndKeepsTheOldFile) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    {
        // The lock lasts as long as this block, so the old file and the folder are examined only
        // after the object has been destroyed.
        const UnwritableFolder locked(folder.path());
        // Permission bits do not stop root, so the folder may stay writable. The save would then
        // succeed and the test would prove nothing.
        if (!locked.active()) {
            GTEST_SKIP() << "this file system cannot refuse new files to root";
        }
        const SaveOutcome outcome = saveVmbFile(documentWith("Nouveau"), path);
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(outcome.errorMessage.find("n'a pas pu être enregistré"), std::string::npos);
        EXPECT_NE(outcome.errorMessage.find(path), std::string::npos);
        // The message has to carry the system's own reason, which for root is EPERM and for other
        // users EACCES.
        const std::string reason = std::strerror(::geteuid() == 0 ? EPERM : EACCES);
        EXPECT_NE(outcome.errorMessage.find(reason), std::string::npos) << outcome.errorMessage;
    }
    // The old bytes must survive, which rules out emptying the file before the new content is
    // ready.
    EXPECT_EQ(readFile(path), "VMBAncien\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});
}

TEST(VmbFile, SaveIntoAMissingFolderFails) {
    const TempFolder folder;
    // The save does not create missing folders: the reason reported is the system's own for a path
    // that does not exist.
    const SaveOutcome outcome = saveVmbFile(documentWith("x"), folder.file("absent/achat.vmb"));
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.errorMessage.find(std::strerror(ENOENT)), std::string::npos);
}

TEST(VmbFile, LoadReadsTheChosenFileUnderTheNormalizedName) {
    const TempFolder folder;
    writeFile(folder.file("notes.txt"), "VMBLu\r\n");
    // A second file already has the normalized name. The text must come from notes.txt although
    // the document is then called notes.vmb, so the name may be normalized only after the chosen
    // file is opened.
    writeFile(folder.file("notes.vmb"), "VMBAutre\r\n");
    const LoadOutcome outcome = loadVmbFile(folder.file("notes.txt"));
    EXPECT_EQ(outcome.errorMessage, "");
    EXPECT_EQ(outcome.document.choices.cell(1, 1), "Lu");
    EXPECT_EQ(outcome.document.fileName, folder.file("notes.vmb"));
    EXPECT_FALSE(outcome.document.isModified());
}

TEST(VmbFile, UnreadableFileGivesAnEmptyDocumentAndAMessage) {
    const TempFolder folder;
    // A missing file and a folder fail for different reasons but have to give the same kind of
    // result.
    for (const std::string& path : {folder.file("absent.vmb"), folder.path()}) {
        const LoadOutcome outcome = loadVmbFile(path);
        EXPECT_NE(outcome.errorMessage.find("n'a pas pu être lu"), std::string::npos);
        EXPECT_NE(outcome.errorMessage.find(path), std::string::npos);
        EXPECT_EQ(outcome.document.choices.storedRowCount(), Document().choices.storedRowCount());
        // The name is set even without content.
        EXPECT_EQ(outcome.document.fileName, normalizedFileName(path));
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
    // Compares the written forms, which cover all that the format keeps. The document read also
    // has the file's name, which the first one never got.
    EXPECT_EQ(writeVmb(read), writeVmb(document));
    EXPECT_EQ(read.fileName, path);
}

// The stamp of a load describes the bytes read, as the stamp of the save that
// wrote them does, so the window that saved a file and one that opened it
// both see it as theirs.
TEST(VmbFile, LoadingGivesTheStampOfTheSaveThatWroteTheFile) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    Document document;
    // Each line takes 45 bytes plus its number, which gives 243,893 bytes in all.
    for (int line = 1; line <= 5000; ++line) {  // more than one piece of the reading
        document.comments.push_back(std::string(40, 'x') + std::to_string(line));
    }
    const SaveOutcome saved = saveVmbFile(document, path);
    ASSERT_TRUE(saved.saved);
    // The limit is 196,608 bytes. Without it, shorter comments could let the file fit into a
    // single piece unnoticed.
    ASSERT_GT(readFile(path).size(), 3u << 16);
    const LoadOutcome loaded = loadVmbFile(path);
    // Has to stop the test on failure, because the stamp is dereferenced below.
    ASSERT_TRUE(loaded.stamp);
    EXPECT_EQ(loaded.stamp, saved.stamp);
    // The digest is that of the bytes on the disk, so piecewise reading may neither skip nor
    // repeat any.
    EXPECT_EQ(loaded.stamp->digest, digestOf(readFile(path)));
    EXPECT_EQ(writeVmb(loaded.document), readFile(path));
}

// Anything but a regular file of a document's size is refused at once, before
// a byte is read: a pipe with no writer would wait for ever, a device or a
// huge file would fill the memory.
TEST(VmbFile, OnlyARegularFileOfADocumentsSizeIsRead) {
    const TempFolder folder;
    const std::string pipe = folder.file("tube.vmb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = folder.file("énorme.vmb");
    writeFile(huge, "VMBParis\r\n");
    // Growing the file this way sets its size without writing the data, so one byte over the limit
    // costs next to nothing. It still begins with a valid line, which would be read if the size
    // were not checked first.
    ASSERT_EQ(::truncate(huge.c_str(), largestDocumentFile + 1), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {pipe,
         "Le fichier " + pipe + " n'a pas pu être lu : c'est un tube nommé, pas un document."},
        {folder.path(), "Le fichier " + folder.path() +
                            " n'a pas pu être lu : c'est un dossier, pas un document."},
        {"/dev/zero",
         "Le fichier /dev/zero n'a pas pu être lu : c'est un périphérique, pas un document."},
        {huge, "Le fichier " + huge + " est trop volumineux pour être un document Valembra."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        const LoadOutcome outcome = loadVmbFile(c.path);
        // /dev/zero never ends, so an attempt to read it whole could not keep within this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(outcome.errorMessage, c.message);
        // For the huge file this shows that "Paris" was not read before the refusal.
        EXPECT_EQ(outcome.document.choices.cell(1, 1), "");
    }
}

TEST(VmbFile, AFileWithoutAnyDocumentLineIsReadWithAWarning) {
    const TempFolder folder;
    struct Case {
        const char* bytes;
        bool warned;
    };
    // The warning depends on finding at least one known tag in upper case, not on finding text:
    // "vmbParis" and two blank lines both warn, while a bare "NTE" does not. A file of zero bytes
    // is the one exception without a tag.
    const Case cases[] = {
        {"Cher ami,\r\nvoici mes notes.\r\n", true},
        {"\r\n\r\n", true},
        {"VM\r\nvmbParis\r\n", true},
        {"", false},  // an empty file is an empty document
        {"VMBParis\r\n", false},
        {"NTE\r\n", false},  // one empty comment line is still a comment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = folder.file("notes.vmb");
        writeFile(path, c.bytes);
        const LoadOutcome outcome = loadVmbFile(path);
        // The warning comes without an error: the file was read, it merely held nothing for the
        // document.
        EXPECT_EQ(outcome.errorMessage, "");
        EXPECT_EQ(outcome.warning,
                  c.warned ? "Le fichier " + path + " ne contient aucune donnée Valembra." : "");
    }
}

}  // namespace
