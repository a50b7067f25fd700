#include "utilities/CalculatorMachine.h"

#include <cmath>

#include "utilities/CalculatorText.h"

namespace {

const std::string divisionByZero = "Division flottante par zéro.";
const std::string invalidOperation = "Opération flottante incorrecte.";
const std::string overflow = "Débordement flottant.";

std::string notAFloat(const std::string& text) {
    return "'" + text + "' n'est pas une valeur flottante correcte.";
}

}  // namespace

void CalculatorMachine::digit(char d) {
    if (state_.NewEntry) {
        state_.display.clear();
    }
    state_.display += d;
    state_.NewEntry = false;
}

void CalculatorMachine::FormActivate() {
    state_.display.clear();
    state_.Accumulator = SixByteReal{};
    state_.Operand = SixByteReal{};
    state_.AccumulatorLoaded = false;
    state_.PendingOperator = Operator::None;
}

CalculatorError CalculatorMachine::Button11Click() {
    return equalsStep();
}

// Every error returns before anything is changed, apart from the operand once
// it has been read.
CalculatorError CalculatorMachine::equalsStep() {
    const std::optional<long double> parsed = parseCalculatorNumber(state_.display);
    if (!state_.AccumulatorLoaded) {
        const std::optional<SixByteReal> first =
            parsed ? SixByteReal::store(*parsed) : std::nullopt;
        if (!first) {
            state_.display.clear();  // silently: nothing was entered yet
            return std::nullopt;
        }
        state_.Accumulator = *first;
        state_.AccumulatorLoaded = true;
        state_.NewEntry = true;
        return std::nullopt;
    }

    if (CalculatorError error = readOperand(parsed)) {
        return error;
    }

    const long double a = state_.Accumulator.value();
    const long double b = state_.Operand.value();
    long double result = a;
    switch (state_.PendingOperator) {
        case Operator::None:
            break;
        case Operator::Plus:
            result = a + b;
            break;
        case Operator::Minus:
            result = a - b;
            break;
        case Operator::Times:
            result = a * b;
            break;
        case Operator::Divide:
            if (b == 0) {
                return a == 0 ? invalidOperation : divisionByZero;
            }
            result = a / b;
            break;
    }
    const std::optional<SixByteReal> stored = SixByteReal::store(result);
    if (!stored) {
        return overflow;
    }
    state_.Accumulator = *stored;
    state_.display = formatCalculatorResult(*stored);
    state_.NewEntry = true;
    return std::nullopt;
}

// Stores the number read from the display as `Operand`.
CalculatorError CalculatorMachine::readOperand(std::optional<long double> parsed) {
    if (!parsed) {
        return notAFloat(state_.display);
    }
    const std::optional<SixByteReal> operand = SixByteReal::store(*parsed);
    if (!operand) {
        return overflow;
    }
    state_.Operand = *operand;
    return std::nullopt;
}

CalculatorError CalculatorMachine::operatorClick(Operator op) {
    CalculatorError error = equalsStep();
    if (!error) {
        state_.PendingOperator = op;
    }
    return error;
}

CalculatorError CalculatorMachine::Button16Click() {
    return unaryClick(true);
}

CalculatorError CalculatorMachine::Button17Click() {
    return unaryClick(false);
}

// The result is shown untrimmed, and before it is stored: an overflow on
// storing leaves it in the display.
CalculatorError CalculatorMachine::unaryClick(bool reciprocal) {
    if (CalculatorError error = readOperand(parseCalculatorNumber(state_.display))) {
        return error;
    }

    const long double x = state_.Operand.value();
    long double result = 0;
    if (reciprocal) {
        if (x == 0) {
            return divisionByZero;
        }
        result = 1 / x;
    } else {
        if (x < 0) {
            return invalidOperation;
        }
        result = std::sqrt(x);
    }
    state_.display = formatCalculatorGeneral(result);
    const std::optional<SixByteReal> stored = SixByteReal::store(result);
    if (!stored) {
        return overflow;
    }
    state_.Accumulator = *stored;
    state_.AccumulatorLoaded = true;
    state_.NewEntry = true;
    return std::nullopt;
}

CalculatorError CalculatorMachine::click(Operation operation) {
    switch (operation) {
        case Operation::Digit0:
            Button0Click();
            return std::nullopt;
        case Operation::Digit1:
            Button1Click();
            return std::nullopt;
        case Operation::Digit2:
            Button2Click();
            return std::nullopt;
        case Operation::Digit3:
            Button3Click();
            return std::nullopt;
        case Operation::Digit4:
            Button4Click();
            return std::nullopt;
        case Operation::Digit5:
            Button5Click();
            return std::nullopt;
        case Operation::Digit6:
            Button6Click();
            return std::nullopt;
        case Operation::Digit7:
            Button7Click();
            return std::nullopt;
        case Operation::Digit8:
            Button8Click();
            return std::nullopt;
        case Operation::Digit9:
            Button9Click();
            return std::nullopt;
        case Operation::Comma:
            Button10Click();
            return std::nullopt;
        case Operation::Equals:
            return Button11Click();
        case Operation::Plus:
            return Button12Click();
        case Operation::Minus:
            return Button13Click();
        case Operation::Times:
            return Button14Click();
        case Operation::Divide:
            return Button15Click();
        case Operation::Reciprocal:
            return Button16Click();
        case Operation::SquareRoot:
            return Button17Click();
        case Operation::Clear:
            Button18Click();
            return std::nullopt;
        case Operation::Close:
            return std::nullopt;  // the window's
    }
    return std::nullopt;
}

std::optional<CalculatorMachine::Operation> CalculatorMachine::FormKeyPress(char typed) {
    if (typed >= '0' && typed <= '9') {
        return static_cast<Operation>(typed - '0');
    }
    switch (typed) {
        case '\x1b':
            return Operation::Close;
        case '*':
            return Operation::Times;
        case '+':
            return Operation::Plus;
        case ',':
        case '.':
            return Operation::Comma;
        case '-':
            return Operation::Minus;
        case '/':
            return Operation::Divide;
        case '=':
            return Operation::Equals;
        case 'C':
        case 'c':
            return Operation::Clear;
        case 'S':
        case 's':
            return Operation::SquareRoot;
        case 'X':
        case 'x':
            return Operation::Reciprocal;
        default:
            return std::nullopt;
    }
}
