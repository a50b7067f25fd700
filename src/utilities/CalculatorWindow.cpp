#include "utilities/CalculatorWindow.h"

TPocket::TPocket(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Pocket"));
    setWindowTitle(QStringLiteral("Calculatrice"));
}
