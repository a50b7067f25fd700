/*
 * Turns a block of cells into tab-separated text or an HTML table, and tab-separated text back
 * into a block. Reading moves one shared position through the text: the cell reader leaves it on
 * the delimiter, and the row loop steps over that delimiter and decides whether the row goes on.
 * The quoting done on writing is what the cell reader undoes, so the two must change together.
 */
#include "editing/CellBlockText.h"

namespace valembra {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Reads one cell from `at`, leaving `at` on the tab, line end or end of the
// text that follows it.
std::string readCell(std::string_view text, std::size_t& at) {
    if (at < text.size() && text[at] == '"') {
        // A quoted cell only when its closing quote ends the cell.
        std::string quoted;
        // Scans with its own index, so `at` stays on the opening quote until a closing one is
        // found. Otherwise, as with `"a"b` or a quote never closed, the cell is read again below
        // as plain text, up to the first tab or line end.
        for (std::size_t next = at + 1; next < text.size(); ++next) {
            const char c = text[next];
            if (c != '"') {
                if (c == '\r' && next + 1 < text.size() && text[next + 1] == '\n') {
                    continue;  // CR LF inside the cell is one line break: the LF
                }
                quoted += c == '\r' ? '\n' : c;
                continue;
            }
            // A doubled quote must be ruled out before the test for a closing one: `"a""b"` gives
            // `a"b`.
            if (next + 1 < text.size() && text[next + 1] == '"') {
                quoted += '"';
                ++next;
                continue;
            }
            if (next + 1 == text.size() || text[next + 1] == '\t' || isLineEnd(text[next + 1])) {
                at = next + 1;
                return quoted;
            }
            break;  // a quote inside the text: the cell is not quoted after all
        }
    }
    const std::size_t start = at;
    while (at < text.size() && text[at] != '\t' && !isLineEnd(text[at])) {
        ++at;
    }
    return std::string(text.substr(start, at - start));
}

// A blank line still yields one empty cell, while a line holding a single tab yields two and is
// not empty here.
bool isEmptyRow(const std::vector<std::string>& row) {
    return row.size() == 1 && row.front().empty();
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

CellBlock readTabText(std::string_view text) {
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    CellBlock block;
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string>& row = block.emplace_back();
        // A tab promises another cell, even at the end of the text: "a" and a tab make two cells,
        // the second empty.
        for (;;) {
            row.push_back(readCell(text, at));
            if (at < text.size() && text[at] == '\t') {
                ++at;
                continue;
            }
            break;
        }
        // The row ends at a line end (CR LF counts once) or at the end of the text.
        if (at < text.size() && text[at] == '\r') {
            ++at;
        }
        if (at < text.size() && text[at] == '\n') {
            ++at;
        }
    }
    // Only trailing rows go; a blank line between others stays, so the rows below it keep their
    // places.
    while (!block.empty() && isEmptyRow(block.back())) {
        block.pop_back();
    }
    return block;
}

std::string writeTabText(const CellBlock& block) {
    std::string out;
    for (std::size_t row = 0; row < block.size(); ++row) {
        if (row > 0) {
            out += '\n';
        }
        for (std::size_t column = 0; column < block[row].size(); ++column) {
            if (column > 0) {
                out += '\t';
            }
            const std::string& cell = block[row][column];
            // A quote further inside needs no quoting, since the reader gives meaning only to a
            // leading one: `5"` is written as it stands.
            const bool quoted =
                cell.starts_with('"') || cell.find_first_of("\t\r\n") != std::string::npos;
            if (!quoted) {
                out += cell;
                continue;
            }
            out += '"';
            // Inner quotes are doubled, so the cell `"a` is written as `"""a"`.
            for (const char c : cell) {
                out += c;
                if (c == '"') {
                    out += '"';
                }
            }
            out += '"';
        }
    }
    return out;
}

std::string writeHtmlTable(const CellBlock& block) {
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    for (const std::vector<std::string>& row : block) {
        out += "<tr>";
        for (const std::string& cell : row) {
            out += "<td>";
            appendEscaped(out, cell);
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table></body></html>\n";
    return out;
}

}  // namespace valembra
