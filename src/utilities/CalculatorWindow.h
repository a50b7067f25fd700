#pragma once
// The utility window "Calculatrice": the display and the twenty buttons of the
// pocket calculator. It forwards every click and key to CalculatorMachine,
// which holds all the state, shows its display and hands its errors to the
// application's error box. A key clicks the same button the mouse would.

#include <QDialog>
#include <array>

#include "utilities/CalculatorMachine.h"

class Prompts;
class QLabel;
class QPushButton;

class TPocket final : public QDialog {
    Q_OBJECT
public:
    explicit TPocket(Prompts& prompts, QWidget* parent = nullptr);

    QLabel* Label1;  // the display
    // Button0..Button9 are the digits, then ",", "=", "+", "-", "*", "/",
    // "1/x", "sqr", "C" and "Fermer".
    std::array<QPushButton*, CalculatorMachine::buttonCount> Buttons{};

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonClick(CalculatorMachine::Operation operation);
    QPushButton* button(CalculatorMachine::Operation operation) const;
    void FormActivate();
    void showDisplay();

    Prompts& prompts_;
    CalculatorMachine machine_;
};
