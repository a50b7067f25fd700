#pragma once
// A whole evaluation run as a value: the four sorted blocks with their
// unrounded scores, the title and the warnings. Computing the scores is the
// kernel's (Scoring.h) and the sort Engine.h's; every view of a run (the
// listing, the exports, the report) starts from this value.

#include <string>
#include <vector>

#include "document/Decision.h"
#include "document/Document.h"
#include "engine/Engine.h"

namespace valembra {

// What a run tells besides its scores, for every view of it to show.
enum class RunWarningKind {
    AlternativesLeftOut,  // named rows of "Choix" past row 60, which no strategy scores
};
struct RunWarning {
    RunWarningKind kind = RunWarningKind::AlternativesLeftOut;
    std::string text;  // one French sentence
    std::vector<LeftOutAlternative> alternatives;
};

struct Evaluation {
    std::string title;
    int alternativeCount = 0;
    RankedBlocks blocks;
    std::vector<RunWarning> warnings;
};

// The warnings of a run over `decision`: the alternatives it leaves out, if
// any, named with their rows ("Le choix « Delta » (ligne 61) n'est pas
// évalué : ...").
std::vector<RunWarning> runWarnings(const Decision& decision);

// The JSON name of a kind of warning: "alternativesLeftOut".
const char* runWarningName(RunWarningKind kind);

// The title of a run: the first comment line, even an empty one; the
// caption (the document's file name) when there is no comment at all. An
// empty comments text counts as no line.
std::string runTitle(const std::vector<std::string>& comments, const std::string& caption);

// One whole run: `decision` scored by the kernel at its own weights, the four
// blocks sorted the run's way, and the run's warnings. Every view of a run
// (the results window, the printout, the CSV, the JSON, the report, the
// terminal) starts from this value. The document is only read: its empty
// cells count as 1 and stay empty.
Evaluation evaluate(const Decision& decision, const std::vector<std::string>& comments,
                    const std::string& caption);
// The same run over a document's decision.
Evaluation evaluate(const Document& document, const std::string& caption);

}  // namespace valembra
