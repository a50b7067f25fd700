#pragma once
// Document files on disk: saving a document without ever leaving a half
// written file behind, and loading one. Failures come back as French messages
// naming the path and the system's reason; nothing here throws. The bytes
// themselves are VmbFormat's business.

#include <cstdint>
#include <optional>
#include <string>

#include "core/FileStamp.h"
#include "document/Document.h"

// The largest file read as a document. The largest document the format can
// describe (62 alternatives, 62 criteria, so 117,304 rows of "Comparaisons"
// and 7,936 rows on the other pages, each line at most 260 bytes) takes
// about 32.6 MB; the limit leaves as much again for the comments.
constexpr std::int64_t largestDocumentFile = std::int64_t{64} * 1024 * 1024;

struct SaveOutcome {
    bool saved = false;
    std::string errorMessage;        // empty when saved
    std::optional<FileStamp> stamp;  // the file as written
};

// Writes the document to `path` through the safe write (core/SafeWrite.h):
// whatever happens, the file that was there before stays whole until the new
// one is complete. A document whose file would pass largestDocumentFile is
// refused before anything is written, as loading would refuse the file.
SaveOutcome saveVmbFile(const Document& document, const std::string& path);

struct LoadOutcome {
    // The document read; when the file could not be read, an empty document.
    // Its file name is the normalized `path` either way, and it is not modified.
    Document document;
    std::string errorMessage;  // empty when the file was read
    // Set with errorMessage when the file was read but is no document at all:
    // there is nothing to show, nor a name to save under.
    bool notDocument = false;
    std::optional<FileStamp> stamp;  // the file as read
};

// Reads the file at `path` exactly as named; the document takes the
// normalized name, under which it will be saved. Only a regular file of at
// most largestDocumentFile bytes is read; anything else is refused at once.
// A file of some bytes that hold no cell and no comment line (a letter, a
// program, a document saved in UTF-16) is refused too, so that no command
// writes an empty document over it: an empty document is saved as an empty
// file, and only that reads as one.
LoadOutcome loadVmbFile(const std::string& path);
