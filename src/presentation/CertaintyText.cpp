/*
 * Words a computed Certainty for a reader, taking the names of criteria and alternatives from the
 * Decision by index. certaintySentence picks the main sentence from the status, and certaintyText
 * extends it with the next question and the contenders while answers are still wanted.
 * questionText and questionCell both start from an OpenQuestion: one says what it asks, the other
 * where its answer goes. The indexes are used without a range check, so the Certainty must come
 * from the same Decision.
 */
#include "presentation/CertaintyText.h"

#include <cmath>

#include "core/NumberText.h"

namespace valembra {

namespace {

std::string nameOf(const Decision& decision, int alternative) {
    return decision.alternatives[alternative].name;
}

}  // namespace

// The 1e-9 makes up for binary rounding before the floor: 0.29 * 100 comes out just under 29 and
// would otherwise show as 28. A share of 0.876 gives "87 %", and exactly 0 gives "0 %", not "moins
// de 1 %".
std::string certaintyPercent(double share) {
    if (share > 0 && share < 0.01) {
        return "moins de 1 %";
    }
    return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-9))) + " %";
}

// Rounds the percentage to four decimals, which drops the binary residue of the multiplication:
// 0.975 becomes 975000, then 97.5.
std::string certaintyTargetPercent(double target, const RegionalSettings& settings) {
    return formatGeneral(std::round(target * 1e6) / 1e4, settings.decimalSeparator) + " %";
}

// question.other is read for a comparison alone; the other pages ask about a single alternative.
// Any page that is neither comparisons nor ranks is worded as a rating.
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

std::string certaintySentence(const Certainty& certainty, const Decision& decision,
                              const RegionalSettings& settings) {
    // A negative leader means there is none, and must be caught before nameOf uses it as an index.
    if (certainty.leader < 0) {
        return "Aucun choix n'est nommé : il n'y a pas de premier à chercher.";
    }
    const std::string leader = nameOf(decision, certainty.leader);
    const std::string target = certaintyTargetPercent(certainty.target, settings);
    switch (certainty.status) {
        // With every cell filled, several contenders can only be level, so all of them are named
        // instead of the leader alone.
        case CertaintyStatus::Complete: {
            std::string firsts;
            for (const Contender& contender : certainty.contenders) {
                firsts += (firsts.empty() ? "" : " et ") + nameOf(decision, contender.alternative);
            }
            return certainty.contenders.size() > 1
                       ? "Aucune case n'est vide : " + firsts + " sont premiers à égalité."
                       : "Aucune case n'est vide : " + leader + " est premier.";
        }
        case CertaintyStatus::Certain:
            return leader + " est premier dans " + certaintyPercent(certainty.certainty) +
                   " des complétions : les cases encore vides ne changeraient presque jamais le "
                   "premier.";
        case CertaintyStatus::Tie: {
            const std::string other = nameOf(decision, certainty.tiedWith);
            std::string text = leader + " et " + other +
                               " sont trop proches : même avec toutes les cases remplies, la "
                               "certitude n'atteindrait pas " +
                               target + ". ";
            // A negative index means that no criterion separates the two, so it must not reach
            // decision.criteria.
            if (certainty.separatingCriterion >= 0) {
                text += "Ce qui les départagerait : le critère « " +
                        decision.criteria[certainty.separatingCriterion].name +
                        " », où ils diffèrent le plus.";
            } else {
                text += "Aucun critère ne les sépare.";
            }
            return text + " Plus aucune question n'est posée.";
        }
        case CertaintyStatus::Ask:
            break;
    }
    // An estimate without a value counts as one answer, so the sentence still says that something
    // is left to answer.
    const int remaining = certainty.remaining.value_or(1);
    return "Certitude que " + leader + " reste premier : " + certaintyPercent(certainty.certainty) +
           " — encore environ " + std::to_string(remaining) +
           (remaining > 1 ? " réponses" : " réponse") + " pour " + target;
}

// Reads leader and tiedWith with no test, so call it only for a certainty whose status is Tie.
std::string tieAgainSentence(const Certainty& certainty, const Decision& decision) {
    return "Plus aucune question n'est posée : " + nameOf(decision, certainty.leader) + " et " +
           nameOf(decision, certainty.tiedWith) + " restent trop proches.";
}

std::string openQuestionsSentence(const Certainty& certainty, const Decision& decision) {
    std::string text = "Questions encore ouvertes : " + std::to_string(certainty.open);
    const int proposed = decision.proposedCells.total();
    if (proposed > 0) {
        text += " ; cases proposées pas encore confirmées : " + std::to_string(proposed);
    }
    return text + ".";
}

// Ranks and ratings are indexed by the alternative's entry, not by its index in
// decision.alternatives, hence the lookup first. A comparison goes through the pair's own cell
// instead and needs no entry.
QuestionCell questionCell(const OpenQuestion& question, const Decision& decision) {
    const DecisionCriterion& criterion = decision.criteria[question.criterion];
    const int entry = decision.alternatives[question.alternative].entry;
    switch (question.page) {
        case Page::Comparisons:
            return {question.page, 2, decision.pairCells[question.pair].row()};
        case Page::Ranks:
            return {question.page, 2, criterion.ranks[entry].row()};
        default:
            return {question.page, 2, criterion.ratings[entry].row()};
    }
}

std::string certaintyText(const Certainty& certainty, const Decision& decision,
                          const RegionalSettings& settings) {
    std::string text = certaintySentence(certainty, decision, settings) + "\n";
    // Any status other than Ask is fully told by its one sentence; the lines below make sense only
    // while questions are being put.
    if (certainty.leader < 0 || certainty.status != CertaintyStatus::Ask) {
        return text;
    }
    if (certainty.next) {
        text += "Question suivante : " + questionText(*certainty.next, decision) + ".\n";
    }
    text += "Questions encore ouvertes : " + std::to_string(certainty.open) + ".\n";
    // Each share is rounded down on its own, so the percentages listed may add up to less than
    // 100.
    std::string firsts;
    for (const Contender& contender : certainty.contenders) {
        firsts += (firsts.empty() ? "" : ", ") + nameOf(decision, contender.alternative) + " " +
                  certaintyPercent(contender.share);
    }
    return text + "Premiers dans les complétions : " + firsts + ".\n";
}

}  // namespace valembra
