/*
 * Checks saving a document to disk and loading it back, on real files in a temporary folder that
 * each test makes for itself. A save has to replace the whole file or leave the old one as it was;
 * a load gives the document and a stamp of its bytes, or a reason whose French message the tests
 * compare. Files are prepared and inspected as raw bytes with writeFile and readFile, apart from
 * the code under test. Where two documents are compared, it is by the bytes writeVmb makes of
 * them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// The text goes into the first row of the choices, so the saved file is a single line: "Nouveau"
// gives "VMBNouveau" and a line end.
Document documentWith(const std::string& alternative) {
    Document document;
    document.choices.setCell(1, 1, alternative);
    return document;
}

TEST(VmbFile, SaveReplacesTheFileWholeAndLeavesNothingElse) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    ::chmod(path.c_str(), 0640);

    const Result<SavedFile> outcome = saveVmbFile(documentWith("Nouveau"), path);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(messageOf(outcome), "");
    EXPECT_EQ(readFile(path), "VMBNouveau\r\n");
    // A working file left beside the saved one would show up in this list.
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
    ASSERT_TRUE(saveVmbFile(documentWith("Nouveau"), link).ok());
    EXPECT_EQ(readFile(target), "VMBNouveau\r\n");
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it and report the regular file
    // behind it. A save that put a new file in the place of the link would fail here.
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(VmbFile, FailedSaveNamesPathAndReasonAndKeepsTheOldFile) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    writeFile(path, "VMBAncien\r\n");
    {
        // This object lives only until the end of the inner block, so it is gone before the last
        // two checks and before the TempFolder is destroyed.
        const UnwritableFolder locked(folder.path());
        if (!locked.active()) {
            GTEST_SKIP() << "this file system cannot refuse new files to root";
        }
        const Result<SavedFile> outcome = saveVmbFile(documentWith("Nouveau"), path);
        EXPECT_FALSE(outcome.ok());
        EXPECT_NE(messageOf(outcome).find("n'a pas pu être enregistré"), std::string::npos);
        EXPECT_NE(messageOf(outcome).find(path), std::string::npos);
        // Root is not held back by ordinary permission bits, so the refusal expected for it
        // carries another error code than the one other users get.
        const std::string reason = systemReason(::geteuid() == 0 ? EPERM : EACCES);
        EXPECT_NE(messageOf(outcome).find(reason), std::string::npos) << messageOf(outcome);
    }
    EXPECT_EQ(readFile(path), "VMBAncien\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});
}

// The folder "absent" is never created, and the save must report that and not create it.
TEST(VmbFile, SaveIntoAMissingFolderFails) {
    const TempFolder folder;
    const Result<SavedFile> outcome =
        saveVmbFile(documentWith("x"), folder.file("absent/achat.vmb"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(messageOf(outcome).find(systemReason(ENOENT)), std::string::npos);
}

// Two files tell the content from the name: "Lu" can only come from notes.txt, while the document
// is named after notes.vmb, although a file of that name exists with other content.
TEST(VmbFile, LoadReadsTheChosenFileUnderTheNormalizedName) {
    const TempFolder folder;
    writeFile(folder.file("notes.txt"), "VMBLu\r\n");
    writeFile(folder.file("notes.vmb"), "VMBAutre\r\n");
    const Result<LoadedFile> outcome = loadVmbFile(folder.file("notes.txt"));
    EXPECT_EQ(messageOf(outcome), "");
    EXPECT_EQ(outcome.value().document.choices.cell(1, 1), "Lu");
    EXPECT_EQ(outcome.value().document.fileName, folder.file("notes.vmb"));
}

TEST(VmbFile, UnreadableFileGivesAnEmptyDocumentAndAMessage) {
    const TempFolder folder;
    // One path leads to nothing and the other to a folder; both messages must name the path and
    // say the file could not be read.
    for (const std::string& path : {folder.file("absent.vmb"), folder.path()}) {
        const Result<LoadedFile> outcome = loadVmbFile(path);
        EXPECT_NE(messageOf(outcome).find("n'a pas pu être lu"), std::string::npos);
        EXPECT_NE(messageOf(outcome).find(path), std::string::npos);
        // The document shown in place of an unreadable file has as many rows as a fresh one, but
        // bears the normalized name of the path asked for.
        const Document shown = unreadDocument(path);
        EXPECT_EQ(shown.choices.storedRowCount(), Document().choices.storedRowCount());
        EXPECT_EQ(shown.fileName, normalizedFileName(path));
    }
}

TEST(VmbFile, SaveAndLoadRoundTrip) {
    const TempFolder folder;
    Document document = documentWith("Orléans");
    // The empty last entry stands for the line break after "Bonjour", which is how a comment line
    // is read back.
    document.comments = {"Bonjour", ""};
    const std::string path = folder.file("achat.vmb");
    ASSERT_TRUE(saveVmbFile(document, path).ok());
    const Document read = loadVmbFile(path).value().document;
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
    // Each comment takes 45 bytes with its tag, the 40 letters and the line end, plus its number:
    // 243893 bytes in all, above the 196608 that 3u << 16 asks for below.
    for (int line = 1; line <= 5000; ++line) {  // more than one piece of the reading
        document.comments.push_back(std::string(40, 'x') + std::to_string(line));
    }
    const Result<SavedFile> saved = saveVmbFile(document, path);
    ASSERT_TRUE(saved.ok());
    ASSERT_GT(readFile(path).size(), 3u << 16);
    const Result<LoadedFile> loaded = loadVmbFile(path);
    ASSERT_TRUE(loaded.value().stamp);
    EXPECT_EQ(loaded.value().stamp, saved.value().stamp);
    // The digest is worked out anew from the bytes on disk, so the two stamps cannot agree on a
    // wrong value.
    EXPECT_EQ(loaded.value().stamp->digest, digestOf(readFile(path)));
    EXPECT_EQ(writeVmb(loaded.value().document), readFile(path));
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
    // Lengthens the file to one byte over the limit, filled with zeros. Its start is still a
    // proper document line, so only the size can get it refused.
    ASSERT_EQ(::truncate(huge.c_str(), largestDocumentFile + 1), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    // Each kind of file has its own wording, and the size has a message of its own. /dev/zero
    // stands for a source that never ends.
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
        const Result<LoadedFile> outcome = loadVmbFile(c.path);
        // Catches a load that refuses the file only after reading a good part of it. One that
        // blocked on the pipe would never get this far.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(messageOf(outcome), c.message);
        EXPECT_FALSE(outcome.ok());
    }
}

// The bytes of `text` (ASCII) as UTF-16 of either byte order, with or without
// its byte-order mark, as an editor may save a document.
std::string utf16Of(std::string_view text, bool bigEndian, bool mark) {
    // The mark is U+FEFF, so its two bytes tell the byte order: FE FF for big-endian, FF FE for
    // little-endian.
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : text) {
        // An ASCII character has a zero high byte: 'V' is 00 56 in big-endian and 56 00 in
        // little-endian. The braces matter, as they make a string of these two characters;
        // parentheses would mean a count and a character.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// A file of some bytes with no cell, no comment line and no line of a later
// version in them is no document: it is refused with the reason, so that no
// command writes an empty document in its place. Only an empty file is an
// empty document. What is read is written back as it was.
TEST(VmbFile, AFileWithNoDataIsRefused) {
    const TempFolder folder;
    const std::string path = folder.file("notes.vmb");
    const std::string none = "Le fichier " + path + " n'est pas un document Valembra : ";
    const std::string noData = none + "il ne contient aucune donnée.";
    const std::string utf16 = none +
                              "son texte est en UTF-16, que Valembra ne lit pas ; enregistré en "
                              "UTF-8, il pourra être ouvert.";
    const std::string document = "VMBParis\r\nCTRPrix\t2\r\nNTEBonjour\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // empty when read
    };
    const Case cases[] = {
        {"a letter", "Cher ami,\r\nvoici mes notes.\r\n", noData},
        {"blank lines", "\r\n\r\n", noData},
        {"tags in other letters", "VM\r\nvmbParis\r\n", noData},
        {"a byte-order mark alone", "\xEF\xBB\xBF", noData},
        {"Ctrl-Z before the data", "\x1AVMBParis\r\n", noData},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), noData},
        {"UTF-16 with its mark", utf16Of(document, false, true), utf16},
        {"UTF-16 without a mark", utf16Of(document, false, false), utf16},
        {"big-endian UTF-16", utf16Of(document, true, true), utf16},
        {"big-endian UTF-16 without a mark", utf16Of(document, true, false), utf16},
        {"an empty file", "", ""},
        {"one alternative", "VMBParis\r\n", ""},
        {"one empty comment line", "NTE\r\n", ""},
        {"UTF-8 text", "\xEF\xBB\xBFVMBŁódź\r\n", ""},
        {"notes whose first line starts with capitals", "TODO : appeler Paul\r\nles devis\r\n",
         noData},
        {"lines of a later version alone", "PRPParis\r\nSCN\r\n", ""},
        {"lines of a later version beside a document", "VMBParis\r\nSCNun\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, so one path fits all the expected messages.
        writeFile(path, c.bytes);
        const Result<LoadedFile> outcome = loadVmbFile(path);
        EXPECT_EQ(messageOf(outcome), c.message);
        // The reason is asked for only when the load failed. Each refusal in this table must be of
        // the kind "read, but no document", unlike a file that could not be read.
        EXPECT_EQ(!outcome && readButNoDocument(outcome.reason()), !c.message.empty());
        // A stamp comes with each file that was read, the empty one included.
        EXPECT_EQ(outcome && outcome.value().stamp.has_value(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(writeVmb(outcome.value().document), c.bytes);
        }
    }
}

// What the program writes it reads back: a fresh document saved untouched,
// and each example.
TEST(VmbFile, EveryFileTheProgramWritesLoads) {
    const TempFolder folder;
    // A fresh document is saved as an empty file, which is why a load must accept a file of no
    // bytes.
    std::vector<std::pair<std::string, Document>> documents = {{"vide.vmb", Document()}};
    for (const char* name : {"Demenagement", "Fournisseur", "OffreEmploi", "Voiture"}) {
        const std::string example = std::string(VALEMBRA_EXAMPLES) + "/" + name + ".vmb";
        Result<LoadedFile> loaded = loadVmbFile(example);
        ASSERT_EQ(messageOf(loaded), "") << name;
        // The examples must be stored just as a save writes them, in line ends, encoding and order
        // of lines.
        EXPECT_EQ(writeVmb(loaded.value().document), readFile(example)) << name;
        // The document is moved out of the result, so this has to come after the comparison above.
        documents.emplace_back(std::string(name) + ".vmb", std::move(loaded.value().document));
    }
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        ASSERT_TRUE(saveVmbFile(document, path).ok());
        const Result<LoadedFile> loaded = loadVmbFile(path);
        EXPECT_EQ(messageOf(loaded), "");
        // Compares what would be written, so the file name does not enter into it: a document
        // loaded from the examples still bears its old path.
        EXPECT_EQ(writeVmb(loaded.value().document), writeVmb(document));
    }
}

}  // namespace
