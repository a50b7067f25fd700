#pragma once
// A block of cells as it travels through the system clipboard: the
// tab-separated text every spreadsheet reads and writes, and an HTML table
// beside it. Reading and writing the text only; which cells a block comes
// from or goes to is CellClipboard's business.
//
// Tab-separated text: a line per row and a tab between cells. Lines end with
// CR LF, LF or CR alone. A cell that starts with a double quote and has its
// closing quote right before a tab or a line end is quoted: its tabs and
// line breaks are its own and a doubled quote is one quote. Any other cell
// is taken as it stands, quotes and all.

#include <string>
#include <string_view>
#include <vector>

namespace valembra {

// Rows of cell texts, top to bottom; rows may be of different lengths.
using CellBlock = std::vector<std::vector<std::string>>;

// Reads tab-separated text. A byte-order mark at the start is no text;
// empty lines at the end (the line end after the last row, say) are no rows.
// A line break inside a quoted cell is kept as one LF.
CellBlock readTabText(std::string_view text);

// Writes the block as tab-separated text: rows joined by LF, no line end
// after the last; a cell holding a tab or a line break, or starting with a
// double quote, is quoted.
std::string writeTabText(const CellBlock& block);

// Writes the block as an HTML table in a page of its own (UTF-8), each cell
// escaped, as spreadsheets take it from the clipboard.
std::string writeHtmlTable(const CellBlock& block);

}  // namespace valembra
