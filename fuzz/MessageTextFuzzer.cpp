// Cuts arbitrary bytes for a message at a length the input chooses: the
// result is the text itself when short enough, otherwise a prefix of it
// followed by "…", never cut inside a UTF-8 character, and valid UTF-8
// text stays valid.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/MessageText.h"
#include "document/TextEncoding.h"

namespace {

void fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t characters = 1 + data[0] % 100;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string shown = shortenedText(text, characters);
    if (shown == text) {
        return 0;
    }
    constexpr std::string_view ellipsis = "…";
    if (!shown.ends_with(ellipsis)) {
        fail("a cut text does not end with an ellipsis\n");
    }
    const std::string_view kept = std::string_view(shown).substr(0, shown.size() - ellipsis.size());
    if (!text.starts_with(kept) || kept.size() >= text.size()) {
        fail("a cut text is no prefix of the text\n");
    }
    if (isValidUtf8(text) && !isValidUtf8(shown)) {
        fail("a cut fell inside a character\n");
    }
    if (isValidUtf8(text) && shortenedText(shown, characters) != shown) {
        fail("a cut text is longer than the length asked for\n");
    }
    return 0;
}
