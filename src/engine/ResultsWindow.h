#pragma once
// The results window "Résultats des stratégies": a long-lived modal window
// that shows the alternatives of each strategy sorted best first.

#include <QDialog>

class TResultat final : public QDialog {
    Q_OBJECT
public:
    explicit TResultat(QWidget* parent = nullptr);
};
