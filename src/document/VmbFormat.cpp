#include "document/VmbFormat.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/TextEncoding.h"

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

void writeRows(std::string& out, const Table& table, const LineKind& kind) {
    // The table's last row is its blank entry row and is never written.
    const int last = table.lastStoredRow(table.rowCount() - 2);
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
        out += comments[line];
        out += lineEnd;
    }
}

// How the bytes of a file become text: Windows-1252, or UTF-8 behind a
// byte-order mark. Runs of ASCII bytes read as they are in both, so only the
// bytes above 127 are decoded.
class Decoder {
public:
    explicit Decoder(bool utf8) : utf8_(utf8) {}

    // The text of `bytes`; valid until the next call.
    std::string_view text(std::string_view bytes) {
        if (std::all_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return bytes;
        }
        decoded_.clear();
        if (utf8_) {
            appendValidUtf8(decoded_, bytes);
        } else {
            appendWindows1252AsUtf8(decoded_, bytes);
        }
        return decoded_;
    }

private:
    bool utf8_;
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

// Fills the tables row by row, each from row 1 on, in the order lines come.
class DocumentReader {
public:
    DocumentReader(Document& document, bool utf8) : document_(document), decoder_(utf8) {}

    // Room in each table for the lines of its tag in `text`, counted before
    // anything is stored, so that filling the tables moves no cell.
    void reserveFor(std::string_view text) {
        int choix = 0, criteres = 0, notations = 0, comparaisons = 0, classements = 0;
        forEachLine(text, [&](std::string_view line) {
            const std::string_view tag = line.substr(0, 3);
            int* count = tag == vmbLine.tag   ? &choix
                         : tag == ctrLine.tag ? &criteres
                         : tag == ntnLine.tag ? &notations
                         : tag == cmpLine.tag ? &comparaisons
                         : tag == cltLine.tag ? &classements
                                              : nullptr;
            if (count != nullptr) {
                ++*count;
            }
        });
        // The rows read start at row 1, and the blank entry row follows them.
        const auto reserve = [](Table& table, int lines) {
            table.reserveRows(std::max(lines, table.rowCount()) + 2);
        };
        reserve(document_.choix, choix);
        reserve(document_.criteres, criteres);
        reserve(document_.notations, notations);
        reserve(document_.comparaisons, comparaisons);
        reserve(document_.classements, classements);
    }

    void readLine(std::string_view line) {
        if (line.size() < 3) {
            return;
        }
        const std::string_view tag = line.substr(0, 3);
        const std::string_view payload = line.substr(3);
        if (tag == vmbLine.tag) {
            store(document_.choix, choixRow_, {payload});
        } else if (tag == ctrLine.tag) {
            storeTwoColumns(document_.criteres, criteresRow_, payload);
        } else if (tag == ntnLine.tag) {
            storeTwoColumns(document_.notations, notationsRow_, payload);
        } else if (tag == cltLine.tag) {
            storeTwoColumns(document_.classements, classementsRow_, payload);
        } else if (tag == cmpLine.tag) {
            storeComparison(payload);
        } else if (tag == commentTag) {
            document_.comments.emplace_back(decoder_.text(payload));
        }
    }

    void finish() {
        growToRowsRead(document_.notations, notationsRow_);
        growToRowsRead(document_.comparaisons, comparaisonsRow_);
        growToRowsRead(document_.classements, classementsRow_);
        if (!document_.comments.empty()) {
            // Each line read ended with a line break, the last one included.
            document_.comments.emplace_back();
        }
    }

    // Calls `read(line)` for each line of `text`. A line ends at CR, and one
    // LF right after it belongs to that ending; a lone LF is an ordinary
    // character of the line.
    template <typename Read>
    static void forEachLine(std::string_view text, Read read) {
        while (!text.empty()) {
            const std::size_t cr = text.find('\r');
            read(text.substr(0, cr));
            if (cr == std::string_view::npos) {
                break;
            }
            text.remove_prefix(cr + 1);
            if (!text.empty() && text.front() == '\n') {
                text.remove_prefix(1);
            }
        }
    }

private:
    static constexpr int lastRow = std::numeric_limits<int>::max() - 2;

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
        store(document_.comparaisons, comparaisonsRow_, {first, second, third});
    }

    // `nextRow` is one past the last row read: the row count becomes at
    // least that row plus one, so the blank entry row follows the rows read.
    static void growToRowsRead(Table& table, int nextRow) {
        const int oldCount = table.rowCount();
        const int newCount = std::max(oldCount, nextRow + 1);
        table.setRowCount(newCount);
        for (int row = oldCount; row < newCount; ++row) {
            char digits[16];
            const char* end = std::to_chars(digits, digits + sizeof digits, row).ptr;
            table.setCell(0, row, std::string_view(digits, static_cast<std::size_t>(end - digits)));
        }
    }

    Document& document_;
    Decoder decoder_;
    int choixRow_ = 1;
    int criteresRow_ = 1;
    int notationsRow_ = 1;
    int comparaisonsRow_ = 1;
    int classementsRow_ = 1;
};

}  // namespace

std::string writeVmb(const Document& document) {
    std::string text;
    writeRows(text, document.choix, vmbLine);
    writeRows(text, document.criteres, ctrLine);
    writeRows(text, document.notations, ntnLine);
    writeRows(text, document.comparaisons, cmpLine);
    writeRows(text, document.classements, cltLine);
    writeComments(text, document.comments);
    if (std::optional<std::string> windows1252 = utf8ToWindows1252(text)) {
        return std::move(*windows1252);
    }
    return std::string(byteOrderMark) + text;
}

Document readVmb(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(endOfFile));
    const bool utf8 = bytes.starts_with(byteOrderMark);
    if (utf8) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    // Tags, tabs and line ends are ASCII, and no decoded character holds an
    // ASCII byte: the lines and cells are cut from the bytes as they are,
    // and each cell's text is decoded on its way into the table.
    Document document;
    DocumentReader reader(document, utf8);
    reader.reserveFor(bytes);
    DocumentReader::forEachLine(bytes, [&](std::string_view line) { reader.readLine(line); });
    reader.finish();
    return document;
}
