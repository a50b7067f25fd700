#pragma once
// The utility window "Calculatrice", a long-lived modal window.

#include <QDialog>

class TPocket final : public QDialog {
    Q_OBJECT
public:
    explicit TPocket(QWidget* parent = nullptr);
};
