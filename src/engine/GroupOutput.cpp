/*
 * Turns a group's computed figures into three outputs: one grid holding both results, a JSON text
 * and a plain French text. Nothing is computed again here. The figures refer to members, criteria
 * and alternatives by index, so they are readable only beside the PreparedGroup they were made
 * from, in its present order. The JSON path passes one writer through the small helpers, while the
 * text path builds its sentences from the functions that turn an index or an optional figure into
 * words. An absent figure or index becomes null in the JSON and a word or a dash in the text.
 */
#include "engine/GroupOutput.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <sstream>

#include "core/NumberText.h"
#include "document/TextEncoding.h"
#include "engine/ResultsJson.h"
#include "engine/ResultsListing.h"

namespace valembra {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The writer does not check encodings by default, so the bytes pass through validUtf8 first. The
// length is given explicitly, so a zero byte inside a name does not cut it short.
void text(JsonWriter& json, const std::string& value) {
    const std::string valid = validUtf8(value);
    json.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

// JSON has no NaN or infinity, and the writer by default refuses them without writing a value,
// which would leave the key before it with nothing after it. They become null, as an absent value
// does.
void number(JsonWriter& json, const std::optional<double>& value) {
    if (value && std::isfinite(*value)) {
        json.Double(*value);
    } else {
        json.Null();
    }
}

// Indices use -1 for none, which gives null. Any other index must be within the group's
// alternatives, since it is not checked.
void nameOrNull(JsonWriter& json, const PreparedGroup& group, int alternative) {
    if (alternative < 0) {
        json.Null();
    } else {
        text(json, group.alternatives[alternative]);
    }
}

// The run arrives already serialized and is copied in as it is. The writer does not parse it, so
// blocksJson must return one complete JSON value or the whole text is broken.
void evaluation(JsonWriter& json, const Evaluation& run) {
    const std::string blocks = blocksJson(run);
    json.RawValue(blocks.data(), blocks.size(), rapidjson::kObjectType);
}

void difference(JsonWriter& json, const PreparedGroup& group, const CellDifference& cell) {
    json.StartObject();
    json.Key("page");
    text(json, groupPageName(cell.where.page));
    json.Key("criterion");
    text(json, group.criteria[cell.where.criterion]);
    // Which indices are set depends on the page: a Criteria cell keeps alternative and noteOf at
    // -1, which must not reach the vectors. A reader of the JSON likewise has to look at "page"
    // before expecting "alternative" or "pair".
    switch (cell.where.page) {
        case GroupPage::Criteria:
            break;
        case GroupPage::Ratings:
        case GroupPage::Ranks:
            json.Key("alternative");
            text(json, group.alternatives[cell.where.alternative]);
            break;
        case GroupPage::Comparisons:
            json.Key("pair");
            text(json, cellItemText(group, cell.where));
            json.Key("noteOf");
            text(json, group.alternatives[cell.where.noteOf]);
            break;
    }
    json.Key("values");  // in the order of "members"
    json.StartArray();
    // An empty value is written as null rather than skipped, so positions still match the members:
    // 3, none, 5 gives [3,null,5].
    for (const std::optional<double>& value : cell.values) {
        number(json, value);
    }
    json.EndArray();
    json.Key("spread");
    json.Double(cell.spread);
    json.EndObject();
}

std::string memberName(const PreparedGroup& group, int member) {
    return group.members[member].name;
}

}  // namespace

// Works on copies, leaving the figures' own headings as they were. Each heading gets its run's
// title in front, so that blocks of the two runs can be told apart once stacked: "Total" in a run
// titled "Avis combinés" becomes "Avis combinés : Total".
std::vector<Evaluation> groupResults(const GroupFigures& figures) {
    std::vector<Evaluation> runs;
    for (const Evaluation* run : {&figures.meanOfResults, &figures.combinedInputs}) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // elements; it is not kept beyond this turn of the loop.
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
        // An empty row separates the two results. It is added only when rows already precede it,
        // so the grid never starts with one.
        if (!grid.rows.empty()) {
            grid.rows.push_back({});
        }
        grid.rows.insert(grid.rows.end(), own.rows.begin(), own.rows.end());
        grid.rowCount += own.rowCount;
    }
    return grid;
}

// Neither groupText nor groupJson tests for this case, so the caller has to ask hasIncludedMember
// before choosing between them and this sentence.
std::string noGroupMessage() {
    return "Tous les membres ont le poids 0 : il n'y a pas de groupe, donc ni moyenne des "
           "résultats ni avis combinés. Donnez à un membre au moins un poids au-dessus de 0.";
}

std::string alternativeOrNone(const PreparedGroup& group, int index) {
    return index < 0 ? std::string("aucun") : group.alternatives[index];
}

// The dash means undefined, which is not the same as a figure of 0, printed as a number.
std::string figureText(const std::optional<double>& value, char decimalSeparator) {
    return value ? formatScore(*value, decimalSeparator) : std::string("—");
}

// Absent here means that no weight puts the member's first choice ahead, hence a word of its own
// instead of figureText's dash.
std::string smallestWeightText(const std::optional<double>& weight, char decimalSeparator) {
    return weight ? formatScore(*weight, decimalSeparator) : std::string("jamais");
}

std::string differenceWhere(const PreparedGroup& group, const GroupCell& cell) {
    const std::string start =
        groupPageName(cell.page) + ", " + group.criteria[cell.criterion] + ", ";
    switch (cell.page) {
        case GroupPage::Criteria:
            return start + "coefficient";
        case GroupPage::Ratings:
        case GroupPage::Ranks:
            return start + group.alternatives[cell.alternative];
        // Both notes of a pair share the same "A / B" text, so the holder of the note is added;
        // without it their two lines would read alike.
        case GroupPage::Comparisons:
            return start + cellItemText(group, cell) + " (note de " +
                   group.alternatives[cell.noteOf] + ")";
    }
    // Reached only by a page outside the four enumerators; it gives every path a return value.
    return start;
}

// Each Key must be followed by exactly one value, and each Start by its End, or the writer's
// output is malformed. Keep these in step when adding a field.
std::string groupJson(const PreparedGroup& group, const GroupFigures& figures) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("members");
    json.StartArray();
    for (const PreparedMember& member : group.members) {
        json.StartObject();
        json.Key("name");
        text(json, member.name);
        json.Key("weight");
        json.Double(member.weight);
        // This is the first choice of the member's own run, not the group's leader.
        json.Key("leader");
        nameOrNull(json, group, member.firstChoice);
        json.EndObject();
    }
    json.EndArray();
    json.Key("meanOfResults");
    evaluation(json, figures.meanOfResults);
    json.Key("combinedInputs");
    evaluation(json, figures.combinedInputs);
    json.Key("kendallW");
    number(json, figures.kendallW);
    json.Key("agreement");
    // Written even when "kendallW" is null, in which case the words say that the agreement is not
    // defined.
    text(json, agreementWords(figures.kendallW));
    json.Key("pairwiseTau");
    json.StartArray();
    for (const MemberAgreement& pair : figures.pairwiseTau) {
        json.StartObject();
        json.Key("first");
        text(json, memberName(group, pair.first));
        json.Key("second");
        text(json, memberName(group, pair.second));
        json.Key("tau");
        number(json, pair.tau);
        json.EndObject();
    }
    json.EndArray();
    json.Key("differences");
    json.StartObject();
    // The count covers every differing cell while "cells" is capped at largestDifferenceCount:
    // with 120 differing cells, the count is 120 and the array holds 50.
    json.Key("count");
    json.Int(figures.differingCellCount);
    json.Key("cells");
    json.StartArray();
    for (const CellDifference& cell : figures.differences) {
        difference(json, group, cell);
    }
    json.EndArray();
    json.EndObject();
    json.Key("tippingMembers");
    json.StartArray();
    for (const TippingMember& tipping : figures.tippingMembers) {
        json.StartObject();
        json.Key("name");
        text(json, memberName(group, tipping.member));
        json.Key("leavingOutChangesLeader");
        json.Bool(tipping.leavingOutChangesLeader);
        json.Key("leaderWithout");
        nameOrNull(json, group, tipping.leaderWithout);
        json.Key("smallestWeight");
        // Null stands for never: no weight brings the member's first choice to the top.
        number(json, tipping.smallestWeight);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}

std::string groupText(const PreparedGroup& group, const GroupFigures& figures,
                      char decimalSeparator) {
    std::ostringstream out;
    // Weights, cell values and spreads go through formatGeneral; computed coefficients and
    // smallest weights go through formatScore instead.
    const auto general = [&](double value) { return formatGeneral(value, decimalSeparator); };
    out << "Décision à plusieurs\n\nMembres\n";
    // Members of weight 0 are listed too, marked as left out, and still show a first choice
    // because it comes from their own run.
    for (const PreparedMember& member : group.members) {
        out << "  " << member.name << "\tpoids " << general(member.weight)
            << (member.weight > 0 ? "" : " (laissé de côté)")
            << "\tpremier choix : " << alternativeOrNone(group, member.firstChoice) << '\n';
    }
    RegionalSettings settings;
    settings.decimalSeparator = decimalSeparator;
    // Takes the runs directly rather than from groupResults, since the title already has its own
    // line here and would be repeated in every heading.
    for (const Evaluation* run : {&figures.meanOfResults, &figures.combinedInputs}) {
        out << '\n' << run->title << '\n';
        // The temporary grid lives through the loop because rows is a data member bound directly;
        // reaching it through an accessor returning a reference could leave it dangling.
        for (const auto& row : layoutResults(*run, settings).rows) {
            out << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
        }
    }
    out << "\nAccord : W de Kendall " << figureText(figures.kendallW, decimalSeparator) << " ("
        << agreementWords(figures.kendallW) << ")\n";
    for (const MemberAgreement& pair : figures.pairwiseTau) {
        out << "  " << memberName(group, pair.first) << " et " << memberName(group, pair.second)
            << " : tau-b " << figureText(pair.tau, decimalSeparator) << '\n';
    }
    // French keeps the singular for 0 as well as 1, so the plural starts at 2. The number may
    // exceed the lines that follow, which are capped.
    out << "\nOù les avis diffèrent : " << figures.differingCellCount
        << (figures.differingCellCount > 1 ? " cases diffèrent" : " case diffère") << '\n';
    for (const CellDifference& cell : figures.differences) {
        out << "  " << differenceWhere(group, cell.where) << "\técart " << general(cell.spread)
            << '\t';
        // Relies on values holding one entry per member, in the group's order, including members
        // left out, whose entry is empty and shows as a dash.
        for (std::size_t m = 0; m < group.members.size(); ++m) {
            out << (m == 0 ? "" : " ; ") << group.members[m].name << " "
                << (cell.values[m] ? general(*cell.values[m]) : std::string("—"));
        }
        out << '\n';
    }
    out << "\nQui fait pencher la décision (Moyenne des résultats, premier : "
        << alternativeOrNone(group, figures.leader) << ")\n";
    for (const TippingMember& tipping : figures.tippingMembers) {
        out << "  " << memberName(group, tipping.member) << " : ";
        // The leader without the member is named only when it changes, and may be "aucun"; the
        // JSON gives it in both cases.
        if (tipping.leavingOutChangesLeader) {
            out << "sans ce membre, le premier serait "
                << alternativeOrNone(group, tipping.leaderWithout);
        } else {
            out << "sans ce membre, le premier ne change pas";
        }
        out << " ; poids le plus petit qui met son premier choix en tête : "
            << smallestWeightText(tipping.smallestWeight, decimalSeparator) << '\n';
    }
    return std::move(out).str();
}

}  // namespace valembra
