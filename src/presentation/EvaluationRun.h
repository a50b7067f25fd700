#pragma once
// One evaluation run with everything the results window shows of it: the
// evaluation (title, the four sorted blocks, warnings), the rows of the
// results grid, the bar behind each score, the analysis (with the run's
// warnings), and the decision the run scored, from which the simulation and
// the robustness draws score other weights. Showing it is the results
// window's business.

#include <optional>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "document/Decision.h"
#include "document/Document.h"
#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "presentation/ResultsListing.h"

namespace valembra {

struct RunResults {
    Evaluation evaluation;  // the title and the blocks, with unrounded scores
    ResultsGrid grid;
    std::vector<std::optional<double>> barLengths;  // one per row of the grid
    RunAnalysis analysis;
    Decision decision;
    std::vector<double> weights;  // the decision's, one per criterion
};

// Runs the evaluation of `document` (evaluate, Evaluation.h), as
// "Afficher" does, and gathers what it shows; the document is only read. The
// caption titles a run whose document has no comment; the settings choose the
// decimal separator of the grid.
RunResults runEvaluation(const Document& document, const std::string& caption,
                         const RegionalSettings& settings);

}  // namespace valembra
