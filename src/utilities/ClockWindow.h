#pragma once
// The utility window "Horloge": the time and date of the clock, the "Set"
// button, the field choice and the spin control. ClockState holds the texts and
// modes and steps the fields; this window owns the one-second timer, reads the
// system's time for it, and shows the texts and the errors.

#include <QDialog>
#include <functional>

#include "core/RegionalSettings.h"
#include "utilities/ClockState.h"

class Prompts;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

class THorloge final : public QDialog {
    Q_OBJECT
public:
    using Now = std::function<LocalDateTime()>;

    // `now` reads the local date and time; the system's by default.
    THorloge(Prompts& prompts, const RegionalSettings& settings, Now now = systemNow,
             QWidget* parent = nullptr);

    static LocalDateTime systemNow();

    QLabel* Label1;  // time
    QLabel* Label2;  // date
    QTimer* Timer1;
    QButtonGroup* RadioGroup1;
    QToolButton* SpinButton1Up;
    QToolButton* SpinButton1Down;
    QPushButton* Button1;  // "Fermer"
    QPushButton* Button2;  // "Set"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Timer1Timer();
    void FormActivate();
    void Button2Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void Button1Click();
    void showStepResult(const std::optional<std::string>& error);
    void showFace();

    Prompts& prompts_;
    Now now_;
    ClockState state_;
};
