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

namespace {

class ClockWindow : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    LocalDateTime now{2024, 3, 5, 9, 7, 3};
    THorloge clock{prompts, RegionalSettings::french(), [this] { return now; }};

    void SetUp() override { clock.show(); }

    QString time() const { return clock.Label1->text(); }
    QString date() const { return clock.Label2->text(); }
    void press(QAbstractButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    void choose(ClockField field) { press(clock.RadioGroup1->button(static_cast<int>(field))); }
};

TEST_F(ClockWindow, OpeningShowsTheTimeAndDate) {
    EXPECT_EQ(clock.windowTitle(), "Horloge");
    EXPECT_EQ(time(), "09:07:03");
    EXPECT_EQ(date(), "05/03/2024");
    EXPECT_TRUE(clock.Timer1->isActive());
    EXPECT_EQ(clock.Timer1->interval(), 1000);
    EXPECT_EQ(clock.RadioGroup1->checkedId(), -1);
}

TEST_F(ClockWindow, TheTimerRefreshesWhileRunning) {
    now = {2024, 3, 5, 9, 7, 4};
    EXPECT_TRUE(QTest::qWaitFor([&] { return time() == "09:07:04"; }, 3000));
}

TEST_F(ClockWindow, SetStopsTheRefreshForStepsAndRestartsIt) {
    press(clock.SpinButton1Up);  // no field chosen yet
    EXPECT_EQ(time(), "09:07:03");

    press(clock.Button2);
    EXPECT_FALSE(clock.Timer1->isActive());
    choose(ClockField::Hour);
    for (int i = 0; i < 16; ++i) {
        press(clock.SpinButton1Up);
    }
    EXPECT_EQ(time(), "24:07:03");
    choose(ClockField::Month);
    press(clock.SpinButton1Down);
    press(clock.SpinButton1Down);
    press(clock.SpinButton1Down);
    press(clock.SpinButton1Down);
    EXPECT_EQ(date(), "05/00/2024");

    now = {2024, 3, 6, 21, 45, 30};
    press(clock.Button2);
    EXPECT_TRUE(clock.Timer1->isActive());
    EXPECT_EQ(time(), "21:45:30");
    EXPECT_EQ(date(), "06/03/2024");
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(ClockWindow, ClosingInSettingModeAndReopeningRuns) {
    press(clock.Button2);
    choose(ClockField::Year);
    press(clock.SpinButton1Up);
    EXPECT_EQ(date(), "05/03/2025");
    QTest::keyClick(clock.SpinButton1Up, Qt::Key_Escape);
    EXPECT_FALSE(clock.isVisible());

    now = {2024, 3, 7, 10, 0, 0};
    prompts.whileModal = [&](QDialog&) {
        EXPECT_TRUE(clock.Timer1->isActive());
        EXPECT_EQ(date(), "07/03/2024");
        EXPECT_EQ(clock.RadioGroup1->checkedId(), static_cast<int>(ClockField::Year));
        press(clock.Button1);  // "Fermer"
        EXPECT_FALSE(clock.isVisible());
    };
    prompts.runModal(clock);
    EXPECT_EQ(prompts.modalsShown.size(), 1u);
}

TEST(ClockWindowSettings, TwentyFourHoursUnderATwelveHourLocale) {
    for (const char* format : {"h:mm:ss", "h:mm:ss AP"}) {
        ScriptedPrompts prompts;
        RegionalSettings settings = RegionalSettings::pointDecimal();
        settings.longTimeFormat = format;
        settings.dateSeparator = '/';
        THorloge clock{prompts, settings, [] { return LocalDateTime{2024, 3, 5, 21, 7, 3}; }};
        clock.show();
        EXPECT_EQ(clock.Label1->text(), "21:07:03") << format;
        clock.RadioGroup1->button(0)->click();
        clock.SpinButton1Up->click();
        EXPECT_TRUE(prompts.errors.empty()) << format;
        EXPECT_EQ(clock.Label1->text(), "22:07:03") << format;
    }
}

}  // namespace
