#include "exchange/ParserGuard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Whether the character reference at the start of `text` ("&#...;")
// names a character: liborcus's parser asserts on a code past U+10FFFF,
// throws on one too long for an int, and hands on a surrogate or U+0000
// as bytes that are no UTF-8 text.
bool namesCharacter(std::string_view text) {
    std::size_t at = 2;
    const bool hex = at < text.size() && text[at] == 'x';
    at += hex ? 1 : 0;
    const std::size_t first = at;
    std::uint32_t code = 0;
    for (; at < text.size(); ++at) {
        const int digit = hex ? hexDigit(text[at]) : (isDigit(text[at]) ? text[at] - '0' : -1);
        if (digit < 0) {
            break;
        }
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                       0x110000);
    }
    return at > first && at < text.size() && text[at] == ';' && code != 0 && code < 0x110000 &&
           (code < 0xD800 || code > 0xDFFF);
}

bool isReferenceCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#' || c == '_' ||
           c == '.' || c == '-' || c == ':';
}

// Whether every "&" of `text` (character data or an attribute's value)
// opens a reference that ends within it, and every character reference
// names a character. The parser looks for a reference's ";" past the end of
// the value or the text it is in.
bool referencesAreWhole(std::string_view text) {
    for (std::size_t at = text.find('&'); at != std::string_view::npos;
         at = text.find('&', at + 1)) {
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos || end == at + 1 ||
            !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                         text.begin() + static_cast<std::ptrdiff_t>(end), isReferenceCharacter) ||
            (text[at + 1] == '#' && !namesCharacter(text.substr(at, end + 1 - at)))) {
            return false;
        }
    }
    return true;
}

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';  // as the parser skips them
}

}  // namespace

bool parserMayRead(std::string_view xml) {
    const std::size_t end = xml.size();
    std::size_t at = 0;
    std::size_t depth = 0;
    while (true) {
        const std::size_t open = xml.find('<', at);
        if (open == std::string_view::npos) {
            return false;  // no element yet, or one still open
        }
        if (!referencesAreWhole(xml.substr(at, open - at))) {
            return false;
        }
        const std::string_view tag = xml.substr(open);
        if (tag.starts_with("<!--")) {
            const std::size_t close = xml.find("-->", open + 4);
            if (close == std::string_view::npos) {
                return false;
            }
            at = close + 3;
            continue;
        }
        if (tag.starts_with("<![CDATA[")) {
            const std::size_t close = xml.find("]]>", open + 9);
            if (close == std::string_view::npos || close + 3 >= end) {
                return false;
            }
            at = close + 3;
            continue;
        }
        if (tag.starts_with("<!")) {
            return false;
        }
        if (tag.starts_with("</")) {
            const std::size_t close = xml.find('>', open);
            if (close == std::string_view::npos || depth == 0) {
                return false;
            }
            at = close + 1;
            if (--depth == 0) {
                return true;  // the parser stops at the end of the first element
            }
            continue;
        }
        // A start tag or a declaration: its name, then its attributes.
        const bool declaration = tag.starts_with("<?");
        at = open + (declaration ? 2 : 1);
        while (at < end && !isBlank(xml[at]) && xml[at] != '>' && xml[at] != '/' &&
               xml[at] != '?') {
            ++at;
        }
        for (;;) {
            while (at < end && isBlank(xml[at])) {
                ++at;
            }
            if (at >= end) {
                return false;
            }
            const std::string_view rest = xml.substr(at);
            if (declaration && rest.starts_with("?>")) {
                at += 2;
                break;
            }
            if (!declaration && rest.starts_with(">")) {
                ++depth;
                ++at;
                break;
            }
            if (!declaration && rest.starts_with("/>")) {
                at += 2;
                if (depth == 0) {
                    return true;
                }
                break;
            }
            const std::size_t name = at;
            while (at < end && !isBlank(xml[at]) && xml[at] != '=' && xml[at] != '>' &&
                   xml[at] != '/' && xml[at] != '"' && xml[at] != '\'') {
                ++at;
            }
            while (at < end && isBlank(xml[at])) {
                ++at;
            }
            if (at == name || at >= end || xml[at] != '=') {
                return false;
            }
            ++at;
            while (at < end && isBlank(xml[at])) {
                ++at;
            }
            if (at >= end || (xml[at] != '"' && xml[at] != '\'')) {
                return false;
            }
            const std::size_t close = xml.find(xml[at], at + 1);
            if (close == std::string_view::npos ||
                !referencesAreWhole(xml.substr(at + 1, close - at - 1))) {
                return false;
            }
            at = close + 1;
        }
    }
}
