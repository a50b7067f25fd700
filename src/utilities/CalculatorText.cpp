/*
 * Converts between the display's comma notation and numbers, without keeping any state. The parser
 * checks the shape by hand, rewrites the parts in C form for from_chars, and sorts a range failure
 * into zero or no value. The general formatter lays out digits that to_chars has already rounded.
 * The result formatter uses both, lengthening its text until the parser gets the same stored value
 * back.
 */
#include "utilities/CalculatorText.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace valembra {

namespace {

// Unlike std::isdigit, this ignores the locale and takes a negative char without undefined
// behaviour.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal exponent of the first significant digit, from the text's parts,
// for telling an overflow from an underflow when long double cannot hold the
// value. Saturates instead of overflowing on absurd exponents.
long long decimalMagnitude(std::string_view integerDigits, std::string_view fractionDigits,
                           long long exponent) {
    // Counts in the form 0.d1d2... x 10^e: "123" gives 3, "0,005" gives -2. One digit must be
    // nonzero, which holds for a value that is out of range.
    std::size_t firstSignificant = integerDigits.find_first_not_of('0');
    if (firstSignificant != std::string_view::npos) {
        return exponent + static_cast<long long>(integerDigits.size() - firstSignificant);
    }
    firstSignificant = fractionDigits.find_first_not_of('0');
    return exponent - static_cast<long long>(firstSignificant);
}

long long saturatedExponent(std::string_view digits, bool negative) {
    // A sixteenth of the maximum leaves room both for the next value * 10 + digit and for the
    // digit count that decimalMagnitude adds.
    constexpr long long limit = std::numeric_limits<long long>::max() / 16;
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > limit) {
            value = limit;
            break;
        }
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<long double> parseCalculatorNumber(std::string_view text) {
    std::size_t i = 0;
    const auto takeDigits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view integerDigits = takeDigits();
    bool hasComma = false;
    std::string_view fractionDigits;
    if (i < text.size() && text[i] == ',') {
        hasComma = true;
        ++i;
        fractionDigits = takeDigits();
    }
    if (integerDigits.empty() && !hasComma) {
        return std::nullopt;
    }
    bool exponentNegative = false;
    std::string_view exponentDigits;
    const bool hasExponent = i < text.size() && (text[i] == 'E' || text[i] == 'e');
    if (hasExponent) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        exponentDigits = takeDigits();
        // An exponent mark needs digits after it: "5E" and "5E+" are refused.
        if (exponentDigits.empty()) {
            return std::nullopt;
        }
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    // Whatever is left over makes the text invalid: "1,2,3" stops at its second comma.
    if (i != text.size()) {
        return std::nullopt;
    }

    // from_chars reads the C form regardless of the process locale.
    std::string plain = negative ? "-" : "";
    // from_chars takes no leading plus, so only a minus was copied. An empty integer part becomes
    // 0: "-,5E3" turns into "-0.5e3".
    plain += integerDigits.empty() ? std::string_view("0") : integerDigits;
    if (!fractionDigits.empty()) {
        plain += '.';
        plain += fractionDigits;
    }
    if (hasExponent) {
        plain += exponentNegative ? "e-" : "e";
        plain += exponentDigits;
    }
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // This error covers both ends of the range and leaves `value` unset, so the magnitude decides:
    // 1E-9999 gives -9998 and reads as 0, 1E9999 gives 10000 and is refused.
    if (error == std::errc::result_out_of_range) {
        const long long magnitude = decimalMagnitude(
            integerDigits, fractionDigits, saturatedExponent(exponentDigits, exponentNegative));
        if (magnitude < 0) {
            return negative ? -0.0L : 0.0L;
        }
        return std::nullopt;
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

std::string formatCalculatorGeneral(long double value, int significantDigits) {
    // Catches -0.0 as well, so "-0" is never shown.
    if (value == 0) {
        return "0";
    }
    // "d.ddde±x" with exactly significantDigits digits, already rounded.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t ePos = scientific.find('e');
    // Adding 1 turns d.ddd into the 0.d1d2... form: 0.25 is written "2.5e-01", so its exponent
    // here is 0.
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str()) + 1;
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(0, ePos)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            out += "0,";
            // For 0.0005 the exponent is -3, which puts three zeros between the comma and the 5.
            out.append(static_cast<std::size_t>(-exponent), '0');
            out += digits;
            return out;
        }
        const auto integerDigits = static_cast<std::size_t>(exponent);
        if (digits.size() <= integerDigits) {
            out += digits;
            // Restores integer zeros that were stripped above: 1500 has the digits "15" and
            // exponent 4, so two zeros follow.
            out.append(integerDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, integerDigits);
            out += ',';
            out += digits.substr(integerDigits);
        }
        return out;
    }
    out += digits.front();
    if (digits.size() > 1) {
        out += ',';
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent - 1);
    return out;
}

std::string formatCalculatorResult(SixByteReal value) {
    constexpr int mostDigits = 12;
    constexpr std::size_t widestTextWithComma = 15;
    const auto readsBack = [&](const std::string& text) {
        const std::optional<long double> parsed = parseCalculatorNumber(text);
        const std::optional<SixByteReal> stored =
            parsed ? SixByteReal::store(*parsed) : std::nullopt;
        return stored && *stored == value;
    };

    int digits = 1;
    std::string text = formatCalculatorGeneral(value.value(), digits);
    while (digits < mostDigits && !readsBack(text)) {
        ++digits;
        text = formatCalculatorGeneral(value.value(), digits);
    }
    // Twelve digits behind "0,00" make 16 characters, so one digit goes. Each pass rounds afresh
    // from the value instead of chopping the text. Without a comma, fewer digits would only turn
    // integer digits into zeros.
    while (digits > 1 && text.size() > widestTextWithComma && text.find(',') != std::string::npos) {
        --digits;
        text = formatCalculatorGeneral(value.value(), digits);
    }
    return text;
}

}  // namespace valembra
