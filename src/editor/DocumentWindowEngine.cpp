// The evaluation command of the document window.

#include "editor/DocumentWindow.h"
#include "engine/Analysis.h"
#include "engine/AnalysisPage.h"
#include "engine/ResultsExport.h"
#include "engine/ResultsListing.h"
#include "engine/ResultsWindow.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

void TMDIChild::Calcule(Engine& engine, TResultat& Resultat) {
    const Evaluation evaluation = evaluate(document_, engine, windowTitle().toStdString());
    // The run wrote default values into empty cells: show them on the pages.
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    Resultat.showRun(evaluation.title, layoutResults(evaluation, settings_),
                     scoreBarLengths(evaluation));
    Resultat.Analyse->showAnalysis(analyse(document_, engine), settings_);
    prompts_.runModal(Resultat);
}
