/*
 * Words the robustness figures of one strategy in French, as table cells, a settings line and a
 * closing sentence. robustnessTable gathers the pieces: it picks the strategy's block, walks its
 * alternatives in document order, and calls shareText for the percentages. robustnessText then
 * only joins the finished strings, so the separator and the rounding are settled before it runs.
 * Shares are fractions from 0 to 1 until the moment they are written. Place indexes start at 0 in
 * the figures and at 1 in the headings.
 */
#include "presentation/RobustnessTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/NumberText.h"

namespace valembra {

namespace {

// French typography keeps a non-breaking space before "%", ";", ":" and
// between the groups of a large number.
const std::string space = "\u00a0";

std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    // Inserting from the right keeps the remaining positions valid, even though the space takes
    // more than one byte: 1234567 is split at 4, then at 1. The test at > 0 keeps a three-digit
    // number from starting with a space.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), space);
    }
    return digits;
}

}  // namespace

std::string placeHeading(int place) {
    return std::to_string(place) + (place == 1 ? "re" : "e");
}

std::string shareText(double share, char decimalSeparator) {
    const double percent = share * 100;
    std::string number;
    // Exactly none and exactly all are told apart from nearly none and nearly all, which get a
    // decimal or a bound below. A plain 0 or 100 therefore means that the share really reached
    // that end.
    if (share <= 0) {
        number = "0";
    } else if (share >= 1) {
        number = "100";
    } else if (percent < 1) {
        number = formatFixed(percent, 1, decimalSeparator);
        // The formatted texts are compared, so the rounding of formatFixed itself decides. A share
        // of 0.004 gives 0.4 %, but 0.0004 is 0.04 % and would read as 0.0, so it becomes "< 0.1
        // %".
        if (number == formatFixed(0, 1, decimalSeparator)) {
            return "<" + space + formatFixed(0.1, 1, decimalSeparator) + space + "%";
        }
    } else if (percent > 99) {
        number = formatFixed(percent, 1, decimalSeparator);
        // The mirror case at the top: 0.996 gives 99.6 %, while 0.9996 is 99.96 %, would round to
        // 100.0 and becomes "> 99.9 %".
        if (number == formatFixed(100, 1, decimalSeparator)) {
            return ">" + space + formatFixed(99.9, 1, decimalSeparator) + space + "%";
        }
    } else {
        number = formatFixed(percent, 0, decimalSeparator);
    }
    return number + space + "%";
}

std::string robustnessSettingsText(const RobustnessSettings& settings, char decimalSeparator) {
    std::string text = grouped(settings.draws) + space +
                       (settings.draws > 1 ? "tirages" : "tirage") + ", graine " +
                       std::to_string(settings.seed) + ", coefficients ";
    switch (settings.spread) {
        case CoefficientSpread::Free:
            text += "libres";
            break;
        case CoefficientSpread::AroundDocument:
            text += "à ±" + space + formatGeneral(settings.spreadPercent, decimalSeparator) +
                    space + "% près";
            break;
    }
    text += settings.ratingsNoise ? ", notes à ±" + space + "1 près" : ", notes telles quelles";
    return text;
}

std::string robustnessVerdict(const RobustnessFigures& figures, Strategy strategy,
                              char decimalSeparator) {
    // The enumerator's value is the index into the blocks, so their order has to match that of
    // Strategy.
    const RobustnessBlock& block = figures.blocks[static_cast<int>(strategy)];
    std::vector<int> leaders;
    for (const int a : block.documentOrder) {
        // Alternatives that never came first are left out, so the sentence neither names them nor
        // counts them among the others.
        if (block.acceptability[a][0] > 0) {
            leaders.push_back(a);
        }
    }
    if (leaders.empty()) {
        return "Aucun choix à classer.";
    }
    // Being stable, the sort leaves alternatives with equal shares in document order.
    std::stable_sort(leaders.begin(), leaders.end(), [&](int a, int b) {
        return block.acceptability[a][0] > block.acceptability[b][0];
    });
    // Three by name, or four rather than "the 1 other".
    const std::size_t named = leaders.size() == 4 ? 4 : 3;
    std::string text;
    for (std::size_t k = 0; k < leaders.size() && k < named; ++k) {
        const int a = leaders[k];
        const std::string share = shareText(block.acceptability[a][0], decimalSeparator);
        text += k == 0 ? figures.alternatives[a] + " est premier dans " + share + " des tirages"
                       : space + "; " + figures.alternatives[a] + " dans " + share;
    }
    if (leaders.size() > named) {
        // The raw shares are added and rounded once, which avoids summing rounding errors. With 5
        // leaders, three are named and the sentence ends with "les 2 autres" and their joint
        // share.
        double rest = 0;
        for (std::size_t k = named; k < leaders.size(); ++k) {
            rest += block.acceptability[leaders[k]][0];
        }
        text += space + "; les " + std::to_string(leaders.size() - named) + " autres dans " +
                shareText(rest, decimalSeparator);
    }
    return text + ".";
}

RobustnessTable robustnessTable(const RobustnessFigures& figures, Strategy strategy,
                                char decimalSeparator) {
    const RobustnessBlock& block = figures.blocks[static_cast<int>(strategy)];
    RobustnessTable table;
    table.heading = strategyHeading(strategy);
    table.settings = robustnessSettingsText(figures.settings, decimalSeparator);
    const int count = static_cast<int>(figures.alternatives.size());
    for (int place = 1; place <= count; ++place) {
        table.placeHeadings.push_back(placeHeading(place));
    }
    table.criteria = figures.criteria;
    for (const int a : block.documentOrder) {
        RobustnessRow row;
        row.alternative = a;
        row.name = figures.alternatives[a];
        // The unrounded shares stay beside their texts, since a text such as "< 0.1 %" can't be
        // turned back into a number.
        row.shares = block.acceptability[a];
        for (int place = 0; place < count; ++place) {
            row.places.push_back(shareText(row.shares[place], decimalSeparator));
        }
        if (!row.places.empty()) {
            // The half width is a fraction like the share, so it is multiplied by 100 to give
            // percentage points. It depends on the number of draws, which is why the settings are
            // needed here.
            const double margin = shareHalfWidth(row.shares[0], figures.settings.draws) * 100;
            row.places[0] += space + "±" + space + formatFixed(margin, 1, decimalSeparator);
        }
        row.confidence = shareText(block.confidence[a], decimalSeparator);
        for (std::size_t c = 0; c < figures.criteria.size(); ++c) {
            row.central.push_back(
                block.centralCoefficients[a]
                    ? formatGeneral((*block.centralCoefficients[a])[c], decimalSeparator, 3)
                    : "—");
        }
        table.rows.push_back(std::move(row));
    }
    table.verdict = robustnessVerdict(figures, strategy, decimalSeparator);
    return table;
}

std::string robustnessText(const RobustnessTable& table) {
    std::string text = "Robustesse, " + table.heading + space + ": " + table.settings + "\n";
    text += "Choix";
    // Headings and cells were both built from the number of alternatives, so the tabs of the title
    // line match those of the rows. The central coefficients are not written here.
    for (const std::string& heading : table.placeHeadings) {
        text += "\t" + heading;
    }
    text += "\tConfiance\n";
    for (const RobustnessRow& row : table.rows) {
        text += row.name;
        for (const std::string& place : row.places) {
            text += "\t" + place;
        }
        text += "\t" + row.confidence + "\n";
    }
    return text + table.verdict + "\n";
}

}  // namespace valembra
