#include "cli/AskCommand.h"

#include <cmath>
#include <ostream>

#include "core/NumberText.h"
#include "presentation/ResultsListing.h"
#include "serialization/CertaintyJson.h"

namespace valembra {

namespace {

// A share in whole percent, rounded down, so that a share below the target
// or below 1 never shows as reaching it.
std::string percent(double share) {
    if (share > 0 && share < 0.01) {
        return "moins de 1 %";
    }
    return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-9))) + " %";
}

std::string targetPercent(double target, const RegionalSettings& settings) {
    return formatGeneral(std::round(target * 1e6) / 1e4, settings.decimalSeparator) + " %";
}

std::string questionText(const OpenQuestion& question, const Decision& decision) {
    const std::string& criterion = decision.criteria[question.criterion].name;
    const std::string& alternative = decision.alternatives[question.alternative].name;
    const std::string where =
        std::string(pageName(question.page)) + ", critère « " + criterion + " » : ";
    switch (question.page) {
        case Page::Comparisons:
            return where + "« " + alternative + " » contre « " +
                   decision.alternatives[question.other].name + " »";
        case Page::Ranks:
            return where + "le rang de « " + alternative + " »";
        default:
            return where + "la note de « " + alternative + " »";
    }
}

std::string nameOf(const Decision& decision, int alternative) {
    return decision.alternatives[alternative].name;
}

}  // namespace

std::optional<double> readTargetPercent(const std::string& text) {
    const auto number = parseDecimal(text);
    if (!number || !(*number >= 50 && *number <= 100)) {
        return std::nullopt;
    }
    return *number / 100;
}

std::string certaintyText(const Certainty& certainty, const Decision& decision,
                          const RegionalSettings& settings) {
    if (certainty.leader < 0) {
        return "Aucun choix n'est nommé : il n'y a pas de premier à chercher.\n";
    }
    const std::string leader = nameOf(decision, certainty.leader);
    const std::string target = targetPercent(certainty.target, settings);
    std::string text;
    switch (certainty.status) {
        case CertaintyStatus::Complete: {
            std::string firsts;
            for (const Contender& contender : certainty.contenders) {
                firsts += (firsts.empty() ? "" : " et ") + nameOf(decision, contender.alternative);
            }
            text = certainty.contenders.size() > 1
                       ? "Aucune case n'est vide : " + firsts + " sont premiers à égalité.\n"
                       : "Aucune case n'est vide : " + leader + " est premier.\n";
            return text;
        }
        case CertaintyStatus::Certain:
            return leader + " est premier dans " + percent(certainty.certainty) +
                   " des complétions : les cases encore vides ne changeraient presque jamais le "
                   "premier.\n";
        case CertaintyStatus::Tie: {
            const std::string other = nameOf(decision, certainty.tiedWith);
            text = leader + " et " + other +
                   " sont trop proches : même avec toutes les cases remplies, la certitude "
                   "n'atteindrait pas " +
                   target + ". ";
            if (certainty.separatingCriterion >= 0) {
                text += "Ce qui les départagerait : le critère « " +
                        decision.criteria[certainty.separatingCriterion].name +
                        " », où ils diffèrent le plus.";
            } else {
                text += "Aucun critère ne les sépare.";
            }
            return text + " Plus aucune question n'est posée.\n";
        }
        case CertaintyStatus::Ask:
            break;
    }
    const int remaining = certainty.remaining.value_or(1);
    text = "Certitude que " + leader + " reste premier : " + percent(certainty.certainty) +
           " — encore environ " + std::to_string(remaining) +
           (remaining > 1 ? " réponses" : " réponse") + " pour " + target + "\n";
    if (certainty.next) {
        text += "Question suivante : " + questionText(*certainty.next, decision) + ".\n";
    }
    text += "Questions encore ouvertes : " + std::to_string(certainty.open) + ".\n";
    std::string firsts;
    for (const Contender& contender : certainty.contenders) {
        firsts += (firsts.empty() ? "" : ", ") + nameOf(decision, contender.alternative) + " " +
                  percent(contender.share);
    }
    return text + "Premiers dans les complétions : " + firsts + ".\n";
}

void writeCertainty(const Decision& decision, double target, bool json,
                    const RegionalSettings& settings, std::ostream& out) {
    const Certainty certainty = assessCertainty(decision, {.target = target});
    if (json) {
        out << certaintyJson(certainty, decision) << '\n';
    } else {
        out << terminalText(certaintyText(certainty, decision, settings), TerminalLayout::Kept);
    }
}

}  // namespace valembra
