#pragma once
// The character sets of document files. Text in the program is UTF-8; files
// hold Windows-1252 when the text fits in it, UTF-8 otherwise. The conversion
// itself is the C library's (iconv); this file only decides what to do with
// bytes it cannot convert.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valembra {

// The text in Windows-1252, or nothing when a character does not fit (or the
// text is not valid UTF-8).
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// read as the characters of the same value (U+0081, U+008D, ...).
std::string windows1252ToUtf8(std::string_view bytes);

// The program's one rule for bytes that claim to be UTF-8: each byte that
// does not belong to a well-formed sequence reads as the replacement
// character U+FFFD. Overlong forms, surrogates and code points past U+10FFFF
// are not well formed; a sequence cut short loses each of its bytes.
std::string validUtf8(std::string_view bytes);

// The same two readings, appended to `output`.
void appendWindows1252AsUtf8(std::string& output, std::string_view bytes);
void appendValidUtf8(std::string& output, std::string_view bytes);

// Appends the UTF-8 bytes of the character `codePoint` (at most U+10FFFF,
// no surrogate: the caller's to check).
void appendUtf8(std::string& output, std::uint32_t codePoint);

// True when validUtf8 would leave the bytes as they are.
bool isValidUtf8(std::string_view bytes);

// The length of the well-formed sequence that `text` starts with, or 0 when
// it starts with none (or is empty).
std::size_t utf8SequenceLength(std::string_view text);

}  // namespace valembra
