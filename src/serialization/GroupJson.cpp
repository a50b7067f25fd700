#include "serialization/GroupJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "document/TextEncoding.h"
#include "serialization/ResultsJson.h"

namespace valembra {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void text(JsonWriter& json, const std::string& value) {
    const std::string valid = validUtf8(value);
    json.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

void number(JsonWriter& json, const std::optional<double>& value) {
    if (value && std::isfinite(*value)) {
        json.Double(*value);
    } else {
        json.Null();
    }
}

void nameOrNull(JsonWriter& json, const PreparedGroup& group, int alternative) {
    if (alternative < 0) {
        json.Null();
    } else {
        text(json, group.alternatives[alternative]);
    }
}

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
    for (const std::optional<double>& value : cell.values) {
        number(json, value);
    }
    json.EndArray();
    json.Key("spread");
    json.Double(cell.spread);
    json.EndObject();
}

}  // namespace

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
    text(json, agreementWords(figures.kendallW));
    json.Key("pairwiseTau");
    json.StartArray();
    for (const MemberAgreement& pair : figures.pairwiseTau) {
        json.StartObject();
        json.Key("first");
        text(json, group.members[pair.first].name);
        json.Key("second");
        text(json, group.members[pair.second].name);
        json.Key("tau");
        number(json, pair.tau);
        json.EndObject();
    }
    json.EndArray();
    json.Key("differences");
    json.StartObject();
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
        text(json, group.members[tipping.member].name);
        json.Key("leavingOutChangesLeader");
        json.Bool(tipping.leavingOutChangesLeader);
        json.Key("leaderWithout");
        nameOrNull(json, group, tipping.leaderWithout);
        json.Key("smallestWeight");
        number(json, tipping.smallestWeight);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}

}  // namespace valembra
