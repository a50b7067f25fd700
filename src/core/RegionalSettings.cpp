/*
 * Supplies two ready-made sets of regional values and turns Qt-style patterns into a date
 * separator or a time text without calling Qt. Formatting walks the pattern once from left to
 * right, consuming a quoted text, a run of one letter or an AM/PM mark at each step. With the
 * pattern "h:mm:ss AP", 15:04:09 becomes "3:04:09 PM". Nothing is kept between calls, and the
 * hour, minute and second are not range-checked.
 */
#include "core/RegionalSettings.h"

#include <cstddef>
#include <cstdio>

namespace valembra {

RegionalSettings RegionalSettings::french() {
    RegionalSettings s;
    s.decimalSeparator = ',';
    s.longTimeFormat = "HH:mm:ss";
    s.dateSeparator = '/';
    s.longMonthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                        "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    s.shortDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    return s;
}

RegionalSettings RegionalSettings::pointDecimal() {
    RegionalSettings s;
    s.decimalSeparator = '.';
    s.longTimeFormat = "h:mm:ss AP";
    s.dateSeparator = '/';
    s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return s;
}

namespace {

// The width is a minimum: 7 at width 2 gives "07", while 13 at width 1 still gives "13".
std::string number(int value, std::size_t width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", static_cast<int>(width), value);
    return text;
}

// `at` must lie inside the pattern; the result is then at least 1, which keeps the caller's loop
// moving forward.
std::size_t runLength(const std::string& pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) {
        ++end;
    }
    return end - at;
}

}  // namespace

char dateSeparatorOf(const std::string& shortDateFormat) {
    bool quoted = false;
    for (const char c : shortDateFormat) {
        if (c == '\'') {
            // A doubled quote flips the state twice and so leaves it unchanged.
            quoted = !quoted;
        } else if (!quoted && (c == '/' || c == '-' || c == '.')) {
            return c;
        }
    }
    return '/';
}

std::string formatLongTime(const RegionalSettings& settings, int hour, int minute, int second) {
    const std::string& pattern = settings.longTimeFormat;
    const bool twelveHour =
        pattern.find("AP") != std::string::npos || pattern.find("ap") != std::string::npos;
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {  // quoted literal text
            const std::size_t close = pattern.find('\'', i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text, and the
            // loop then ends.
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const std::size_t n = runLength(pattern, i);
        // A longer run such as "hhh" is still one field, written with two digits.
        const std::size_t width = n >= 2 ? 2 : 1;
        switch (c) {
            case 'h': {
                int h = hour;
                if (twelveHour) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    h = hour % 12 == 0 ? 12 : hour % 12;
                }
                out += number(h, width);
                break;
            }
            case 'H':
                out += number(hour, width);
                break;
            case 'm':
                out += number(minute, width);
                break;
            case 's':
                out += number(second, width);
                break;
            case 'A':
            case 'a':
                if (i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
                    const bool pm = hour >= 12;
                    out += c == 'A' ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
                    // The mark is two different letters, so the run length, 1 for "AP", would
                    // leave the P to be printed as text.
                    i += 2;
                    continue;
                }
                out.append(n, c);
                break;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

}  // namespace valembra
