// Feeds arbitrary bytes to the ways a document's text leaves the program
// for another reader: the terminal text of --evaluate, a field of a CSV
// file and a text quoted in a message. A terminal must get no control character (tabs and line
// breaks only where the text is laid out with them) and valid UTF-8, and a text that holds neither
// controls nor stray bytes must come out as it went in; a CSV field must read back, quotes undone,
// as the text, with an apostrophe before a text that a spreadsheet would run as a formula. A text
// cut for a message is the text itself when short enough, otherwise a prefix of it followed by "…",
// never cut inside a UTF-8 character.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/MessageText.h"
#include "document/TextEncoding.h"
#include "presentation/ResultsListing.h"
#include "serialization/ResultsCsv.h"

using namespace valembra;

namespace {

void fail(const char* why) {
    std::fputs(why, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool isControl(unsigned char byte, bool layoutKept) {
    if (layoutKept && (byte == '\t' || byte == '\n')) {
        return false;
    }
    return byte < 0x20 || byte == 0x7f;
}

void checkTerminal(std::string_view text, TerminalLayout layout) {
    const bool kept = layout == TerminalLayout::Kept;
    const std::string shown = terminalText(text, layout);
    if (!isValidUtf8(shown)) {
        fail("the terminal text is no valid UTF-8");
    }
    bool plain = isValidUtf8(text);
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto byte = static_cast<unsigned char>(shown[at]);
        if (isControl(byte, kept) || (byte == 0xc2 && at + 1 < shown.size() &&
                                      static_cast<unsigned char>(shown[at + 1]) < 0xa0)) {
            fail("a control character reaches the terminal");
        }
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        plain = plain && !isControl(byte, kept) &&
                !(byte == 0xc2 && at + 1 < text.size() &&
                  static_cast<unsigned char>(text[at + 1]) < 0xa0);
    }
    if (plain && shown != text) {
        fail("a text with nothing to escape is changed");
    }
}

void checkCsv(const std::string& text, char separator, CsvCell kind) {
    const std::string field = csvField(text, separator, kind);
    std::string read = field;
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        read.clear();
        for (std::size_t at = 1; at + 1 < field.size(); ++at) {
            read += field[at];
            if (field[at] == '"') {
                if (field[at + 1] != '"') {
                    fail("a quote inside a CSV field is not doubled");
                }
                ++at;
            }
        }
    } else if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos) {
        fail("an unquoted CSV field holds a separator, a quote or a line break");
    }
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    const bool escaped = read.size() == text.size() + 1 && read[0] == '\'';
    if (kind == CsvCell::Text && formula != escaped) {
        fail("a CSV text is escaped or left unescaped against the rule");
    }
    if ((escaped ? read.substr(1) : read) != text) {
        fail("a CSV field does not read back as its text");
    }
    if (!escaped && !read.empty() &&
        std::string_view("=+@\t\r").find(read[0]) != std::string_view::npos) {
        fail("a CSV field begins as a formula");
    }
}

void checkShortened(std::string_view text, std::size_t characters) {
    const std::string shown = shortenedText(text, characters);
    if (shown == text) {
        return;
    }
    constexpr std::string_view ellipsis = "…";
    if (!shown.ends_with(ellipsis)) {
        fail("a cut text does not end with an ellipsis");
    }
    const std::string_view kept = std::string_view(shown).substr(0, shown.size() - ellipsis.size());
    if (!text.starts_with(kept) || kept.size() >= text.size()) {
        fail("a cut text is no prefix of the text");
    }
    if (isValidUtf8(text) && !isValidUtf8(shown)) {
        fail("a cut fell inside a character");
    }
    if (isValidUtf8(text) && shortenedText(shown, characters) != shown) {
        fail("a cut text is longer than the length asked for");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkTerminal(text, TerminalLayout::Escaped);
    checkTerminal(text, TerminalLayout::Kept);
    for (const char separator : {';', ','}) {
        checkCsv(text, separator, CsvCell::Text);
        checkCsv(text, separator, CsvCell::Figure);
    }
    if (size > 0) {
        checkShortened(std::string_view(text).substr(1), 1 + data[0] % 100);
    }
    return 0;
}
