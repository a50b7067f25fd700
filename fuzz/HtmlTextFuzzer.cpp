// Feeds arbitrary bytes to the HTML report's escaping, as a name, a heading
// and a table cell of a report would be: the page text is valid UTF-8 and
// holds no < > " of its own, each & begins one of the references the escaping
// writes, and no character a page may not hold (controls other than blanks
// and line ends, noncharacters) is left; a text with none of these comes out
// as it went in. The page made of such texts opens the same tags whatever
// they are.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/TextEncoding.h"
#include "serialization/ReportHtml.h"

using namespace valembra;

namespace {

void fail(const char* why) {
    std::fputs(why, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool isForbidden(std::uint32_t point) {
    const bool blank = point == '\t' || point == '\n' || point == '\f' || point == '\r';
    return (point < 0x20 && !blank) || (point >= 0x7F && point <= 0x9F) ||
           (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
}

// The code points of valid UTF-8 text; false at the first that is forbidden.
bool holdsNoForbidden(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text.substr(at));
        if (length == 0) {
            return false;
        }
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
        std::uint32_t point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            point = (point << 6) | (byte(k) & 0x3F);
        }
        if (isForbidden(point)) {
            return false;
        }
        at += length;
    }
    return true;
}

void checkEscaped(std::string_view text) {
    const std::string escaped = htmlText(text);
    if (!isValidUtf8(escaped) || !holdsNoForbidden(escaped)) {
        fail("the page text holds what a page may not");
    }
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        const char c = escaped[at];
        if (c == '<' || c == '>' || c == '"') {
            fail("a bare markup character");
        }
        if (c == '&') {
            const std::string_view rest = std::string_view(escaped).substr(at);
            if (!rest.starts_with("&amp;") && !rest.starts_with("&lt;") &&
                !rest.starts_with("&gt;") && !rest.starts_with("&quot;")) {
                fail("an & that begins no reference of ours");
            }
        }
    }
    if (isValidUtf8(text) && holdsNoForbidden(text) &&
        text.find_first_of("&<>\"") == std::string_view::npos && escaped != text) {
        fail("a plain text changed");
    }
}

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

void checkPage(const std::string& text) {
    ReportOutline outline{
        text,
        {ReportHeading{1, text}, ReportParagraph{text}, ReportList{false, {text, text}},
         ReportTable{{text, text}, {{text, text}}, {false, true}, 1}}};
    const std::string page = reportHtml(outline, {});
    const std::string plain = reportHtml(
        ReportOutline{"x",
                      {ReportHeading{1, "x"}, ReportParagraph{"x"}, ReportList{false, {"x", "x"}},
                       ReportTable{{"x", "x"}, {{"x", "x"}}, {false, true}, 1}}},
        {});
    if (count(page, "<") != count(plain, "<") || count(page, ">") != count(plain, ">")) {
        fail("a text made a tag");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkEscaped(text);
    checkPage(text);
    return 0;
}
