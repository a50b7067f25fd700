#pragma once
// The utility window "Calculatrice": the display and the twenty buttons of the
// pocket calculator. It forwards every click and key to CalculatorMachine,
// which holds all the state, shows its display and hands its errors to the
// application's error box. A key clicks the same button the mouse would.

#include <QDialog>
#include <array>

#include "utilities/CalculatorMachine.h"

class QLabel;
class QPushButton;

namespace valembra {

class Prompts;

class CalculatorWindow final : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorWindow(Prompts& prompts, QWidget* parent = nullptr);

    QLabel* displayLabel;  // the display
    // The buttons, in the order of Operation: the digits, then ",", "=", "+", "-", "*", "/",
    // "1/x", "sqr", "C" and "Fermer".
    std::array<QPushButton*, CalculatorMachine::buttonCount> buttons{};

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onButtonClicked(CalculatorMachine::Operation operation);
    QPushButton* button(CalculatorMachine::Operation operation) const;
    void reset();
    void showDisplay();

    Prompts& prompts_;
    CalculatorMachine machine_;
};

}  // namespace valembra
