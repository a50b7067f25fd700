// The "Horloge" window driven by keys offscreen, on a clock the test sets.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/ScriptedPrompts.h"
#include "utilities/ClockWindow.h"

using namespace valembra;

namespace {

// Runs the clock window on a time source owned by the fixture, so that the tests decide what the
// clock reads. Buttons are pressed by keyboard, and the results are read from the time and date
// labels, the timer and the group of field buttons. The tests follow the window from opening
// through setting mode and back to running, and through closing and reopening. Errors and modal
// dialogs are recorded by prompts.
class ClockWindowTest : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    // The window reads this through a lambda that captures the fixture, so a later assignment
    // counts at the next reading. It stands before the window so that it is initialised by the
    // time the window can ask for it.
    LocalDateTime now{2024, 3, 5, 9, 7, 3};
    ClockWindow clock{prompts, RegionalSettings::french(), [this] { return now; }};

    void SetUp() override { clock.show(); }

    QString time() const { return clock.timeLabel->text(); }
    QString date() const { return clock.dateLabel->text(); }
    void press(QAbstractButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    // The group's button ids are the numeric values of ClockField, so a field converts directly to
    // its button.
    void choose(ClockField field) { press(clock.fieldGroup->button(static_cast<int>(field))); }
};

TEST_F(ClockWindowTest, OpeningShowsTheTimeAndDate) {
    EXPECT_EQ(clock.windowTitle(), "Horloge");
    EXPECT_EQ(time(), "09:07:03");
    EXPECT_EQ(date(), "05/03/2024");
    EXPECT_TRUE(clock.timer->isActive());
    EXPECT_EQ(clock.timer->interval(), 1000);
    // QButtonGroup gives -1 when no button is checked, so the clock opens without a selected
    // field.
    EXPECT_EQ(clock.fieldGroup->checkedId(), -1);
}

TEST_F(ClockWindowTest, TheTimerRefreshesWhileRunning) {
    now = {2024, 3, 5, 9, 7, 4};
    // Runs the event loop until the label changes. The timer fires once a second, and three
    // seconds leave room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return time() == "09:07:04"; }, 3000));
}

TEST_F(ClockWindowTest, SetStopsTheRefreshForStepsAndRestartsIt) {
    press(clock.upButton);  // no field chosen yet
    EXPECT_EQ(time(), "09:07:03");

    press(clock.setButton);
    EXPECT_FALSE(clock.timer->isActive());
    choose(ClockField::Hour);
    // Sixteen steps from 9 would reach 25, but the hour stops at 24.
    for (int i = 0; i < 16; ++i) {
        press(clock.upButton);
    }
    EXPECT_EQ(time(), "24:07:03");
    choose(ClockField::Month);
    // Three presses take March down to 00, and the fourth has no further effect.
    press(clock.downButton);
    press(clock.downButton);
    press(clock.downButton);
    press(clock.downButton);
    EXPECT_EQ(date(), "05/00/2024");

    now = {2024, 3, 6, 21, 45, 30};
    // Leaving setting mode reads the time source at once, so the edits vanish without waiting for
    // a timer tick.
    press(clock.setButton);
    EXPECT_TRUE(clock.timer->isActive());
    EXPECT_EQ(time(), "21:45:30");
    EXPECT_EQ(date(), "06/03/2024");
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(ClockWindowTest, ClosingInSettingModeAndReopeningRuns) {
    press(clock.setButton);
    choose(ClockField::Year);
    press(clock.upButton);
    EXPECT_EQ(date(), "05/03/2025");
    QTest::keyClick(clock.upButton, Qt::Key_Escape);
    EXPECT_FALSE(clock.isVisible());

    now = {2024, 3, 7, 10, 0, 0};
    // These checks look at the reopened window: it runs again although it was closed in setting
    // mode, shows the new date instead of the edited year, and still has Year checked.
    prompts.whileModal = [&](QDialog&) {
        EXPECT_TRUE(clock.timer->isActive());
        EXPECT_EQ(date(), "07/03/2024");
        EXPECT_EQ(clock.fieldGroup->checkedId(), static_cast<int>(ClockField::Year));
        press(clock.closeButton);  // "Fermer"
        EXPECT_FALSE(clock.isVisible());
    };
    prompts.runModal(clock);
    // The checks above sit in a callback, so this count guards against a pass in which no modal
    // was shown.
    EXPECT_EQ(prompts.modalsShown.size(), 1u);
}

TEST(ClockWindowSettings, TwentyFourHoursUnderATwelveHourLocale) {
    // The configured time format must not reach the label: with and without the AM/PM marker the
    // clock shows 21:07:03, a text whose fields can be stepped.
    for (const char* format : {"h:mm:ss", "h:mm:ss AP"}) {
        ScriptedPrompts prompts;
        RegionalSettings settings = RegionalSettings::pointDecimal();
        settings.longTimeFormat = format;
        settings.dateSeparator = '/';
        ClockWindow clock{prompts, settings, [] { return LocalDateTime{2024, 3, 5, 21, 7, 3}; }};
        clock.show();
        EXPECT_EQ(clock.timeLabel->text(), "21:07:03") << format;
        // Id 0 is the hour field, as the step from 21 to 22 shows.
        clock.fieldGroup->button(0)->click();
        clock.upButton->click();
        EXPECT_TRUE(prompts.errors.empty()) << format;
        EXPECT_EQ(clock.timeLabel->text(), "22:07:03") << format;
    }
}

}  // namespace
