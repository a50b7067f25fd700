#include "utilities/ClockWindow.h"

THorloge::THorloge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Horloge"));
    setWindowTitle(QStringLiteral("Horloge"));
}
