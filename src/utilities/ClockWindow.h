#pragma once
// The utility window "Horloge", a long-lived modal window.

#include <QDialog>

class THorloge final : public QDialog {
    Q_OBJECT
public:
    explicit THorloge(QWidget* parent = nullptr);
};
