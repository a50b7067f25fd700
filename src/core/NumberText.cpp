/*
 * Converts between numbers and the text of cells. The two parsers trim spaces, bring the text to
 * the form std::from_chars takes, and accept it only if the whole of it was used; what does not
 * fit gives an empty optional. The two formatters let the C library do the rounding and then
 * rework its text, putting in the caller's decimal separator.
 */
#include "core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace valembra {

namespace {

// Only the plain space is trimmed: a tab or a no-break space stays and makes the parsers refuse
// the text.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    text = trimBlanks(text);
    // Validate the shape ourselves: from_chars would also take "inf" and "nan".
    std::string normalized;
    normalized.reserve(text.size());
    std::size_t i = 0;
    // A leading "+" is dropped because from_chars does not take one; " +1,5E3 " is normalized to
    // "1.5e3" and gives 1500.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            normalized += '-';
        }
        ++i;
    }
    int mantissaDigits = 0;
    bool seenMark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
            normalized += c;
        } else if ((c == ',' || c == '.') && !seenMark) {
            seenMark = true;
            normalized += '.';
        } else {
            // A second mark also ends the mantissa, so "1.234,5" stops at the comma and is refused
            // below as not fully read.
            break;
        }
    }
    // Counting digits rather than characters refuses "-" and "," while letting ",5" and "5,"
    // through.
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalized += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            normalized += text[i++];
        }
        int exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            ++exponentDigits;
            normalized += text[i];
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (error != std::errc{} || end != normalized.data() + normalized.size()) {
        return std::nullopt;  // out of the range of a double
    }
    return value;
}

std::optional<int> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would read as -5, since from_chars takes the minus once the plus
        // is gone.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses "12a", and the error test refuses what an int cannot hold, such as
    // 2147483648.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string formatGeneral(double value, char decimalSeparator, int precision) {
    // Negative zero compares equal to 0 too, so it never shows a sign.
    if (value == 0) {
        return "0";
    }
    // The digits below are cut out of a "d.ddde±x" text, which these have not.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // A whole number of at most `precision` digits is its digits: most cells
    // hold one, and this spares them the scientific text below.
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The bound on `precision` keeps the index inside the table, and a value below 1e15 fits a
    // long long.
    if (precision >= 1 && precision <= 15 && std::abs(value) < powersOfTen[precision] &&
        value == std::trunc(value)) {
        char digits[24];
        const char* end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        return std::string(digits, static_cast<std::size_t>(end - digits));
    }
    // Scientific form with exactly `precision` significant digits: "-d.ddde±x".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    std::string scientific(buffer);
    const std::size_t ePos = scientific.find('e');
    // Read after the library has rounded, so a carry is already counted: 999.6 at precision 3
    // gives "1.00e+03", exponent 3, and comes out as "1E3".
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k) {
        if (isDigit(scientific[k])) {
            digits += scientific[k];
        }
    }
    // One digit is always kept, as the code below needs at least digits[0].
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    const int integerDigits = exponent + 1;
    if (exponent >= -4 && integerDigits <= precision) {
        // For 0.0012 the exponent is -3 and integerDigits -2, so "0,", two zeros and "12" make
        // "0,0012".
        if (integerDigits <= 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-integerDigits), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= integerDigits) {
            out += digits;
            // Puts back zeros stripped above: 99.96 at precision 3 has the digit "1" and three
            // integer digits, hence "100".
            out.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(integerDigits));
            out += decimalSeparator;
            out += digits.substr(static_cast<std::size_t>(integerDigits));
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += decimalSeparator;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

std::string formatFixed(double value, int decimals, char decimalSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result(text);
    for (char& c : result) {
        if (c == '.') {
            c = decimalSeparator;
        }
    }
    // Looks at the rounded text rather than the value, because rounding decides: -0.001 with two
    // decimals has no digit but zero left and loses its sign, while -0.01 keeps it.
    if (result.front() == '-' && result.find_first_of("123456789") == std::string::npos) {
        result.erase(0, 1);
    }
    return result;
}

}  // namespace valembra
