#pragma once
// The pocket calculator: an accumulator machine with one pending operator,
// whose entry buffer is the display text. Each operation is the handler of
// the button (or event) that triggers it and reports the error the
// application's error box is to show. Showing the display, moving the focus
// and closing the window are left to the window, CalculatorWindow.

#include <optional>
#include <string>

#include "utilities/SixByteReal.h"

namespace valembra {

// The text for the application's error box, period included; nothing when the
// operation succeeded.
using CalculatorError = std::optional<std::string>;

class CalculatorMachine {
public:
    enum class Operator { None, Plus, Minus, Times, Divide };

    struct State {
        std::string display;
        SixByteReal accumulator;
        SixByteReal operand;
        Operator pendingOperator = Operator::None;
        // The accumulator holds a number entered since the last reset.
        bool accumulatorLoaded = false;
        // The next digit empties the display first. Survives resets.
        bool newEntry = false;
    };

    // What a button does, in the order of the buttons' numbers: "0".."9", ",",
    // "=", "+", "-", "*", "/", "1/x", "sqr", "C" and "Fermer".
    enum class Operation {
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Comma,
        Equals,
        Plus,
        Minus,
        Times,
        Divide,
        Reciprocal,
        SquareRoot,
        Clear,
        Close,
    };
    static constexpr int buttonCount = static_cast<int>(Operation::Close) + 1;
    static constexpr int buttonNumber(Operation operation) { return static_cast<int>(operation); }

    // The keys that go down without typing a character, as far as the
    // calculator tells them apart.
    enum class Key { Escape, Other };

    const State& state() const { return state_; }
    const std::string& display() const { return state_.display; }

    // The comma is appended as it comes, even after a result or a comma.
    void appendComma() { state_.display += ','; }
    // "=": applies the pending operator to the accumulator and the display.
    CalculatorError equals();
    // "+", "-", "*", "/": the equals step, then record the operator.
    CalculatorError plus() { return operatorClick(Operator::Plus); }
    CalculatorError minus() { return operatorClick(Operator::Minus); }
    CalculatorError times() { return operatorClick(Operator::Times); }
    CalculatorError divide() { return operatorClick(Operator::Divide); }
    // "1/x" and "sqr" (the square root) of the display.
    CalculatorError reciprocal();
    CalculatorError squareRoot();
    // "C", the same as reset.
    void clear() { reset(); }
    // The reset on each activation of the window; newEntry keeps its value.
    void reset();

    // Runs the handler of the button that does `operation`; "Fermer" does
    // nothing here.
    CalculatorError click(Operation operation);

    // The keyboard map: the button a typed character clicks. The Escape
    // character clicks "Fermer".
    static std::optional<Operation> operationForCharacter(char typed);
    // Whether a key going down on "=" closes the window (Escape does).
    static bool keyClosesWindow(Key key) { return key == Key::Escape; }

private:
    void digit(char d);
    CalculatorError equalsStep();
    CalculatorError readOperand(std::optional<long double> parsed);
    CalculatorError operatorClick(Operator op);
    CalculatorError unaryClick(bool reciprocal);

    State state_;
};

}  // namespace valembra
