// The calculator's 6-byte storage and its number text.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "utilities/CalculatorText.h"
#include "utilities/SixByteReal.h"

using namespace valembra;

namespace {

// Checks the calculator's numbers at two levels: how a long double is rounded into a SixByteReal,
// and how numbers are turned into display text and read back. The helpers pow2 and stored let the
// rounding table name exact bit positions and treat overflow as one more expected value. The text
// tests take the parser and the two formatters in turn. The last test joins the pieces by storing
// a value, formatting it and parsing the text again.
long double pow2(int exponent) {
    // The long double argument matters: 1 + 2^-40 + 2^-60 needs 61 bits, more than the 53 of a
    // double, and would otherwise collapse into the tie it is meant to lie beside.
    return std::ldexp(1.0L, exponent);
}

// Stores a value and reads it back. An empty result means that store refused it, while a value too
// small to hold comes back as 0.
std::optional<long double> stored(long double value) {
    const std::optional<SixByteReal> real = SixByteReal::store(value);
    return real ? std::optional<long double>(real->value()) : std::nullopt;
}

struct StoreCase {
    const char* what;
    long double value;
    std::optional<long double> expected;  // nothing: overflow
};

TEST(SixByteReal, RoundsToFortyBitsTiesAwayFromZeroWithinItsRange) {
    // With 40 bits, neighbours between 1 and 2 lie 2^-39 apart, so 1 + 2^-40 is exactly half way.
    // Just below 2^127 the step is 2^87, which makes 2^127 - 2^86 a tie that rounds out of the
    // range. The value just under 2^-128 must give 0, although rounding to 40 bits first would
    // have lifted it to 2^-128.
    const StoreCase cases[] = {
        {"exact", 2.5L, 2.5L},
        {"tie rounds up", 1 + pow2(-40), 1 + pow2(-39)},
        {"negative tie rounds away from zero", -1 - pow2(-40), -1 - pow2(-39)},
        {"just below a tie rounds down", 1 + pow2(-40) - pow2(-60), 1.0L},
        {"just above a tie rounds up", 1 + pow2(-40) + pow2(-60), 1 + pow2(-39)},
        {"tie below a power of two carries into it", 2 - pow2(-40), 2.0L},
        {"smallest magnitude", pow2(-128), pow2(-128)},
        {"below the smallest magnitude", pow2(-128) * (1 - pow2(-50)), 0.0L},
        {"far below", -pow2(-140), 0.0L},
        {"largest magnitude", pow2(127) - pow2(87), pow2(127) - pow2(87)},
        {"tie at the top rounds to 2^127", pow2(127) - pow2(86), std::nullopt},
        {"2^127", pow2(127), std::nullopt},
        {"-2^127", -pow2(127), std::nullopt},
        {"not a number", std::nanl(""), std::nullopt},
    };
    for (const StoreCase& c : cases) {
        // Compares exactly, without a tolerance, because the expected values are themselves
        // representable. An empty optional equals only another empty one.
        EXPECT_EQ(stored(c.value), c.expected) << c.what;
    }
}

TEST(SixByteReal, HoldsAboutTwelveDecimalDigits) {
    // One tenth is not exact: its error shows from the thirteenth digit on.
    const long double tenth = *stored(0.1L);
    EXPECT_NE(tenth, 0.1L);
    // Around 0,1 the stored values lie 2^-43 apart, about 1.1E-13, and rounding moves a number by
    // at most half of that.
    EXPECT_NEAR(static_cast<double>(tenth), 0.1, 1e-13);
    EXPECT_EQ(formatCalculatorGeneral(tenth), "0,100000000000023");
}

TEST(CalculatorText, ReadsTheDisplayWithTheComma) {
    // A lone comma counts as 0, but empty or blank text is refused, and so is the point as a
    // decimal separator. An exponent too small gives 0, while one too large gives no value.
    const struct {
        const char* text;
        std::optional<long double> value;
    } cases[] = {
        {"5", 5.0L},
        {",", 0.0L},
        {",5", 0.5L},
        {"5,", 5.0L},
        {"02", 2.0L},
        {"  -3,5E2  ", -350.0L},
        {"+1e-2", 0.01L},
        {"-,", 0.0L},
        {"1,5E+3", 1500.0L},
        {"1E-5000", 0.0L},  // too small even for long double
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.5", std::nullopt},
        {"E5", std::nullopt},
        {",E5", 0.0L},
        {"5E", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1E5000", std::nullopt},  // beyond long double
    };
    for (const auto& c : cases) {
        const std::optional<long double> value = parseCalculatorNumber(c.text);
        // Both sides must agree on whether there is a value before the values are dereferenced
        // below.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (value) {
            // Texts such as "+1e-2" have no exact binary value, hence a tolerance instead of
            // equality.
            EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(*c.value), 1e-12)
                << '"' << c.text << '"';
        }
    }
}

TEST(CalculatorText, TwentyDigitsReadAsOneNumber) {
    // This number lies above 2^63 but below 2^64: a signed 64-bit integer could not hold it and a
    // double would round it, while a 64-bit mantissa keeps it whole.
    EXPECT_EQ(parseCalculatorNumber("12345678901234567890"), 12345678901234567890.0L);
}

TEST(CalculatorText, GeneralFormat) {
    // At most 15 significant digits are written, without trailing zeros. Fixed notation runs from
    // 0,0001 up to just below 1E15, and the choice is made on the rounded number, which is why
    // 999999999999999.9 comes out as 1E15.
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.0L, "0"},
        {0.25L, "0,25"},
        {1234.5L, "1234,5"},
        {0.0005L, "0,0005"},
        {0.0001L, "0,0001"},
        {0.00005L, "5E-5"},
        {0.000123L, "0,000123"},
        {1e14L, "100000000000000"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1.5e20L, "1,5E20"},
        {-2.0L, "-2"},
        {-1.25e-7L, "-1,25E-7"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {9.9999999999999999L, "10"},   // rounding carries into a new digit
        {999999999999999.9L, "1E15"},  // and out of fixed notation
        {3.4028236692093846346e38L, "3,40282366920938E38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCalculatorGeneral(c.value), c.text);
    }
}

TEST(CalculatorText, ResultTextDropsTheNoiseOfTheSixByteReal) {
    // The values pass through the six-byte form first, so 0,1 arrives as 0,100000000000023 and
    // must still be shown as "0,1". Twelve digits are the usual limit, with fewer where the text
    // would grow too long.
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.1L, "0,1"},
        {0.7L, "0,7"},
        {2.05L, "2,05"},
        {1.0L / 3, "0,333333333333"},
        {-2.0L, "-2"},
        {1e15L, "1E15"},
        {1e-20L, "1E-20"},
        {1099511627776.0L, "1099511627780"},  // 2^40: no 12-digit text reads back
        // 12 digits would make these 16 and 18 characters long.
        {12345678901234567890.0L, "1,2345678901E19"},
        {-0.000123456789012L, "-0,000123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCalculatorResult(*SixByteReal::store(c.value)), c.text);
    }
}

// The shown result is read back as the next operand: it must parse, to the
// same value wherever 12 digits suffice, and fit the display.
TEST(CalculatorText, ResultTextReadsBackAndFitsTheDisplay) {
    // The powers run from about 3E-38 to 9E36, inside the range of the six-byte form, so store
    // yields a value for each of them and can be dereferenced.
    for (int power = -66; power <= 65; ++power) {
        for (const long double sign : {1.0L, -1.0L}) {
            const SixByteReal real = *SixByteReal::store(sign * std::pow(3.7L, power));
            const std::string text = formatCalculatorResult(real);
            const std::optional<long double> back = parseCalculatorNumber(text);
            ASSERT_TRUE(back) << text;
            // A whole number may need a minus sign and 15 digits, 16 characters in all; text with
            // a comma must do with 15.
            EXPECT_LE(text.size(), text.find(',') == std::string::npos ? 16u : 15u) << text;
            // Nine digits at the least, for a negative number in exponent form.
            EXPECT_NEAR(static_cast<double>(*back / real.value()), 1.0, 1e-8) << text;
        }
    }
}

}  // namespace
