#pragma once
// What a file was like when the program last read or wrote it: its size, its
// modification time and a digest of its bytes. Comparing it with the file now
// tells whether another program wrote to it meanwhile; a file whose time
// changed but whose bytes are the same counts as unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valembra {

struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t digest = 0;

    bool operator==(const FileStamp&) const = default;
};

// The digest of bytes that come piece by piece: however the same bytes are
// cut, the digest is the same. It is only ever compared within one run of
// the program, never stored.
class ContentDigest {
public:
    void add(std::string_view bytes);
    std::uint64_t value() const;

private:
    void mix(std::uint64_t word);

    std::uint64_t state_ = 0x9E3779B97F4A7C15u;
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0;  // the bytes not yet making up a whole word
};

std::uint64_t digestOf(std::string_view bytes);

// The stamp of the file at `path`, which holds `bytes` (just read or
// written); nothing when there is no file there.
std::optional<FileStamp> stampOf(const std::string& path, std::string_view bytes);

// The stamp of the file open as `descriptor`, whose bytes have `digest`.
std::optional<FileStamp> stampOfOpenFile(int descriptor, std::uint64_t digest);

enum class OnDisk { Absent, AsSeen, Changed };

// What lies at `path` now, compared with `seen`: the bytes are read only
// when the size is the same and the time is not.
OnDisk lookAtFile(const std::string& path, const std::optional<FileStamp>& seen);

}  // namespace valembra
