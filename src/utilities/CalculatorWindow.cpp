/*
 * Builds the calculator dialog and sends mouse and keyboard input through one path. A typed
 * character is mapped to an operation whose button is then clicked, and each button's signal
 * brings its number to onButtonClicked. That handler runs the machine, refreshes the label and
 * then reports an error, but treats Close and Clear itself. The button numbers tie together the
 * placement table, the button array and the Operation enum, so their orders must agree.
 */
#include "utilities/CalculatorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"

namespace valembra {

namespace {

// A null spokenName leaves the button's caption as its accessible name.
struct ButtonPlace {
    const char* caption;
    int row;
    int column;
    // What a screen reader says where the caption alone would not do.
    const char* spokenName;
};

// By button number. "Fermer" stands alone in the sixth column, twice as wide
// as a button; the fifth column of its row stays empty.
constexpr ButtonPlace buttonPlaces[CalculatorMachine::buttonCount] = {
    {"0", 3, 1, nullptr},      {"1", 2, 0, nullptr},      {"2", 2, 1, nullptr},
    {"3", 2, 2, nullptr},      {"4", 1, 0, nullptr},      {"5", 1, 1, nullptr},
    {"6", 1, 2, nullptr},      {"7", 0, 0, nullptr},      {"8", 0, 1, nullptr},
    {"9", 0, 2, nullptr},      {",", 3, 0, "Virgule"},    {"=", 3, 2, "Égal"},
    {"+", 0, 3, "Plus"},       {"-", 1, 3, "Moins"},      {"*", 2, 3, "Multiplié par"},
    {"/", 3, 3, "Divisé par"}, {"1/x", 0, 4, "Inverse"},  {"sqr", 1, 4, "Racine carrée"},
    {"C", 2, 4, "Effacer"},    {"Fermer", 3, 5, nullptr},
};

constexpr int buttonWidth = 44;
constexpr int buttonHeight = 32;
constexpr int buttonSpacing = 6;

using Operation = CalculatorMachine::Operation;

// The character a key press types, Escape included; 0 for none.
char typedCharacter(const QKeyEvent& event) {
    // Recognised by key code, so it does not depend on the text the event carries.
    if (event.key() == Qt::Key_Escape) {
        return '\x1b';
    }
    const QString text = event.text();
    // Limited to a single ASCII character, which fits a char unchanged; modifier keys alone and
    // longer texts end as 0, which maps to no operation.
    if (text.size() == 1 && text.front().unicode() < 128) {
        return static_cast<char>(text.front().unicode());
    }
    return 0;
}

}  // namespace

CalculatorWindow::CalculatorWindow(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("Pocket"));
    setWindowTitle(QStringLiteral("Calculatrice"));
    // CustomizeWindowHint turns off the default title bar hints, so only those named here are
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* band = new QFrame(this);
    band->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    // Stands in until the first show, when reset() replaces it with the machine's display.
    displayLabel = new QLabel(QStringLiteral("1234567890123456"), band);
    displayLabel->setObjectName(QStringLiteral("displayLabel"));
    QFont displayFont = displayLabel->font();
    displayFont.setPointSize(displayFont.pointSize() + 4);
    displayFont.setBold(true);
    displayLabel->setFont(displayFont);
    displayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least sixteen characters wide, and never wider for what it holds: the
    // band gives it its width and a longer entry shows its end.
    displayLabel->setMinimumWidth(displayLabel->fontMetrics().horizontalAdvance(QString(16, u'0')) +
                                  8);
    displayLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    displayLabel->setAccessibleName(QStringLiteral("Affichage"));
    auto* strip = new QFrame(band);
    strip->setFixedWidth(6);
    strip->setStyleSheet(QStringLiteral("QFrame { background: red; }"));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 4, 4, 4);
    bandLayout->addWidget(displayLabel, 1);
    bandLayout->addWidget(strip);

    auto* keys = new QGridLayout;
    keys->setSpacing(buttonSpacing);
    // n is at once the table row, the array index and the Operation value: n = 11 places "=", and
    // its click arrives as Operation::Equals.
    for (int n = 0; n < CalculatorMachine::buttonCount; ++n) {
        const ButtonPlace& place = buttonPlaces[n];
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
        button->setObjectName(QStringLiteral("Button%1").arg(n));
        button->setAutoDefault(true);  // Enter presses the button that has the focus
        button->setMinimumSize(buttonWidth, buttonHeight);
        if (place.spokenName) {
            button->setAccessibleName(QString::fromUtf8(place.spokenName));
        }
        keys->addWidget(button, place.row, place.column);
        // n is captured by value because the loop variable no longer exists when the click comes.
        connect(button, &QPushButton::clicked, this,
                [this, n] { onButtonClicked(static_cast<Operation>(n)); });
        buttons[static_cast<std::size_t>(n)] = button;
    }
    // Two buttons and the gap between them: 2 * 44 + 6 = 94. This has to follow the loop, since
    // button() reads the array filled there.
    button(Operation::Close)->setMinimumWidth(2 * buttonWidth + buttonSpacing);
    for (int column = 0; column < 5; ++column) {
        keys->setColumnStretch(column, 1);
    }
    keys->setColumnStretch(5, 2);
    button(Operation::Equals)->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(band);
    layout->addLayout(keys);
}

QPushButton* CalculatorWindow::button(Operation operation) const {
    return buttons[static_cast<std::size_t>(CalculatorMachine::buttonNumber(operation))];
}

void CalculatorWindow::onButtonClicked(Operation operation) {
    if (operation == Operation::Close) {
        close();
        return;
    }
    // Goes through the window's own reset rather than the machine's clear, so that the focus
    // returns to "=" too.
    if (operation == Operation::Clear) {
        reset();
        return;
    }
    const CalculatorError error = machine_.click(operation);
    // Refreshed even after an error, because a reciprocal or root that overflows on storing has
    // already changed the display.
    showDisplay();
    if (error) {
        prompts_.showError(this, QString::fromStdString(*error));
    }
}

void CalculatorWindow::showDisplay() {
    const QString display = QString::fromStdString(machine_.display());
    displayLabel->setText(display);
    // A screen reader names the label "Affichage" and reads its value here.
    displayLabel->setAccessibleDescription(display);
}

void CalculatorWindow::reset() {
    machine_.reset();
    showDisplay();
    // Enter then acts as "=" until another button is clicked.
    button(Operation::Equals)->setFocus();
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; skipping them keeps a calculation in progress.
    if (!event->spontaneous()) {
        reset();
    }
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<Operation> operation =
        CalculatorMachine::operationForCharacter(typedCharacter(*event));
    if (!operation) {
        // Unmapped keys keep their usual dialog behaviour, such as Enter pressing the default
        // button.
        QDialog::keyPressEvent(event);
        return;
    }
    // Clicking the button emits the same signal as the mouse, so no key needs a handler of its
    // own.
    button(*operation)->click();
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the button does. Other keys and other events pass on, and
    // those the button ignores reach keyPressEvent.
    if (watched == button(Operation::Equals) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const CalculatorMachine::Key down = key->key() == Qt::Key_Escape
                                                ? CalculatorMachine::Key::Escape
                                                : CalculatorMachine::Key::Other;
        if (CalculatorMachine::keyClosesWindow(down)) {
            button(Operation::Close)->click();
            // Stops the event here, so Escape does not go on to keyPressEvent and click Close a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace valembra
