#include "document/VmbFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "core/FileStamp.h"
#include "core/SafeWrite.h"
#include "document/FileName.h"
#include "document/VmbFormat.h"

namespace valembra {

namespace {

Failure unreadable(const std::string& path, int error) {
    return systemFailure(FailureKind::Unreadable, path, error);
}

Failure tooLarge(const std::string& path) {
    return fileFailure(FailureKind::TooLargeForDocument, path);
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

// An open regular file read from its start in pieces through one buffer of
// 64 KiB, never more than largestDocumentFile bytes in all, so a file that
// grows while it is read does not fill the memory either. The first failure
// ends the pieces and is kept.
class PieceReader {
public:
    PieceReader(int descriptor, const std::string& path) : descriptor_(descriptor), path_(path) {}

    // The next piece, valid until the next call; empty at the end or after a
    // failure.
    std::string_view next() {
        if (failure_) {
            return {};
        }
        ssize_t count = 0;
        do {
            count = ::read(descriptor_, buffer_, sizeof buffer_);
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            failure_ = unreadable(path_, errno);
            return {};
        }
        if (bytesRead_ + count > largestDocumentFile) {
            failure_ = tooLarge(path_);
            return {};
        }
        bytesRead_ += count;
        return {buffer_, static_cast<std::size_t>(count)};
    }

    // Back to the file's start, for another reading.
    void rewind() {
        if (!failure_ && ::lseek(descriptor_, 0, SEEK_SET) != 0) {
            failure_ = unreadable(path_, errno);
        }
        bytesRead_ = 0;
    }

    std::int64_t bytesRead() const { return bytesRead_; }
    const std::optional<Failure>& failure() const { return failure_; }

private:
    int descriptor_;
    const std::string& path_;
    std::int64_t bytesRead_ = 0;
    std::optional<Failure> failure_;
    char buffer_[1 << 16];
};

Failure notDocument(const std::string& path, std::string_view head) {
    return fileFailure(isUtf16Text(head) ? FailureKind::Utf16Text : FailureKind::NoData, path);
}

// Only a regular file no larger than a document can be is read; anything
// else is refused before a byte is read: opening does not wait for a pipe's
// writer, and a device never fills the memory. The file is read twice,
// piece by piece and never held whole: a first look sizes the tables, the
// second reading fills them and is what the stamp describes.
Result<LoadedFile> readDocumentFile(const std::string& path) {
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        return unreadable(path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return specialFileFailure(FailureKind::NotRegularFile, path, status.st_mode);
    }
    if (status.st_size > largestDocumentFile) {
        return tooLarge(path);
    }
    PieceReader pieces(file.get(), path);
    std::string head;  // the file's first bytes, which tell UTF-16 text
    const VmbTally expected = tallyVmb([&] {
        const std::string_view piece = pieces.next();
        head.append(piece.substr(0, std::min(piece.size(), utf16HeadBytes - head.size())));
        return piece;
    });
    pieces.rewind();
    ContentDigest digest;
    Document document = readVmb(
        [&] {
            const std::string_view piece = pieces.next();
            digest.add(piece);
            return piece;
        },
        expected);
    if (pieces.failure()) {
        return *pieces.failure();
    }
    if (pieces.bytesRead() > 0 && holdsNoData(document, expected)) {
        return notDocument(path, head);
    }
    return LoadedFile{std::move(document), stampOfOpenFile(file.get(), digest.value())};
}

}  // namespace

Result<SavedFile> saveVmbFile(const Document& document, const std::string& path) {
    const std::string bytes = writeVmb(document);
    // A file the reader would refuse is no save at all.
    if (static_cast<std::int64_t>(bytes.size()) > largestDocumentFile) {
        Failure failure = fileFailure(FailureKind::TooLargeToReadBack, path);
        failure.limit = largestDocumentFile;
        return failure;
    }
    if (Result<void> written = writeFileSafely(path, bytes); !written) {
        return written.reason();
    }
    return SavedFile{stampOf(path, bytes)};
}

Result<LoadedFile> loadVmbFile(const std::string& path) {
    Result<LoadedFile> loaded = readDocumentFile(path);
    if (loaded) {
        loaded.value().document.fileName = normalizedFileName(path);
    }
    return loaded;
}

bool readButNoDocument(const Failure& failure) {
    return failure.kind == FailureKind::NoData || failure.kind == FailureKind::Utf16Text;
}

Document unreadDocument(const std::string& path) {
    Document document;
    document.fileName = normalizedFileName(path);
    return document;
}

}  // namespace valembra
