#include "document/VmbFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/FileStamp.h"
#include "core/SafeWrite.h"
#include "document/FileName.h"
#include "document/VmbFormat.h"

namespace {

std::string readFailure(const std::string& path, int error) {
    return "Le fichier " + path + " n'a pas pu être lu : " + systemReason(error) + ".";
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

// What kind of thing a path names when it is not a regular file.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "un dossier";
    }
    if (S_ISFIFO(mode)) {
        return "un tube nommé";
    }
    if (S_ISSOCK(mode)) {
        return "un socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "un périphérique";
    }
    return "un fichier spécial";
}

struct FileRead {
    std::string errorMessage;  // empty when read whole
    std::optional<FileStamp> stamp;
};

// The whole of a regular file no larger than a document can be. Anything
// else is refused before a byte is read: opening does not wait for a pipe's
// writer, and a device or a file that grows never fills the memory.
FileRead readDocumentFile(const std::string& path, std::string& bytes) {
    FileRead read;
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        read.errorMessage = readFailure(path, errno);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.errorMessage = "Le fichier " + path + " n'a pas pu être lu : c'est " +
                            kindOf(status.st_mode) + ", pas un document.";
        return read;
    }
    const std::string tooLarge =
        "Le fichier " + path + " est trop volumineux pour être un document Valembra.";
    if (status.st_size > largestDocumentFile) {
        read.errorMessage = tooLarge;
        return read;
    }
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            read.errorMessage = readFailure(path, errno);
            return read;
        }
        if (count == 0) {
            read.stamp = stampOfOpenFile(file.get(), digestOf(bytes));
            return read;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > largestDocumentFile) {
            bytes.clear();
            read.errorMessage = tooLarge;
            return read;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Whether a document read holds nothing at all: no cell and no comment line.
bool holdsNothing(const Document& document) {
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        for (int row = 1; row < table.storedRowCount(); ++row) {
            for (int column = 1; column < table.columnCount(); ++column) {
                if (!table.cell(column, row).empty()) {
                    return false;
                }
            }
        }
    }
    return document.comments.empty();
}

}  // namespace

SaveOutcome saveVmbFile(const Document& document, const std::string& path) {
    const std::string bytes = writeVmb(document);
    const WriteOutcome outcome = writeFileSafely(path, bytes);
    if (!outcome.written) {
        return {false, outcome.errorMessage, std::nullopt};
    }
    return {true, {}, stampOf(path, bytes)};
}

LoadOutcome loadVmbFile(const std::string& path) {
    LoadOutcome outcome;
    std::string bytes;
    FileRead read = readDocumentFile(path, bytes);
    if (!read.errorMessage.empty()) {
        outcome.errorMessage = std::move(read.errorMessage);
    } else {
        outcome.document = readVmb(bytes);
        outcome.stamp = read.stamp;
        if (!bytes.empty() && holdsNothing(outcome.document)) {
            outcome.warning = "Le fichier " + path + " ne contient aucune donnée Valembra.";
        }
    }
    outcome.document.DocumentFileName = normalizedFileName(path);
    return outcome;
}
