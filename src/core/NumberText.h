#pragma once
// Numbers in cell and display text: reading decimals and integers, writing
// decimals in the general format. Pure text conversions; which separator a
// caller writes is its own choice, taken from the regional settings.

#include <optional>
#include <string>
#include <string_view>

namespace valembra {

// Reads a decimal number: optional blanks, a sign, digits with at most one
// decimal mark ("," or "." alike), an optional exponent ("E" or "e", sign,
// digits), optional blanks. Anything else, or no digit at all, is not a number.
std::optional<double> parseDecimal(std::string_view text);

// Reads a signed 32-bit decimal integer, with optional surrounding blanks.
std::optional<int> parseInteger(std::string_view text);

// General format: at most `precision` significant digits, no trailing zeros,
// no decimal part for integral values, fixed notation while the number has at
// most `precision` integer digits and is not below 0.0001, otherwise
// exponent notation ("1E15", "1,5E20", "5E-5"). What is no finite number is
// "INF", "-INF" or "NAN".
std::string formatGeneral(double value, char decimalSeparator, int precision = 15);

// Fixed format with `decimals` decimals ("3,14"); a value that rounds to
// nothing reads "0,00", not "-0,00".
std::string formatFixed(double value, int decimals, char decimalSeparator);

}  // namespace valembra
