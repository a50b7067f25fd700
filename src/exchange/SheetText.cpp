/*
 * Turns cell text into XML character data and back without loss. Writing goes byte by byte: markup
 * characters become entities, while control characters, U+FFFE, U+FFFF and any "_" that opens
 * something shaped like an escape become "_xHHHH_". Reading decodes those escapes only, not the
 * entities, so its input must already have had its entities resolved.
 */
#include "exchange/SheetText.h"

#include <cstddef>

#include "document/TextEncoding.h"

namespace valembra {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

unsigned hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    // Setting bit 0x20 lowers a letter, so "B" and "b" both give 11; the result means nothing
    // unless isHexDigit accepted the character first.
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// Whether `text` starts with "_xHHHH_".
bool startsWithEscape(std::string_view text) {
    if (text.size() < 7 || text[0] != '_' || text[1] != 'x' || text[6] != '_') {
        return false;
    }
    for (std::size_t at = 2; at < 6; ++at) {
        if (!isHexDigit(text[at])) {
            return false;
        }
    }
    return true;
}

void appendEscape(XmlText& xml, unsigned code) {
    static const char digits[] = "0123456789ABCDEF";
    xml += "_x";
    // Highest digit first, zeros kept, as the reader wants exactly four: 0x1F gives "_x001F_".
    for (int shift = 12; shift >= 0; shift -= 4) {
        xml += digits[(code >> shift) & 0xF];
    }
    xml += '_';
}

// The code of the "_xHHHH_" escape `text` starts with.
unsigned escapedCode(std::string_view text) {
    unsigned code = 0;
    for (std::size_t digit = 2; digit < 6; ++digit) {
        code = code * 16 + hexValue(text[digit]);
    }
    return code;
}

bool isHighSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool isLowSurrogate(unsigned code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

}  // namespace

void appendSheetXmlText(XmlText& xml, std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            appendEscape(xml, byte);
        } else if (c == '&') {
            xml += "&amp;";
        } else if (c == '<') {
            xml += "&lt;";
        } else if (c == '>') {
            xml += "&gt;";
        } else if (c == '"') {
            xml += "&quot;";
        } else if (c == '_' && startsWithEscape(text.substr(at))) {
            // A typed "_x0041_" goes out as "_x005F_x0041_". Reading turns the first seven
            // characters into "_" and goes on at "x0041_", which no longer opens an escape.
            appendEscape(xml, '_');
        } else if (byte == 0xEF && at + 2 < text.size() && text[at + 1] == '\xBF' &&
                   (text[at + 2] == '\xBE' || text[at + 2] == '\xBF')) {
            // U+FFFE and U+FFFF are no XML characters either.
            appendEscape(xml, text[at + 2] == '\xBE' ? 0xFFFE : 0xFFFF);
            at += 2;
        } else {
            xml += c;
        }
    }
}

std::string unescapeSheetText(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return std::string(text);
    }
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (startsWithEscape(text.substr(at))) {
            const unsigned code = escapedCode(text.substr(at));
            // A character past U+FFFF is written as its two UTF-16 halves.
            const std::string_view next = text.substr(at + 7);
            if (isHighSurrogate(code) && startsWithEscape(next) &&
                isLowSurrogate(escapedCode(next))) {
                // Each half carries ten bits: "_xD83D__xDE00_" gives 0x10000 + 0xF400 + 0x200 =
                // U+1F600.
                appendUtf8(plain, 0x10000 + ((code - 0xD800) << 10) + (escapedCode(next) - 0xDC00));
                at += 14;
                continue;
            }
            if (isHighSurrogate(code) || isLowSurrogate(code)) {
                plain.append(text.substr(at, 7));  // half a character alone: kept as written
            } else {
                appendUtf8(plain, code);
            }
            at += 7;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace valembra
