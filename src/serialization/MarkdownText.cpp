#include "serialization/MarkdownText.h"

#include <array>

namespace valembra {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the line break or blank at the start of `rest`, 0 for none:
// ASCII blanks and line ends, NEXT LINE, LINE and PARAGRAPH SEPARATOR, and the
// two noncharacters a text document takes for the start and end of a frame.
std::size_t blankLength(std::string_view rest) {
    static constexpr std::array<std::string_view, 5> wide = {"\u0085", "\u2028", "\u2029", "\uFDD0",
                                                             "\uFDD1"};
    if (rest.empty()) {
        return 0;
    }
    switch (rest.front()) {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
            return 1;
        default:
            break;
    }
    for (const std::string_view blank : wide) {
        if (rest.starts_with(blank)) {
            return blank.size();
        }
    }
    return 0;
}

// The text on one line, its blanks each one space and none at either end.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool blankPending = false;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t blank = blankLength(text.substr(at))) {
            blankPending = !line.empty();
            at += blank;
            continue;
        }
        if (blankPending) {
            line += ' ';
            blankPending = false;
        }
        line += text[at++];
    }
    return line;
}

// Whether a line may begin at `at`: at the text's start, or after a blank,
// since a writer wraps lines at blanks only (any byte of a wider character
// counts as one: a writer may wrap at a non-breaking space).
bool startsWord(std::string_view line, std::size_t at) {
    return at == 0 || line[at - 1] == ' ' || static_cast<unsigned char>(line[at - 1]) >= 0x80;
}

// Whether the "." or ")" at `at` would make an ordered list's marker of the
// number before it: a number of nine digits at most that begins a word, with
// a blank or the end after it. Any such number begins a list at the text's
// start (a list item's text too: the list would nest); within a paragraph
// only a list from 1 can begin on a wrapped line.
bool endsListNumber(std::string_view line, std::size_t at) {
    std::size_t first = at;
    while (first > 0 && isDigit(line[first - 1])) {
        --first;
    }
    const std::size_t digits = at - first;
    if (digits == 0 || digits > 9 || !startsWord(line, first)) {
        return false;
    }
    if (at + 1 < line.size() && line[at + 1] != ' ') {
        return false;
    }
    return first == 0 || line.substr(first, digits) == "1";
}

// Whether the "." at `at` ends a word "www", in any case.
bool followsWww(std::string_view line, std::size_t at) {
    if (at < 3 || !startsWord(line, at - 3)) {
        return false;
    }
    for (std::size_t k = at - 3; k < at; ++k) {
        if (line[k] != 'w' && line[k] != 'W') {
            return false;
        }
    }
    return true;
}

// How a character is kept from being read as markup: a backslash before
// it, or a character reference in its place where a backslash would show in
// a reader that knows fewer escapes than CommonMark.
enum class Escape { None, Backslash, Reference };

Escape escapeOf(std::string_view line, std::size_t at) {
    const auto backslashIf = [](bool needed) { return needed ? Escape::Backslash : Escape::None; };
    switch (line[at]) {
        // Inline marks, links and images, table cells, quotes and headings:
        // wherever they stand.
        case '\\':
        case '`':
        case '*':
        case '_':
        case '[':
        case ']':
        case '>':
        case '!':
        case '|':
        case '#':
            return Escape::Backslash;
        // HTML and entities; strike-through and fences.
        case '<':
        case '&':
        case '~':
            return Escape::Reference;
        // List items, rules and the underlines of headings begin a word.
        case '-':
        case '+':
            return backslashIf(startsWord(line, at));
        case '=':
            return startsWord(line, at) ? Escape::Reference : Escape::None;
        case ')':
            return backslashIf(endsListNumber(line, at));
        case '.':
            // "www." would become a link in a GitHub reader.
            return backslashIf(endsListNumber(line, at) || followsWww(line, at));
        case ':':
            // So would "http://".
            return line.substr(at + 1, 2) == "//" ? Escape::Reference : Escape::None;
        default:
            return Escape::None;
    }
}

std::string_view characterReference(char c) {
    switch (c) {
        case '<':
            return "&lt;";
        case '&':
            return "&amp;";
        case '~':
            return "&#126;";
        case '=':
            return "&#61;";
        default:
            return "&#58;";  // ':'
    }
}

}  // namespace

std::string markdownText(std::string_view text) {
    const std::string line = oneLine(text);
    std::string escaped;
    escaped.reserve(line.size() + line.size() / 8);
    for (std::size_t at = 0; at < line.size(); ++at) {
        switch (escapeOf(line, at)) {
            case Escape::None:
                escaped += line[at];
                break;
            case Escape::Backslash:
                escaped += '\\';
                escaped += line[at];
                break;
            case Escape::Reference:
                escaped += characterReference(line[at]);
                break;
        }
    }
    return escaped;
}

}  // namespace valembra
