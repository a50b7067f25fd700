#include <gtest/gtest.h>

#include "document/TextEncoding.h"

using namespace valembra;

namespace {

TEST(TextEncoding, Windows1252ReadsEveryByteAsACharacter) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"Crit\xE8res \xE9t\xE9", "Critères été"},
        {"\x80 \x9C \xFF", "€ œ ÿ"},
        // The bytes the code page leaves undefined keep their value.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(TextEncoding, InvalidUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"déjà vu ✓ 𝄞", "déjà vu ✓ 𝄞"},
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"\xC3", "\uFFFD"},                      // cut short at the end
        {"\xC3(", "\uFFFD("},                    // cut short by an ASCII byte
        {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a UTF-16 surrogate
        // Past U+10FFFF, and the five- and six-byte forms: no UTF-8 at all.
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF7\xBF\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF8\x88\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x8F\xBF\xBF", "\U0010FFFF"},  // the last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(isValidUtf8(c.bytes), c.bytes == c.utf8) << c.utf8;
    }
}

TEST(TextEncoding, Windows1252HoldsOnlyTextThatFits) {
    EXPECT_EQ(utf8ToWindows1252("Critères € œ"), "Crit\xE8res \x80 \x9C");
    EXPECT_EQ(utf8ToWindows1252("plain"), "plain");
    EXPECT_EQ(utf8ToWindows1252("Łódź"), std::nullopt);
    EXPECT_EQ(utf8ToWindows1252("ok 😀"), std::nullopt);
    EXPECT_EQ(utf8ToWindows1252("\xE9t\xE9"), std::nullopt);  // not UTF-8 at all
}

TEST(TextEncoding, EveryDefinedWindows1252ByteRoundTrips) {
    std::string defined;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) {
            defined += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(defined)), defined);
    // The undefined ones read as C1 controls, which only UTF-8 can hold.
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8("\x81")), std::nullopt);
}

}  // namespace
