#include "utilities/CalendarWindow.h"

TCalendrier::TCalendrier(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calendrier"));
    setWindowTitle(QStringLiteral("Calendrier"));
}
