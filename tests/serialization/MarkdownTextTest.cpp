// Texts made Markdown: each mark escaped where a reader would take it for
// markup, and only there, so that the file stays readable as text.

#include <gtest/gtest.h>

#include <string>

#include "serialization/MarkdownText.h"

using namespace valembra;

TEST(MarkdownText, EscapesWhatAReaderWouldTakeForMarkup) {
    struct Case {
        std::string text;
        std::string markdown;
    };
    const Case cases[] = {
        // Tags, comments, entities, links, images, emphasis, code.
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)\\>"},
        {"<!-- la suite", "&lt;\\!-- la suite"},
        {"&amp; \"cité\" 'a'", "&amp;amp; \"cité\" 'a'"},
        {"[clic](javascript:alert(1))", "\\[clic\\](javascript:alert(1))"},
        {"*gras* _x_ `code` ~~barré~~ \\",
         "\\*gras\\* \\_x\\_ \\`code\\` &#126;&#126;barré&#126;&#126; \\\\"},
        // A table's cell and a heading's closing marks.
        {"Prix | TTC #", "Prix \\| TTC \\#"},
        // Links a GitHub reader would make of plain addresses.
        {"http://e.example www.e.example WWW.e", "http&#58;//e.example www\\.e.example WWW\\.e"},
        // What begins a line only where a line may begin: at a blank.
        {"- + = a-b c+d e=f", "\\- \\+ &#61; a-b c+d e=f"},
        {"==== --- > x", "&#61;=== \\--- \\> x"},
        // A list's number: any at the start, only 1 further on, and only
        // with a blank or the end after it.
        {"2027. au plus", "2027\\. au plus"},
        {"le 3 1. puis 2. et 1) enfin 1.5 v1. 1", "le 3 1\\. puis 2. et 1\\) enfin 1.5 v1. 1"},
        {"fin 1.", "fin 1\\."},
        // Line breaks and blanks: one line, no code block.
        {"    quatre\tespaces  ", "quatre espaces"},
        {"a\r\nb\nc\u2028d\u2029e\u0085f", "a b c d e f"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markdownText(c.text), c.markdown) << c.text;
    }
}
