/*
 * Turns the figures of a RunAnalysis into French sentences. describeAnalysis drives the work: it
 * fills an AnalysisText part by part, hands the stability of each strategy to describeStability,
 * which words one criterion at a time through criterionSentence, and hands the contradictions to
 * contradictionSentence. An empty string or list in the result means there is nothing to say on
 * that point. The functions keep no state between calls, and the decimal separator is passed down
 * from the regional settings to each function that writes a decimal number.
 */
#include "presentation/AnalysisText.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/NumberText.h"
#include "presentation/ReportOutline.h"

namespace valembra {

namespace {

std::string fixed(double value, int decimals, char decimalSeparator) {
    return formatFixed(value, decimals, decimalSeparator);
}

// French ordinal of a place counted from 1: 1 gives "1er", 2 gives "2e".
std::string ordinal(int place) {
    return std::to_string(place) + (place == 1 ? "er" : "e");
}

// Needs at least one end: without a low end the last branch dereferences the high one, so
// describeStability keeps a criterion that is stable everywhere away from here. The interval comes
// first, then the current coefficient, then the rival beyond each end that exists. Ends 1.5 and 4
// around a coefficient of 2, with a comma as separator, read "de 1,50 à 4,00 (actuel 2)".
std::string criterionSentence(const CoefficientStability& criterion, char separator) {
    const std::string current = formatGeneral(criterion.coefficient, separator);
    auto end = [&](const IntervalEnd& e) {
        return formatEnd(e.coefficient, criterion.coefficient, separator);
    };
    std::string sentence = criterion.criterion + " : le premier reste premier pour un coefficient ";
    // A low end at exactly 0 gets its own wording further down: the rival draws level there, and
    // the sentence claims nothing about coefficients below 0.
    const bool levelAtZero = criterion.low && criterion.low->coefficient == 0;
    if (criterion.low && criterion.high) {
        sentence += "de " + end(*criterion.low) + " à " + end(*criterion.high);
    } else if (criterion.low) {
        sentence += "au-dessus de " + end(*criterion.low);
    } else {
        // With no low end the interval is written from 0, or from the current coefficient when
        // that is negative, so that the range shown still contains it: 3 gives "de 0", -2 gives
        // "de -2".
        sentence += "de " + formatGeneral(std::min(0.0, criterion.coefficient), separator) + " à " +
                    end(*criterion.high);
    }
    sentence += " (actuel " + current + ")";
    if (levelAtZero) {
        sentence += " ; à 0, " + criterion.low->rival + " le rejoint";
    } else if (criterion.low) {
        sentence += " ; en dessous, " + criterion.low->rival + " passe devant";
    }
    if (criterion.high) {
        sentence += " ; au-dessus, " + criterion.high->rival + " passe devant";
    }
    return sentence + ".";
}

// Returns early, with no line per criterion, unless one alternative is alone in the lead: the
// intervals say how long the first stays first, which means nothing without a single first. The
// heading is set in every case, so the part can still be shown with its summary alone.
StabilityText describeStability(const StrategyStability& stability, const std::string& heading,
                                char separator) {
    StabilityText text{heading, {}, {}};
    switch (stability.lead) {
        case Lead::NoAlternative:
            text.summary = "Aucun choix à classer.";
            return text;
        case Lead::Tied:
            text.summary = stability.leader + " et " + stability.tiedWith +
                           " sont à égalité en tête : il n'y a pas de premier seul.";
            return text;
        case Lead::NotANumber:
            text.summary = "Un score n'est pas un nombre : la stabilité ne peut être calculée.";
            return text;
        case Lead::Ahead:
            break;
    }
    text.summary = stability.leader + " arrive en tête.";
    // Criteria that no coefficient can upset are gathered here and share one line, added after the
    // loop. They therefore come last, whatever their place in stability.criteria.
    std::string everywhere;
    for (const CoefficientStability& criterion : stability.criteria) {
        if (criterion.stableEverywhere()) {
            everywhere += (everywhere.empty() ? "" : ", ") + criterion.criterion;
        } else {
            text.criteria.push_back(criterionSentence(criterion, separator));
        }
    }
    if (!everywhere.empty()) {
        text.criteria.push_back(everywhere +
                                " : le premier reste premier quel que soit le coefficient.");
    }
    return text;
}

// The places are read by position: 0 for the ratings, 1 for the comparisons, 2 for the ranks.
// Reordering them where they are computed would put each place under the wrong page name.
std::string placesSentence(const PlacesApart& apart) {
    return apart.name + " : " + ordinal(apart.places[0]) + " aux Notations, " +
           ordinal(apart.places[1]) + " aux Comparaisons, " + ordinal(apart.places[2]) +
           " aux Classements.";
}

}  // namespace

// The opening, with both ratings, is common to all kinds and stops at "mais "; each case must
// finish the sentence with its own period. Both cases quote the value of the better rated
// alternative first, in the same order as the ratings.
std::string contradictionSentence(const Contradiction& found, const NameList& names,
                                  char separator) {
    auto number = [&](double value) { return formatGeneral(value, separator); };
    std::string sentence = names[found.higher] + " est mieux noté que " + names[found.lower] +
                           " (" + number(found.higherRating) + " contre " +
                           number(found.lowerRating) + ") mais ";
    switch (found.kind) {
        case ContradictionKind::Rank:
            sentence += "classé derrière (rang " + number(found.higherValue) + " contre " +
                        number(found.lowerValue) + ").";
            break;
        case ContradictionKind::Comparison:
            sentence += "reçoit la note la plus basse dans leur comparaison (" +
                        number(found.higherValue) + " contre " + number(found.lowerValue) + ").";
            break;
    }
    return sentence;
}

namespace {

// " Notations 3, Comparaisons 2": the pages that hold some, each named after
// the strategy that reads it, with its count.
std::string pageCounts(std::initializer_list<std::pair<Strategy, int>> pages) {
    std::string counts;
    // Starts as a space because the callers' sentences end with a colon, and becomes a comma once
    // a page has been written. Changing it inside the test keeps a skipped page from leaving a
    // stray comma: counts 0, 9, 1 start directly with the second page.
    const char* separator = " ";
    for (const auto& [strategy, count] : pages) {
        if (count > 0) {
            counts += separator + strategyName(strategy) + " " + std::to_string(count);
            separator = ", ";
        }
    }
    return counts;
}

}  // namespace

// The total picks singular or plural and decides whether there is a sentence at all; the split per
// page follows the colon.
std::string emptyCellsSentence(const EmptyCellCounts& empties) {
    const int total = empties.total();
    if (total == 0) {
        return {};
    }
    std::string sentence = std::to_string(total) + (total == 1 ? " case vide comptée pour 1 :"
                                                               : " cases vides comptées pour 1 :");
    return sentence + pageCounts({{Strategy::Ratings, empties.ratings},
                                  {Strategy::Comparisons, empties.comparisons},
                                  {Strategy::Ranks, empties.ranks}});
}

// Built like emptyCellsSentence, but without the ratings page, since the proposals are themselves
// drawn from the ratings.
std::string proposedCellsSentence(const ProposedCellCounts& proposed) {
    const int total = proposed.total();
    if (total == 0) {
        return {};
    }
    std::string sentence =
        std::to_string(total) +
        (total == 1 ? " case proposée d'après les notations, pas encore confirmée :"
                    : " cases proposées d'après les notations, pas encore confirmées :");
    return sentence + pageCounts({{Strategy::Comparisons, proposed.comparisons},
                                  {Strategy::Ranks, proposed.ranks}});
}

std::string formatEnd(double end, double current, char decimalSeparator) {
    std::string text = fixed(end, 2, decimalSeparator);
    // The text is compared with the current coefficient written to the same number of decimals,
    // hence decimals - 1, and gains one decimal while both read alike. An end of 1.004 against 1
    // is "1,00" at first, equal to "1,00", then "1,004", which differs from "1,000" and stops the
    // loop. Ends still alike at six decimals, or truly equal, keep six.
    for (int decimals = 3; decimals <= 6 && text == fixed(current, decimals - 1, decimalSeparator);
         ++decimals) {
        text = fixed(end, decimals, decimalSeparator);
    }
    return text;
}

std::string criterionValuesSentence(const std::vector<CriterionValues>& criteria) {
    return criteria.empty()
               ? std::string()
               : "Notes ramenées de valeurs sur 0 à 9 : " + criterionValuesText(criteria);
}

// The parts are independent of each other, except that the contradictions need analysis.names to
// turn the indexes they hold into names.
AnalysisText describeAnalysis(const RunAnalysis& analysis, const RegionalSettings& settings,
                              const std::set<int>& shownWhole) {
    const char separator = settings.decimalSeparator;
    AnalysisText text;
    // Shown as wrapped text: no line may break inside « » or before a colon.
    for (const std::string& warning : analysis.warnings) {
        text.warnings.push_back(frenchSpacing(warning));
    }
    text.emptyCells = emptyCellsSentence(analysis.emptyCells);
    text.proposedCells = proposedCellsSentence(analysis.proposedCells);
    text.criterionValues = criterionValuesSentence(analysis.criterionValues);
    // The same index selects the strategy, its analysis and its slot in the result, so the three
    // arrays must stay in the same order.
    for (int s = 0; s < strategyCount; ++s) {
        text.stability[s] =
            describeStability(analysis.stability[s], strategyHeading(strategies[s]), separator);
    }
    // The bound is the size of the result's array, so analysis.agreement.pairs must hold at least
    // as many pairs. A tau without a value is worded rather than shown as a number.
    for (std::size_t k = 0; k < text.agreement.size(); ++k) {
        const StrategyAgreement& pair = analysis.agreement.pairs[k];
        const auto& tau = pair.tau;
        text.agreement[k] = {strategyName(pair.first) + " et " + strategyName(pair.second),
                             tau ? fixed(*tau, 2, separator) : "non défini"};
    }
    for (const PlacesApart& apart : analysis.agreement.apart) {
        text.apart.push_back(placesSentence(apart));
    }
    // The index is that of the analysis, not of the resulting list, and it still advances over
    // criteria that have no contradiction. It is stored in the part because shownWhole is looked
    // up with it: were the parts renumbered, asking for all of one criterion would open another.
    for (int index = 0; index < static_cast<int>(analysis.contradictions.size()); ++index) {
        const CriterionContradictions& criterion = analysis.contradictions[index];
        if (criterion.found.empty()) {
            continue;
        }
        ContradictionText part{index, criterion.criterion, {}, 0};
        const int count = static_cast<int>(criterion.found.size());
        // Takes the front of the list, so found must already run from worst to least. With 5
        // contradictions, 3 are shown and 2 counted as hidden; when the index is in shownWhole,
        // all 5 are shown and none is hidden.
        const int shown = shownWhole.contains(index) ? count : std::min(count, contradictionsShown);
        for (int k = 0; k < shown; ++k) {
            part.shown.push_back(
                contradictionSentence(criterion.found[k], analysis.names, separator));
        }
        part.hidden = count - shown;
        text.contradictions.push_back(std::move(part));
    }
    return text;
}

}  // namespace valembra
