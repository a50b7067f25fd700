/*
 * Turns the figures of a group decision into French text and grid rows. The two evaluations, mean
 * of results and combined inputs, go through the same layout as a single run and keep that order
 * throughout. The small functions for missing names, figures and weights hold the wording in one
 * place, and the listing builds on them. Indices in the figures refer to the members, criteria and
 * alternatives of the prepared group passed along, so both must come from the same group.
 */
#include "presentation/GroupText.h"

#include <sstream>

#include "core/NumberText.h"
#include "presentation/ResultsListing.h"

namespace valembra {

std::vector<Evaluation> groupResults(const GroupFigures& figures) {
    std::vector<Evaluation> runs;
    // Works on copies: the headings get the run's title in front, while the figures keep their
    // own.
    for (const Evaluation* run : {&figures.meanOfResults, &figures.combinedInputs}) {
        Evaluation& named = runs.emplace_back(*run);
        for (ResultBlock& block : named.blocks) {
            block.heading = run->title + " : " + block.heading;
        }
    }
    return runs;
}

ResultsGrid groupResultsGrid(const GroupFigures& figures, const RegionalSettings& settings) {
    ResultsGrid grid;
    for (const Evaluation& named : groupResults(figures)) {
        const ResultsGrid own = layoutResults(named, settings);
        // An empty row separates the two runs; it goes in only once rows exist, so the grid does
        // not start with one, and it is not added to rowCount.
        if (!grid.rows.empty()) {
            grid.rows.push_back({});
        }
        grid.rows.insert(grid.rows.end(), own.rows.begin(), own.rows.end());
        grid.rowCount += own.rowCount;
    }
    return grid;
}

std::string noGroupMessage() {
    return "Tous les membres ont le poids 0 : il n'y a pas de groupe, donc ni moyenne des "
           "résultats ni avis combinés. Donnez à un membre au moins un poids au-dessus de 0.";
}

std::string alternativeOrNone(const PreparedGroup& group, int index) {
    // A negative index stands for no alternative; other indices are used unchecked.
    return index < 0 ? std::string("aucun") : group.alternatives[index];
}

std::string figureText(const std::optional<double>& value, char decimalSeparator) {
    return value ? formatScore(*value, decimalSeparator) : std::string("—");
}

std::string smallestWeightText(const std::optional<double>& weight, char decimalSeparator) {
    return weight ? formatScore(*weight, decimalSeparator) : std::string("jamais");
}

std::string differenceWhere(const PreparedGroup& group, const GroupCell& cell) {
    const std::string start =
        groupPageName(cell.page) + ", " + group.criteria[cell.criterion] + ", ";
    // Each page reads only the fields of the cell that matter to it: the alternative for ratings
    // and ranks, the side whose note it is for comparisons, neither for coefficients.
    switch (cell.page) {
        case GroupPage::Criteria:
            return start + "coefficient";
        case GroupPage::Ratings:
        case GroupPage::Ranks:
            return start + group.alternatives[cell.alternative];
        case GroupPage::Comparisons:
            return start + cellItemText(group, cell) + " (note de " +
                   group.alternatives[cell.noteOf] + ")";
    }
    return start;
}

std::string groupText(const PreparedGroup& group, const GroupFigures& figures,
                      char decimalSeparator) {
    std::ostringstream out;
    const auto general = [&](double value) { return formatGeneral(value, decimalSeparator); };
    out << "Décision à plusieurs\n\nMembres\n";
    for (const PreparedMember& member : group.members) {
        out << "  " << member.name << "\tpoids " << general(member.weight)
            << (member.weight > 0 ? "" : " (laissé de côté)")
            << "\tpremier choix : " << alternativeOrNone(group, member.firstChoice) << '\n';
    }
    // Only the separator is set here; the other settings keep their defaults.
    RegionalSettings settings;
    settings.decimalSeparator = decimalSeparator;
    for (const Evaluation* run : {&figures.meanOfResults, &figures.combinedInputs}) {
        out << '\n' << run->title << '\n';
        for (const auto& row : layoutResults(*run, settings).rows) {
            out << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
        }
    }
    out << "\nAccord : W de Kendall " << figureText(figures.kendallW, decimalSeparator) << " ("
        << agreementWords(figures.kendallW) << ")\n";
    for (const MemberAgreement& pair : figures.pairwiseTau) {
        out << "  " << group.members[pair.first].name << " et " << group.members[pair.second].name
            << " : tau-b " << figureText(pair.tau, decimalSeparator) << '\n';
    }
    // French keeps the singular for 0 as well as 1, hence the test above 1.
    out << "\nOù les avis diffèrent : " << figures.differingCellCount
        << (figures.differingCellCount > 1 ? " cases diffèrent" : " case diffère") << '\n';
    for (const CellDifference& cell : figures.differences) {
        out << "  " << differenceWhere(group, cell.where) << "\técart " << general(cell.spread)
            << '\t';
        // The values are read by the member's index, so a cell needs one per member, empty for a
        // member who gave none; that one shows as a dash.
        for (std::size_t m = 0; m < group.members.size(); ++m) {
            out << (m == 0 ? "" : " ; ") << group.members[m].name << " "
                << (cell.values[m] ? general(*cell.values[m]) : std::string("—"));
        }
        out << '\n';
    }
    out << "\nQui fait pencher la décision (Moyenne des résultats, premier : "
        << alternativeOrNone(group, figures.leader) << ")\n";
    for (const TippingMember& tipping : figures.tippingMembers) {
        out << "  " << group.members[tipping.member].name << " : ";
        if (tipping.leavingOutChangesLeader) {
            out << "sans ce membre, le premier serait "
                << alternativeOrNone(group, tipping.leaderWithout);
        } else {
            out << "sans ce membre, le premier ne change pas";
        }
        out << " ; poids le plus petit qui met son premier choix en tête : "
            << smallestWeightText(tipping.smallestWeight, decimalSeparator) << '\n';
    }
    // Moving the stream lets its text be handed over instead of copied.
    return std::move(out).str();
}

}  // namespace valembra
