#pragma once
// The clock's state: the time and date texts it shows, the running and setting
// modes, the field chosen for editing and the stepping of that field within
// the texts. The time of day comes in from the caller; the window owns the
// timer and the controls and only mirrors this state.

#include <optional>
#include <string>
#include <utility>

#include "core/RegionalSettings.h"

namespace valembra {

// A local date and time, as read from the system.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The fields of the radio group, in the order of its items.
enum class ClockField { Hour, Minute, Day, Month, Year };

// The time text: "HH:mm:ss" on 24 hours whatever the locale, so that every
// field the clock steps stands where the steps look for it.
std::string formatClockTime(int hour, int minute, int second);

// The date text: "dd/mm/yyyy" with the settings' date separator for "/".
std::string formatClockDate(const RegionalSettings& settings, int year, int month, int day);

// Steps one field of the texts by one, up or down, clamped to the field's
// bound: hour 0..24, minute 0..59, day 0..31, month 0..12, year 1900..2099,
// a two-digit year counting from 1900. The rest of the text is untouched. The
// error box text when the field's characters are not a whole number; the text
// is then unchanged.
std::optional<std::string> stepClockField(std::string& timeText, std::string& dateText,
                                          ClockField field, bool up);

class ClockState {
public:
    explicit ClockState(RegionalSettings settings) : settings_(std::move(settings)) {}

    const std::string& timeText() const { return timeText_; }
    const std::string& dateText() const { return dateText_; }
    bool settingMode() const { return settingMode_; }
    bool timerEnabled() const { return timerEnabled_; }
    std::optional<ClockField> selectedField() const { return selected_; }
    void selectField(std::optional<ClockField> field) { selected_ = field; }

    // Each tick of the timer: the texts become the current time and date.
    void tick(const LocalDateTime& now);
    // Opening the window: refresh and running mode.
    void start(const LocalDateTime& now);
    // "Set": stops the refresh, or restarts it showing the current time at once.
    void toggleSetting(const LocalDateTime& now);
    // The spin control: steps the selected field, if any.
    std::optional<std::string> stepUp();
    std::optional<std::string> stepDown();

private:
    RegionalSettings settings_;
    std::string timeText_;
    std::string dateText_;
    bool settingMode_ = false;
    bool timerEnabled_ = true;
    std::optional<ClockField> selected_;
};

}  // namespace valembra
