/*
 * Checks how a long time is written under a given format and which date separator a short date
 * format yields.
 */
#include <gtest/gtest.h>

#include "core/RegionalSettings.h"

using namespace valembra;

namespace {

TEST(RegionalSettings, FormatsTheLongTime) {
    RegionalSettings french = RegionalSettings::french();
    EXPECT_EQ(formatLongTime(french, 18, 23, 5), "18:23:05");
    EXPECT_EQ(formatLongTime(french, 7, 0, 9), "07:00:09");

    // The 12-hour clock has no hour 0: 18 becomes 6 PM and midnight 12 AM.
    RegionalSettings english = RegionalSettings::pointDecimal();
    EXPECT_EQ(formatLongTime(english, 18, 23, 5), "6:23:05 PM");
    EXPECT_EQ(formatLongTime(english, 0, 5, 0), "12:05:00 AM");

    // The quoted h is copied as it is, not read as an hour.
    RegionalSettings quoted;
    quoted.longTimeFormat = "H'h'mm";
    EXPECT_EQ(formatLongTime(quoted, 9, 4, 0), "9h04");
}

TEST(RegionalSettings, DateSeparatorOfAShortDateFormat) {
    // Quoted text is skipped, so 'x.y' dd-MM gives the hyphen; a format with no separator gives
    // '/'.
    const struct {
        const char* format;
        char separator;
    } cases[] = {
        {"dd/MM/yyyy", '/'}, {"yyyy-MM-dd", '-'}, {"dd.MM.yy", '.'},    {"M/d/yy", '/'},
        {"d MMM yyyy", '/'}, {"", '/'},           {"d 'de' MMMM", '/'}, {"'x.y' dd-MM", '-'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateSeparatorOf(c.format), c.separator) << c.format;
    }
}

}  // namespace
