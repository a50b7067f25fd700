// The "Calendrier" window driven by keys offscreen.

#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "utilities/CalendarWindow.h"

using namespace valembra;

// Readable failures: 2024-01-31.
void PrintTo(const CalendarDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}

namespace {

// Opens a calendar window on a fixed date for each test and steers it with keys and clicks sent to
// chosen controls. The tests read back three things that have to agree: the date of the month
// grid, the month page it shows and the caption. Several tests build on the date left by the step
// before, so their steps cannot be reordered freely.
class CalendarWindowTest : public ::testing::Test {
protected:
    // The 31st is a day that February lacks, so the first step forward already shows the day being
    // cut to the 29th.
    CalendarWindow calendar{RegionalSettings::french(), CalendarDate{2024, 1, 31}};

    void SetUp() override { calendar.show(); }

    QString caption() const { return calendar.captionLabel->text(); }
    CalendarDate date() const { return calendar.monthGrid->date(); }
    // The grid hands its focus to an inner view, so keys must be sent to that view and not to the
    // calendar widget around it.
    QWidget* grid() const { return calendar.monthGrid->focusProxy(); }
    // Moves the focus first, as it would be for a user pressing the key on that control.
    void key(QWidget* target, Qt::Key k) {
        target->setFocus();
        QTest::keyClick(target, k);
    }
};

TEST_F(CalendarWindowTest, OpensOnTheDateWithItsCaption) {
    EXPECT_EQ(calendar.windowTitle(), "Calendrier");
    EXPECT_EQ(caption(), "janvier  2024");
    EXPECT_EQ(calendar.captionLabel->width(), 372);
    // Weeks begin on Sunday even though the window is given French settings.
    EXPECT_EQ(calendar.monthGrid->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar.monthGrid->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(calendar.previousMonthButton->text(), "Mois");
    EXPECT_EQ(calendar.nextMonthButton->text(), "Mois");
}

TEST_F(CalendarWindowTest, PageKeysStepOneMonthFromEveryControl) {
    // The rows share one window, each starting where the last one ended. After the first step cuts
    // the 31st to the 29th, the day stays 29 through the remaining months, also across the turn of
    // the year.
    const struct {
        QWidget* target;
        Qt::Key key;
        CalendarDate expected;
        const char* caption;
    } steps[] = {
        {grid(), Qt::Key_PageDown, {2024, 2, 29}, "février  2024"},
        {calendar.previousMonthButton, Qt::Key_PageDown, {2024, 3, 29}, "mars  2024"},
        {calendar.nextMonthButton, Qt::Key_PageUp, {2024, 2, 29}, "février  2024"},
        {calendar.closeButton, Qt::Key_PageUp, {2024, 1, 29}, "janvier  2024"},
        {grid(), Qt::Key_PageUp, {2023, 12, 29}, "décembre  2023"},
        {calendar.closeButton, Qt::Key_PageDown, {2024, 1, 29}, "janvier  2024"},
    };
    for (const auto& step : steps) {
        key(step.target, step.key);
        EXPECT_EQ(date(), step.expected) << step.caption;
        EXPECT_EQ(caption(), QString::fromUtf8(step.caption));
        // The page shown is checked apart from the selected date, since the two are separate
        // properties of the grid.
        EXPECT_EQ(calendar.monthGrid->monthShown(), step.expected.month);
    }
}

TEST_F(CalendarWindowTest, MonthButtons) {
    // Space presses a focused button. From 31 January one step forward gives 29 February, and two
    // back give 29 January and 29 December.
    key(calendar.nextMonthButton, Qt::Key_Space);
    EXPECT_EQ(date(), (CalendarDate{2024, 2, 29}));
    key(calendar.previousMonthButton, Qt::Key_Space);
    key(calendar.previousMonthButton, Qt::Key_Space);
    EXPECT_EQ(date(), (CalendarDate{2023, 12, 29}));
    EXPECT_EQ(caption(), QString::fromUtf8("décembre  2023"));
}

TEST_F(CalendarWindowTest, ChoosingADayKeepsTheCaptionAndTheGridStaysInItsMonth) {
    key(grid(), Qt::Key_Left);
    EXPECT_EQ(date(), (CalendarDate{2024, 1, 30}));
    EXPECT_EQ(caption(), "janvier  2024");
    // The cells after the 31st belong to no day that can be chosen.
    key(grid(), Qt::Key_Right);
    // The first Right went from the 30th back to the 31st. This one and the Down after it point
    // into February and must leave the date alone.
    key(grid(), Qt::Key_Right);
    key(grid(), Qt::Key_Down);
    EXPECT_EQ(date(), (CalendarDate{2024, 1, 31}));
    EXPECT_EQ(caption(), "janvier  2024");
}

TEST_F(CalendarWindowTest, ClickingAnEmptyCellChangesNothing) {
    auto* view = qobject_cast<QAbstractItemView*>(grid());
    ASSERT_NE(view, nullptr);
    // January 2024 begins on a Monday: the first week row's Sunday is empty.
    const QModelIndex sunday = view->model()->index(1, 0);
    // visualRect gives coordinates within the viewport, so the click has to go to the viewport and
    // not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(sunday).center());
    EXPECT_EQ(date(), (CalendarDate{2024, 1, 31}));
    // Row 0 of the model holds the day names and row 1 the week up to 6 January. Row 2 begins on
    // Sunday the 7th, which puts the 10th in column 3.
    const QModelIndex tenth = view->model()->index(2, 3);  // Wednesday 10 January
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(tenth).center());
    EXPECT_EQ(date(), (CalendarDate{2024, 1, 10}));
    EXPECT_EQ(caption(), "janvier  2024");
}

TEST_F(CalendarWindowTest, EscapeClosesAndTheDateIsKept) {
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* target : {grid(), static_cast<QWidget*>(calendar.previousMonthButton),
                            static_cast<QWidget*>(calendar.nextMonthButton),
                            static_cast<QWidget*>(calendar.closeButton)}) {
        calendar.show();
        key(grid(), Qt::Key_PageDown);
        key(target, Qt::Key_Escape);
        EXPECT_FALSE(calendar.isVisible());
    }
    calendar.show();
    // The window is shown again without losing its date: four passes with one Page Down each lead
    // from 31 January over 29 February, March and April to 29 May.
    EXPECT_EQ(date(), (CalendarDate{2024, 5, 29}));
    EXPECT_EQ(caption(), "mai  2024");
}

}  // namespace
