// The evaluation commands of the document window: the run of the document as
// it stands and the simulated coefficients written back into it.

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/EmptyValueCells.h"
#include "editor/DocumentWindow.h"
#include "engine/Simulation.h"
#include "platform/StringGrid.h"
#include "presentation/EvaluationRun.h"

namespace valembra {

void DocumentWindow::commitTypedCell() {
    endCellEdit();
    beginCellEdit();
}

RunResults DocumentWindow::evaluate() {
    commitTypedCell();  // the run reads the pages laid out for the cell being typed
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

}  // namespace valembra
