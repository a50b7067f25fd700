#pragma once
// The utility window "Calendrier": a month grid under a "month  year" caption,
// with two "Mois" buttons and Page Up / Page Down to step a month. The month
// arithmetic and the caption are CalendarMonth's; this window holds the date
// in its grid and keeps it from one opening to the next.

#include <QCalendarWidget>
#include <QDialog>

#include "core/RegionalSettings.h"
#include "utilities/CalendarMonth.h"

class QLabel;
class QPushButton;

namespace valembra {

// A month grid that shows the days of its month only: the cells of the
// neighbouring months stay empty and cannot be chosen.
class MonthGrid final : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthGrid(QWidget* parent = nullptr);

    CalendarDate date() const;
    // Shows the date's month with the date selected, without a change signal.
    void setDate(CalendarDate date);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};

class CalendarWindow final : public QDialog {
    Q_OBJECT
public:
    // The grid starts on `start`, today by default.
    explicit CalendarWindow(const RegionalSettings& settings, CalendarDate start = today(),
                            QWidget* parent = nullptr);

    static CalendarDate today();

    MonthGrid* monthGrid;
    QLabel* captionLabel;              // the caption
    QPushButton* previousMonthButton;  // "Mois", back
    QPushButton* nextMonthButton;      // "Mois", forward
    QPushButton* closeButton;          // "Fermer"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onDateChanged();
    void showDate();
    void onPreviousMonthClicked();
    void onNextMonthClicked();
    void onCloseClicked();
    // Whether the key was used up here; Escape closes.
    bool handleGridKey(int key);

    RegionalSettings settings_;
};

}  // namespace valembra
