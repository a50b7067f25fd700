// The evaluation command of the document window.

#include "editor/DocumentWindow.h"
#include "engine/EvaluationRun.h"
#include "engine/ResultsWindow.h"
#include "engine/Simulation.h"
#include "engine/SimulationPage.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

void TMDIChild::Calcule(ScoreLists& lists, TResultat& Resultat) {
    endCellEdit();  // the run reads the pages laid out for the cell being typed
    beginCellEdit();
    const RunResults results =
        runEvaluation(document_, lists, windowTitle().toStdString(), settings_);
    // The run wrote default values into empty cells: show them on the pages.
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    Resultat.showResults(results, settings_);
    // "Appliquer aux critères" writes into this document while the results
    // are shown, and into no other afterwards.
    Resultat.Simulation->setApply([this](const std::vector<double>& coefficients) {
        return applySimulatedCoefficients(coefficients);
    });
    prompts_.runModal(Resultat);
    Resultat.Simulation->setApply({});
}

bool TMDIChild::applySimulatedCoefficients(const std::vector<double>& coefficients) {
    std::vector<CellText> cells;
    for (const CoefficientCell& cell :
         coefficientChanges(document_, coefficients, settings_.decimalSeparator)) {
        cells.push_back({2, cell.row, cell.text});
    }
    // One step on the undo stack, which marks the document modified.
    return applyCellChanges(Page::Criteres, cells);
}
