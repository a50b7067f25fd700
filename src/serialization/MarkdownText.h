#pragma once
// Plain text made Markdown that reads back as the same text in any CommonMark
// or GitHub reader: no tag, link, image, emphasis, code, entity, list, quote,
// heading or table cell of its own. Where the text goes in the file (a
// paragraph, a heading, a list item, a table cell) is the writer's business.

#include <string>
#include <string_view>

namespace valembra {

// `text` with every mark that could start markup escaped by a backslash,
// wherever it stands, since a writer that wraps lines may begin a line at any
// blank: a line that begins with "1." "-" "+" "=" ">" "#" reads as text, and a
// "|" never splits a table cell. Line breaks and runs of blanks become one
// space, and blanks at either end go, so that the text keeps to one line of a
// table and opens no code block; a reader shows it the same.
std::string markdownText(std::string_view text);

}  // namespace valembra
