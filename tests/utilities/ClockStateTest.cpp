// The clock's field steps and its running and setting modes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "utilities/ClockState.h"

using namespace valembra;

namespace {

// Tests the clock's logic without a window, on two levels. The ClockFields tests call
// stepClockField on plain time and date texts and check that one field changes while the rest
// stays. The ClockState tests hand in fixed times through start, tick and toggleSetting and follow
// the texts, the selected field and the switch between running and setting. No real time is read,
// so the expected texts are exact.
struct StepCase {
    ClockField field;
    bool up;
    const char* time;
    const char* date;
    const char* expectedTime;
    const char* expectedDate;
};

TEST(ClockFields, StepWithinBoundsWithoutWrapOrCarry) {
    using F = ClockField;
    // A field stops at its bounds and does not touch its neighbours: hours run from 0 to 24, days
    // from 0 to 31, months from 0 to 12 and years from 1900 to 2099. The fields are not checked
    // against each other, so 31/02 is accepted. A two-digit year is read as 19xx and written back
    // in full: "05" stepped down becomes 1904.
    const StepCase cases[] = {
        {F::Hour, true, "23:59:58", "31/12/2099", "24:59:58", "31/12/2099"},
        {F::Hour, true, "24:10:00", "01/01/2000", "24:10:00", "01/01/2000"},
        {F::Hour, false, "00:10:00", "01/01/2000", "00:10:00", "01/01/2000"},
        {F::Hour, true, "09:10:00", "01/01/2000", "10:10:00", "01/01/2000"},
        {F::Hour, false, "10:10:00", "01/01/2000", "09:10:00", "01/01/2000"},
        {F::Minute, true, "12:59:59", "01/01/2000", "12:59:59", "01/01/2000"},
        {F::Minute, false, "12:00:07", "01/01/2000", "12:00:07", "01/01/2000"},
        {F::Minute, true, "12:09:07", "01/01/2000", "12:10:07", "01/01/2000"},
        {F::Day, true, "12:00:00", "31/02/2000", "12:00:00", "31/02/2000"},
        {F::Day, true, "12:00:00", "30/02/2000", "12:00:00", "31/02/2000"},
        {F::Day, false, "12:00:00", "01/03/2000", "12:00:00", "00/03/2000"},
        {F::Day, false, "12:00:00", "00/03/2000", "12:00:00", "00/03/2000"},
        {F::Month, true, "12:00:00", "15/12/2000", "12:00:00", "15/12/2000"},
        {F::Month, false, "12:00:00", "15/01/2000", "12:00:00", "15/00/2000"},
        {F::Month, true, "12:00:00", "15/09/2000", "12:00:00", "15/10/2000"},
        {F::Year, true, "12:00:00", "15/06/2099", "12:00:00", "15/06/2099"},
        {F::Year, false, "12:00:00", "15/06/1900", "12:00:00", "15/06/1900"},
        {F::Year, true, "12:00:00", "15/06/2023", "12:00:00", "15/06/2024"},
        {F::Year, true, "12:00:00", "20/10/98", "12:00:00", "20/10/1999"},
        {F::Year, false, "12:00:00", "20/10/05", "12:00:00", "20/10/1904"},
        // Whatever follows the field stays, the seconds included.
        {F::Minute, true, "12:30:45 extra", "01/01/2000", "12:31:45 extra", "01/01/2000"},
        {F::Month, true, "12:00:00", "15.06.2000", "12:00:00", "15.07.2000"},
    };
    for (const StepCase& c : cases) {
        // Works on copies, because stepClockField edits both texts in place and the failure
        // messages still need the originals.
        std::string time = c.time;
        std::string date = c.date;
        // A step that stops at a bound is not an error: it reports nothing and leaves the text as
        // it was.
        EXPECT_EQ(stepClockField(time, date, c.field, c.up), std::nullopt) << c.time << c.date;
        EXPECT_EQ(time, c.expectedTime) << c.time << ' ' << c.date;
        EXPECT_EQ(date, c.expectedDate) << c.time << ' ' << c.date;
    }
}

TEST(ClockFields, AFieldThatIsNotANumberIsReportedAndLeftAlone) {
    // The fields are read at fixed character positions, two characters each. With a one-digit hour
    // everything moves one place to the left, so "9:05:03 AM" yields "9:" as the hour and "5:" as
    // the minute.
    const struct {
        ClockField field;
        const char* time;
        const char* read;
    } cases[] = {
        {ClockField::Hour, "9:05:03 AM", "9:"},
        {ClockField::Minute, "9:05:03 AM", "5:"},
        {ClockField::Hour, "", ""},
    };
    for (const auto& c : cases) {
        std::string time = c.time;
        std::string date = "01/01/2000";
        EXPECT_EQ(stepClockField(time, date, c.field, true),
                  "'" + std::string(c.read) + "' n'est pas une valeur entière correcte.");
        // The unreadable text must survive unchanged, with no partly written field.
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(date, "01/01/2000");
    }
}

TEST(ClockFields, DateTextFollowsTheDateSeparator) {
    RegionalSettings settings = RegionalSettings::french();
    EXPECT_EQ(formatClockDate(settings, 1998, 10, 20), "20/10/1998");
    // Only the separator changes; the order day, month, year and the padding to two digits stay.
    settings.dateSeparator = '.';
    EXPECT_EQ(formatClockDate(settings, 2024, 3, 5), "05.03.2024");
}

// Single-digit fields show the padding with zeros.
const LocalDateTime morning{2024, 3, 5, 9, 7, 3};
// An hour past noon tells 24-hour text from 12-hour text, and the next day shows whether the date
// is refreshed too.
const LocalDateTime evening{2024, 3, 6, 21, 45, 30};

TEST(ClockState, RefreshWritesTheTimeOn24HoursAndTheDate) {
    ClockState french(RegionalSettings::french());
    french.start(morning);
    EXPECT_EQ(french.timeText(), "09:07:03");
    EXPECT_EQ(french.dateText(), "05/03/2024");

    ClockState english(RegionalSettings::pointDecimal());
    // Settings with a decimal point still give the 24-hour time and the day before the month.
    english.start(evening);
    EXPECT_EQ(english.timeText(), "21:45:30");
    EXPECT_EQ(english.dateText(), "06/03/2024");
    // Every field of a time the clock shows steps without an error.
    for (const ClockField field : {ClockField::Hour, ClockField::Minute, ClockField::Day,
                                   ClockField::Month, ClockField::Year}) {
        english.selectField(field);
        // No field of this time or date lies at a bound, so a step up followed by a step down must
        // bring back the same text.
        EXPECT_EQ(english.stepUp(), std::nullopt);
        EXPECT_EQ(english.stepDown(), std::nullopt);
    }
    EXPECT_EQ(english.timeText(), "21:45:30");
}

TEST(ClockState, StepsNeedASelectedField) {
    ClockState clock(RegionalSettings::french());
    clock.start(morning);
    // Without a selected field a step does nothing and reports no error.
    EXPECT_EQ(clock.stepUp(), std::nullopt);
    EXPECT_EQ(clock.stepDown(), std::nullopt);
    EXPECT_EQ(clock.timeText(), "09:07:03");
    EXPECT_EQ(clock.dateText(), "05/03/2024");

    clock.selectField(ClockField::Day);
    clock.stepUp();
    EXPECT_EQ(clock.dateText(), "06/03/2024");
    // Selecting another field replaces the choice: the step after it moves the hour from 09 to 08
    // and no longer touches the day.
    clock.selectField(ClockField::Hour);
    clock.stepDown();
    EXPECT_EQ(clock.timeText(), "08:07:03");
}

TEST(ClockState, SetStopsTheRefreshAndRestartsItWithTheCurrentTime) {
    ClockState clock(RegionalSettings::french());
    clock.start(morning);
    EXPECT_FALSE(clock.settingMode());
    EXPECT_TRUE(clock.timerEnabled());

    // The evening time is passed in but must not be shown yet, which is why the text remains
    // 09:07:03.
    clock.toggleSetting(evening);  // into setting mode: nothing refreshed
    EXPECT_TRUE(clock.settingMode());
    EXPECT_FALSE(clock.timerEnabled());
    EXPECT_EQ(clock.timeText(), "09:07:03");

    clock.selectField(ClockField::Minute);
    clock.stepUp();
    clock.stepUp();
    // Two steps took the minute from 07 to 09 while the seconds stood still.
    EXPECT_EQ(clock.timeText(), "09:09:03");

    clock.toggleSetting(evening);  // back to running: the edits are gone at once
    EXPECT_FALSE(clock.settingMode());
    EXPECT_TRUE(clock.timerEnabled());
    EXPECT_EQ(clock.timeText(), "21:45:30");
    EXPECT_EQ(clock.dateText(), "06/03/2024");
}

TEST(ClockState, OpeningLeavesSettingModeButKeepsTheSelection) {
    ClockState clock(RegionalSettings::french());
    clock.start(morning);
    clock.selectField(ClockField::Year);
    clock.toggleSetting(morning);
    clock.stepDown();
    EXPECT_EQ(clock.dateText(), "05/03/2023");

    // Starting again works as a reopening: it ends setting mode, turns the timer on and overwrites
    // the year edited to 2023.
    clock.start(evening);
    EXPECT_FALSE(clock.settingMode());
    EXPECT_TRUE(clock.timerEnabled());
    EXPECT_EQ(clock.dateText(), "06/03/2024");
    // The selection outlives the restart, so the next step would act on the year again.
    EXPECT_EQ(clock.selectedField(), ClockField::Year);
}

TEST(ClockState, AStepInRunningModeLastsUntilTheNextTick) {
    ClockState clock(RegionalSettings::french());
    clock.start(morning);
    clock.selectField(ClockField::Hour);
    clock.stepUp();
    EXPECT_EQ(clock.timeText(), "10:07:03");
    // A tick writes the given time over the text, so the hour stepped to 10 falls back to 09.
    clock.tick(morning);
    EXPECT_EQ(clock.timeText(), "09:07:03");
}

}  // namespace
