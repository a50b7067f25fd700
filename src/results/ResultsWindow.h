#pragma once
// The results window "Résultats des stratégies": a long-lived modal window
// that shows the title of a run and its four sorted blocks, a bar behind each
// score, and writes them to a CSV file or a printer. It only shows the rows
// and bar lengths it is given; the run, its listing and the CSV text are the
// engine's business.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "presentation/ResultsListing.h"

class QFrame;
class QPagedPaintDevice;
class QPainter;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace valembra {

struct RunResults;

class AnalysisPage;
class Prompts;
class RobustnessPage;
class SimulationPage;

class ResultsWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    // The dialogs of "Exporter..." and "Imprimer...", and the settings that
    // choose the CSV separator. Until given, both buttons do nothing.
    void useDialogs(Prompts& prompts, const RegionalSettings& settings);

    // Empties the grid, gives it the run's row count and writes the run's
    // rows (layoutResults of `evaluation`); the title goes to the panel, and
    // the export writes `evaluation` itself.
    // `barLengths` has one value per row (scoreBarLengths): a bar of that
    // fraction of the column's width stands behind the score.
    void showRun(const Evaluation& evaluation, const ResultsGrid& grid,
                 const std::vector<std::optional<double>>& barLengths = {});

    // Shows everything of one evaluation run: its rows and bars, its
    // analysis on the second page and its simulation on the third, with the
    // grid's page in front.
    void showResults(const RunResults& results, const RegionalSettings& settings);
    // After coefficients were applied to the document: the run of the
    // document as it now is, on the grid (and so the export and the print)
    // and the analysis. The page in front and the simulation stay as they are.
    void showAppliedRun(const RunResults& results, const RegionalSettings& settings);

    // The whole title; the panel shows it wrapped, smaller when long.
    QString title() const;
    const QLabel& caption() const { return *panelCaption_; }
    QString cellText(int column, int row) const;
    // The bar behind the score of a row, as a fraction; nothing where none.
    std::optional<double> barLength(int row) const;

    // Columns 0 and 2 keep their widths; column 1 follows the outer width.
    void fitColumns();
    // "Fermer": closes the window, which ends its modal display.
    void onCloseClicked();
    // "Exporter...": writes the rows of the run to a CSV file chosen by the
    // user, or the robustness table when its page is in front.
    void onExportClicked();
    // "Imprimer...": prints what the page in front shows: the title and the
    // rows, with their bars; the title and the text of the analysis; the
    // sensitivity chart of "Simulation"; or the robustness table.
    void onPrintClicked();

    QFrame* headingPanel;
    QPushButton* closeButton;
    QPushButton* exportButton;
    QPushButton* printButton;
    QTableWidget* resultsGrid;
    // The results grid is the first page; the analysis of the run the second;
    // the simulation of other coefficients the third, in a larger window.
    QTabWidget* pageTabs;
    AnalysisPage* analysisPage;
    SimulationPage* simulationPage;
    // How sure the leader is under drawn coefficients: the fourth page.
    RobustnessPage* robustnessPage;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setRowCount(int rowCount);
    void fitToPage();
    void fitCaption();
    void exportRobustness();
    // The page in front, on the printer's pages: the results' rows, the
    // analysis, the chart or the robustness table.
    void paintPages(QPainter& painter, QPagedPaintDevice& printer, int resolution);
    void printRows(QPainter& painter, QPagedPaintDevice& printer, int resolution) const;
    void printAnalysis(QPainter& painter, QPagedPaintDevice& printer, int resolution) const;

    QLabel* panelCaption_;
    QString title_;
    Prompts* prompts_ = nullptr;
    RegionalSettings settings_;
    Evaluation evaluation_;
    ResultsGrid grid_;
    std::vector<std::optional<double>> barLengths_;
};

}  // namespace valembra
