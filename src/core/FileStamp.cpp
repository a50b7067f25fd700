/*
 * Computes a 64-bit digest of bytes held in memory or in a file and uses it, with the size and the
 * modification time, to decide whether a file is still what was last seen. ContentDigest::add
 * takes pieces of any length and hands whole eight-byte words to mix; value finishes a copy of the
 * state, so more bytes may follow it. lookAtFile goes from the cheapest test to the dearest and
 * hashes the file only when the others leave the question open.
 */
#include "core/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

namespace valembra {

namespace {

// The multipliers and rotations of a well-tried 64-bit hash: each word of
// eight bytes is scrambled, then folded into the state.
constexpr std::uint64_t wordFactor1 = 0x87C37B91114253D5u;
constexpr std::uint64_t wordFactor2 = 0x4CF5AD432745937Fu;

std::uint64_t scrambled(std::uint64_t word) {
    return std::rotl(word * wordFactor1, 31) * wordFactor2;
}

std::int64_t nanoseconds(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// The digest of a regular file's content, read piece by piece, or nothing
// when it cannot be read.
std::optional<std::uint64_t> contentDigestOf(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging should a named pipe have taken the file's place since
    // the caller's stat.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    ContentDigest digest;
    char buffer[1 << 16];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        // An interrupted read is tried again. Another error leaves `count` negative, which is how
        // the test after the loop tells a failure from the end of the file.
        if (count < 0 && errno != EINTR) {
            break;
        }
        if (count > 0) {
            digest.add(std::string_view(buffer, static_cast<std::size_t>(count)));
        }
    }
    ::close(descriptor);
    if (count < 0) {
        return std::nullopt;
    }
    return digest.value();
}

}  // namespace

void ContentDigest::mix(std::uint64_t word) {
    state_ = std::rotl(state_ ^ scrambled(word), 27) * 5 + 0x52DCE729;
}

void ContentDigest::add(std::string_view bytes) {
    // `pending_` holds the first length_ % 8 bytes of a word, in memory order.
    if (bytes.empty()) {
        return;
    }
    const std::size_t filled = length_ % 8;
    length_ += bytes.size();
    if (filled != 0) {
        const std::size_t taken = std::min(8 - filled, bytes.size());
        std::memcpy(reinterpret_cast<char*>(&pending_) + filled, bytes.data(), taken);
        bytes.remove_prefix(taken);
        if (filled + taken < 8) {
            return;
        }
        // Emptied as it is mixed, so that the bytes a later tail does not fill are zero. With 3
        // bytes pending and 10 more coming, 5 complete this word and the other 5 become the new
        // pending ones.
        mix(std::exchange(pending_, 0));
    }
    for (; bytes.size() >= 8; bytes.remove_prefix(8)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), 8);
        mix(word);
    }
    if (!bytes.empty()) {
        std::memcpy(&pending_, bytes.data(), bytes.size());
    }
}

std::uint64_t ContentDigest::value() const {
    std::uint64_t digest = state_;
    // The unfinished word goes in padded with zeros; folding in the length below keeps "a" apart
    // from "a" followed by a zero byte.
    if (length_ % 8 != 0) {
        digest ^= scrambled(pending_);
    }
    // The final mix spreads every bit of the state over the whole digest.
    digest ^= length_;
    digest = (digest ^ (digest >> 33)) * 0xFF51AFD7ED558CCDu;
    digest = (digest ^ (digest >> 33)) * 0xC4CEB9FE1A85EC53u;
    return digest ^ (digest >> 33);
}

std::uint64_t digestOf(std::string_view bytes) {
    ContentDigest digest;
    digest.add(bytes);
    return digest.value();
}

std::optional<FileStamp> stampOf(const std::string& path, std::string_view bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::int64_t>(status.st_size), nanoseconds(status),
                     digestOf(bytes)};
}

std::optional<FileStamp> stampOfOpenFile(int descriptor, std::uint64_t digest) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::int64_t>(status.st_size), nanoseconds(status), digest};
}

OnDisk lookAtFile(const std::string& path, const std::optional<FileStamp>& seen) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return OnDisk::Absent;
    }
    if (!seen || !S_ISREG(status.st_mode) ||
        static_cast<std::int64_t>(status.st_size) != seen->size) {
        return OnDisk::Changed;
    }
    if (nanoseconds(status) == seen->modifiedNanoseconds) {
        return OnDisk::AsSeen;
    }
    // A file that cannot be read gives an empty optional, which equals no digest, and so counts as
    // Changed.
    return contentDigestOf(path) == seen->digest ? OnDisk::AsSeen : OnDisk::Changed;
}

}  // namespace valembra
