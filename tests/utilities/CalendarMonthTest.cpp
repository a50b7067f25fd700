// The calendar's month steps and caption.

#include <gtest/gtest.h>

#include <ostream>

#include "utilities/CalendarMonth.h"

using namespace valembra;

// Readable failures: 2024-01-31.
void PrintTo(const CalendarDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}

namespace {

// Checks the calendar's date arithmetic without a window: one step forward or back by a month, and
// the caption for a date. The table pairs a start date and a direction with the expected result,
// including short months, leap years, the turn of the year and both ends of the calendar. The
// tests after it chain two steps and compare captions under two regional settings.
TEST(CalendarMonth, StepsKeepTheDayOrTakeTheMonthsLastDay) {
    const struct {
        CalendarDate from;
        bool forward;
        CalendarDate to;
    } cases[] = {
        {{2023, 1, 31}, true, {2023, 2, 28}},   {{2024, 1, 31}, true, {2024, 2, 29}},
        {{1900, 1, 31}, true, {1900, 2, 28}},  // not a leap year
        {{2000, 1, 31}, true, {2000, 2, 29}},  // a leap year
        {{2023, 2, 28}, true, {2023, 3, 28}},  // not back to the 31st
        {{2024, 3, 31}, false, {2024, 2, 29}},  {{2023, 3, 31}, false, {2023, 2, 28}},
        {{2023, 5, 31}, true, {2023, 6, 30}},   {{2023, 12, 15}, true, {2024, 1, 15}},
        {{2024, 1, 15}, false, {2023, 12, 15}}, {{2023, 6, 30}, true, {2023, 7, 30}},
        {{1, 1, 10}, false, {1, 1, 10}},         // the calendar's first month
        {{9999, 12, 10}, true, {9999, 12, 10}},  // and its last
    };
    for (const auto& c : cases) {
        const CalendarDate to = c.forward ? nextMonth(c.from) : previousMonth(c.from);
        EXPECT_EQ(to, c.to) << c.from.year << '-' << c.from.month << '-' << c.from.day;
    }
}

TEST(CalendarMonth, ThirtyFirstOfJanuaryToMarchByTwoSteps) {
    // The shortened day is not remembered: the 31st becomes 29 February, and the second step
    // starts from there, giving 29 March and not the 31st.
    EXPECT_EQ(nextMonth(nextMonth({2024, 1, 31})), (CalendarDate{2024, 3, 29}));
    EXPECT_EQ(nextMonth(nextMonth({2023, 1, 31})), (CalendarDate{2023, 3, 28}));
}

TEST(CalendarMonth, CaptionIsTheMonthNameTwoSpacesAndTheYear) {
    EXPECT_EQ(calendarCaption(RegionalSettings::french(), {2024, 2, 29}), "février  2024");
    EXPECT_EQ(calendarCaption(RegionalSettings::french(), {2023, 12, 1}), "décembre  2023");
    // The month name follows the settings, and the year is padded to four digits, so 998 becomes
    // "0998".
    EXPECT_EQ(calendarCaption(RegionalSettings::pointDecimal(), {998, 1, 1}), "January  0998");
}

}  // namespace
