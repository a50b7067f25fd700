/*
 * Runs one evaluation and gathers its results; evaluate comes first because the grid, the bars,
 * the analysis and the copied lists are all taken from what it fills.
 */
#include "engine/EvaluationRun.h"

#include "engine/ResultsExport.h"

RunResults runEvaluation(Document& document, ScoreLists& lists, const std::string& caption,
                         const RegionalSettings& settings) {
    RunResults results;
    results.evaluation = evaluate(document, lists, caption, results.reading);
    results.grid = layoutResults(results.evaluation, settings);
    results.barLengths = scoreBarLengths(results.evaluation);
    results.analysis = analyse(results.reading, lists);
    results.lists = lists;
    return results;
}
