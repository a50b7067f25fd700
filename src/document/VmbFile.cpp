#include "document/VmbFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

#include "document/FileName.h"
#include "document/VmbFormat.h"

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string saveFailure(const std::string& path, int error) {
    return "Le fichier " + path + " n'a pas pu être enregistré : " + systemReason(error) + ".";
}

std::string readFailure(const std::string& path, int error) {
    return "Le fichier " + path + " n'a pas pu être lu : " + systemReason(error) + ".";
}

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
    explicit OpenFile(int descriptor = -1) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int get() const { return descriptor_; }
    // Closes now, reporting the error a delayed write may only show here.
    bool close() {
        const int descriptor = std::exchange(descriptor_, -1);
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Where the bytes finally go: for a symbolic link, the file it points to, so
// that saving replaces the document and keeps the link.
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

// Creates a fresh temporary file next to `target`; its name is returned
// through `tempPath`.
int createTempFile(const std::string& target, std::string& tempPath) {
    const std::string folder = folderOf(target);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/.valembra-" + std::to_string(::getpid()) + "-" +
                   std::to_string(random()) + ".tmp";
        const int descriptor =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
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
int replaceFile(const std::string& path, std::string_view bytes) {
    const std::string target = finalTarget(path);
    std::string tempPath;
    OpenFile temp(createTempFile(target, tempPath));
    if (temp.get() < 0) {
        return errno;
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(temp.get(), existing.st_mode & 07777);  // the replaced file's permissions
    }
    if (!writeAll(temp.get(), bytes) || ::fsync(temp.get()) != 0 || !temp.close() ||
        std::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return error;
    }
    syncFolder(folderOf(target));
    return 0;
}

// The whole file, or the errno that stopped the reading.
int readWholeFile(const std::string& path, std::string& bytes) {
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return errno;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

SaveOutcome saveVmbFile(const Document& document, const std::string& path) {
    if (const int error = replaceFile(path, writeVmb(document)); error != 0) {
        return {false, saveFailure(path, error)};
    }
    return {true, {}};
}

LoadOutcome loadVmbFile(const std::string& path) {
    LoadOutcome outcome;
    std::string bytes;
    if (const int error = readWholeFile(path, bytes); error != 0) {
        outcome.errorMessage = readFailure(path, error);
    } else {
        outcome.document = readVmb(bytes);
    }
    outcome.document.DocumentFileName = normalizedFileName(path);
    return outcome;
}
