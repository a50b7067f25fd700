#include "document/VmbFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DerivedPages.h"
#include "document/TextEncoding.h"
#include "document/ValueLinks.h"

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

// A run of rows of a derived page whose value cells in the same columns hold
// proposals: "PRP", the page's tag, then the first row (counted in the lines
// of the page's tag), the number of rows and the columns' digits,
// tab-separated ("PRPCMP\t12\t28\t23"). The marks
// are written after the comment lines, page by page, each in runs as long as
// they go, so that a file read and written again is the same bytes.
constexpr std::string_view proposalTag = "PRP";

struct ProposalRun {
    Page page = Page::Comparisons;
    int first = 0;
    int count = 0;
    unsigned columns = 0;  // by bit
};

std::string_view tagOf(Page page) {
    switch (page) {
        case Page::Ratings:
            return ntnLine.tag;
        case Page::Comparisons:
            return cmpLine.tag;
        case Page::Ranks:
            return cltLine.tag;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            break;
    }
    return {};
}

// A row or a count as the writer writes it: digits, no leading zero, not 0.
std::optional<int> readPositive(std::string_view text) {
    if (text.empty() || text.front() < '1' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// The run of a proposal line, or nothing when the line is not one this
// version writes: such a line is kept as any other extension line.
std::optional<ProposalRun> readProposalRun(std::string_view line) {
    if (!line.starts_with(proposalTag)) {
        return std::nullopt;
    }
    line.remove_prefix(proposalTag.size());
    ProposalRun run;
    if (line.starts_with(ntnLine.tag)) {
        run.page = Page::Ratings;
    } else if (line.starts_with(cmpLine.tag)) {
        run.page = Page::Comparisons;
    } else if (line.starts_with(cltLine.tag)) {
        run.page = Page::Ranks;
    } else {
        return std::nullopt;
    }
    line.remove_prefix(3);
    // Nothing before the first tab, then the three fields, tab-separated.
    std::array<std::string_view, 4> fields;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::size_t tab = line.find('\t');
        const bool last = field + 1 == fields.size();
        if ((tab == std::string_view::npos) != last) {
            return std::nullopt;
        }
        fields[field] = line.substr(0, tab);
        line = last ? std::string_view() : line.substr(tab + 1);
    }
    const std::optional<int> first = readPositive(fields[1]);
    const std::optional<int> count = readPositive(fields[2]);
    const std::string_view columns = fields[3];
    const bool pairs = run.page == Page::Comparisons;
    const bool knownColumns = columns == "2" || (pairs && (columns == "3" || columns == "23"));
    if (!fields[0].empty() || !first || !count || !knownColumns) {
        return std::nullopt;
    }
    run.first = *first;
    run.count = *count;
    for (const char column : columns) {
        run.columns |= 1u << (column - '0');
    }
    return run;
}

// The columns of `row` whose cells hold a proposal a save keeps, by bit: a
// value, on a row that is no title.
unsigned markedColumns(const Table& table, Page page, const CellMarks& marks, int row) {
    unsigned columns = 0;
    if (isTitleRow(table, page, row)) {
        return 0;
    }
    for (int column = 2; column < table.columnCount(); ++column) {
        if (marks.has(column, row) && !table.cell(column, row).empty()) {
            columns |= 1u << column;
        }
    }
    return columns;
}

void writeProposalRun(std::string& out, Page page, int first, int count, unsigned columns) {
    out += proposalTag;
    out += tagOf(page);
    out += '\t';
    out += std::to_string(first);
    out += '\t';
    out += std::to_string(count);
    out += '\t';
    for (int column = 2; column < 4; ++column) {
        if (columns & (1u << column)) {
            out += static_cast<char>('0' + column);
        }
    }
    out += lineEnd;
}

// Whether a row is written: some cell of it holds text.
bool isWrittenRow(const Table& table, int row) {
    for (int column = 1; column < table.columnCount(); ++column) {
        if (!table.cell(column, row).empty()) {
            return true;
        }
    }
    return false;
}

// The rows of a proposal line are counted as the reader numbers them: the
// k-th line of the page's tag is row k, since empty rows are not written.
void writeProposals(std::string& out, const Document& document) {
    for (const Page page : {Page::Ratings, Page::Comparisons, Page::Ranks}) {
        const CellMarks& marks = *document.proposals(page);
        if (marks.empty()) {
            continue;
        }
        const Table& table = *document.table(page);
        const int last = lastSavedRow(table);
        int written = 0;  // the lines of the tag so far
        int first = 0;
        int next = 0;  // the line after the run
        unsigned columns = 0;
        const auto endRun = [&] {
            if (columns != 0) {
                writeProposalRun(out, page, first, next - first, columns);
            }
            columns = 0;
        };
        for (int row = 1; row <= last; ++row) {
            if (!isWrittenRow(table, row)) {
                continue;
            }
            ++written;
            const unsigned now = markedColumns(table, page, marks, row);
            if (now != columns || written != next) {
                endRun();
                first = written;
                columns = now;
            }
            next = written + 1;
        }
        endRun();
    }
}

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

// Marks the cells the runs name that hold a value, wherever the lines
// stood. A run's rows count the page's written rows, as writeProposals
// counts them. Runs may overlap or reach past the table: each column's runs
// are added up over the rows written, so that the time goes with the lines
// and rows read, not with the rows the runs claim.
void markProposalRuns(Document& document, const std::vector<ProposalRun>& runs) {
    if (runs.empty()) {
        return;
    }
    for (const Page page : derivedPages) {
        const Table& table = *document.table(page);
        // The table's row of each written line, from line 1 on.
        std::vector<int> rowOfLine = {0};
        const int last = lastSavedRow(table);
        for (int row = 1; row <= last; ++row) {
            if (isWrittenRow(table, row)) {
                rowOfLine.push_back(row);
            }
        }
        const int lines = static_cast<int>(rowOfLine.size());
        // Per column, +1 where a run starts and -1 past its end.
        std::array<std::vector<int>, 4> starts;
        for (const ProposalRun& run : runs) {
            if (run.page != page || run.first >= lines) {
                continue;
            }
            const int end = run.count > lines - run.first ? lines : run.first + run.count;
            for (int column = 2; column < table.columnCount(); ++column) {
                if (run.columns & (1u << column)) {
                    std::vector<int>& columnStarts = starts[static_cast<std::size_t>(column)];
                    columnStarts.resize(static_cast<std::size_t>(lines) + 1, 0);
                    ++columnStarts[static_cast<std::size_t>(run.first)];
                    --columnStarts[static_cast<std::size_t>(end)];
                }
            }
        }
        // Rows, then columns: the marks come in their order.
        CellMarks& marks = *document.proposals(page);
        std::array<int, 4> depth{};
        for (int line = 1; line < lines; ++line) {
            const int row = rowOfLine[static_cast<std::size_t>(line)];
            const bool title = isTitleRow(table, page, row);
            for (int column = 2; column < table.columnCount(); ++column) {
                const std::vector<int>& columnStarts = starts[static_cast<std::size_t>(column)];
                if (columnStarts.empty()) {
                    continue;
                }
                int& inside = depth[static_cast<std::size_t>(column)];
                inside += columnStarts[static_cast<std::size_t>(line)];
                if (inside > 0 && !title && !table.cell(column, row).empty()) {
                    marks.set(column, row, true);
                }
            }
        }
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
        } else if (const std::optional<ProposalRun> run = readProposalRun(line)) {
            proposalRuns_.push_back(*run);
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
        markProposals();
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

    void markProposals() { markProposalRuns(document_, proposalRuns_); }

    Document& document_;
    Decoder decoder_;
    std::vector<ProposalRun> proposalRuns_;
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
    const std::vector<std::string> extensionLines = savedExtensionLines(document);
    for (const std::string& line : extensionLines) {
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
    writeProposals(text, document);
    writeExtensionLines(text, extensionLines);
    if (std::optional<std::string> windows1252 = utf8ToWindows1252(text)) {
        return std::move(*windows1252);
    }
    return std::string(byteOrderMark) + text;
}

std::vector<std::string> proposalLines(const Document& document) {
    std::string text;
    writeProposals(text, document);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(lineEnd, start);
        lines.push_back(text.substr(start, end - start));
        start = end + lineEnd.size();
    }
    return lines;
}

void takeProposalLines(Document& document, std::vector<std::string>& lines) {
    std::vector<ProposalRun> runs;
    std::erase_if(lines, [&](const std::string& line) {
        const std::optional<ProposalRun> run = readProposalRun(line);
        if (run) {
            runs.push_back(*run);
        }
        return run.has_value();
    });
    markProposalRuns(document, runs);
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
