#pragma once
// The character sets of document files. Text in the program is UTF-8; files
// hold Windows-1252 when the text fits in it, UTF-8 otherwise. The conversion
// itself is the C library's (iconv); this file only decides what to do with
// bytes it cannot convert.

#include <optional>
#include <string>
#include <string_view>

// The text in Windows-1252, or nothing when a character does not fit (or the
// text is not valid UTF-8).
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// read as the characters of the same value (U+0081, U+008D, ...).
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-8 bytes checked: each byte that does not belong to a valid sequence
// reads as the replacement character U+FFFD.
std::string validUtf8(std::string_view bytes);
