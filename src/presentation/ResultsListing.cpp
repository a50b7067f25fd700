/*
 * Turns an evaluation into rows of plain strings and prepares text for a terminal. The rows follow
 * the order of the evaluation's blocks, and each score goes through formatScore with the regional
 * decimal separator. Rounding works on decimal digits rather than on the double, so the carry is
 * done by hand in incrementDigits. terminalText stands apart: it scans its input sequence by
 * sequence and shares no state with the layout.
 */
#include "presentation/ResultsListing.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "document/TextEncoding.h"
#include "engine/Strategy.h"

namespace valembra {

namespace {

const std::string entryIndent(10, ' ');

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    // The carry runs leftwards from the last digit: 267 becomes 268 at once, while 999 turns to
    // 000, leaves the loop and gains a leading 1. The result can thus be one digit longer than the
    // input.
    for (std::size_t at = digits.size(); at-- > 0;) {
        if (digits[at] != '9') {
            ++digits[at];
            return;
        }
        digits[at] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

ResultsGrid layoutResults(const Evaluation& evaluation, const RegionalSettings& settings) {
    ResultsGrid grid;
    grid.rowCount = (evaluation.alternativeCount + 5) * 4;
    for (const ResultBlock& block : evaluation.blocks) {
        // The blank row goes in before a block, not after it, so none trails the last one.
        if (!grid.rows.empty()) {
            grid.rows.push_back({});
        }
        grid.rows.push_back({"", block.heading, ""});
        for (const ListedEntry& entry : block.entries) {
            grid.rows.push_back({std::to_string(entry.number), entryIndent + entry.name,
                                 formatScore(entry.score, settings.decimalSeparator)});
        }
    }
    return grid;
}

std::string formatScore(double score, char decimalSeparator) {
    if (std::isnan(score)) {
        return "NAN";
    }
    if (std::isinf(score)) {
        return score < 0 ? "-INF" : "INF";
    }
    // Round the shortest decimal text that reads back as the score, so that a
    // score such as 2.675 (stored a hair below) shows as 2.68, as typed.
    char buffer[400];
    // 400 characters hold the longest fixed notation of a double, 309 digits for the largest and
    // under 350 for the tiniest. The sign is dropped here and restored at the end, so negative
    // scores round like positive ones.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(score), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string integral = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Padding guarantees a third decimal to round on: "5" becomes "500", and a whole number gets
    // "000".
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::string digits = integral + fraction.substr(0, 2);
    // For 9.995 the digits are 999 and the third decimal is 5, so the carry gives 1000, cut below
    // into 10 and 00.
    if (fraction[2] >= '5') {
        incrementDigits(digits);
    }
    std::string formatted = digits.substr(0, digits.size() - 2);
    formatted += decimalSeparator;
    formatted += digits.substr(digits.size() - 2);
    // Tested after rounding, so that -0.004 shows as 0.00 without a minus sign.
    const bool roundsToZero = digits.find_first_not_of('0') == std::string::npos;
    return score < 0 && !roundsToZero ? "-" + formatted : formatted;
}

std::string terminalText(std::string_view text, TerminalLayout layout) {
    static const char digits[] = "0123456789abcdef";
    const auto hex = [](unsigned value) {
        return std::string{digits[value >> 4], digits[value & 15]};
    };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            const bool layoutCharacter = byte == '\t' || byte == '\n';
            if ((byte < 0x20 || byte == 0x7f) &&
                !(layoutCharacter && layout == TerminalLayout::Kept)) {
                shown += "\\x" + hex(byte);
            } else {
                shown += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text.substr(at));
        if (length == 0) {
            shown += "\\x" + hex(byte);
            ++at;
            continue;
        }
        // U+0080 to U+009F are C2 80 to C2 9F.
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (byte == 0xc2 && second < 0xa0) {
            shown += "\\u00" + hex(second);
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
    }
    return shown;
}

}  // namespace valembra
