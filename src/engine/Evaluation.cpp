/*
 * Assembles a run into one value. The document overload reads the decision and passes it on with
 * the document's comments; the other overload scores it once at its own weights, ranks those
 * scores and adds the title and warnings. Left-out alternatives produce a warning but do not stop
 * the run.
 */
#include "engine/Evaluation.h"

#include <cstddef>
#include <utility>

namespace valembra {

std::string runTitle(const std::vector<std::string>& comments, const std::string& caption) {
    // A lone empty line counts as no comment, but an empty line followed by others is still
    // returned as an empty title.
    const bool noLine = comments.empty() || (comments.size() == 1 && comments.front().empty());
    return noLine ? caption : comments.front();
}

std::vector<RunWarning> runWarnings(const Decision& decision) {
    std::vector<LeftOutAlternative> leftOut = decision.leftOut;
    if (leftOut.empty()) {
        return {};
    }
    std::string named;
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        // Three names read "« A » (ligne 61), « B » (ligne 62) et « C » (ligne 63)"; with two
        // names, " et " alone joins them.
        named += k == 0 ? "" : k + 1 == leftOut.size() ? " et " : ", ";
        named += "« " + leftOut[k].name + " » (ligne " + std::to_string(leftOut[k].row) + ")";
    }
    const bool one = leftOut.size() == 1;
    std::string text = (one ? "Le choix " : "Les choix ") + named +
                       (one ? " n'est pas évalué" : " ne sont pas évalués") +
                       " : l'évaluation ne prend que les " + std::to_string(alternativeRows) +
                       " premières lignes de « Choix », celles que les pages Comparaisons et "
                       "Classements tiennent.";
    // The list is moved out only here, once the sentence has been built from it.
    return {{RunWarningKind::AlternativesLeftOut, std::move(text), std::move(leftOut)}};
}

const char* runWarningName(RunWarningKind kind) {
    switch (kind) {
        case RunWarningKind::AlternativesLeftOut:
            return "alternativesLeftOut";
    }
    return "alternativesLeftOut";
}

Evaluation evaluate(const Decision& decision, const std::vector<std::string>& comments,
                    const std::string& caption) {
    Evaluation evaluation;
    evaluation.title = runTitle(comments, caption);
    evaluation.alternativeCount = static_cast<int>(decision.alternatives.size());
    evaluation.blocks = rankAlternatives(decision, scoreDecision(decision, decision.weights()));
    evaluation.warnings = runWarnings(decision);
    return evaluation;
}

Evaluation evaluate(const Document& document, const std::string& caption) {
    return evaluate(readDecision(document), document.comments, caption);
}

}  // namespace valembra
