#pragma once
// How a cell's text travels in a workbook's XML. XML cannot hold most
// control characters, so a character it cannot hold is written "_xHHHH_"
// (its code in four hex digits), the way spreadsheet files already write
// them; a text that would read as such an escape has its "_" written
// "_x005F_". Reading undoes both, so every text the program holds comes
// back as it was. Which element a text goes in is the writers' business.

#include <string>
#include <string_view>

#include "core/HugePageAllocator.h"

namespace valembra {

// The XML of a workbook's part, megabytes for a large document: held in
// huge pages, as filling ordinary ones one fault at a time costs more than
// writing it.
using XmlText = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

// Appends `text` as XML character data: "&", "<", ">" and '"' as entities,
// characters XML cannot hold and text that reads as an escape as above.
void appendSheetXmlText(XmlText& xml, std::string_view text);

// A text read from a workbook, its "_xHHHH_" escapes read back.
std::string unescapeSheetText(std::string_view text);

}  // namespace valembra
