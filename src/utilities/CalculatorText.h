#pragma once
// Number text of the pocket calculator: reading the display and writing
// numbers in the general format, always with the comma as decimal mark
// whatever the regional settings. Conversions only; the calculator's state
// lives in CalculatorMachine.

#include <optional>
#include <string>
#include <string_view>

#include "utilities/SixByteReal.h"

namespace valembra {

// Reads optional spaces, an optional sign, digits with at most one comma, an
// optional exponent ("E" or "e", optional sign, digits) and optional spaces.
// A digit or the comma must stand before the exponent: "," reads as 0, ",5" as
// 0.5 and "5," as 5. Nothing when the text has another shape or its value lies
// beyond the range of long double (a value too small for it reads as 0).
std::optional<long double> parseCalculatorNumber(std::string_view text);

// General format: rounded to `significantDigits` digits, trailing zeros of the
// fraction dropped, fixed notation while the decimal exponent e of 0.d1d2... x
// 10^e lies in -3..15, exponent notation otherwise ("0,25", "0,0005", "5E-5",
// "1E15", "1,5E20"); zero is "0".
std::string formatCalculatorGeneral(long double value, int significantDigits = 15);

// The text shown for the result of "=": the shortest general-format text of at
// most 12 significant digits that reads back to exactly `value`, else `value`
// to 12 digits; a text with the comma is cut to as many digits as fit in 15
// characters. The digits a 6-byte real holds past the twelfth are noise, so
// one tenth shows as "0,1" rather than "0,100000000000364".
std::string formatCalculatorResult(SixByteReal value);

}  // namespace valembra
