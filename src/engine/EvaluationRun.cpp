/*
 * Evaluates a document and gathers the evaluation, its grid and bar lengths, the analysis and the
 * lists in one result.
 */
#include "engine/EvaluationRun.h"

#include "engine/ResultsExport.h"

RunResults runEvaluation(const Document& document, ScoreLists& lists, const std::string& caption,
                         const RegionalSettings& settings) {
    RunResults results;
    results.evaluation = evaluate(document, lists, caption, results.reading);
    results.grid = layoutResults(results.evaluation, settings);
    results.barLengths = scoreBarLengths(results.evaluation);
    results.analysis = analyse(results.reading, lists);
    // Appended after the assignment above, which replaces the whole analysis and would discard
    // warnings added earlier.
    for (const RunWarning& warning : results.evaluation.warnings) {
        results.analysis.warnings.push_back(warning.text);
    }
    results.lists = lists;
    return results;
}
