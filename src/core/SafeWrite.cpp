#include "core/SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

namespace valembra {

namespace {

constexpr std::string_view temporaryPrefix = ".valembra-";
constexpr std::string_view temporarySuffix = ".tmp";

// A leftover whose writer's process number is in use again is still removed
// once it is this old: no save takes that long.
constexpr std::time_t abandonedAfterSeconds = 60;

long systemWrite(int descriptor, const void* bytes, unsigned long count) {
    return ::write(descriptor, bytes, count);
}

const FileCalls systemCalls{&systemWrite, &::fsync, &::close, &std::rename};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file descriptor closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int descriptor = -1, int (*closeCall)(int) = &::close)
        : descriptor_(descriptor), close_(closeCall) {}
    ~OpenFile() {
        if (descriptor_ >= 0) {
            close_(descriptor_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int get() const { return descriptor_; }
    // Closes now, reporting the error a delayed write may only show here.
    bool close() {
        const int descriptor = std::exchange(descriptor_, -1);
        return close_(descriptor) == 0;
    }

private:
    int descriptor_;
    int (*close_)(int);
};

bool writeAll(const FileCalls& calls, int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = calls.write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;  // a write that takes nothing would loop for ever
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Where the bytes finally go: for a symbolic link, the file it points to,
// so that saving replaces that file and keeps the link, also when the file
// is not there yet. Links are followed one at a time, as the system does, a
// relative one from the folder of the link; too many of them is ELOOP.
int finalTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::string next(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length < 0) {
            return errno;
        }
        next.resize(static_cast<std::size_t>(length));
        target = next.starts_with('/') ? next : folderOf(target) + "/" + next;
    }
    return ELOOP;
}

// The process number written into a temporary file's name, or 0.
pid_t writerOf(std::string_view name) {
    name.remove_prefix(temporaryPrefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end != name.data() && *end == '-' ? pid : 0;
}

bool processRuns(pid_t pid) {
    return pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A temporary file is being written while its writer holds a lock on it; a
// writer killed part way holds nothing any more. The writer's process number
// covers the moment between creating the file and locking it.
void removeIfAbandoned(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    const bool old = std::time(nullptr) - status.st_mtime > abandonedAfterSeconds;
    if (!processRuns(writerOf(name)) || old) {
        ::unlink(path.c_str());
    }
}

void removeLeftovers(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(directory)) {
        if (isTemporaryFileName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    for (const std::string& name : names) {
        removeIfAbandoned(folder, name);
    }
}

// Creates a fresh temporary file next to `target` and locks it for as long as
// it is open; its name is returned through `tempPath`.
int createTempFile(const std::string& target, std::string& tempPath) {
    const std::string folder = folderOf(target);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/" + std::string(temporaryPrefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(random()) + std::string(temporarySuffix);
        const int descriptor =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::flock(descriptor, LOCK_EX);
            return descriptor;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// The rename is only durable once the folder's entry is on the disk too; a
// failure here cannot undo the save, so it is not reported.
void syncFolder(const std::string& folder) {
    const OpenFile directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

// A file that is there read-only is not replaced, although the folder would
// let a new file take its name. Root passes every permission check, so for
// root a file with no write bit at all counts as read-only too.
int refuseReadOnly(const std::string& target, const struct stat& existing) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// The new file takes the replaced one's owner and group where the system
// lets us (root may give a file away, others at most to a group of theirs),
// then its permissions, which a change of owner may have cut.
void takeOwnerAndModeOf(int descriptor, const struct stat& existing) {
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int ignored =
            ::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
    }
    ::fchmod(descriptor, existing.st_mode & 07777);
}

// A file with several names (hard links) is written over in place, so that
// every name sees the new bytes. Its blocks are reserved first: a disk that
// is full then refuses before a byte of the file has changed.
int writeInPlace(const std::string& target, std::string_view bytes, const FileCalls& calls,
                 bool& started) {
    OpenFile file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), calls.close);
    if (file.get() < 0) {
        return errno;
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP) {
        return errno;
    }
    started = true;
    if (!writeAll(calls, file.get(), bytes) || ::ftruncate(file.get(), size) != 0 ||
        calls.flush(file.get()) != 0 || !file.close()) {
        return errno;
    }
    return 0;
}

// Returns 0 on success, or the errno of the step that failed. A target that
// is there and is no regular file (a folder, a pipe, a device, also at the
// end of a link) is never replaced: renaming over a device's node would take
// it away for every program. Its mode then comes back in `foundMode`.
int replaceFile(const std::string& path, std::string_view bytes, const FileCalls& calls,
                mode_t& foundMode) {
    std::string target;
    if (const int error = finalTarget(path, target)) {
        return error;
    }
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        foundMode = existing.st_mode;
        return S_ISDIR(existing.st_mode) ? EISDIR : EPERM;
    }
    if (replacing) {
        if (const int error = refuseReadOnly(target, existing)) {
            return error;
        }
    }
    removeLeftovers(folderOf(target));
    std::string tempPath;
    OpenFile temp(createTempFile(target, tempPath), calls.close);
    if (temp.get() < 0) {
        return errno;
    }
    if (replacing) {
        takeOwnerAndModeOf(temp.get(), existing);
    }
    if (!writeAll(calls, temp.get(), bytes) || calls.flush(temp.get()) != 0 || !temp.close()) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return error;
    }
    // The complete new file is on the disk beside the target from here on.
    int error = 0;
    if (replacing && existing.st_nlink > 1) {
        bool started = false;
        error = writeInPlace(target, bytes, calls, started);
        if (error == 0 || !started) {
            ::unlink(tempPath.c_str());
            return error;
        }
        // Written over part way: this name at least gets the whole new file.
    }
    if (calls.rename(tempPath.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(tempPath.c_str());
        return error;
    }
    syncFolder(folderOf(target));
    return error;
}

}  // namespace

const FileCalls& systemFileCalls() {
    return systemCalls;
}

bool isTemporaryFileName(std::string_view name) {
    return name.size() > temporaryPrefix.size() + temporarySuffix.size() &&
           name.starts_with(temporaryPrefix) && name.ends_with(temporarySuffix);
}

Result<void> writeFileSafely(const std::string& path, std::string_view bytes,
                             const FileCalls& calls) {
    mode_t foundMode = 0;
    const int error = replaceFile(path, bytes, calls, foundMode);
    if (foundMode != 0) {
        Failure failure = specialFileFailure(FailureKind::WriteOverSpecialFile, path, foundMode);
        failure.error = error;
        return failure;
    }
    if (error != 0) {
        return systemFailure(FailureKind::Unwritable, path, error);
    }
    return {};
}

}  // namespace valembra
