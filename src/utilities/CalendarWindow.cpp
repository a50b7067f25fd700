/*
 * Shows a calendar dialog one month at a time, with a caption above the grid. The grid's selected
 * date is the current date: the month buttons and keys read it, step it with previousMonth or
 * nextMonth and set it back. setDate blocks the grid's signals, so those handlers refresh the
 * caption themselves, while a day picked in the grid gets there through selectionChanged. An event
 * filter gives the grid and the buttons the same month and Escape keys.
 */
#include "utilities/CalendarWindow.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace valembra {

namespace {

constexpr int captionWidth = 372;

QDate toQDate(CalendarDate date) {
    return QDate(date.year, date.month, date.day);
}

}  // namespace

MonthGrid::MonthGrid(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Sunday);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The dialog's own buttons do the stepping, so the built-in bar is not needed.
    setNavigationBarVisible(false);
    setGridVisible(true);
    // Sundays and Saturdays look like any other day.
    QTextCharFormat weekend;
    // Overrides the red that QCalendarWidget gives weekend days by default.
    weekend.setForeground(palette().text());
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
}

CalendarDate MonthGrid::date() const {
    const QDate selected = selectedDate();
    return {selected.year(), selected.month(), selected.day()};
}

// The range of dates that can be chosen is the month itself.
void MonthGrid::setDate(CalendarDate date) {
    // Changing the range can move the selection on its own; blocking signals keeps listeners from
    // seeing that passing date. Callers must update the caption themselves.
    const QSignalBlocker blocker(this);
    setDateRange(QDate(date.year, date.month, 1),
                 QDate(date.year, date.month, daysInMonth(date.year, date.month)));
    // The range has to be set first, because QCalendarWidget confines the selection to it: 15
    // April chosen under March's range would become 31 March.
    setSelectedDate(toQDate(date));
    setCurrentPage(date.year, date.month);
}

void MonthGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    // The grid has room for days of the neighbouring months; those cells are filled with the
    // background colour, so only the shown month has numbers.
    if (date < minimumDate() || date > maximumDate()) {
        painter->fillRect(rect, palette().base());
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}

CalendarWindow::CalendarWindow(const RegionalSettings& settings, CalendarDate start,
                               QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("Calendrier"));
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    previousMonthButton =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Mois"), this);
    previousMonthButton->setObjectName(QStringLiteral("previousMonthButton"));
    nextMonthButton =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Mois"), this);
    nextMonthButton->setObjectName(QStringLiteral("nextMonthButton"));
    nextMonthButton->setLayoutDirection(Qt::RightToLeft);  // the arrow right of the text
    closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(previousMonthButton, &QPushButton::clicked, this, [this] { onPreviousMonthClicked(); });
    connect(nextMonthButton, &QPushButton::clicked, this, [this] { onNextMonthClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });

    // Replaced by the real caption when the dialog is first shown.
    captionLabel = new QLabel(QStringLiteral("1998"), this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setAlignment(Qt::AlignCenter);
    QFont captionFont = captionLabel->font();
    captionFont.setBold(true);
    captionFont.setPointSize(captionFont.pointSize() + 4);
    captionLabel->setFont(captionFont);
    captionLabel->setStyleSheet(QStringLiteral("color: red;"));

    monthGrid = new MonthGrid(this);
    monthGrid->setObjectName(QStringLiteral("monthGrid"));
    // Emits nothing, as setDate blocks signals, so the caption is not written yet; showEvent does
    // that.
    monthGrid->setDate(start);
    monthGrid->setMinimumSize(captionWidth + 8, 240);
    connect(monthGrid, &QCalendarWidget::selectionChanged, this, [this] { onDateChanged(); });

    // Page Up, Page Down and Escape act alike from the grid and the buttons.
    monthGrid->focusProxy()->installEventFilter(this);
    // A key press goes to the widget with the focus, so each button needs the filter as well as
    // the grid.
    for (QPushButton* button : {previousMonthButton, nextMonthButton, closeButton}) {
        button->installEventFilter(this);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previousMonthButton);
    buttons->addWidget(nextMonthButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(buttons);
    layout->addWidget(captionLabel, 0, Qt::AlignHCenter);
    layout->addWidget(monthGrid);
}

CalendarDate CalendarWindow::today() {
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

void CalendarWindow::onDateChanged() {
    captionLabel->setText(QString::fromStdString(calendarCaption(settings_, monthGrid->date())));
    // A constant width keeps the dialog from changing size as month names of different lengths
    // come and go.
    captionLabel->setFixedWidth(captionWidth);
}

void CalendarWindow::showDate() {
    onDateChanged();
}

void CalendarWindow::onPreviousMonthClicked() {
    // At January of year 1 previousMonth returns the same date, so the grid and caption simply
    // stay as they are.
    monthGrid->setDate(previousMonth(monthGrid->date()));
    onDateChanged();
}

void CalendarWindow::onNextMonthClicked() {
    monthGrid->setDate(nextMonth(monthGrid->date()));
    onDateChanged();
}

void CalendarWindow::onCloseClicked() {
    close();
}

// The month keys are used up here, so the grid does not step a second time.
bool CalendarWindow::handleGridKey(int key) {
    // The result tells eventFilter whether to swallow the key; others, such as the arrows, go on
    // to the focused widget.
    bool used = false;
    if (key == Qt::Key_PageDown) {
        onNextMonthClicked();
        used = true;
    }
    if (key == Qt::Key_PageUp) {
        onPreviousMonthClicked();
        used = true;
    }
    if (key == Qt::Key_Escape) {
        onCloseClicked();
        // Marked as used so that QDialog does not act on Escape as well.
        used = true;
    }
    return used;
}

void CalendarWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Refreshes the caption when the program shows the dialog, not when the window system does;
    // the selected date is kept either way.
    if (!event->spontaneous()) {
        showDate();
    }
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The filter runs before the watched widget gets the key, and returning true ends its
        // delivery.
        if (handleGridKey(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace valembra
