/*
 * Lays out the clock window and connects its controls to a ClockState. Ticks, openings and the
 * "Set" button pass the current time from now_ to the state, while the spin buttons step the
 * chosen field. Each of these paths ends in showFace, which copies the state's texts into the
 * labels and starts or stops the timer to match timerEnabled. The state is therefore changed first
 * and shown second.
 */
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

namespace valembra {

namespace {

// The caption is a placeholder that showFace replaces. The minimum width is measured after the
// font has been enlarged, so that the label does not change width as the digits change.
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

// The widgets and the timer have parents, so Qt deletes them with the window. The prompts are held
// by reference and must outlive it.
ClockWindow::ClockWindow(Prompts& prompts, const RegionalSettings& settings, Now now,
                         QWidget* parent)
    : QDialog(parent), prompts_(prompts), now_(std::move(now)), state_(settings) {
    setObjectName(QStringLiteral("Horloge"));
    setWindowTitle(QStringLiteral("Horloge"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* face = new QFrame(this);
    // The selector names the frame because QLabel is a QFrame too: a plain QFrame rule would also
    // style the two labels inside.
    face->setStyleSheet(QStringLiteral("QFrame#Face { background: black; }"));
    face->setObjectName(QStringLiteral("Face"));
    timeLabel = displayLabel(QStringLiteral("18:23"), face);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    dateLabel = displayLabel(QStringLiteral("20/10/98"), face);
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    auto* line = new QFrame(face);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: white;"));
    auto* faceLayout = new QVBoxLayout(face);
    faceLayout->setContentsMargins(8, 8, 8, 8);
    faceLayout->addWidget(timeLabel);
    faceLayout->addWidget(line);
    faceLayout->addWidget(dateLabel);

    auto* radioBox = new QGroupBox(this);
    radioBox->setObjectName(QStringLiteral("fieldGroup"));
    auto* radioLayout = new QVBoxLayout(radioBox);
    fieldGroup = new QButtonGroup(this);
    // The position in this list becomes the button's id and is then cast to ClockField, so the
    // order must stay that of the enum: "Mo" at index 3 selects Month.
    const char* const items[] = {"Hr", "Mn", "Jo", "Mo", "An"};
    for (int index = 0; index < 5; ++index) {
        auto* item = new QRadioButton(QString::fromLatin1(items[index]), radioBox);
        fieldGroup->addButton(item, index);
        radioLayout->addWidget(item);
    }
    // No button is checked at first, so the state has no selected field and the spin buttons
    // change nothing until one is clicked.
    connect(fieldGroup, &QButtonGroup::idClicked, this,
            [this](int index) { state_.selectField(static_cast<ClockField>(index)); });

    upButton = new QToolButton(this);
    upButton->setObjectName(QStringLiteral("upButton"));
    upButton->setArrowType(Qt::UpArrow);
    downButton = new QToolButton(this);
    downButton->setObjectName(QStringLiteral("downButton"));
    downButton->setArrowType(Qt::DownArrow);
    for (QToolButton* half : {upButton, downButton}) {
        half->setFixedSize(28, 22);
        // A QToolButton accepts focus from the Tab key only by default; this lets a click give it
        // focus as well.
        half->setFocusPolicy(Qt::StrongFocus);
    }
    connect(upButton, &QToolButton::clicked, this, [this] { onUpClicked(); });
    connect(downButton, &QToolButton::clicked, this, [this] { onDownClicked(); });
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addStretch();
    spin->addWidget(upButton);
    spin->addWidget(downButton);
    spin->addSpacing(8);

    setButton = new QPushButton(QStringLiteral("Set"), this);
    setButton->setObjectName(QStringLiteral("setButton"));
    setButton->setFixedWidth(44);
    connect(setButton, &QPushButton::clicked, this, [this] { onSetClicked(); });
    spin->addWidget(setButton);
    spin->addStretch();

    auto* brand = new QLabel(QStringLiteral("VLM"), this);
    QFont brandFont = brand->font();
    brandFont.setBold(true);
    brandFont.setItalic(true);
    brandFont.setPointSize(brandFont.pointSize() + 14);
    brand->setFont(brandFont);

    closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });

    auto* layout = new QGridLayout(this);
    // Keeps the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(face, 0, 0);
    layout->addWidget(radioBox, 0, 1);
    layout->addLayout(spin, 0, 2);
    layout->addWidget(brand, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(closeButton, 1, 1, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    // The clock ticks from program start, also while the window is hidden.
    timer = new QTimer(this);
    // showFace restarts the timer with start() and no argument, which relies on this interval.
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { onTimeout(); });
    timer->start();
}

LocalDateTime ClockWindow::systemNow() {
    // Date and time are taken from a single reading; two readings around midnight could pair the
    // old date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

void ClockWindow::onTimeout() {
    state_.tick(now_());
    showFace();
}

void ClockWindow::start() {
    state_.start(now_());
    showFace();
}

void ClockWindow::onSetClicked() {
    state_.toggleSetting(now_());
    showFace();
}

void ClockWindow::onUpClicked() {
    showStepResult(state_.stepUp());
}

void ClockWindow::onDownClicked() {
    showStepResult(state_.stepDown());
}

void ClockWindow::onCloseClicked() {
    close();
}

void ClockWindow::showStepResult(const std::optional<std::string>& error) {
    // Refreshing comes first so that the labels already match the state when the error is shown. A
    // failed step has left the texts as they were.
    showFace();
    if (error) {
        prompts_.showError(this, QString::fromStdString(*error));
    }
}

void ClockWindow::showFace() {
    timeLabel->setText(QString::fromStdString(state_.timeText()));
    dateLabel->setText(QString::fromStdString(state_.dateText()));
    // The timer is touched only on a change. This runs on each tick too, and start() on an active
    // timer would begin its interval again.
    if (state_.timerEnabled() != timer->isActive()) {
        if (state_.timerEnabled()) {
            timer->start();
        } else {
            timer->stop();
        }
    }
}

void ClockWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Calling start() for them would leave the setting mode and overwrite the values
    // being edited.
    if (!event->spontaneous()) {
        start();
    }
}

// "Fermer" is the cancel button: Escape closes the window from any control.
void ClockWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        onCloseClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace valembra
