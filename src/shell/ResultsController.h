#pragma once
// Between a document window and the windows that show its results: the run
// of "Afficher" shown in the results window, "Appliquer aux critères" of its
// simulation written into the document the run came from, and the report
// dialog of "Rapport...", and the certainty target chosen in the "Analyse"
// tab, which "Question suivante" and the report take. The document window
// knows nothing of the results windows; they know nothing of the document
// window.

#include "engine/Certainty.h"

namespace valembra {

class DocumentWindow;
class Prompts;
class ResultsWindow;
struct RegionalSettings;

class ResultsController final {
public:
    ResultsController(Prompts& prompts, const RegionalSettings& settings);

    // "Afficher": one evaluation run of `document`, shown in `resultsWindow`
    // until the user closes it. While it is shown, "Appliquer aux critères"
    // writes the simulated coefficients into `document` and shows the run of
    // the document as it then is; once closed, it writes into no document.
    void showResults(DocumentWindow& document, ResultsWindow& resultsWindow);
    // "Rapport...": the report dialog for `document` as it stands, the cell
    // being typed included, until the user closes it.
    void showReport(DocumentWindow& document);

    // The share of the completions the winner must lead for the certainty to
    // be reached: 95 % until the user chooses another in the "Analyse" tab,
    // for as long as the program runs.
    double certaintyTarget() const { return certaintyTarget_; }
    void setCertaintyTarget(double target) { certaintyTarget_ = target; }

private:
    Prompts& prompts_;
    const RegionalSettings& settings_;
    double certaintyTarget_ = defaultCertaintyTarget;
};

}  // namespace valembra
