/*
 * Reads the texts of a decision table's column and places its values as ratings. One parser takes
 * the direction, one the scale and one each value; placedRatings then combines the three results.
 * The parsers share no state and return nothing for a text they refuse, which keeps a refusal
 * apart from a zero. Each number they read passes through parseDecimal and then finite, so no
 * infinity or NaN leaves them.
 */
#include "exchange/ValueScale.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace valembra {

namespace {

constexpr double highestRating = 9;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Changes only A to Z, so the bytes of UTF-8 characters pass through whatever the locale.
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The length of the blank that starts `text` and may group digits: a space,
// a no-break space (U+00A0) or a narrow no-break space (U+202F); 0 for none.
std::size_t groupBlankLength(std::string_view text) {
    if (text.starts_with(' ')) {
        return 1;
    }
    if (text.starts_with("\xC2\xA0")) {
        return 2;
    }
    if (text.starts_with("\xE2\x80\xAF")) {
        return 3;
    }
    return 0;
}

bool startsUnit(char c) {
    // char may be signed, and a UTF-8 byte would then be negative and fail the 0x80 test.
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '%' || c == '$' || byte >= 0x80;
}

std::optional<double> finite(std::optional<double> value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

std::optional<ValueDirection> parseDirection(std::string_view text) {
    const std::string word = lowerAscii(trimmed(text));
    if (word.empty() || word == "plus" || word == "+" || word == "max") {
        return ValueDirection::More;
    }
    if (word == "moins" || word == "-" || word == "min") {
        return ValueDirection::Less;
    }
    return std::nullopt;
}

std::optional<ValueRange> parseScale(std::string_view text) {
    text = trimmed(text);
    // Tried before any dash is looked for: "20" gives 0 to 20, while "0" is refused.
    if (const std::optional<double> high = finite(parseDecimal(text))) {
        return *high > 0 ? std::optional<ValueRange>(ValueRange{0, *high}) : std::nullopt;
    }
    // The dash between the ends follows a digit: the one of "-5-5" after 5.
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] != '-') {
            continue;
        }
        const std::string_view before = trimmed(text.substr(0, at));
        // A dash with no digit before it is a sign, not the separator. In "-5--2" the dash at
        // index 2 separates, leaving "-5" and "-2".
        if (before.empty() || !isDigit(before.back())) {
            continue;
        }
        const std::optional<double> low = finite(parseDecimal(before));
        const std::optional<double> high = finite(parseDecimal(text.substr(at + 1)));
        if (low && high && *low < *high) {
            return ValueRange{*low, *high};
        }
        // The first separating dash decides: "9-1" is refused because its ends are not increasing.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> parseValue(std::string_view text) {
    text = trimmed(text);
    // The unit: the tail after the last digit, once blanks are passed.
    std::size_t end = text.size();
    // A digit inside the unit ends up in the head: "12 m2" is kept whole there, then refused at
    // its blank, which "m" follows.
    while (end > 0 && !isDigit(text[end - 1])) {
        --end;
    }
    std::string_view unit = trimmed(text.substr(end));
    if (!unit.empty() && !startsUnit(unit.front())) {
        return std::nullopt;
    }
    std::string number;
    const std::string_view head = text.substr(0, end);
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t blank = groupBlankLength(head.substr(at));
        if (blank == 0) {
            number += head[at++];
            continue;
        }
        // A blank groups digits only between two of them.
        if (at == 0 || !isDigit(head[at - 1]) || at + blank >= head.size() ||
            !isDigit(head[at + blank])) {
            // Two blanks in a row are refused too, as the first is not followed by a digit.
            return std::nullopt;
        }
        at += blank;
    }
    return finite(parseDecimal(number));
}

bool isPlainNumber(std::string_view text) {
    return finite(parseDecimal(text)).has_value();
}

std::vector<std::optional<double>> placedRatings(const std::vector<std::optional<double>>& values,
                                                 ValueDirection direction,
                                                 const std::optional<ValueRange>& scale) {
    ValueRange range{0, 0};
    if (scale) {
        range = *scale;
    } else {
        // The first value present sets both ends. Starting from the zeros instead would stretch a
        // column of 200 and 300 down to 0.
        bool first = true;
        for (const std::optional<double>& value : values) {
            if (value) {
                range.low = first ? *value : std::min(range.low, *value);
                range.high = first ? *value : std::max(range.high, *value);
                first = false;
            }
        }
    }
    std::vector<std::optional<double>> ratings;
    ratings.reserve(values.size());
    for (const std::optional<double>& value : values) {
        if (!value) {
            // Keeps the ratings aligned with the values, index by index.
            ratings.emplace_back();
            continue;
        }
        // Stands when the range has no width, which also avoids dividing by zero.
        double share = 1;
        if (range.high > range.low) {
            share = (*value - range.low) / (range.high - range.low);
            share = direction == ValueDirection::More ? share : 1 - share;
        }
        // The clamp gives a value outside the scale the rating of the nearer end. On 0 to 20, 13
        // has a share of 0.65 and rates 5.85, or 3.15 when less is better; 25 rates as 20 does.
        const double rating = std::round(std::clamp(share, 0.0, 1.0) * highestRating * 100) / 100;
        // A negative zero also equals 0, and is replaced so that no rating carries a minus sign.
        ratings.emplace_back(rating == 0 ? 0.0 : rating);
    }
    return ratings;
}

}  // namespace valembra
