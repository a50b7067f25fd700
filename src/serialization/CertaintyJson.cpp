#include "serialization/CertaintyJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>

#include "document/TextEncoding.h"

namespace valembra {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void text(JsonWriter& json, std::string_view value) {
    const std::string valid = validUtf8(value);
    json.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

std::string_view statusName(CertaintyStatus status) {
    switch (status) {
        case CertaintyStatus::Ask:
            return "ask";
        case CertaintyStatus::Certain:
            return "certain";
        case CertaintyStatus::Tie:
            return "tie";
        case CertaintyStatus::Complete:
            break;
    }
    return "complete";
}

void question(JsonWriter& json, const OpenQuestion& question, const Decision& decision) {
    json.StartObject();
    json.Key("page");
    text(json, pageName(question.page));
    json.Key("criterion");
    text(json, decision.criteria[question.criterion].name);
    if (question.page == Page::Comparisons) {
        json.Key("pair");
        json.StartArray();
        text(json, decision.alternatives[question.alternative].name);
        text(json, decision.alternatives[question.other].name);
        json.EndArray();
    } else {
        json.Key("alternative");
        text(json, decision.alternatives[question.alternative].name);
    }
    json.EndObject();
}

}  // namespace

std::string certaintyJson(const Certainty& certainty, const Decision& decision) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("leader");
    if (certainty.leader >= 0) {
        text(json, decision.alternatives[certainty.leader].name);
    } else {
        json.Null();
    }
    json.Key("certainty");
    json.Double(certainty.certainty);
    json.Key("target");
    json.Double(certainty.target);
    json.Key("open");
    json.Int(certainty.open);
    json.Key("status");
    text(json, statusName(certainty.status));
    json.Key("next");
    if (certainty.next) {
        question(json, *certainty.next, decision);
    } else {
        json.Null();
    }
    json.Key("remaining");
    if (certainty.remaining) {
        json.Int(*certainty.remaining);
    } else {
        json.Null();
    }
    json.Key("contenders");
    json.StartArray();
    for (const Contender& contender : certainty.contenders) {
        json.StartObject();
        json.Key("name");
        text(json, decision.alternatives[contender.alternative].name);
        json.Key("share");
        json.Double(contender.share);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace valembra
