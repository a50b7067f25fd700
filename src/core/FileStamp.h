#pragma once
// What a file was like when the program last read or wrote it: its size, its
// modification time and a digest of its bytes. Comparing it with the file now
// tells whether another program wrote to it meanwhile; a file whose time
// changed but whose bytes are the same counts as unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t digest = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, which holds `bytes` (just read or
// written); nothing when there is no file there.
std::optional<FileStamp> stampOf(const std::string& path, std::string_view bytes);

// The stamp of the file open as `descriptor`, which holds `bytes`.
std::optional<FileStamp> stampOfOpenFile(int descriptor, std::string_view bytes);

enum class OnDisk { Absent, AsSeen, Changed };

// What lies at `path` now, compared with `seen`: the bytes are read only
// when the size is the same and the time is not.
OnDisk lookAtFile(const std::string& path, const std::optional<FileStamp>& seen);
