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

// Where the bytes finally go: for a symbolic link, the file it points to, so
// that saving replaces the file and keeps the link.
std::string finalTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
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

// Returns 0 on success, or the errno of the step that failed.
int replaceFile(const std::string& path, std::string_view bytes, const FileCalls& calls) {
    const std::string target = finalTarget(path);
    removeLeftovers(folderOf(target));
    std::string tempPath;
    OpenFile temp(createTempFile(target, tempPath), calls.close);
    if (temp.get() < 0) {
        return errno;
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(temp.get(), existing.st_mode & 07777);  // the replaced file's permissions
    }
    if (!writeAll(calls, temp.get(), bytes) || calls.flush(temp.get()) != 0 || !temp.close() ||
        calls.rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return error;
    }
    syncFolder(folderOf(target));
    return 0;
}

}  // namespace

const FileCalls& systemFileCalls() {
    return systemCalls;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string writeFailureMessage(const std::string& path, int error) {
    return "Le fichier " + path + " n'a pas pu être enregistré : " + systemReason(error) + ".";
}

bool isTemporaryFileName(std::string_view name) {
    return name.size() > temporaryPrefix.size() + temporarySuffix.size() &&
           name.starts_with(temporaryPrefix) && name.ends_with(temporarySuffix);
}

WriteOutcome writeFileSafely(const std::string& path, std::string_view bytes,
                             const FileCalls& calls) {
    WriteOutcome outcome;
    outcome.error = replaceFile(path, bytes, calls);
    outcome.written = outcome.error == 0;
    if (!outcome.written) {
        outcome.errorMessage = writeFailureMessage(path, outcome.error);
    }
    return outcome;
}
