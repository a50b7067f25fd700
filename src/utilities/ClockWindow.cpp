#include "utilities/ClockWindow.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"

namespace {

QLabel* displayLabel(const QString& designCaption, QWidget* parent) {
    auto* label = new QLabel(designCaption, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 8);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #00ff40;"));
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 MM")));
    return label;
}

}  // namespace

THorloge::THorloge(Prompts& prompts, const RegionalSettings& settings, Now now, QWidget* parent)
    : QDialog(parent), prompts_(prompts), now_(std::move(now)), state_(settings) {
    setObjectName(QStringLiteral("Horloge"));
    setWindowTitle(QStringLiteral("Horloge"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* face = new QFrame(this);
    face->setStyleSheet(QStringLiteral("QFrame#Face { background: black; }"));
    face->setObjectName(QStringLiteral("Face"));
    Label1 = displayLabel(QStringLiteral("18:23"), face);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = displayLabel(QStringLiteral("20/10/98"), face);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* line = new QFrame(face);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: white;"));
    auto* faceLayout = new QVBoxLayout(face);
    faceLayout->setContentsMargins(8, 8, 8, 8);
    faceLayout->addWidget(Label1);
    faceLayout->addWidget(line);
    faceLayout->addWidget(Label2);

    auto* radioBox = new QGroupBox(this);
    radioBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radioLayout = new QVBoxLayout(radioBox);
    RadioGroup1 = new QButtonGroup(this);
    const char* const items[] = {"Hr", "Mn", "Jo", "Mo", "An"};
    for (int index = 0; index < 5; ++index) {
        auto* item = new QRadioButton(QString::fromLatin1(items[index]), radioBox);
        RadioGroup1->addButton(item, index);
        radioLayout->addWidget(item);
    }
    connect(RadioGroup1, &QButtonGroup::idClicked, this,
            [this](int index) { state_.selectField(static_cast<ClockField>(index)); });

    SpinButton1Up = new QToolButton(this);
    SpinButton1Up->setObjectName(QStringLiteral("SpinButton1Up"));
    SpinButton1Up->setArrowType(Qt::UpArrow);
    SpinButton1Down = new QToolButton(this);
    SpinButton1Down->setObjectName(QStringLiteral("SpinButton1Down"));
    SpinButton1Down->setArrowType(Qt::DownArrow);
    for (QToolButton* half : {SpinButton1Up, SpinButton1Down}) {
        half->setFixedSize(28, 22);
        half->setFocusPolicy(Qt::StrongFocus);
    }
    connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addStretch();
    spin->addWidget(SpinButton1Up);
    spin->addWidget(SpinButton1Down);
    spin->addSpacing(8);

    Button2 = new QPushButton(QStringLiteral("Set"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(44);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    spin->addWidget(Button2);
    spin->addStretch();

    auto* brand = new QLabel(QStringLiteral("VLM"), this);
    QFont brandFont = brand->font();
    brandFont.setBold(true);
    brandFont.setItalic(true);
    brandFont.setPointSize(brandFont.pointSize() + 14);
    brand->setFont(brandFont);

    Button1 = new QPushButton(QStringLiteral("Fermer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(face, 0, 0);
    layout->addWidget(radioBox, 0, 1);
    layout->addLayout(spin, 0, 2);
    layout->addWidget(brand, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(Button1, 1, 1, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    // The clock ticks from program start, also while the window is hidden.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

LocalDateTime THorloge::systemNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

void THorloge::Timer1Timer() {
    state_.Timer1Timer(now_());
    showFace();
}

void THorloge::FormActivate() {
    state_.FormActivate(now_());
    showFace();
}

void THorloge::Button2Click() {
    state_.Button2Click(now_());
    showFace();
}

void THorloge::SpinButton1UpClick() {
    showStepResult(state_.SpinButton1UpClick());
}

void THorloge::SpinButton1DownClick() {
    showStepResult(state_.SpinButton1DownClick());
}

void THorloge::Button1Click() {
    close();
}

void THorloge::showStepResult(const std::optional<std::string>& error) {
    showFace();
    if (error) {
        prompts_.showError(this, QString::fromStdString(*error));
    }
}

void THorloge::showFace() {
    Label1->setText(QString::fromStdString(state_.timeText()));
    Label2->setText(QString::fromStdString(state_.dateText()));
    if (state_.timerEnabled() != Timer1->isActive()) {
        if (state_.timerEnabled()) {
            Timer1->start();
        } else {
            Timer1->stop();
        }
    }
}

void THorloge::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormActivate();
    }
}

// "Fermer" is the cancel button: Escape closes the window from any control.
void THorloge::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
