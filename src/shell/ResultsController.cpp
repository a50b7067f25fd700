#include "shell/ResultsController.h"

#include <QDate>
#include <QObject>
#include <string>
#include <vector>

#include "document/FileName.h"
#include "editor/DocumentWindow.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "presentation/EvaluationRun.h"
#include "presentation/ReportOutline.h"
#include "results/AnalysisPage.h"
#include "results/ReportDialog.h"
#include "results/ResultsWindow.h"
#include "results/SimulationPage.h"

namespace valembra {

ResultsController::ResultsController(Prompts& prompts, const RegionalSettings& settings)
    : prompts_(prompts), settings_(settings) {}

void ResultsController::showResults(DocumentWindow& document, ResultsWindow& resultsWindow) {
    // The target the user chose last, here or in an earlier run.
    AnalysisPage& analysis = *resultsWindow.analysisPage;
    analysis.setTarget(certaintyTarget_);
    const QMetaObject::Connection target =
        QObject::connect(&analysis, &AnalysisPage::targetChosen, &document,
                         [this](double chosen) { certaintyTarget_ = chosen; });
    resultsWindow.showResults(document.evaluate(), settings_);
    // The grid, the analysis and the export then show the document with the
    // applied coefficients; the simulation goes on from them.
    SimulationPage& simulation = *resultsWindow.simulationPage;
    const QMetaObject::Connection apply = QObject::connect(
        &simulation, &SimulationPage::applyRequested, &document,
        [this, &document, &resultsWindow, &simulation](const std::vector<double>& coefficients) {
            if (!document.applySimulatedCoefficients(coefficients)) {
                return;
            }
            resultsWindow.showAppliedRun(document.evaluate(), settings_);
            simulation.coefficientsApplied(coefficients);
        });
    simulation.setApplyEnabled(true);
    prompts_.runModal(resultsWindow);
    // The long-lived window may show another document's run next.
    simulation.setApplyEnabled(false);
    QObject::disconnect(apply);
    QObject::disconnect(target);
}

void ResultsController::showReport(DocumentWindow& document) {
    document.commitTypedCell();  // the cell being typed is part of the report
    const std::string caption = document.caption().toStdString();
    const std::string& path = document.document().fileName;
    const std::string fileName =
        path.empty() ? std::string() : displayedPath(fileNamePart(path)).toStdString();
    const QDate today = QDate::currentDate();
    const std::string date = frenchDate(today.year(), today.month(), today.day());
    ReportDialog dialog(
        prompts_, documentReportSections(),
        [this, &document, &caption, &fileName, &date](const std::vector<ReportSection>& sections) {
            return documentReport(document.document(), caption, fileName, date, sections,
                                  certaintyTarget_);
        },
        &document);
    prompts_.runModal(dialog);
}

}  // namespace valembra
