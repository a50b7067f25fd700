// The evaluation command of the document window.

#include "editor/DocumentWindow.h"
#include "engine/EvaluationRun.h"
#include "engine/ResultsWindow.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

void TMDIChild::Calcule(ScoreLists& lists, TResultat& Resultat) {
    const RunResults results =
        runEvaluation(document_, lists, windowTitle().toStdString(), settings_);
    // The run wrote default values into empty cells: show them on the pages.
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    Resultat.showResults(results, settings_);
    prompts_.runModal(Resultat);
}
