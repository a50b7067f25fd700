#include "core/FileStamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/TempFolder.h"

using namespace valembra;

namespace {

// However the bytes come, in pieces of any size, the digest is the one of
// the bytes given whole; a changed, missing or added byte changes it.
TEST(FileStamp, DigestDependsOnTheBytesNotOnHowTheyAreCut) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes += static_cast<char>(i * 37);
    }
    const std::uint64_t whole = digestOf(bytes);
    for (std::size_t size = 1; size <= 17; ++size) {
        ContentDigest digest;
        for (std::size_t start = 0; start < bytes.size(); start += size) {
            digest.add(std::string_view(bytes).substr(start, size));
        }
        EXPECT_EQ(digest.value(), whole) << "pieces of " << size;
    }
    std::string changed = bytes;
    changed[57] ^= 1;
    EXPECT_NE(digestOf(changed), whole);
    EXPECT_NE(digestOf(bytes + '\0'), whole);
    EXPECT_NE(digestOf(bytes.substr(0, 99)), whole);
    EXPECT_NE(digestOf(""), digestOf(std::string(1, '\0')));
}

// A file only touched, with the same bytes, is as seen; the same size with
// other bytes is a change.
TEST(FileStamp, LookingAtTheFileComparesItsBytesWhenOnlyTheTimeMoved) {
    const TempFolder folder;
    const std::string path = folder.file("achat.vmb");
    const std::string bytes(200'000, 'a');  // read in several pieces
    writeFile(path, bytes);
    const std::optional<FileStamp> seen = stampOf(path, bytes);
    ASSERT_TRUE(seen);
    EXPECT_EQ(lookAtFile(path, seen), OnDisk::AsSeen);

    const struct timespec later[2] = {{0, UTIME_OMIT},
                                      {seen->modifiedNanoseconds / 1000000000 + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(lookAtFile(path, seen), OnDisk::AsSeen);

    writeFile(path, std::string(199'999, 'a') + 'b');
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(lookAtFile(path, seen), OnDisk::Changed);
    EXPECT_EQ(lookAtFile(folder.file("absent.vmb"), seen), OnDisk::Absent);
}

}  // namespace
