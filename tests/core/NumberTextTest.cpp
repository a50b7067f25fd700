/*
 * Checks, by tables of cases, how numbers are read from text and written back. Both readers answer
 * with an optional, empty for a text that is not wholly a number or does not fit the type. The
 * writer takes the decimal mark from its caller, whereas the decimal reader accepts comma and
 * point alike.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/NumberText.h"

using namespace valembra;

namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

TEST(NumberText, ReadsDecimalsWithEitherMark) {
    // Blanks around the number are dropped but not accepted inside it; 1e999 is refused instead of
    // becoming infinite.
    const DecimalCase cases[] = {
        {"9", 9},      {"2,5", 2.5},  {"2.5", 2.5},     {" 12 ", 12},      {"-3", -3},  {"+4", 4},
        {",5", 0.5},   {"5,", 5},     {"1E3", 1000},    {"1,5e-2", 0.015}, {"", {}},    {",", {}},
        {"1,2,3", {}}, {"abc", {}},   {"1E", {}},       {"inf", {}},       {"nan", {}}, {"1 2", {}},
        {"--1", {}},   {"1e999", {}}, {"////////", {}},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseDecimal(text), value) << '"' << text << '"';
    }
}

TEST(NumberText, ReadsThirtyTwoBitIntegers) {
    // 2147483647 is the largest int; one more is refused, neither wrapped nor capped.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7},           {"007", 7},  {" -2 ", -2}, {"+3", 3},
        {"", {}},           {"1,5", {}}, {"x", {}},    {"2147483647", 2147483647},
        {"2147483648", {}}, {"+-1", {}},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseInteger(text), value) << '"' << text << '"';
    }
}

TEST(NumberText, WritesTheGeneralFormat) {
    // At most 15 significant digits are written, so 0.1 + 0.2, stored as 0.30000000000000004,
    // gives 0.3; the exponent form is expected at 1E15 and 5E-5, not yet at 0,0005.
    const std::tuple<double, char, const char*> cases[] = {
        {9, ',', "9"},
        {2.5, ',', "2,5"},
        {2.5, '.', "2.5"},
        {0.25, ',', "0,25"},
        {1234.5, ',', "1234,5"},
        {0.0005, ',', "0,0005"},
        {5e-5, ',', "5E-5"},
        {1e15, ',', "1E15"},
        {1.5e20, ',', "1,5E20"},
        {-7.25, ',', "-7,25"},
        {0, ',', "0"},
        {1.0 / 3, ',', "0,333333333333333"},
        {123456789012345, ',', "123456789012345"},
        {0.1 + 0.2, '.', "0.3"},
        {1e308, ',', "1E308"},
        {std::numeric_limits<double>::infinity(), ',', "INF"},
        {-std::numeric_limits<double>::infinity(), ',', "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), ',', "NAN"},
    };
    for (const auto& [value, separator, text] : cases) {
        EXPECT_EQ(formatGeneral(value, separator), text) << value;
    }
}

}  // namespace
