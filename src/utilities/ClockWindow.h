#pragma once
// The utility window "Horloge": the time and date of the clock, the "Set"
// button, the field choice and the spin control. ClockState holds the texts and
// modes and steps the fields; this window owns the one-second timer, reads the
// system's time for it, and shows the texts and the errors.

#include <QDialog>
#include <functional>

#include "core/RegionalSettings.h"
#include "utilities/ClockState.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace valembra {

class Prompts;

class ClockWindow final : public QDialog {
    Q_OBJECT
public:
    using Now = std::function<LocalDateTime()>;

    // `now` reads the local date and time; the system's by default.
    ClockWindow(Prompts& prompts, const RegionalSettings& settings, Now now = systemNow,
                QWidget* parent = nullptr);

    static LocalDateTime systemNow();

    QLabel* timeLabel;  // time
    QLabel* dateLabel;  // date
    QTimer* timer;
    QButtonGroup* fieldGroup;
    QToolButton* upButton;
    QToolButton* downButton;
    QPushButton* closeButton;  // "Fermer"
    QPushButton* setButton;    // "Set"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTimeout();
    void start();
    void onSetClicked();
    void onUpClicked();
    void onDownClicked();
    void onCloseClicked();
    void showStepResult(const std::optional<std::string>& error);
    void showFace();

    Prompts& prompts_;
    Now now_;
    ClockState state_;
};

}  // namespace valembra
