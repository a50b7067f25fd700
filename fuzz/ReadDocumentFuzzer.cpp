// Feeds arbitrary bytes to the document reader as a whole load, and again in
// small pieces, which must make the same document; then saves what it made
// and loads the result again. The file keeps the non-empty rows a window
// shows, the comment lines and the lines of tags a later version may write,
// in order, so the second document must hold exactly those; and a document
// that came from a saved file must come back from its own save unchanged,
// byte for byte and cell for cell.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "DocumentChecks.h"
#include "document/ValueLinks.h"
#include "document/VmbFormat.h"

using namespace valembra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Document first = readVmb(bytes);
    const std::size_t pieceSize = 1 + size % 7;
    const VmbPieces pieces = [bytes, pieceSize, start = std::size_t{0}]() mutable {
        const std::string_view piece = bytes.substr(start, pieceSize);
        start += piece.size();
        return piece;
    };
    if (!sameDocument(readVmb(pieces, VmbTally{}), first)) {
        std::fputs("the document read in pieces differs from the one read whole\n", stderr);
        std::abort();
    }
    if (!std::all_of(first.extensionLines.begin(), first.extensionLines.end(),
                     [](const std::string& line) { return isExtensionLine(line); })) {
        std::fputs("a line kept for a later version has no tag of its own\n", stderr);
        std::abort();
    }
    const std::string written = writeVmb(first);
    const Document second = readVmb(written);
    // The loader refuses a file of some bytes with no data in them.
    const VmbTally writtenLines = tallyVmb([&written, given = false]() mutable {
        return std::exchange(given, true) ? std::string_view() : std::string_view(written);
    });
    if (!written.empty() && holdsNoData(second, writtenLines)) {
        std::fputs("a saved document reads back as no document\n", stderr);
        std::abort();
    }
    // The links of values that no longer hold are the only lines a save drops.
    if (second.extensionLines != savedExtensionLines(first)) {
        std::fputs("the reloaded document lost or changed lines of a later version\n", stderr);
        std::abort();
    }
    if (savedRows(first) != savedRows(second)) {
        std::fputs("the reloaded document lost or moved rows\n", stderr);
        std::abort();
    }
    if (writeVmb(second) != written || !sameDocument(second, readVmb(writeVmb(second)))) {
        std::fputs("a saved document does not reload to itself\n", stderr);
        std::abort();
    }
    if (!second.fileName.empty()) {
        std::fputs("a document read from bytes is named\n", stderr);
        std::abort();
    }
    return 0;
}
