#include "engine/ResultsWindow.h"

TResultat::TResultat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Resultat"));
    setWindowTitle(QStringLiteral("Résultats des stratégies"));
    setFixedSize(536, 343);
}
