#pragma once
// The utility window "Calendrier", a long-lived modal window.

#include <QDialog>

class TCalendrier final : public QDialog {
    Q_OBJECT
public:
    explicit TCalendrier(QWidget* parent = nullptr);
};
