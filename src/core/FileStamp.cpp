#include "core/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

std::uint64_t digestOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

std::int64_t nanoseconds(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> contentOf(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (count < 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<FileStamp> stampOf(const std::string& path, std::string_view bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::int64_t>(status.st_size), nanoseconds(status),
                     digestOf(bytes)};
}

std::optional<FileStamp> stampOfOpenFile(int descriptor, std::string_view bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::int64_t>(status.st_size), nanoseconds(status),
                     digestOf(bytes)};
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
    const std::optional<std::string> bytes = contentOf(path);
    return bytes && digestOf(*bytes) == seen->digest ? OnDisk::AsSeen : OnDisk::Changed;
}
