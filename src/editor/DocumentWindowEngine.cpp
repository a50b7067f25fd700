// The evaluation and report commands of the document window.

#include <QDate>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/EmptyValueCells.h"
#include "document/FileName.h"
#include "editor/DocumentWindow.h"
#include "engine/Simulation.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "presentation/EvaluationRun.h"
#include "presentation/ReportOutline.h"
#include "results/ReportDialog.h"
#include "results/ResultsWindow.h"
#include "results/SimulationPage.h"

namespace valembra {

void DocumentWindow::evaluate(ResultsWindow& resultsWindow) {
    endCellEdit();  // the run reads the pages laid out for the cell being typed
    beginCellEdit();
    resultsWindow.showResults(evaluateDocument(), settings_);
    // "Appliquer aux critères" writes into this document while the results
    // are shown, and into no other afterwards. The grid, the analysis and
    // the export then show the document with the applied coefficients.
    resultsWindow.simulationPage->setApply(
        [this, &resultsWindow](const std::vector<double>& coefficients) {
            if (!applySimulatedCoefficients(coefficients)) {
                return false;
            }
            resultsWindow.showAppliedRun(evaluateDocument(), settings_);
            return true;
        });
    prompts_.runModal(resultsWindow);
    resultsWindow.simulationPage->setApply({});
}

RunResults DocumentWindow::evaluateDocument() {
    RunResults results = runEvaluation(document_, caption_.toStdString(), settings_);
    showCountedEmptyCells(true);
    return results;
}

void DocumentWindow::showCountedEmptyCells(bool shown) {
    // The run counted every empty value cell as 1 and left it empty; the
    // derived pages show that 1 in grey where it stands, as F3 finds them.
    const std::string counted = formatGeneral(emptyCellValue, settings_.decimalSeparator);
    for (Page page : derivedPages) {
        StringGrid* table = grid(page);
        if (!shown) {
            table->setPlaceholder({}, {});
            continue;
        }
        table->setPlaceholder(QString::fromStdString(counted), [table, page](int column, int row) {
            return isEmptyValueCell(table->table(), page, column, row);
        });
    }
}

bool DocumentWindow::applySimulatedCoefficients(const std::vector<double>& coefficients) {
    std::vector<CellText> cells;
    for (const CoefficientCell& cell :
         coefficientChanges(document_, coefficients, settings_.decimalSeparator)) {
        cells.push_back({2, cell.row, cell.text});
    }
    // One step on the undo stack, which marks the document modified.
    return applyCellChanges(Page::Criteria, cells);
}

void DocumentWindow::showReportDialog() {
    endCellEdit();  // the cell being typed is part of the report
    beginCellEdit();
    const std::string caption = caption_.toStdString();
    const std::string fileName =
        document_.fileName.empty() ? std::string()
                                   : displayedPath(fileNamePart(document_.fileName)).toStdString();
    const QDate today = QDate::currentDate();
    const std::string date = frenchDate(today.year(), today.month(), today.day());
    ReportDialog dialog(
        prompts_, documentReportSections(),
        [this, &caption, &fileName, &date](const std::vector<ReportSection>& sections) {
            return documentReport(document_, caption, fileName, date, sections);
        },
        this);
    prompts_.runModal(dialog);
}

}  // namespace valembra
