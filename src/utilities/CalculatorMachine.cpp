/*
 * Evaluates input strictly left to right, with no precedence. Digits and commas build the display
 * text; "=" and the four operators parse it, the first number going straight to the accumulator
 * and later ones through the operand. An operator click first applies the operator recorded before
 * it, then records its own: 2 + 3 * 4 = shows 5 at "*" and 20 at "=". Results go to both
 * accumulator and display, so the next step can read its operand from the shown text.
 */
#include "utilities/CalculatorMachine.h"

#include <cmath>

#include "utilities/CalculatorText.h"

namespace valembra {

namespace {

const std::string divisionByZero = "Division flottante par zéro.";
const std::string invalidOperation = "Opération flottante incorrecte.";
const std::string overflow = "Débordement flottant.";

std::string notAFloat(const std::string& text) {
    return "'" + text + "' n'est pas une valeur flottante correcte.";
}

}  // namespace

// The flag is dropped once a digit is in, so the first digit after a result replaces it and the
// next ones append: with 5 shown, typing 1 and 2 gives 12.
void CalculatorMachine::digit(char d) {
    if (state_.newEntry) {
        state_.display.clear();
    }
    state_.display += d;
    state_.newEntry = false;
}

void CalculatorMachine::reset() {
    state_.display.clear();
    state_.accumulator = SixByteReal{};
    state_.operand = SixByteReal{};
    state_.accumulatorLoaded = false;
    state_.pendingOperator = Operator::None;
}

// The pending operator stays set, so a second click applies it again with the shown result as
// operand: 2 + 3 = gives 5, another = gives 10.
CalculatorError CalculatorMachine::equals() {
    return equalsStep();
}

// Every error returns before anything is changed, apart from the operand once
// it has been read.
CalculatorError CalculatorMachine::equalsStep() {
    const std::optional<long double> parsed = parseCalculatorNumber(state_.display);
    // The first number is only loaded: no operator is applied and the display keeps the text as
    // typed.
    if (!state_.accumulatorLoaded) {
        const std::optional<SixByteReal> first =
            parsed ? SixByteReal::store(*parsed) : std::nullopt;
        if (!first) {
            state_.display.clear();  // silently: nothing was entered yet
            // Reporting no error lets operatorClick record its operator even on an empty display.
            return std::nullopt;
        }
        state_.accumulator = *first;
        state_.accumulatorLoaded = true;
        state_.newEntry = true;
        return std::nullopt;
    }

    if (CalculatorError error = readOperand(parsed)) {
        return error;
    }

    const long double a = state_.accumulator.value();
    const long double b = state_.operand.value();
    // With no operator pending this stays the result: 5 = 7 = shows 5 again, and 7 is kept only as
    // the operand.
    long double result = a;
    switch (state_.pendingOperator) {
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
            // Caught before dividing, because a floating-point division by zero yields infinity or
            // NaN. 0 / 0 gets the message for an incorrect operation, 5 / 0 the one for division
            // by zero.
            if (b == 0) {
                return a == 0 ? invalidOperation : divisionByZero;
            }
            result = a / b;
            break;
    }
    // Accumulator, display and flag change together, only once the result fits; after an overflow
    // the pending operator and the old accumulator remain.
    const std::optional<SixByteReal> stored = SixByteReal::store(result);
    if (!stored) {
        return overflow;
    }
    state_.accumulator = *stored;
    state_.display = formatCalculatorResult(*stored);
    state_.newEntry = true;
    return std::nullopt;
}

// Stores the number read from the display as `operand`.
CalculatorError CalculatorMachine::readOperand(std::optional<long double> parsed) {
    if (!parsed) {
        return notAFloat(state_.display);
    }
    const std::optional<SixByteReal> operand = SixByteReal::store(*parsed);
    if (!operand) {
        return overflow;
    }
    state_.operand = *operand;
    return std::nullopt;
}

CalculatorError CalculatorMachine::operatorClick(Operator op) {
    // Must run before the new operator is recorded, since it applies the old one. After 6 / 0 +
    // the error leaves the division pending and the accumulator at 6.
    CalculatorError error = equalsStep();
    if (!error) {
        state_.pendingOperator = op;
    }
    return error;
}

CalculatorError CalculatorMachine::reciprocal() {
    return unaryClick(true);
}

CalculatorError CalculatorMachine::squareRoot() {
    return unaryClick(false);
}

// The result is shown untrimmed, and before it is stored: an overflow on
// storing leaves it in the display.
CalculatorError CalculatorMachine::unaryClick(bool reciprocal) {
    if (CalculatorError error = readOperand(parseCalculatorNumber(state_.display))) {
        return error;
    }

    const long double x = state_.operand.value();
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
    // Uses the default 15 digits, so 1/x of 3 shows "0,333333333333333", where "=" shows at most
    // 12.
    state_.display = formatCalculatorGeneral(result);
    const std::optional<SixByteReal> stored = SixByteReal::store(result);
    if (!stored) {
        return overflow;
    }
    state_.accumulator = *stored;
    state_.accumulatorLoaded = true;
    state_.newEntry = true;
    return std::nullopt;
}

// The switch has no default, so a compiler that checks enums can point out an Operation added
// without a case; such a value would reach the last return and do nothing.
CalculatorError CalculatorMachine::click(Operation operation) {
    switch (operation) {
        case Operation::Digit0:
            digit('0');
            return std::nullopt;
        case Operation::Digit1:
            digit('1');
            return std::nullopt;
        case Operation::Digit2:
            digit('2');
            return std::nullopt;
        case Operation::Digit3:
            digit('3');
            return std::nullopt;
        case Operation::Digit4:
            digit('4');
            return std::nullopt;
        case Operation::Digit5:
            digit('5');
            return std::nullopt;
        case Operation::Digit6:
            digit('6');
            return std::nullopt;
        case Operation::Digit7:
            digit('7');
            return std::nullopt;
        case Operation::Digit8:
            digit('8');
            return std::nullopt;
        case Operation::Digit9:
            digit('9');
            return std::nullopt;
        case Operation::Comma:
            appendComma();
            return std::nullopt;
        case Operation::Equals:
            return equals();
        case Operation::Plus:
            return plus();
        case Operation::Minus:
            return minus();
        case Operation::Times:
            return times();
        case Operation::Divide:
            return divide();
        case Operation::Reciprocal:
            return reciprocal();
        case Operation::SquareRoot:
            return squareRoot();
        case Operation::Clear:
            clear();
            return std::nullopt;
        case Operation::Close:
            return std::nullopt;  // the window's
    }
    return std::nullopt;
}

std::optional<CalculatorMachine::Operation> CalculatorMachine::operationForCharacter(char typed) {
    if (typed >= '0' && typed <= '9') {
        // Relies on Digit0 to Digit9 being the first ten enumerators in order: '7' - '0' is 7, the
        // value of Digit7.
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

}  // namespace valembra
