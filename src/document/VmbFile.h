#pragma once
// Document files on disk: saving a document without ever leaving a half
// written file behind, and loading one. Failures come back as French messages
// naming the path and the system's reason; nothing here throws. The bytes
// themselves are VmbFormat's business.

#include <string>

#include "document/Document.h"

struct SaveOutcome {
    bool saved = false;
    std::string errorMessage;  // empty when saved
};

// Writes the document to `path` through a temporary file in the same folder,
// flushed to the disk and then renamed over `path`: whatever happens, the file
// that was there before stays whole until the new one is complete.
SaveOutcome saveVmbFile(const Document& document, const std::string& path);

struct LoadOutcome {
    // The document read; when the file could not be read, an empty document.
    // Its file name is the normalized `path` either way, and it is not modified.
    Document document;
    std::string errorMessage;  // empty when the file was read
};

// Reads the file at `path` exactly as named; the document takes the
// normalized name, under which it will be saved.
LoadOutcome loadVmbFile(const std::string& path);
