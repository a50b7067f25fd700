/*
 * Scores a document once and derives the grid, bars and analysis from that single evaluation, so
 * that they agree with each other.
 */
#include "presentation/EvaluationRun.h"

#include "presentation/BarLengths.h"

namespace valembra {

RunResults runEvaluation(const Document& document, const std::string& caption,
                         const RegionalSettings& settings) {
    RunResults results;
    results.decision = readDecision(document);
    results.weights = results.decision.weights();
    results.evaluation = evaluate(results.decision, document.comments, caption);
    results.grid = layoutResults(results.evaluation, settings);
    results.barLengths = scoreBarLengths(results.evaluation);
    results.analysis =
        analyse(results.decision, results.weights, firstListed(results.evaluation.blocks));
    // Appended after the analysis is assigned, since that assignment would wipe out warnings added
    // earlier.
    for (const RunWarning& warning : results.evaluation.warnings) {
        results.analysis.warnings.push_back(warning.text);
    }
    return results;
}

}  // namespace valembra
