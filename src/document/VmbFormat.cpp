#include "document/VmbFormat.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DerivedPages.h"
#include "document/TextEncoding.h"

namespace valembra {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char endOfFile = '\x1A';  // Ctrl-Z: nothing after it is read
constexpr std::string_view lineEnd = "\r\n";

// The table columns one line carries: 1, 1-2 or 1-3.
struct LineKind {
    std::string_view tag;
    int columns;
};

constexpr LineKind vmbLine{"VMB", 1};
constexpr LineKind ctrLine{"CTR", 2};
constexpr LineKind ntnLine{"NTN", 2};
constexpr LineKind cmpLine{"CMP", 3};
constexpr LineKind cltLine{"CLT", 2};
constexpr std::string_view commentTag = "NTE";

// The table whose lines carry `tag`, or nothing for any other tag.
std::optional<Page> pageOfTag(std::string_view tag) {
    if (tag == vmbLine.tag) {
        return Page::Choices;
    }
    if (tag == ctrLine.tag) {
        return Page::Criteria;
    }
    if (tag == ntnLine.tag) {
        return Page::Ratings;
    }
    if (tag == cmpLine.tag) {
        return Page::Comparisons;
    }
    if (tag == cltLine.tag) {
        return Page::Ranks;
    }
    return std::nullopt;
}

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// Appends `text` as the rest of one line: a line break or a Ctrl-Z inside it
// would cut the line, or end the file, for the reader, so each becomes a space.
void appendAsOneLine(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += text;
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return c == '\r' || c == '\n' || c == endOfFile; }, ' ');
    out += lineEnd;
}

void writeRows(std::string& out, const Table& table, const LineKind& kind) {
    const int last = lastSavedRow(table);
    for (int row = 1; row <= last; ++row) {
        bool empty = true;
        for (int column = 1; column <= kind.columns; ++column) {
            empty = empty && table.cell(column, row).empty();
        }
        if (empty) {
            continue;
        }
        out += kind.tag;
        for (int column = 1; column <= kind.columns; ++column) {
            if (column > 1) {
                out += '\t';
            }
            out += table.cell(column, row);
        }
        out += lineEnd;
    }
}

void writeComments(std::string& out, const std::vector<std::string>& comments) {
    std::size_t count = comments.size();
    if (count > 0 && comments.back().empty()) {
        --count;  // what follows a final line break is not a line of its own
    }
    for (std::size_t line = 0; line < count; ++line) {
        out += commentTag;
        appendAsOneLine(out, comments[line]);
    }
}

// A line read holds no line break nor Ctrl-Z: it is written as it was read.
void writeExtensionLines(std::string& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        appendAsOneLine(out, line);
    }
}

// Cuts a file's bytes, given piece by piece, into lines. The first three
// bytes of the file say how its text is encoded: a byte-order mark means
// UTF-8, anything else Windows-1252. Ctrl-Z ends the data. A line ends at
// CR LF, as the program writes it, or at a CR or an LF alone, as other
// programs may; the LF right after a CR belongs to that ending, also when it
// starts the next piece. Lines are
// handed on as views into the piece; only a line cut by the end of a piece
// is copied, into one buffer used again for each such line.
class LineCutter {
public:
    // Calls `line(text)` for each line the piece completes.
    template <typename Line>
    void feed(std::string_view piece, Line line) {
        if (ended_) {
            return;
        }
        if (const std::size_t stop = piece.find(endOfFile); stop != std::string_view::npos) {
            piece = piece.substr(0, stop);
            ended_ = true;
        }
        if (!headRead_) {
            const std::size_t taken = std::min(byteOrderMark.size() - head_.size(), piece.size());
            head_.append(piece.substr(0, taken));
            piece.remove_prefix(taken);
            if (head_.size() < byteOrderMark.size() && !ended_) {
                return;
            }
            readHead(line);
        }
        cut(piece, line);
    }

    // Calls `line(text)` for the last line when no line break ends it.
    template <typename Line>
    void finish(Line line) {
        if (!headRead_) {
            readHead(line);
        }
        if (!partial_.empty()) {
            line(std::string_view(partial_));
            partial_.clear();
        }
    }

    // Whether the text is UTF-8; known before the first line is handed on.
    bool utf8() const { return utf8_; }

private:
    template <typename Line>
    void readHead(Line line) {
        headRead_ = true;
        utf8_ = head_ == byteOrderMark;
        if (!utf8_) {
            cut(head_, line);
        }
    }

    template <typename Line>
    void cut(std::string_view bytes, Line line) {
        std::size_t at = 0;
        if (afterCr_ && !bytes.empty()) {
            afterCr_ = false;
            at = bytes.front() == '\n' ? 1 : 0;
        }
        // The next CR and the next LF, each looked for again only once passed.
        std::size_t cr = bytes.find('\r', at);
        std::size_t lf = bytes.find('\n', at);
        for (;;) {
            cr = cr < at ? bytes.find('\r', at) : cr;
            lf = lf < at ? bytes.find('\n', at) : lf;
            const std::size_t end = std::min(cr, lf);
            if (end == std::string_view::npos) {
                partial_.append(bytes.substr(at));
                return;
            }
            if (partial_.empty()) {
                line(bytes.substr(at, end - at));
            } else {
                partial_.append(bytes.substr(at, end - at));
                line(std::string_view(partial_));
                partial_.clear();
            }
            at = end + 1;
            if (end == cr) {
                if (at == bytes.size()) {
                    afterCr_ = true;
                    return;
                }
                at += bytes[at] == '\n' ? 1 : 0;
            }
        }
    }

    std::string head_;     // the file's first bytes, until there are three
    std::string partial_;  // the start of a line that the end of a piece cut
    bool headRead_ = false;
    bool utf8_ = false;
    bool ended_ = false;    // Ctrl-Z was read
    bool afterCr_ = false;  // the bytes cut so far end with a CR
};

// Feeds every piece to `cutter`, to the end, then ends the last line.
template <typename Line>
void cutPieces(const VmbPieces& nextPiece, LineCutter& cutter, Line line) {
    for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
        cutter.feed(piece, line);
    }
    cutter.finish(line);
}

// How the bytes of a file become text: Windows-1252, or UTF-8 behind a
// byte-order mark, as the line cutter found. Runs of ASCII bytes read as
// they are in both, so only the bytes above 127 are decoded.
class Decoder {
public:
    explicit Decoder(const LineCutter& lines) : lines_(lines) {}

    // The text of `bytes`; valid until the next call.
    std::string_view text(std::string_view bytes) {
        if (std::all_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return bytes;
        }
        decoded_.clear();
        if (lines_.utf8()) {
            appendValidUtf8(decoded_, bytes);
        } else {
            appendWindows1252AsUtf8(decoded_, bytes);
        }
        return decoded_;
    }

private:
    const LineCutter& lines_;
    std::string decoded_;
};

// Splits a payload at its first tab: the text before it and the text after
// it, or the whole payload and nothing when it holds no tab.
std::pair<std::string_view, std::string_view> splitAtTab(std::string_view payload) {
    const std::size_t tab = payload.find('\t');
    if (tab == std::string_view::npos) {
        return {payload, {}};
    }
    return {payload.substr(0, tab), payload.substr(tab + 1)};
}

// Fills the tables row by row, each from row 1 on, in the order lines come,
// and keeps the extension lines in that order too.
class DocumentReader {
public:
    DocumentReader(Document& document, const LineCutter& lines)
        : document_(document), decoder_(lines) {}

    // Room in each table for the lines of its tag and for their text, as a
    // first look counted them, so that filling the tables moves nothing.
    void reserve(const VmbTally& expected) {
        for (Page page : tablePages) {
            Table& table = *document_.table(page);
            const VmbTally::TableLines& lines = expected.of(page);
            // The rows read start at row 1, and the blank entry row follows them.
            const int rows = std::max(lines.lines, table.rowCount()) + 2;
            table.reserveRows(rows);
            // The derived tables number every row they gain.
            const bool numbered = isDerivedPage(page);
            // Each new row's number has at most as many digits as the last one.
            table.reserveText(
                lines.bytes +
                (numbered ? static_cast<std::size_t>(rows) * std::to_string(rows).size() : 0));
        }
        document_.extensionLines.reserve(static_cast<std::size_t>(expected.extensionLines));
    }

    void readLine(std::string_view line) {
        if (line.size() < 3) {
            return;
        }
        const std::string_view tag = line.substr(0, 3);
        const std::string_view payload = line.substr(3);
        if (tag == vmbLine.tag) {
            store(document_.choices, nextRow(Page::Choices), {payload});
        } else if (tag == ctrLine.tag) {
            storeTwoColumns(document_.criteria, nextRow(Page::Criteria), payload);
        } else if (tag == ntnLine.tag) {
            storeTwoColumns(document_.ratings, nextRow(Page::Ratings), payload);
        } else if (tag == cltLine.tag) {
            storeTwoColumns(document_.ranks, nextRow(Page::Ranks), payload);
        } else if (tag == cmpLine.tag) {
            storeComparison(payload);
        } else if (tag == commentTag) {
            document_.comments.emplace_back(decoder_.text(payload));
        } else if (isExtensionLine(line)) {
            document_.extensionLines.emplace_back(decoder_.text(line));
        }
    }

    void finish() {
        // The derived tables grow to hold every row read, each new row numbered.
        for (Page page : derivedPages) {
            growToHold(*document_.table(page), nextRow(page) - 1);
        }
        if (!document_.comments.empty()) {
            // Each line read ended with a line break, the last one included.
            document_.comments.emplace_back();
        }
    }

private:
    static constexpr int lastRow = std::numeric_limits<int>::max() - 2;

    int& nextRow(Page page) { return nextRows_[static_cast<std::size_t>(page)]; }

    void store(Table& table, int& row, std::initializer_list<std::string_view> cells) {
        if (row > lastRow) {
            return;
        }
        int column = 1;
        for (std::string_view bytes : cells) {
            table.setCell(column++, row, decoder_.text(bytes));
        }
        ++row;
    }

    void storeTwoColumns(Table& table, int& row, std::string_view payload) {
        const auto [first, second] = splitAtTab(payload);
        store(table, row, {first, second});
    }

    void storeComparison(std::string_view payload) {
        const auto [first, rest] = splitAtTab(payload);
        // A single tab leaves the notes empty: only a second tab separates them.
        const std::size_t tab = rest.find('\t');
        const std::string_view second = tab == std::string_view::npos ? "" : rest.substr(0, tab);
        const std::string_view third = tab == std::string_view::npos ? "" : rest.substr(tab + 1);
        store(document_.comparisons, nextRow(Page::Comparisons), {first, second, third});
    }

    Document& document_;
    Decoder decoder_;
    std::array<int, std::size(tablePages)> nextRows_ = {1, 1, 1, 1, 1};  // in tablePages order
};

}  // namespace

bool isExtensionLine(std::string_view line) {
    if (line.size() < 3 || !std::all_of(line.begin(), line.begin() + 3, isCapital)) {
        return false;
    }
    const std::string_view tag = line.substr(0, 3);
    return !pageOfTag(tag) && tag != commentTag;
}

int lastSavedRow(const Table& table) {
    // The table's last row is its blank entry row and is never written.
    return table.lastStoredRow(table.rowCount() - 2);
}

std::string writeVmb(const Document& document) {
    // Room for all of it at once: a large document is megabytes, and a
    // growing text would copy them again and again. Each row takes its tag,
    // its tabs and its line end besides its cells' text (the row numbers
    // among it are not written).
    std::size_t size = 0;
    for (Page page : tablePages) {
        const Table& table = *document.table(page);
        size += table.textBytes() + static_cast<std::size_t>(table.storedRowCount()) *
                                        (vmbLine.tag.size() + table.columnCount() + lineEnd.size());
    }
    for (const std::string& comment : document.comments) {
        size += commentTag.size() + comment.size() + lineEnd.size();
    }
    for (const std::string& line : document.extensionLines) {
        size += line.size() + lineEnd.size();
    }
    std::string text;
    text.reserve(size);
    writeRows(text, document.choices, vmbLine);
    writeRows(text, document.criteria, ctrLine);
    writeRows(text, document.ratings, ntnLine);
    writeRows(text, document.comparisons, cmpLine);
    writeRows(text, document.ranks, cltLine);
    writeComments(text, document.comments);
    writeExtensionLines(text, document.extensionLines);
    if (std::optional<std::string> windows1252 = utf8ToWindows1252(text)) {
        return std::move(*windows1252);
    }
    return std::string(byteOrderMark) + text;
}

VmbTally tallyVmb(const VmbPieces& nextPiece) {
    VmbTally tally;
    LineCutter cutter;
    cutPieces(nextPiece, cutter, [&](std::string_view line) {
        if (const std::optional<Page> page = pageOfTag(line.substr(0, 3))) {
            const std::string_view payload = line.substr(3);
            // A byte above 127 becomes at most three bytes of text.
            const auto above127 = std::count_if(payload.begin(), payload.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            ++tally.of(*page).lines;
            tally.of(*page).bytes += payload.size() + 2 * static_cast<std::size_t>(above127);
        } else if (isExtensionLine(line)) {
            ++tally.extensionLines;
        } else if (!line.starts_with(commentTag) &&
                   line.find_first_not_of(" \t") != std::string_view::npos) {
            ++tally.untaggedLines;
        }
    });
    return tally;
}

Document readVmb(const VmbPieces& nextPiece, const VmbTally& expected) {
    // Tags, tabs and line ends are ASCII, and no decoded character holds an
    // ASCII byte: the lines and cells are cut from the bytes as they are,
    // and each cell's text is decoded on its way into the table.
    Document document;
    LineCutter cutter;
    DocumentReader reader(document, cutter);
    reader.reserve(expected);
    cutPieces(nextPiece, cutter, [&](std::string_view line) { reader.readLine(line); });
    reader.finish();
    return document;
}

Document readVmb(std::string_view bytes) {
    const auto onePiece = [bytes] {
        return VmbPieces([piece = bytes]() mutable { return std::exchange(piece, {}); });
    };
    return readVmb(onePiece(), tallyVmb(onePiece()));
}

bool holdsNoData(const Document& document, const VmbTally& tally) {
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
    return document.comments.empty() &&
           (document.extensionLines.empty() || tally.untaggedLines > 0);
}

bool isUtf16Text(std::string_view head) {
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        return true;
    }
    if (head.size() < utf16HeadBytes) {
        return false;
    }
    // Each ASCII character is its byte and a zero byte, in one order or the other.
    const auto ascii = [&](std::size_t zero, std::size_t character) {
        return head[zero] == '\0' && head[character] != '\0' &&
               static_cast<unsigned char>(head[character]) < 0x80;
    };
    return (ascii(1, 0) && ascii(3, 2)) || (ascii(0, 1) && ascii(2, 3));
}

}  // namespace valembra
