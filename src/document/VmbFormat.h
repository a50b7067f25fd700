#pragma once
// The bytes of a ".vmb" document file: one tagged line per non-empty table
// row and per comment line, each ended by CR LF, then the lines of later
// versions kept as read. Turning a document into bytes and back is all this
// file does; reaching the disk is VmbFile's job.
//
// Extension lines: what later versions add to a document goes in lines of
// their own, one tag of three capitals (A to Z) per kind, none of the six
// this version reads (VMB, CTR, NTN, CMP, CLT, NTE). Such a line is kept
// whole and written back after the comment lines, the extension lines in the
// order they were read wherever they stood in the file; its text is decoded
// and encoded as a cell's. A line that starts with anything else (fewer than
// three characters, a small letter, a digit, a character above 127) is no
// tag at all and is skipped, as it always was. The proposal marks of the
// derived pages (Document::proposals) are such lines of our own, tagged
// "PRP" (proposalLines below): written after the comment lines and before
// the others, read into the marks; one this version does not write is kept
// as any other.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace valembra {

// The file's bytes: Windows-1252 when every character fits, otherwise UTF-8
// behind a byte-order mark. Rows 1 to row count - 2 of each table are
// written, empty ones skipped; the comment lines follow, except a last empty
// one (the text after a final line break); the extension lines come last.
// A file in this order, as every save writes it, is written back byte for
// byte once read (in UTF-8 only when some character needs it).
std::string writeVmb(const Document& document);

// The lines that keep the document's proposal marks, as writeVmb writes them
// after the comment lines: each "PRP", the page's tag, then tab-separated
// the first row, the number of rows and the columns' digits of a run of
// rows whose value cells hold proposals; a row counts the lines of the
// page's tag in the file. For formats that carry the extension lines too.
std::vector<std::string> proposalLines(const Document& document);
// Takes the proposal lines out of `lines` (read as extension lines) and
// marks the value cells they name on the document's pages as they stand.
void takeProposalLines(Document& document, std::vector<std::string>& lines);

// Whether a file's line is an extension line: its first three characters are
// capitals from A to Z and none of the six tags this version reads.
bool isExtensionLine(std::string_view line);

// The last row of `table` that writeVmb may write: the row before its blank
// entry row, or the last one stored when that comes first.
int lastSavedRow(const Table& table);

// Where a file's bytes come from when it is not held whole: each call gives
// the next piece, valid until the next call; an empty piece ends the bytes.
using VmbPieces = std::function<std::string_view()>;

// A first look at a file: how many lines each table's tag has and at most
// how many bytes of text their cells make once decoded, so that the tables
// can be sized before a second reading fills them.
struct VmbTally {
    struct TableLines {
        int lines = 0;
        std::size_t bytes = 0;

        bool operator==(const TableLines&) const = default;
    };
    std::array<TableLines, std::size(tablePages)> tables;  // in tablePages order
    int extensionLines = 0;
    // Lines of text that start with no tag at all, which no file the
    // program writes holds (blank lines aside).
    int untaggedLines = 0;

    TableLines& of(Page page) { return tables[static_cast<std::size_t>(page)]; }
    const TableLines& of(Page page) const { return tables[static_cast<std::size_t>(page)]; }
};

VmbTally tallyVmb(const VmbPieces& nextPiece);

// A fresh document filled from any bytes, given piece by piece; `expected`
// only sizes the tables. Every piece is asked for, to the end, also after
// the Ctrl-Z that ends the data. However the bytes are cut, the document is
// the same.
Document readVmb(const VmbPieces& nextPiece, const VmbTally& expected);

// A fresh document filled from any bytes. Extension lines are kept, other
// lines of no known tag skipped; each table's rows fill from row 1 on in the
// order read, also past its row count.
// The derived tables grow so that every row read lies within their row count.
// The file name is left empty and the document is not modified.
Document readVmb(std::string_view bytes);

// Whether the file read as `document`, its lines counted in `tally`, holds
// nothing a file keeps: no cell (row numbers aside), no comment line, and
// no extension line either, or extension lines among lines that start with
// no tag: a text whose lines happen to start with three capitals ("TODO",
// "NOTE") is no document, and a save in its place would keep only those
// lines, while a file of a later version's lines alone is one. Only an
// empty file reads as such a document.
bool holdsNoData(const Document& document, const VmbTally& tally);

// How many of a file's first bytes isUtf16Text looks at.
constexpr std::size_t utf16HeadBytes = 4;

// Whether a file's first bytes (up to utf16HeadBytes) are UTF-16 text: its
// byte-order mark, or two ASCII characters of either byte order, as every
// document's tag is. The reader does not take such text: no tag matches.
bool isUtf16Text(std::string_view head);

}  // namespace valembra
