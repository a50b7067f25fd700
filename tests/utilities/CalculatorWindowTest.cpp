// The "Calculatrice" window driven by keys and clicks, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "support/ScriptedPrompts.h"
#include "utilities/CalculatorWindow.h"

using namespace valembra;

namespace {

// Opens a calculator window for each test and works it through key events, mouse clicks and the
// focus. The fixture reads the window's buttons and display label directly, while error messages
// are collected in prompts, where the tests can count and compare them. Typed keys go to whichever
// widget has the focus, so the tests also cover where the focus lies after opening and clearing.
class CalculatorWindowTest : public ::testing::Test {
protected:
    // Declared before the window, which is built with it; members are destroyed in reverse order,
    // so it also outlives the window.
    ScriptedPrompts prompts;
    CalculatorWindow calculator{prompts};

    void SetUp() override { calculator.show(); }

    // Uses the same numbers as the machine's key map: 0 to 9 for the digits, 11 for "=", 18 for
    // clear and 19 for "Fermer". The index is not checked.
    QPushButton* button(int n) { return calculator.buttons[static_cast<std::size_t>(n)]; }
    QString display() const { return calculator.displayLabel->text(); }
    // Types into whatever has the focus, as the user would.
    void type(const char* keys) {
        // The focus is looked up once per call, so a whole string goes to the widget that had the
        // focus at its start.
        QTest::keyClicks(calculator.focusWidget(), QString::fromLatin1(keys));
    }
};

TEST_F(CalculatorWindowTest, OpensEmptyWithTheFocusOnEquals) {
    EXPECT_EQ(calculator.windowTitle(), "Calculatrice");
    EXPECT_EQ(display(), "");
    // With the focus on "=", Enter computes without a click first.
    EXPECT_EQ(calculator.focusWidget(), button(11));
    EXPECT_EQ(button(11)->text(), "=");
    EXPECT_EQ(button(16)->text(), "1/x");
    EXPECT_EQ(button(17)->text(), "sqr");
    EXPECT_EQ(button(19)->text(), "Fermer");
}

TEST_F(CalculatorWindowTest, KeysAndEnterCompute) {
    type("2+3");
    QTest::keyClick(calculator.focusWidget(), Qt::Key_Return);  // presses the focused "="
    EXPECT_EQ(display(), "5");
    // The plus is still pending, so the shown result is added twice more: 5+5=10, then 10+10=20.
    type("==");
    EXPECT_EQ(display(), "20");
    type("4x");
    EXPECT_EQ(display(), "0,25");
    type("9s");
    EXPECT_EQ(display(), "3");
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(CalculatorWindowTest, MouseAndKeyboardShareTheButtons) {
    QTest::mouseClick(button(7), Qt::LeftButton);
    type("*");
    QTest::mouseClick(button(6), Qt::LeftButton);
    // The point is entered as a comma, which completes 7*6,5 = 45,5 from mixed mouse and keyboard
    // input.
    type(".5=");
    EXPECT_EQ(display(), "45,5");
}

TEST_F(CalculatorWindowTest, ErrorsGoToTheErrorBoxAndTheCalculatorCarriesOn) {
    type("8/0=");
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], QString::fromUtf8("Division flottante par zéro."));
    EXPECT_TRUE(calculator.isVisible());
    EXPECT_EQ(display(), "0");
    // The failed division leaves 8 and the operator in place and the entry open: 2 is appended to
    // the shown 0, and "=" then works out 8/2.
    type("2");
    EXPECT_EQ(display(), "02");
    type("=");
    EXPECT_EQ(display(), "4");

    // The leading "c" drops the division that is still pending. The error list is not emptied in
    // between, so the new message is the second one.
    type("c2+1,2,3=");
    ASSERT_EQ(prompts.errors.size(), 2u);
    EXPECT_EQ(prompts.errors[1], "'1,2,3' n'est pas une valeur flottante correcte.");
}

TEST_F(CalculatorWindowTest, ClearGivesTheFocusBackToEquals) {
    type("7+");
    QTest::mouseClick(button(1), Qt::LeftButton);
    button(1)->setFocus();  // a click focuses the button on a real screen
    QTest::keyClick(calculator.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(display(), "11");  // Enter pressed "1" again
    // Clearing has to move the focus back; otherwise the next Enter would press "1" once more
    // instead of computing.
    QTest::mouseClick(button(18), Qt::LeftButton);
    EXPECT_EQ(display(), "");
    EXPECT_EQ(calculator.focusWidget(), button(11));
}

TEST_F(CalculatorWindowTest, EscapeClosesAndReopeningResets) {
    // Escape has to close the window from "=", from a digit and from a function button. Each pass
    // leaves "5+2" unfinished, to be forgotten on reopening.
    for (QPushButton* focus : {button(11), button(3), button(16)}) {
        calculator.show();
        type("5+2");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(calculator.isVisible()) << focus->text().toStdString();
    }
    calculator.show();
    EXPECT_EQ(display(), "");
    // A leftover "5+" would make this 8.
    type("3=");
    EXPECT_EQ(display(), "3");  // nothing was pending

    QTest::mouseClick(button(19), Qt::LeftButton);
    EXPECT_FALSE(calculator.isVisible());
}

TEST_F(CalculatorWindowTest, KeepsItsSizeAndShowsTheEndOfALongEntry) {
    // Lets the layout settle, so that the size taken next is the final one to compare with.
    QApplication::processEvents();
    const QSize size = calculator.size();
    type(std::string(165, '7').c_str());
    QApplication::processEvents();
    EXPECT_EQ(display().size(), 165);
    EXPECT_EQ(calculator.size(), size);
    EXPECT_LT(calculator.width(), 600);
    EXPECT_EQ(calculator.displayLabel->accessibleName(), "Affichage");
    // The accessible description must carry the whole entry, all 165 digits.
    EXPECT_EQ(calculator.displayLabel->accessibleDescription(), display());
}

TEST_F(CalculatorWindowTest, FermerStandsAloneInTheSixthColumnTwiceAsWide) {
    auto* keys = calculator.findChild<QGridLayout*>();
    ASSERT_NE(keys, nullptr);
    const int index = keys->indexOf(button(19));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    keys->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Rows and columns count from 0, so column 5 is the sixth. The row span is fetched because
    // getItemPosition asks for it, but it is not compared.
    EXPECT_EQ(QList<int>({row, column, columnSpan}), QList<int>({3, 5, 1}));
    EXPECT_EQ(keys->itemAtPosition(3, 4), nullptr);
    for (int above = 0; above < 3; ++above) {
        EXPECT_EQ(keys->itemAtPosition(above, 5), nullptr) << above;
    }
    // The button spans a single column, so its double width cannot come from spanning two. The
    // tolerance of 8 pixels leaves room for spacing and rounding.
    EXPECT_NEAR(button(19)->width(), 2 * button(7)->width(), 8);
}

}  // namespace
