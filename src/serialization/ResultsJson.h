#pragma once
// The results of a run as one JSON object: the four blocks with unrounded
// scores, and the analysis with the figures of the "Analyse" tab (coefficient
// intervals as numbers, null for an end that is never reached, every
// contradiction, worst first, and the empty value cells counted as 1 per
// page), then the run's warnings: "warnings", an array (empty for none) of
// {"kind", "text", "alternatives": [{"row", "name"}]}, the kind
// "alternativesLeftOut" naming the rows of "Choix" past 60 that no strategy
// scores. The JSON library writes the object; this file chooses its names and
// order. Computing the figures is the engine's and the analysis's business.

#include <iosfwd>
#include <string>

#include "engine/Analysis.h"
#include "engine/Evaluation.h"

namespace valembra {

struct RobustnessFigures;

// The object on one line, without a final line break. Scores keep seventeen
// significant digits, so they read back as the same numbers; a score that is
// not finite is null. Texts follow the program's UTF-8 rule (TextEncoding.h),
// so the output is valid JSON whatever the document holds.
std::string resultsJson(const Evaluation& evaluation, const RunAnalysis& analysis);

// The same object written to `out` piece by piece, without holding all of it.
void writeResultsJson(std::ostream& out, const Evaluation& evaluation, const RunAnalysis& analysis);

// The object of the run that gave `evaluation` from `decision` (at its own
// weights), analysed here; the contradictions are found
// one criterion at a time as they are written, never all held at once. With
// `robustness`, a last member "robustness" holds its figures: "draws",
// "seed", "mode" ("libres" or "autour:P"), "ratingsNoise" and "blocks", by
// strategy heading, each with its "alternatives" in the run's order and, in
// that order, "acceptability" (a share per place), "firstPlaceHalfWidth",
// "centralCoefficients" (by criterion name, or null), "confidence" and
// "pairwiseWinning" (against each alternative of the list, null against
// itself).
void writeRunJson(std::ostream& out, const Evaluation& evaluation, const Decision& decision,
                  const RobustnessFigures* robustness = nullptr);

// The title and the four blocks alone, as the objects above begin, closed:
// {"title": ..., "blocks": [...]}.
std::string blocksJson(const Evaluation& evaluation);

}  // namespace valembra
