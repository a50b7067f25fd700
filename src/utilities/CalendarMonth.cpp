/*
 * Steps a date by one month within fixed year limits, fitting the day to the target month, and
 * builds the caption from the regional month names.
 */
#include "utilities/CalendarMonth.h"

#include <algorithm>
#include <cstdio>

namespace valembra {

namespace {

constexpr int firstYear = 1;
constexpr int lastYear = 9999;

// 31 March stepped back gives 28 February, or 29 in a leap year. The original day is not
// remembered: stepping forward again gives 28 or 29 March.
CalendarDate inMonth(int year, int month, int day) {
    return {year, month, std::min(day, daysInMonth(year, month))};
}

}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    switch (month) {
        case 2:
            return isLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

CalendarDate previousMonth(CalendarDate date) {
    if (date.month > 1) {
        return inMonth(date.year, date.month - 1, date.day);
    }
    if (date.year <= firstYear) {
        return date;
    }
    return inMonth(date.year - 1, 12, date.day);
}

CalendarDate nextMonth(CalendarDate date) {
    if (date.month < 12) {
        return inMonth(date.year, date.month + 1, date.day);
    }
    if (date.year >= lastYear) {
        return date;
    }
    return inMonth(date.year + 1, 1, date.day);
}

std::string calendarCaption(const RegionalSettings& settings, CalendarDate date) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", date.year);
    // Months count from 1 but the names from 0; `at` throws for a month that has no name.
    return settings.longMonthNames.at(static_cast<std::size_t>(date.month - 1)) + "  " + year;
}

}  // namespace valembra
