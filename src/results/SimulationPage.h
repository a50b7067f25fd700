#pragma once
// The "Simulation" page of the results window: a slider and a spin box per
// named criterion, starting at the document's coefficients, with the interval
// over which the leader of the total stays first drawn on each slider's
// track; the four lists ranked again at every move, with each alternative's
// place change; the sensitivity chart of one criterion and strategy. The
// scores come from Simulation.h, which never reads the pages again; writing
// the coefficients into the document is left to whoever gave the run.

#include <QSlider>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Simulation.h"

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPainter;
class QPushButton;
class QTreeWidget;

namespace valembra {

class Prompts;
class SensitivityChart;

// A horizontal slider in tenths of a coefficient whose track shows, as a
// band, the interval of coefficients over which the leader stays first.
class CoefficientSlider final : public QSlider {
    Q_OBJECT
public:
    explicit CoefficientSlider(QWidget* parent = nullptr);

    // The band, in coefficients; none hides it.
    void setInterval(std::optional<std::pair<double, double>> interval);
    std::optional<std::pair<double, double>> interval() const { return interval_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::pair<double, double>> interval_;
};

class SimulationPage final : public QWidget {
    Q_OBJECT
public:
    explicit SimulationPage(QWidget* parent = nullptr);

    // The file dialog and error box of "Enregistrer le graphique...".
    void useDialogs(Prompts& prompts);

    // Starts over from a run: the decision it scored and the weights it used.
    void start(const Decision& decision, const std::vector<double>& weights,
               const RegionalSettings& settings);

    // Whether "Appliquer aux critères" asks for the coefficients to be
    // written (applyRequested): only while whoever gave the run can write
    // them into its document. Disabled at first.
    void setApplyEnabled(bool enabled);
    // The document now holds `coefficients`: they become the ones
    // "Réinitialiser" goes back to, and the places are ranked against them.
    void coefficientsApplied(const std::vector<double>& coefficients);

    // The simulated coefficients, one per named criterion.
    const std::vector<double>& coefficients() const { return coefficients_; }
    // Moves one coefficient as its spin box would (to the nearest tenth).
    void setCoefficient(int criterion, double value);
    const SimulationStep& lastStep() const { return step_; }

    // "Appliquer aux critères" and "Réinitialiser".
    void onApplyClicked();
    void onResetClicked();
    // "Enregistrer le graphique...": the chart as a PNG or SVG file.
    void onSaveChartClicked();

    // Prints the chart on the page `area` of a printer.
    void printChart(QPainter& painter, const QRectF& area) const;

    QPushButton* applyButton;
    QPushButton* resetButton;
    QPushButton* saveChartButton;
    QComboBox* chartCriterionBox;
    QComboBox* chartStrategyBox;
    SensitivityChart* chart;
    std::vector<QLabel*> nameLabels;  // cut with "…" when long; the tooltip has it whole
    std::vector<QDoubleSpinBox*> spinBoxes;
    std::vector<CoefficientSlider*> sliders;
    std::array<QTreeWidget*, strategyCount> rankingLists{};

signals:
    // "Appliquer aux critères": the simulated coefficients, one per named
    // criterion, to be written into the document; the writer answers with
    // coefficientsApplied when anything changed.
    void applyRequested(const std::vector<double>& coefficients);

private:
    void buildCriterionRows();
    void recompute();
    void showLists();
    void showIntervals();
    void showChart();
    void showCoefficient(int criterion, const QWidget* source);
    void moveCoefficient(int criterion, double value, const QWidget* source);

    std::optional<Simulation> simulation_;
    RegionalSettings settings_;
    Prompts* prompts_ = nullptr;
    bool applyEnabled_ = false;
    std::vector<double> coefficients_;
    SimulationStep step_;
    double maximum_ = 10;
    QWidget* rows_;
    QGridLayout* rowsLayout_;
};

}  // namespace valembra
