#pragma once
// What liborcus's XML parser must not be handed. It reads past the end of a
// text that stops inside a tag, an attribute's value, a reference or an
// element (and then anything may happen), asserts on a CDATA section that
// closes at the very end and on a character reference past U+10FFFF, throws
// std::out_of_range on one too long for an int and hands on surrogates and
// U+0000 as bytes that are no UTF-8 text. So a part's text is first cut into
// its tags as the parser would cut them, up to the end of the first element;
// the parser then sees only what it takes safely. Reading the XML is left to
// the parser.

#include <string_view>

namespace valembra {

// Whether every "&" opens a reference that ends within its text or value,
// every character reference names a character, and every tag, value,
// comment, CDATA section and the first element close before the end of
// `xml`, with nothing but white space, comments and declarations before and
// after that element: the parser would skip text there, and a second root,
// without a word. A part of a workbook never has a DOCTYPE: one that does
// is refused.
bool parserMayRead(std::string_view xml);

}  // namespace valembra
