#include "utilities/CalculatorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"

namespace {

struct ButtonPlace {
    const char* caption;
    int row;
    int column;
    int columnSpan;
};

// By button number; "Fermer" takes the two last columns of the bottom row.
constexpr ButtonPlace buttonPlaces[CalculatorMachine::buttonCount] = {
    {"0", 3, 1, 1}, {"1", 2, 0, 1},   {"2", 2, 1, 1},   {"3", 2, 2, 1}, {"4", 1, 0, 1},
    {"5", 1, 1, 1}, {"6", 1, 2, 1},   {"7", 0, 0, 1},   {"8", 0, 1, 1}, {"9", 0, 2, 1},
    {",", 3, 0, 1}, {"=", 3, 2, 1},   {"+", 0, 3, 1},   {"-", 1, 3, 1}, {"*", 2, 3, 1},
    {"/", 3, 3, 1}, {"1/x", 0, 4, 1}, {"sqr", 1, 4, 1}, {"C", 2, 4, 1}, {"Fermer", 3, 4, 2},
};

using Operation = CalculatorMachine::Operation;

// The character a key press types, Escape included; 0 for none.
char typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        return '\x1b';
    }
    const QString text = event.text();
    if (text.size() == 1 && text.front().unicode() < 128) {
        return static_cast<char>(text.front().unicode());
    }
    return 0;
}

}  // namespace

TPocket::TPocket(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("Pocket"));
    setWindowTitle(QStringLiteral("Calculatrice"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* band = new QFrame(this);
    band->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    Label1 = new QLabel(QStringLiteral("1234567890123456"), band);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont displayFont = Label1->font();
    displayFont.setPointSize(displayFont.pointSize() + 4);
    displayFont.setBold(true);
    Label1->setFont(displayFont);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QString(16, u'0')) + 8);
    auto* strip = new QFrame(band);
    strip->setFixedWidth(6);
    strip->setStyleSheet(QStringLiteral("QFrame { background: red; }"));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 4, 4, 4);
    bandLayout->addWidget(Label1, 1);
    bandLayout->addWidget(strip);

    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    for (int n = 0; n < CalculatorMachine::buttonCount; ++n) {
        const ButtonPlace& place = buttonPlaces[n];
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
        button->setObjectName(QStringLiteral("Button%1").arg(n));
        button->setAutoDefault(true);  // Enter presses the button that has the focus
        button->setMinimumSize(44, 32);
        keys->addWidget(button, place.row, place.column, 1, place.columnSpan);
        connect(button, &QPushButton::clicked, this,
                [this, n] { ButtonClick(static_cast<Operation>(n)); });
        Buttons[static_cast<std::size_t>(n)] = button;
    }
    button(Operation::Equals)->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(band);
    layout->addLayout(keys);
}

QPushButton* TPocket::button(Operation operation) const {
    return Buttons[static_cast<std::size_t>(CalculatorMachine::buttonNumber(operation))];
}

void TPocket::ButtonClick(Operation operation) {
    if (operation == Operation::Close) {
        close();
        return;
    }
    if (operation == Operation::Clear) {
        FormActivate();
        return;
    }
    const CalculatorError error = machine_.click(operation);
    Label1->setText(QString::fromStdString(machine_.display()));
    if (error) {
        prompts_.showError(this, QString::fromStdString(*error));
    }
}

void TPocket::FormActivate() {
    machine_.FormActivate();
    Label1->setText(QString::fromStdString(machine_.display()));
    // Enter then acts as "=" until another button is clicked.
    button(Operation::Equals)->setFocus();
}

void TPocket::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormActivate();
    }
}

void TPocket::keyPressEvent(QKeyEvent* event) {
    const std::optional<Operation> operation =
        CalculatorMachine::FormKeyPress(typedCharacter(*event));
    if (!operation) {
        QDialog::keyPressEvent(event);
        return;
    }
    button(*operation)->click();
}

bool TPocket::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button(Operation::Equals) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const CalculatorMachine::Key down = key->key() == Qt::Key_Escape
                                                ? CalculatorMachine::Key::Escape
                                                : CalculatorMachine::Key::Other;
        if (CalculatorMachine::Button11KeyDown(down)) {
            button(Operation::Close)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
