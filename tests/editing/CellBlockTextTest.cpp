/*
 * Checks both directions between clipboard text and a block of cells: tab-separated text is read
 * into rows of strings, and a block is written as tab-separated text or as an HTML table. The
 * reading cases run through one loop that names the failing case. The writing test feeds its
 * output back to the reader, so a change to the quoting on one side alone breaks it.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/CellBlockText.h"

using namespace valembra;

namespace {

struct ReadCase {
    const char* what;
    std::string text;
    CellBlock block;
};

TEST(CellBlockText, ReadsWhatSpreadsheetsWrite) {
    // Rows keep their own lengths, and an empty line counts only when text follows it: an empty
    // line between a and b gives three rows, while those after a last a give none.
    const ReadCase cases[] = {
        {"LF", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"CR LF and the last line end", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"CR alone", "a\rb", {{"a"}, {"b"}}},
        {"empty lines at the end", "a\n\n\r\n", {{"a"}}},
        {"an empty line inside", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"empty cells", "\tb\t\n", {{"", "b", ""}}},
        {"ragged rows", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
        {"a tab in quotes", "\"x\ty\"\tz", {{"x\ty", "z"}}},
        {"a CR LF in quotes", "\"l1\r\nl2\"\tz\r\nnext", {{"l1\nl2", "z"}, {"next"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"\t\"\"", {{"say \"hi\"", ""}}},
        {"a quote inside a cell", "Le \"Bon\" coin\tx", {{"Le \"Bon\" coin", "x"}}},
        {"quotes that do not close the cell", "\"Bon\" coin\tx", {{"\"Bon\" coin", "x"}}},
        {"a quote never closed", "\"abc\tdef\nghi", {{"\"abc", "def"}, {"ghi"}}},
        {"byte-order mark", "\xEF\xBB\xBFPrix\t3", {{"Prix", "3"}}},
        {"nothing", "", {}},
        {"a lone line end", "\r\n", {}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(readTabText(c.text), c.block) << c.what;
    }
}

TEST(CellBlockText, WrittenTextReadsBackAsTheSameBlock) {
    const CellBlock block = {
        {"Citadine", "7,5", ""},
        {"\"Le Bon\" coin", "deux\nlignes", "a\tb"},
        {"", "dit \"non\"", "Lyon"},
    };
    const std::string text = writeTabText(block);
    // Eight characters of Citadine, a tab, three of 7,5, a tab before the empty third cell and the
    // line end make 14.
    EXPECT_EQ(text.substr(0, 14), "Citadine\t7,5\t\n");
    EXPECT_EQ(readTabText(text), block);
    EXPECT_EQ(writeTabText({{"Paris"}}), "Paris");  // one cell: no line end after it
}

TEST(CellBlockText, HtmlTableEscapesEveryCell) {
    const std::string html = writeHtmlTable({{"a<b", "R&D"}, {"\"x\"", "5,5"}});
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>a&lt;b</td><td>R&amp;D</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>&quot;x&quot;</td><td>5,5</td></tr>"), std::string::npos);
}

}  // namespace
