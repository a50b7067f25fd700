#pragma once
// The regional settings the program follows: decimal separator, long time
// format, date separator and month and day names. A plain value that the logic
// takes as a parameter; only SystemSettings reads it from the system.

#include <array>
#include <string>

namespace valembra {

struct RegionalSettings {
    char decimalSeparator = ',';
    // Long time format in Qt's pattern letters (h, hh, H, HH, m, mm, s, ss, AP, ap),
    // without any time zone.
    std::string longTimeFormat = "HH:mm:ss";
    char dateSeparator = '/';
    std::array<std::string, 12> longMonthNames{};
    std::array<std::string, 7> shortDayNames{};  // Sunday first

    // The settings of a French system.
    static RegionalSettings french();
    // Settings with a point as decimal mark (an English system).
    static RegionalSettings pointDecimal();
};

// The date separator of a short date format in Qt's pattern letters: its first
// "/", "-" or ".", outside quoted text; "/" when it has none of them (a format
// such as "d MMM yyyy").
char dateSeparatorOf(const std::string& shortDateFormat);

// Formats a time of day with the long time format of the settings.
std::string formatLongTime(const RegionalSettings& settings, int hour, int minute, int second);

}  // namespace valembra
