/*
 * Carries text into sheet XML and back, spelling characters that cannot stand there as "_xHHHH_"
 * with the code in four hex digits. An underscore that already begins such a pattern is escaped on
 * writing, so that unescapeSheetText gives back the pattern and not the character it names.
 */
#include "exchange/SheetText.h"

#include <cstddef>

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Expects a hex digit. Setting bit 0x20 lowers a letter: 'B' becomes 'b', 1 past 'a', giving 11.
unsigned hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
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

// Goes from the highest four bits to the lowest, so 0x1F is written "_x001F_".
void appendEscape(XmlText& xml, unsigned code) {
    static const char digits[] = "0123456789ABCDEF";
    xml += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        xml += digits[(code >> shift) & 0xF];
    }
    xml += '_';
}

// Writes UTF-8 in up to three bytes, enough for four hex digits: 0xE9 becomes C3 A9. The caller
// keeps surrogates out.
void appendCodePoint(std::string& text, unsigned code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void appendSheetXmlText(XmlText& xml, std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        // Includes tab, LF and CR, which an XML parser could otherwise normalise.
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
            // The text "_x0041_" is written "_x005F_x0041_".
            appendEscape(xml, '_');
        } else if (byte == 0xEF && at + 2 < text.size() && text[at + 1] == '\xBF' &&
                   (text[at + 2] == '\xBE' || text[at + 2] == '\xBF')) {
            // U+FFFE and U+FFFF are no XML characters either.
            appendEscape(xml, text[at + 2] == '\xBE' ? 0xFFFE : 0xFFFF);
            // With the loop's own step this passes all three bytes of the character.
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
            unsigned code = 0;
            for (std::size_t digit = at + 2; digit < at + 6; ++digit) {
                code = code * 16 + hexValue(text[digit]);
            }
            if (code >= 0xD800 && code <= 0xDFFF) {
                plain.append(text.substr(at, 7));  // half a character: no text of ours
            } else {
                appendCodePoint(plain, code);
            }
            // Moves past the whole escape, so a decoded underscore is not read again as the start
            // of another: "_x005F_x0041_" gives "_x0041_", not "A".
            at += 7;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}
