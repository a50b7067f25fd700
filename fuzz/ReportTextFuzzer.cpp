// Any text made Markdown for the report, and any bytes read as an earlier
// report whose images are to go. The Markdown keeps to one line, opens no
// tag or entity of its own, and leaves no mark of markup bare; the images
// named are only the report's own, inside its folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "results/ReportImageFiles.h"
#include "serialization/MarkdownText.h"

using namespace valembra;

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void checkMarkdown(std::string_view text) {
    const std::string markdown = markdownText(text);
    require(markdown.find_first_of("\n\r<") == std::string::npos, "a line break or a bare <");
    require(markdown.empty() || (markdown.front() != ' ' && markdown.back() != ' '),
            "a blank at an end");
    // Each mark escaped by a backslash that is not itself escaped, and each
    // "&" one of the references the escape writes, none of the text's own.
    static constexpr std::string_view references[] = {"&lt;", "&amp;", "&#126;", "&#61;", "&#58;"};
    std::size_t backslashes = 0;
    for (std::size_t at = 0; at < markdown.size(); ++at) {
        const char c = markdown[at];
        if (c == '&') {
            require(backslashes % 2 == 0, "an escaped &");
            const std::string_view rest = std::string_view(markdown).substr(at);
            std::size_t length = 0;
            for (const std::string_view reference : references) {
                length = rest.starts_with(reference) ? reference.size() : length;
            }
            require(length > 0, "an entity of the text's own");
            at += length - 1;
            backslashes = 0;
            continue;
        }
        if (std::string_view("|[]*_`!#>").find(c) != std::string_view::npos) {
            require(backslashes % 2 == 1, "a bare mark");
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
}

void checkLinkedImages(std::string_view bytes) {
    for (const std::string& name : linkedImageNames(bytes, "r-images")) {
        require(name.starts_with("graphique-") && name.ends_with(".png") &&
                    name.find('/') == std::string::npos && name.find("..") == std::string::npos,
                "an image name that is not the report's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkMarkdown(bytes);
    checkLinkedImages(bytes);
    return 0;
}
