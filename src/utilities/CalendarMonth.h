#pragma once
// The calendar's date arithmetic and caption: stepping a date a month back or
// forward in the Gregorian calendar, and the "month  year" caption. The month
// grid that shows the date is the window's.

#include <string>

#include "core/RegionalSettings.h"

namespace valembra {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Gregorian: every fourth year, except centuries not divisible by 400.
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The same day in the previous or next month, or that month's last day when
// it is shorter, across the turn of the year. The calendar spans the years 1
// to 9999; a step that would leave them leaves the date as it is.
CalendarDate previousMonth(CalendarDate date);
CalendarDate nextMonth(CalendarDate date);

// The caption: the long month name, two spaces, the year in four digits.
std::string calendarCaption(const RegionalSettings& settings, CalendarDate date);

}  // namespace valembra
