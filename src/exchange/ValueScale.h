#pragma once
// A criterion's values in their own units, as a decision table gives them,
// and their placement on the ratings' 0 to 9. A column of values has a
// direction ("plus": more is better, or "moins") and maybe a scale, whose
// ends place the values; without one the column's worst value gets 0 and
// its best 9.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valembra {

enum class ValueDirection { More, Less };

struct ValueRange {
    double low = 0;
    double high = 0;
};

// "plus", "+", "max" or "moins", "-", "min", in any case; an empty text is
// "plus". Anything else is no direction.
std::optional<ValueDirection> parseDirection(std::string_view text);

// "a-b" (a below b, either may carry a sign) or a single maximum "b" above
// 0, meaning 0-b; blanks around the parts are allowed.
std::optional<ValueRange> parseScale(std::string_view text);

// A number as a spreadsheet user types it: a sign, digits grouped by blanks
// (a space, a no-break or a narrow no-break space between digits), one
// decimal mark ("," or "."), then maybe a unit that holds no digit and
// starts with a letter, "%", "$" or a character outside ASCII ("1 299 €",
// "12 h", "1,4kg"). A unit before the number is not read.
std::optional<double> parseValue(std::string_view text);

// Whether `text` is a plain number (parseDecimal reads it whole), so that
// a rating read from it loses nothing of what was typed.
bool isPlainNumber(std::string_view text);

// The ratings of `values` (nothing stays nothing) on 0..9, each rounded to
// two decimals: linear between the scale's ends, or without one between the
// worst and best value (all equal: 9); "moins" reverses.
std::vector<std::optional<double>> placedRatings(const std::vector<std::optional<double>>& values,
                                                 ValueDirection direction,
                                                 const std::optional<ValueRange>& scale);

}  // namespace valembra
