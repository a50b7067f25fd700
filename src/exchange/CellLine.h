#pragma once
// A cell's text as one line of a page or of the comments: a .vmb file keeps
// one line per cell, so each line break a spreadsheet lets a cell hold
// becomes one space. CR LF is one break, as is CR or LF alone. Tabs and
// trimming are the callers' business.

#include <string>
#include <string_view>

namespace valembra {

// `text` with each line break as one space.
std::string oneLineText(std::string_view text);

}  // namespace valembra
