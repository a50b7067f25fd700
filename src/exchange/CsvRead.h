#pragma once
// A CSV file read as a workbook of one sheet, every cell a text. The bytes
// say how to read them: UTF-8, UTF-16 or UTF-32 (either byte order) behind
// their byte-order mark; UTF-16 or UTF-32 without one when the first
// character, from ASCII, leaves its NUL bytes; else UTF-8 when they are
// valid UTF-8, Windows-1252 otherwise. UTF-16 or UTF-32 that holds no
// character somewhere refuses the file, naming the byte. The separator is
// the one of ";", tab and "," that the first line holds most of, outside
// quotes. A cell in double quotes may hold separators, line breaks and
// doubled quotes; lines end with CR LF, LF or CR alone, and a last line
// break starts no row.
// A cell with text past row 1,048,576 or column XFD, past the 4,000,000th
// cell with text or past 256 MiB of kept text refuses the file, naming its
// row and column; empty cells are not kept, wherever they are. The cost
// follows the bytes read. What the cells mean is DecisionTable.h's business.

#include <string>
#include <string_view>

#include "core/Result.h"
#include "exchange/Workbook.h"

namespace valembra {

// A refusal (ImportRefused) names the row and column, or the byte, in its detail.
Result<Workbook> readCsv(std::string_view bytes, const std::string& sheetName);

// The separator of a CSV text: ';', '\t' or ','.
char csvSeparator(std::string_view text);

}  // namespace valembra
