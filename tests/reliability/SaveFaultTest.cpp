// Saves that fail part way: a write refused at a chosen byte, a full disk,
// and the program killed in the middle of a save. The file that was there
// before must stay whole and readable, and nothing half written may remain.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "DocumentChecks.h"
#include "SaveFaults.h"
#include "core/MessageText.h"
#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// A document of some size: `count` alternatives and criteria, laid out,
// with a rating, a comparison and a rank in every item row.
Document filledDocument(int count, const std::string& tag) {
    Document document;
    for (int row = 1; row <= count; ++row) {
        document.choices.setCell(1, row, tag + " choix " + std::to_string(row));
        document.criteria.setCell(1, row, tag + " critère " + std::to_string(row));
        document.criteria.setCell(2, row, std::to_string(row % 5 + 1));
    }
    layOutRatings(document);
    layOutComparisons(document);
    layOutRanks(document);
    for (Page page : {Page::Ratings, Page::Comparisons, Page::Ranks}) {
        Table& table = *document.table(page);
        for (int row = 1; row < table.storedRowCount(); ++row) {
            if (table.cell(2, row) != titleMarker(page) && !table.cell(1, row).empty()) {
                table.setCell(2, row, std::to_string(row % 9 + 1));
            }
        }
    }
    document.comments = {"Une note de " + tag, ""};
    return document;
}

void expectFailureNamesPathAndReason(const Result<SavedFile>& outcome, const std::string& path,
                                     int error) {
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(messageOf(outcome).find("Le fichier " + path + " n'a pas pu être enregistré"),
              std::string::npos)
        << messageOf(outcome);
    EXPECT_NE(messageOf(outcome).find(systemReason(error)), std::string::npos)
        << messageOf(outcome);
}

TEST(SaveFaults, WriteRefusedAtAnyByteKeepsThePreviousFile) {
    const Document previous = filledDocument(3, "ancien");
    const Document next = filledDocument(12, "nouveau");
    const std::string nextBytes = writeVmb(next);
    const rlim_t size = nextBytes.size();
    struct Case {
        rlim_t limit;
        bool saved;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{4096, false}, Case{size / 2, false},
                          Case{size - 1, false}, Case{size, true}}) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + " of " + std::to_string(size));
        const TempFolder folder;
        const std::string path = folder.file("achat.vmb");
        ASSERT_TRUE(saveVmbFile(previous, path).ok());
        const std::string previousBytes = readFile(path);
        Result<SavedFile> outcome = SavedFile{};
        {
            const FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.active());
            outcome = saveVmbFile(next, path);
        }
        if (c.saved) {
            EXPECT_TRUE(outcome.ok()) << messageOf(outcome);
            EXPECT_EQ(readFile(path), nextBytes);
        } else {
            expectFailureNamesPathAndReason(outcome, path, EFBIG);
            EXPECT_EQ(readFile(path), previousBytes);
            const Result<LoadedFile> loaded = loadVmbFile(path);
            EXPECT_EQ(messageOf(loaded), "");
            EXPECT_EQ(savedRows(loaded.value().document), savedRows(previous));
        }
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"achat.vmb"});
    }
}

// A document saved on a small file system of its own, 64 KiB.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(disk);
        small.emplace(disk, 64 * 1024);
        if (!small->available()) {
            GTEST_SKIP() << "no right to mount a small file system here";
        }
        ASSERT_TRUE(saveVmbFile(previous, path).ok());
        previousBytes = readFile(path);
    }

    const TempFolder folder;
    const std::string disk = folder.file("disque");
    std::optional<SmallFileSystem> small;
    const std::string path = disk + "/achat.vmb";
    const Document previous = filledDocument(3, "ancien");
    std::string previousBytes;
};

TEST_F(SmallDisk, AFullDiskKeepsThePreviousFileAndFreesTheSpace) {
    const Document large = filledDocument(20, "nouveau");
    ASSERT_GT(writeVmb(large).size(), 64u * 1024u);
    expectFailureNamesPathAndReason(saveVmbFile(large, path), path, ENOSPC);
    EXPECT_EQ(readFile(path), previousBytes);
    EXPECT_EQ(savedRows(loadVmbFile(path).value().document), savedRows(previous));
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(disk)) {
        entries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"achat.vmb"});

    // The space the failed save took is free again.
    const Document smaller = filledDocument(5, "plus court");
    EXPECT_TRUE(saveVmbFile(smaller, path).ok());
    EXPECT_EQ(savedRows(loadVmbFile(path).value().document), savedRows(smaller));
}

// What the name being saved is on the disk: a read-only file, another user's
// file, a file with a second name, a link to a file not made yet. Each keeps
// what makes it what it is, or is refused with nothing changed.
struct OnDiskCase {
    const char* what;
    // Makes `path` what the case needs, given the bytes it holds.
    void (*make)(const std::string& path, const std::string& folder);
    bool saved;
    bool needsRoot;
};

TEST(SaveFaults, SavingKeepsWhatTheFileIsOnTheDisk) {
    const Document previous = filledDocument(3, "ancien");
    const Document next = filledDocument(5, "nouveau");
    const std::string nextBytes = writeVmb(next);
    const OnDiskCase cases[] = {
        {"read-only file in a writable folder",
         [](const std::string& path, const std::string&) { ::chmod(path.c_str(), 0444); }, false,
         false},
        {"another user's file",
         [](const std::string& path, const std::string&) {
             ::chmod(path.c_str(), 0640);
             ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
         },
         true, true},
        {"file with a second name",
         [](const std::string& path, const std::string& folder) {
             ASSERT_EQ(::link(path.c_str(), (folder + "/autre nom.vmb").c_str()), 0);
         },
         true, false},
        {"link to a file not made yet",
         [](const std::string& path, const std::string& folder) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(folder + "/rangés");
             std::filesystem::create_symlink("rangés/plus tard.vmb", path);
         },
         true, false},
    };
    for (const OnDiskCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        const TempFolder folder;
        const std::string path = folder.file("achat.vmb");
        ASSERT_TRUE(saveVmbFile(previous, path).ok());
        c.make(path, folder.path());
        struct stat before {};
        const bool existed = ::stat(path.c_str(), &before) == 0;
        const std::string beforeBytes = readFile(path);
        const Result<SavedFile> outcome = saveVmbFile(next, path);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        if (!c.saved) {
            expectFailureNamesPathAndReason(outcome, path, EACCES);
            EXPECT_EQ(readFile(path), beforeBytes);
        } else {
            EXPECT_TRUE(outcome.ok()) << messageOf(outcome);
            EXPECT_EQ(readFile(path), nextBytes);
        }
        if (existed) {
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
        }
    }
    // The second name reads the new bytes, and the link is still a link.
    {
        const TempFolder folder;
        const std::string path = folder.file("achat.vmb");
        ASSERT_TRUE(saveVmbFile(previous, path).ok());
        cases[2].make(path, folder.path());
        ASSERT_TRUE(saveVmbFile(next, path).ok());
        EXPECT_EQ(readFile(folder.file("autre nom.vmb")), nextBytes);
    }
    {
        const TempFolder folder;
        const std::string path = folder.file("achat.vmb");
        ASSERT_TRUE(saveVmbFile(previous, path).ok());
        cases[3].make(path, folder.path());
        ASSERT_TRUE(saveVmbFile(next, path).ok());
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(readFile(folder.file("rangés/plus tard.vmb")), nextBytes);
    }
}

// A file with a second name is written over in place; a disk too full for
// the new bytes must leave both names reading the earlier ones.
TEST_F(SmallDisk, AFullDiskKeepsBothNamesOfALinkedFile) {
    ASSERT_EQ(::link(path.c_str(), (disk + "/lien.vmb").c_str()), 0);
    // Room for the new bytes once, beside the earlier ones, but not twice.
    Document next;
    for (int count = 4; writeVmb(next).size() < 40 * 1024; ++count) {
        next = filledDocument(count, "nouveau");
    }
    ASSERT_LT(writeVmb(next).size(), 56u * 1024u);
    expectFailureNamesPathAndReason(saveVmbFile(next, path), path, ENOSPC);
    EXPECT_EQ(readFile(path), previousBytes);
    EXPECT_EQ(readFile(disk + "/lien.vmb"), previousBytes);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_nlink, 2u);
}

// What the reader would refuse is never written: a document over the size
// limit is refused before the file is touched.
TEST(SaveFaults, ADocumentTooLargeToReadIsNotSaved) {
    const TempFolder folder;
    const std::string path = folder.file("notes.vmb");
    const Document previous = filledDocument(3, "ancien");
    ASSERT_TRUE(saveVmbFile(previous, path).ok());
    const std::string previousBytes = readFile(path);

    Document large = filledDocument(3, "long");
    const std::string line(1000, 'n');
    large.comments.assign(largestDocumentFile / line.size() + 1, line);
    const Result<SavedFile> outcome = saveVmbFile(large, path);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(messageOf(outcome).find(path), std::string::npos) << messageOf(outcome);
    EXPECT_NE(messageOf(outcome).find("trop volumineux"), std::string::npos) << messageOf(outcome);
    EXPECT_EQ(readFile(path), previousBytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"notes.vmb"});

    // A few lines less and the file is read back whole.
    large.comments.resize(largestDocumentFile / (line.size() + 5) - 10);
    ASSERT_TRUE(saveVmbFile(large, path).ok());
    const Result<LoadedFile> loaded = loadVmbFile(path);
    EXPECT_EQ(messageOf(loaded), "");
    EXPECT_EQ(loaded.value().document.comments.size(), large.comments.size() + 1);
}

// A child process saves two documents in turn, over and over, and is killed
// at a random moment. The file must then hold one of the two whole.
TEST(SaveFaults, KilledInTheMiddleOfASaveLeavesAWholeFile) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    const Document first = filledDocument(14, "premier");
    const Document second = filledDocument(15, "second");
    const std::string firstBytes = writeVmb(first);
    const std::string secondBytes = writeVmb(second);
    ASSERT_TRUE(saveVmbFile(first, path).ok());

    std::mt19937 random(9);
    int killedWhileWriting = 0;
    constexpr int kills = 40;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int turn = 0;; ++turn) {
                saveVmbFile(turn % 2 == 0 ? second : first, path);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 20000)(random)));
        // Most kills wait for a temporary file to appear, so that they land
        // while the new bytes are being written; a few strike anywhere.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (kill % 4 != 0 && folder.entries().size() < 2 &&
               std::chrono::steady_clock::now() < deadline) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string bytes = readFile(path);
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "kill " << kill << " left " << bytes.size() << " bytes";
        // A killed save leaves its temporary file behind, never the document half written.
        for (const std::string& name : folder.entries()) {
            if (name != "achat.vmb") {
                EXPECT_TRUE(name.starts_with(".valembra-") && name.ends_with(".tmp")) << name;
                std::filesystem::remove(folder.file(name));
                ++killedWhileWriting;
            }
        }
    }
    const Result<LoadedFile> loaded = loadVmbFile(path);
    EXPECT_EQ(messageOf(loaded), "");
    EXPECT_TRUE(savedRows(loaded.value().document) == savedRows(first) ||
                savedRows(loaded.value().document) == savedRows(second));
    std::printf("%d kills, %d in the middle of writing\n", kills, killedWhileWriting);
}

}  // namespace
