/*
 * Formats the clock's time and date texts and steps one field directly inside them. No numbers are
 * kept beside the texts: a step cuts the field's characters out, reads them as an integer, moves
 * it by one and writes it back padded. tick overwrites both texts with the caller's time, so a
 * stepped value lasts until the next tick. toggleSetting therefore switches timerEnabled_, which
 * the caller must follow.
 */
#include "utilities/ClockState.h"

#include <algorithm>
#include <cstdio>

#include "core/NumberText.h"

namespace valembra {

namespace {

struct FieldRule {
    bool inDateText;
    std::size_t first;  // index of its first character
    std::size_t length;
    int upLimit;
    int downLimit;
    int width;
};

// The hour goes up to 24 and the day and month down to 0: the clock checks no
// more than these bounds.
FieldRule ruleFor(ClockField field) {
    switch (field) {
        case ClockField::Hour:
            return {false, 0, 2, 24, 0, 2};
        case ClockField::Minute:
            return {false, 3, 2, 59, 0, 2};
        case ClockField::Day:
            return {true, 0, 2, 31, 0, 2};
        case ClockField::Month:
            return {true, 3, 2, 12, 0, 2};
        case ClockField::Year:
            return {true, 6, 4, 2099, 1900, 4};
    }
    return {false, 0, 0, 0, 0, 0};
}

std::string zeroPadded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

std::string formatClockTime(int hour, int minute, int second) {
    return zeroPadded(hour, 2) + ':' + zeroPadded(minute, 2) + ':' + zeroPadded(second, 2);
}

std::string formatClockDate(const RegionalSettings& settings, int year, int month, int day) {
    const char sep = settings.dateSeparator;
    return zeroPadded(day, 2) + sep + zeroPadded(month, 2) + sep + zeroPadded(year, 4);
}

std::optional<std::string> stepClockField(std::string& timeText, std::string& dateText,
                                          ClockField field, bool up) {
    const FieldRule rule = ruleFor(field);
    std::string& text = rule.inDateText ? dateText : timeText;
    // As many of the field's characters as the text has.
    const std::size_t first = std::min(rule.first, text.size());
    // first was clamped to the text's size because substr throws on a position past the end; a
    // text that is too short gives an empty string instead.
    const std::string characters = text.substr(first, rule.length);
    const std::optional<int> read = parseInteger(characters);
    if (!read) {
        return "'" + characters + "' n'est pas une valeur entière correcte.";
    }
    int value = *read;
    // The value is widened before the step: "98" becomes 1998, and one step up writes 1999 over
    // the two characters.
    if (field == ClockField::Year && value < 100) {
        value += 1900;
    }
    // A field stops at its bound and carries nothing over: minute 59 stepped up stays 59 and
    // leaves the hour alone.
    value = up ? std::min(value + 1, rule.upLimit) : std::max(value - 1, rule.downLimit);
    text.replace(first, characters.size(), zeroPadded(value, rule.width));
    return std::nullopt;
}

void ClockState::tick(const LocalDateTime& now) {
    timeText_ = formatClockTime(now.hour, now.minute, now.second);
    dateText_ = formatClockDate(settings_, now.year, now.month, now.day);
}

void ClockState::start(const LocalDateTime& now) {
    tick(now);
    settingMode_ = false;
    timerEnabled_ = true;
}

void ClockState::toggleSetting(const LocalDateTime& now) {
    // Read before the flip below: leaving the setting mode turns the timer on, entering it turns
    // the timer off.
    timerEnabled_ = settingMode_;
    if (settingMode_) {
        tick(now);
    }
    settingMode_ = !settingMode_;
}

std::optional<std::string> ClockState::stepUp() {
    if (!selected_) {
        return std::nullopt;
    }
    return stepClockField(timeText_, dateText_, *selected_, true);
}

std::optional<std::string> ClockState::stepDown() {
    if (!selected_) {
        return std::nullopt;
    }
    return stepClockField(timeText_, dateText_, *selected_, false);
}

}  // namespace valembra
