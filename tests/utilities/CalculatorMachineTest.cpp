// The calculator machine driven key by key, as the keyboard map would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/CalculatorMachine.h"

using namespace valembra;

namespace {

// Feeds strings of characters to a CalculatorMachine and checks the display, the error texts and
// the inner state that result. The type helper turns each character into an operation, clicks it
// and gathers the errors, so a whole session fits in one string. A table of sequences covers
// arithmetic, entry and failures. The tests after it look into state() where the display alone
// would not tell enough, and the last one checks the character map itself.
const std::string divisionByZero = "Division flottante par zéro.";
const std::string invalidOperation = "Opération flottante incorrecte.";
const std::string overflow = "Débordement flottant.";

// Types each character through the keyboard map on a freshly opened
// calculator; collects the texts of the error boxes.
std::vector<std::string> type(CalculatorMachine& machine, const std::string& keys) {
    std::vector<std::string> errors;
    for (const char key : keys) {
        const std::optional<CalculatorMachine::Operation> operation =
            CalculatorMachine::operationForCharacter(key);
        // A character without an operation is skipped, not reported, so "7.5+1=" and "12abc?" can
        // be typed alike and the latter clicks just 1, 2 and c.
        if (!operation) {
            continue;
        }
        // The loop goes on after an error, because rows such as "8/0=2" test what the keys after a
        // failure do. One string can therefore yield several errors, in the order they arose.
        if (CalculatorError error = machine.click(*operation)) {
            errors.push_back(*error);
        }
    }
    return errors;
}

// One row of the table: the keys, the display after the last of them, and the errors in order. An
// empty list means that no error may occur.
struct Sequence {
    const char* keys;
    const char* display;
    std::vector<std::string> errors;
};

TEST(CalculatorMachine, KeySequences) {
    // The operator stays pending after "=", and a further "=" takes the shown result as its
    // operand: "2+3===" gives 5, then 5+5=10, then 10+10=20. A failed operation keeps the
    // accumulator and does not begin a new entry, so in "8/0=2=" the 2 joins the shown 0 as "02"
    // and 8/2 gives 4.
    const Sequence sequences[] = {
        {"2+3=", "5", {}},
        {"2+3==", "10", {}},
        {"2+3===", "20", {}},
        {"2+3=+", "10", {}},
        {"2+3=+4=", "14", {}},
        {"2+*", "4", {}},
        {"2+*3=", "12", {}},
        {"5=", "5", {}},
        {"5=3=", "5", {}},  // no operator pending: the accumulator stays
        {"+", "", {}},
        {"+5=", "5", {}},
        {"+5==", "10", {}},
        {"6/2==", "1", {}},  // "=" again divides by the shown result
        {"9s", "3", {}},
        {"4x", "0,25", {}},
        {"2s", "1,4142135623731", {}},
        {"3x", "0,333333333333333", {}},
        {"0,1x", "9,99999999999773", {}},  // the typed 0,1 is held in 40 bits
        {"2+4x=", "0,5", {}},
        {"1/3=", "0,333333333333", {}},
        {"0,1+0,2=", "0,3", {}},
        {"8/0=", "0", {divisionByZero}},
        {"8/0=2", "02", {divisionByZero}},
        {"8/0=2=", "4", {divisionByZero}},
        {"0/0=", "0", {invalidOperation}},
        {"1,2,3=", "", {}},
        {"2+1,2,3=", "1,2,3", {"'1,2,3' n'est pas une valeur flottante correcte."}},
        // Typing goes on after the failed number.
        {"2+1,2,3=5=",
         "1,2,35",
         {"'1,2,3' n'est pas une valeur flottante correcte.",
          "'1,2,35' n'est pas une valeur flottante correcte."}},
        {"1,2,3x", "1,2,3", {"'1,2,3' n'est pas une valeur flottante correcte."}},
        {"x", "", {"'' n'est pas une valeur flottante correcte."}},
        {"5+,=", "10", {}},
        {"5+,2=", "7", {}},
        {",x", ",", {divisionByZero}},
        {"3-5=", "-2", {}},
        {"3-5=s", "-2", {invalidOperation}},
        {"100000000000000000000*=", "100000000000000000000", {overflow}},
        {"12345678901234567890=", "12345678901234567890", {}},
        {"12345678901234567890==", "1,2345678901E19", {}},
        // 5E-39 is held, but its reciprocal is beyond 2^127; the result is
        // shown before it fails to be stored.
        {"5/10000000000000000000=10000000000000000000=10=x", "1,99999999999953E38", {overflow}},
        // Far below 2^-128 the result becomes 0.
        {"1/100000000000000000000=100000000000000000000=", "0", {}},
        {"7+8c", "", {}},
        {"7+8c5=", "5", {}},
        {"7.5+1=", "8,5", {}},
        {"7+8C2*3=", "6", {}},
        {"12abc?", "", {}},  // "c" resets; no other letter does anything
        {"4S", "2", {}},
        {"4X", "0,25", {}},
    };
    for (const Sequence& s : sequences) {
        // Each row needs a new machine: reset() leaves newEntry as it was, so a shared one would
        // carry that flag from row to row and change how a leading comma is treated.
        CalculatorMachine machine;
        machine.reset();
        const std::vector<std::string> errors = type(machine, s.keys);
        EXPECT_EQ(machine.display(), s.display) << s.keys;
        EXPECT_EQ(errors, s.errors) << s.keys;
    }
}

// The plus must first work out the pending 8/0. When that fails, the accumulator keeps 8, the
// pending operator stays Divide instead of becoming Plus, and the 0 read from the display remains
// as the operand. newEntry stays false, so further digits extend the shown "0".
TEST(CalculatorMachine, AFailedOperatorChangesNothingButTheOperand) {
    CalculatorMachine machine;
    machine.reset();
    type(machine, "8/0");
    EXPECT_EQ(type(machine, "+"), std::vector<std::string>{divisionByZero});
    const CalculatorMachine::State& s = machine.state();
    EXPECT_EQ(s.accumulator.value(), 8);
    EXPECT_EQ(s.operand.value(), 0);
    EXPECT_EQ(s.pendingOperator, CalculatorMachine::Operator::Divide);
    EXPECT_TRUE(s.accumulatorLoaded);
    EXPECT_FALSE(s.newEntry);
    EXPECT_EQ(s.display, "0");
}

// "1,2,3" cannot be read, so nothing is loaded into the accumulator and the display is emptied,
// yet Times is kept for the number that follows.
TEST(CalculatorMachine, AnOperatorOnAnUnreadableFirstNumberIsStillRecorded) {
    CalculatorMachine machine;
    machine.reset();
    type(machine, "1,2,3*");
    EXPECT_EQ(machine.state().pendingOperator, CalculatorMachine::Operator::Times);
    EXPECT_FALSE(machine.state().accumulatorLoaded);
    EXPECT_EQ(machine.display(), "");
}

TEST(CalculatorMachine, ResetKeepsNewEntry) {
    CalculatorMachine machine;
    // A new machine starts with newEntry false, so the true found after the reset further down
    // comes from the "=" of the calculation.
    EXPECT_FALSE(machine.state().newEntry);
    type(machine, "2+3=");
    machine.reset();
    const CalculatorMachine::State& s = machine.state();
    EXPECT_EQ(s.display, "");
    EXPECT_EQ(s.accumulator.value(), 0);
    EXPECT_EQ(s.operand.value(), 0);
    EXPECT_EQ(s.pendingOperator, CalculatorMachine::Operator::None);
    EXPECT_FALSE(s.accumulatorLoaded);
    EXPECT_TRUE(s.newEntry);
    // So a comma typed now is dropped by the first digit.
    type(machine, ",5");
    EXPECT_EQ(machine.display(), "5");
}

TEST(CalculatorMachine, KeyboardMap) {
    const std::string keys = "0123456789,.=+-*/xXsScC";
    // Runs parallel to keys, one entry per character: the comma and the point share button 10, and
    // both cases of x, s and c share theirs. A character added to keys needs its number here, or
    // the loop reads past the end.
    const int buttons[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 10,
                           11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<CalculatorMachine::Operation> operation =
            CalculatorMachine::operationForCharacter(keys[i]);
        // Stops the test on a missing operation, since the next line dereferences it.
        ASSERT_TRUE(operation) << keys[i];
        EXPECT_EQ(CalculatorMachine::buttonNumber(*operation), buttons[i]) << keys[i];
    }
    EXPECT_EQ(CalculatorMachine::operationForCharacter(27), CalculatorMachine::Operation::Close);
    // Enter has no character mapping; in the window it presses the focused button. "E" has none
    // either, although a shown result may contain it. Looping over a std::string leaves out the
    // literal's closing null, and the code is printed as a number because some of these characters
    // are invisible.
    for (const char other : std::string("\b\r aEe%()^")) {
        EXPECT_EQ(CalculatorMachine::operationForCharacter(other), std::nullopt) << int(other);
    }
    EXPECT_TRUE(CalculatorMachine::keyClosesWindow(CalculatorMachine::Key::Escape));
    EXPECT_FALSE(CalculatorMachine::keyClosesWindow(CalculatorMachine::Key::Other));
}

}  // namespace
