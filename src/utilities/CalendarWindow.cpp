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
    setNavigationBarVisible(false);
    setGridVisible(true);
    // Sundays and Saturdays look like any other day.
    QTextCharFormat weekend;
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
    const QSignalBlocker blocker(this);
    setDateRange(QDate(date.year, date.month, 1),
                 QDate(date.year, date.month, daysInMonth(date.year, date.month)));
    setSelectedDate(toQDate(date));
    setCurrentPage(date.year, date.month);
}

void MonthGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    if (date < minimumDate() || date > maximumDate()) {
        painter->fillRect(rect, palette().base());
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}

TCalendrier::TCalendrier(const RegionalSettings& settings, CalendarDate start, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("Calendrier"));
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    BitBtn1 =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Mois"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Mois"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setLayoutDirection(Qt::RightToLeft);  // the arrow right of the text
    Button1 = new QPushButton(QStringLiteral("Fermer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Label1 = new QLabel(QStringLiteral("1998"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont captionFont = Label1->font();
    captionFont.setBold(true);
    captionFont.setPointSize(captionFont.pointSize() + 4);
    Label1->setFont(captionFont);
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    Calendar1 = new MonthGrid(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setDate(start);
    Calendar1->setMinimumSize(captionWidth + 8, 240);
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1Change(); });

    // Page Up, Page Down and Escape act alike from the grid and the buttons.
    Calendar1->focusProxy()->installEventFilter(this);
    for (QPushButton* button : {BitBtn1, BitBtn2, Button1}) {
        button->installEventFilter(this);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(buttons);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Calendar1);
}

CalendarDate TCalendrier::today() {
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

void TCalendrier::Calendar1Change() {
    Label1->setText(QString::fromStdString(calendarCaption(settings_, Calendar1->date())));
    Label1->setFixedWidth(captionWidth);
}

void TCalendrier::FormActivate() {
    Calendar1Change();
}

void TCalendrier::BitBtn1Click() {
    Calendar1->setDate(previousMonth(Calendar1->date()));
    Calendar1Change();
}

void TCalendrier::BitBtn2Click() {
    Calendar1->setDate(nextMonth(Calendar1->date()));
    Calendar1Change();
}

void TCalendrier::Button1Click() {
    close();
}

// The month keys are used up here, so the grid does not step a second time.
bool TCalendrier::Calendar1KeyDown(int key) {
    bool used = false;
    if (key == Qt::Key_PageDown) {
        BitBtn2Click();
        used = true;
    }
    if (key == Qt::Key_PageUp) {
        BitBtn1Click();
        used = true;
    }
    if (key == Qt::Key_Escape) {
        Button1Click();
        used = true;
    }
    return used;
}

void TCalendrier::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormActivate();
    }
}

bool TCalendrier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (Calendar1KeyDown(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
