#pragma once
// The "Robustesse" page of the results window: the draw settings, the
// sentence that sums up how sure the leader is, and the acceptability table
// of the chosen strategy as a heat map, with the confidence and the central
// coefficients beside it. The draws run on a thread of their own, with a
// progress bar and a cancel; any change of the settings or of the run starts
// them again. The draws and the texts are the engine's (Robustness.h,
// RobustnessTable.h); files and printers are the results window's.

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Robustness.h"
#include "presentation/RobustnessTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace valembra {

class RobustnessModel;

class RobustnessPage final : public QWidget {
    Q_OBJECT
public:
    explicit RobustnessPage(QWidget* parent = nullptr);
    ~RobustnessPage() override;

    // Starts over from a run: the decision it scored and the weights it used.
    // The draws start at once when the page is shown, else when it is.
    void start(const Decision& decision, const std::vector<double>& weights,
               const RegionalSettings& settings);

    RobustnessSettings settings() const;
    // Whether draws are running; the figures of the last run that ended.
    bool running() const { return running_; }
    const std::optional<RobustnessFigures>& figures() const { return figures_; }
    Strategy strategy() const;
    const RobustnessTable& table() const { return table_; }

    // The table as CSV text; nothing while no figures are shown.
    std::optional<std::string> csv(char separator) const;
    // The heading, settings, sentence and table on the printer's pages, the
    // places cut into as many slices as the page's width asks.
    void printTable(QPainter& painter, QPagedPaintDevice& printer, int resolution) const;

    // "Annuler" and "Relancer".
    void onCancelClicked();
    void onRestartClicked();

    QComboBox* strategyBox;
    QComboBox* spreadBox;
    QSpinBox* percentBox;
    QCheckBox* ratingsNoiseBox;
    QSpinBox* drawsBox;
    QLineEdit* seedEdit;
    QLabel* verdictLabel;
    QLabel* statusLabel;
    QProgressBar* progressBar;
    QPushButton* cancelButton;
    QPushButton* restartButton;
    QTableView* tableView;

signals:
    // The draws ended with figures (shown by then).
    void figuresShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restart();
    void stop();
    void showFigures();
    void showRunning(bool running);

    struct Run {
        std::vector<double> weights;
        Decision decision;
    };
    std::shared_ptr<const Run> run_;
    RegionalSettings regional_;
    RobustnessSettings started_;  // of the last draws started
    bool pending_ = false;
    bool running_ = false;
    // Each computation has its number; what a thread posts back after a newer
    // one started is dropped.
    int generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;
    std::optional<RobustnessFigures> figures_;
    RobustnessTable table_;
    RobustnessModel* model_;
};

}  // namespace valembra
