#pragma once
// Document files on disk: saving a document without ever leaving a half
// written file behind, and loading one. A failure names the path and why
// (core/Result.h); nothing here throws. The bytes themselves are VmbFormat's
// business.

#include <cstdint>
#include <optional>
#include <string>

#include "core/FileStamp.h"
#include "core/Result.h"
#include "document/Document.h"

namespace valembra {

// The largest file read as a document. The largest document the format can
// describe (62 alternatives, 62 criteria, so 117,304 rows of "Comparaisons"
// and 7,936 rows on the other pages, each line at most 260 bytes) takes
// about 32.6 MB; the limit leaves as much again for the comments.
constexpr std::int64_t largestDocumentFile = std::int64_t{64} * 1024 * 1024;

struct SavedFile {
    std::optional<FileStamp> stamp;  // the file as written; none for an export
};

// Writes the document to `path` through the safe write (core/SafeWrite.h):
// whatever happens, the file that was there before stays whole until the new
// one is complete. A document whose file would pass largestDocumentFile is
// refused before anything is written (TooLargeToReadBack), as loading would
// refuse the file.
Result<SavedFile> saveVmbFile(const Document& document, const std::string& path);

struct LoadedFile {
    // The document read: its file name is the normalized path, and it is not
    // modified; or, imported, unnamed and modified.
    Document document;
    std::optional<FileStamp> stamp;  // the file as read; none for an import
};

// Reads the file at `path` exactly as named; the document takes the
// normalized name, under which it will be saved. Only a regular file of at
// most largestDocumentFile bytes is read; anything else is refused at once.
// A file of some bytes that hold no cell and no comment line (a letter, a
// program, a document saved in UTF-16) is refused too, so that no command
// writes an empty document over it: an empty document is saved as an empty
// file, and only that reads as one.
Result<LoadedFile> loadVmbFile(const std::string& path);

// Whether `failure` says the file was read but is no document at all: there
// is nothing to show then, nor a name to save under.
bool readButNoDocument(const Failure& failure);

// What a window shows for a file it could not read: an empty document under
// the normalized `path`, not modified.
Document unreadDocument(const std::string& path);

}  // namespace valembra
