#include "exchange/ParserGuard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace valembra {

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

// White space as XML has it, the only text allowed outside the root element.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isXmlSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isXmlSpace(c); });
}

// Whether what follows the root element is only what may: white space,
// comments and processing instructions. The parser stops at the end of the
// root and would drop anything else unsaid.
bool endsWell(std::string_view rest) {
    for (std::size_t at = 0;;) {
        while (at < rest.size() && isXmlSpace(rest[at])) {
            ++at;
        }
        if (at == rest.size()) {
            return true;
        }
        const std::string_view tail = rest.substr(at);
        std::size_t close = std::string_view::npos;
        if (tail.starts_with("<!--")) {
            close = rest.find("-->", at + 4);
            close = close == std::string_view::npos ? close : close + 3;
        } else if (tail.starts_with("<?")) {
            close = rest.find("?>", at + 2);
            close = close == std::string_view::npos ? close : close + 2;
        }
        if (close == std::string_view::npos) {
            return false;
        }
        at = close;
    }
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
        std::string_view text = xml.substr(at, open - at);
        if (depth == 0 && at == 0 && text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);  // a byte-order mark
        }
        if (depth == 0 ? !isXmlSpace(text) : !referencesAreWhole(text)) {
            return false;  // text outside the root element, or a reference cut short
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
            if (depth == 0) {
                return false;
            }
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
                return endsWell(xml.substr(at));  // the parser stops at the end of the root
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
                    return endsWell(xml.substr(at));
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

}  // namespace valembra
