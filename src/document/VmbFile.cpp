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
#include <string_view>
#include <utility>

#include "core/FileRead.h"
#include "core/FileStamp.h"
#include "core/SafeWrite.h"
#include "document/FileName.h"
#include "document/VmbFormat.h"

namespace {

std::string tooLarge(const std::string& path) {
    return "Le fichier " + path + " est trop volumineux pour être un document Valembra.";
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
// ends the pieces and is kept as a message naming the file.
class PieceReader {
public:
    PieceReader(int descriptor, const std::string& path) : descriptor_(descriptor), path_(path) {}

    // The next piece, valid until the next call; empty at the end or after a
    // failure.
    std::string_view next() {
        if (!errorMessage_.empty()) {
            return {};
        }
        ssize_t count = 0;
        do {
            count = ::read(descriptor_, buffer_, sizeof buffer_);
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            errorMessage_ = readFailureMessage(path_, errno);
            return {};
        }
        if (bytesRead_ + count > largestDocumentFile) {
            errorMessage_ = tooLarge(path_);
            return {};
        }
        bytesRead_ += count;
        return {buffer_, static_cast<std::size_t>(count)};
    }

    // Back to the file's start, for another reading.
    void rewind() {
        if (errorMessage_.empty() && ::lseek(descriptor_, 0, SEEK_SET) != 0) {
            errorMessage_ = readFailureMessage(path_, errno);
        }
        bytesRead_ = 0;
    }

    std::int64_t bytesRead() const { return bytesRead_; }
    const std::string& errorMessage() const { return errorMessage_; }

private:
    int descriptor_;
    const std::string& path_;
    std::int64_t bytesRead_ = 0;
    std::string errorMessage_;
    char buffer_[1 << 16];
};

std::string notDocumentMessage(const std::string& path, std::string_view head) {
    const std::string start = "Le fichier " + path + " n'est pas un document Valembra : ";
    if (isUtf16Text(head)) {
        return start +
               "son texte est en UTF-16, que Valembra ne lit pas ; enregistré en UTF-8, il "
               "pourra être ouvert.";
    }
    return start + "il ne contient aucune donnée.";
}

// Only a regular file no larger than a document can be is read; anything
// else is refused before a byte is read: opening does not wait for a pipe's
// writer, and a device never fills the memory. The file is read twice,
// piece by piece and never held whole: a first look sizes the tables, the
// second reading fills them and is what the stamp describes.
void readDocumentFile(const std::string& path, LoadOutcome& outcome) {
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        outcome.errorMessage = readFailureMessage(path, errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        outcome.errorMessage = notRegularFileMessage(path, status.st_mode);
        return;
    }
    if (status.st_size > largestDocumentFile) {
        outcome.errorMessage = tooLarge(path);
        return;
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
    if (!pieces.errorMessage().empty()) {
        outcome.errorMessage = pieces.errorMessage();
        return;
    }
    if (pieces.bytesRead() > 0 && holdsNoData(document, expected)) {
        outcome.errorMessage = notDocumentMessage(path, head);
        outcome.notDocument = true;
        return;
    }
    outcome.stamp = stampOfOpenFile(file.get(), digest.value());
    outcome.document = std::move(document);
}

}  // namespace

SaveOutcome saveVmbFile(const Document& document, const std::string& path) {
    const std::string bytes = writeVmb(document);
    // A file the reader would refuse is no save at all.
    if (static_cast<std::int64_t>(bytes.size()) > largestDocumentFile) {
        return {false,
                "Le fichier " + path +
                    " n'a pas pu être enregistré : le document est trop volumineux (plus de " +
                    std::to_string(largestDocumentFile / (1024 * 1024)) + " Mio) pour être relu.",
                std::nullopt};
    }
    const WriteOutcome outcome = writeFileSafely(path, bytes);
    if (!outcome.written) {
        return {false, outcome.errorMessage, std::nullopt};
    }
    return {true, {}, stampOf(path, bytes)};
}

LoadOutcome loadVmbFile(const std::string& path) {
    LoadOutcome outcome;
    readDocumentFile(path, outcome);
    outcome.document.fileName = normalizedFileName(path);
    return outcome;
}
