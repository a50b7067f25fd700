#include "serialization/ResultsJson.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "document/TextEncoding.h"
#include "engine/Robustness.h"

namespace valembra {

namespace {

// Where the JSON writer puts its text. The output has always had a space
// after each ',' and ':' between values and spelled the control characters
// other than tab and line breaks as \u00xx in lower case; the writer puts its
// separators with Put() and everything else with PutUnsafe(), after
// PutReserve() for the most it may put, so both are kept here without reading
// the text back.
class SpacedOutput {
public:
    using Ch = char;

    SpacedOutput(std::ostream& out, std::size_t size)
        : out_(out), buffer_(size), end_(buffer_.data()) {}
    SpacedOutput(const SpacedOutput&) = delete;
    SpacedOutput& operator=(const SpacedOutput&) = delete;
    ~SpacedOutput() { Flush(); }

    // Separators and brackets.
    void Put(char c) {
        reserve(2);
        *end_++ = c;
        if (c == ',' || c == ':') {
            *end_++ = ' ';
        }
    }
    // Room for `count` characters of a value.
    void reserve(std::size_t count) {
        if (count > static_cast<std::size_t>(buffer_.data() + buffer_.size() - end_)) {
            Flush();
            if (count > buffer_.size()) {
                buffer_.resize(count);
                end_ = buffer_.data();
            }
        }
    }
    // Values: strings, numbers, literals.
    void PutUnsafe(char c) {
        if (escape_ == Escape::None && c != '\\') {
            *end_++ = c;
            return;
        }
        putInEscape(c);
    }
    // Text that is JSON already, put as it stands, between two values.
    void putText(std::string_view text) {
        reserve(text.size());
        end_ = std::copy(text.begin(), text.end(), end_);
    }
    // Hands the text on to the stream; the writer calls it once the object
    // is complete.
    void Flush() {
        out_.write(buffer_.data(), end_ - buffer_.data());
        end_ = buffer_.data();
    }

private:
    enum class Escape { None, Started, HexDigits };

    void putInEscape(char c) {
        switch (escape_) {
            case Escape::None:
                *end_++ = c;
                escape_ = Escape::Started;
                return;
            case Escape::Started:
                // A short escape takes two characters, so the reserved room
                // holds its six-character spelling.
                escape_ = Escape::None;
                if (c == 'b' || c == 'f') {
                    const char* spelled = c == 'b' ? "u0008" : "u000c";
                    end_ = std::copy(spelled, spelled + 5, end_);
                    return;
                }
                *end_++ = c;
                if (c == 'u') {
                    escape_ = Escape::HexDigits;
                    hexLeft_ = 4;
                }
                return;
            case Escape::HexDigits:
                *end_++ = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
                if (--hexLeft_ == 0) {
                    escape_ = Escape::None;
                }
                return;
        }
    }

    std::ostream& out_;
    std::vector<char> buffer_;
    char* end_;
    Escape escape_ = Escape::None;
    int hexLeft_ = 0;
};

// The writer's calls for the text of values, found by argument-dependent
// lookup; its own versions would reserve nothing and call Put().
[[maybe_unused]] void PutReserve(SpacedOutput& output, std::size_t count) {
    output.reserve(count);
}
[[maybe_unused]] void PutUnsafe(SpacedOutput& output, char c) {
    output.PutUnsafe(c);
}

// The library's writer, which keeps the brackets, commas and colons, with a
// way around its escaping for texts that need none on the way: the keys,
// which are this file's own ASCII words, and values whose JSON text is made
// already.
class Writer : public rapidjson::Writer<SpacedOutput> {
public:
    using rapidjson::Writer<SpacedOutput>::Writer;

    void plainKey(std::string_view name) {
        Prefix(rapidjson::kStringType);
        os_->putText("\"");
        os_->putText(name);
        os_->putText("\"");
    }
    // A key whose JSON text (quotes and escapes) is made already.
    void madeKey(std::string_view json) {
        Prefix(rapidjson::kStringType);
        os_->putText(json);
    }
    void madeValue(std::string_view json, rapidjson::Type type) {
        Prefix(type);
        os_->putText(json);
        EndValue(true);
    }
};

using NumberText = char[32];

// Seventeen significant digits, as printf's "%.17g" writes them, or null for
// a number that is not finite. Whole numbers, most of the ratings, ranks and
// notes, have neither fraction nor exponent in that form below 10^17 and are
// spelled here as integers, which is quicker; -0 keeps its sign.
std::string_view numberText(double value, NumberText& digits) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char* end;
    if (std::fabs(value) < 1e15 && value == std::trunc(value) &&
        !(value == 0 && std::signbit(value))) {
        end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17)
                  .ptr;
    }
    return {digits, static_cast<std::size_t>(end - digits)};
}

class JsonOut {
public:
    // The text goes out in pieces of about `bufferSize`: the largest
    // documents give several megabytes.
    explicit JsonOut(std::ostream& out, std::size_t bufferSize = 1 << 16)
        : output_(out, bufferSize), writer_(output_) {}

    void key(std::string_view name) { writer_.plainKey(name); }
    // A key of any text: a name from the document.
    void textKey(std::string_view name) { writer_.madeKey(madeText(name)); }
    void text(std::string_view value) {
        if (!isValidUtf8(value)) {
            const std::string valid = validUtf8(value);
            writer_.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
            return;
        }
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    void textOrNull(const std::string& value) {
        if (value.empty()) {
            writer_.Null();
        } else {
            text(value);
        }
    }
    // A string value's JSON text, made once for a text written many times.
    static std::string madeText(std::string_view value) {
        std::ostringstream out;
        {
            JsonOut json(out, 64);
            json.text(value);
        }
        return std::move(out).str();
    }
    void null() { writer_.Null(); }
    void boolean(bool value) { writer_.Bool(value); }
    void integer(int value) { writer_.Int(value); }
    void number(double value) {
        NumberText digits;
        writer_.madeValue(numberText(value, digits),
                          std::isfinite(value) ? rapidjson::kNumberType : rapidjson::kNullType);
    }
    void made(std::string_view json, rapidjson::Type type) { writer_.madeValue(json, type); }
    void number(const std::optional<double>& value) {
        if (value) {
            number(*value);
        } else {
            writer_.Null();
        }
    }
    void startObject() { writer_.StartObject(); }
    void endObject() { writer_.EndObject(); }
    void startArray() { writer_.StartArray(); }
    void endArray() { writer_.EndArray(); }

private:
    SpacedOutput output_;
    Writer writer_;
};

const char* leadText(Lead lead) {
    switch (lead) {
        case Lead::NoAlternative:
            return "none";
        case Lead::Ahead:
            return "ahead";
        case Lead::Tied:
            return "tied";
        case Lead::NotANumber:
            return "not a number";
    }
    return "none";
}

// An end of an interval: the coefficient and the rival, or null for an end
// the leader never meets.
void writeEnd(JsonOut& json, const char* name, const std::optional<IntervalEnd>& end) {
    json.key(name);
    if (end) {
        json.number(end->coefficient);
    } else {
        json.null();
    }
    json.key(std::string(name) + "Rival");
    if (end) {
        json.text(end->rival);
    } else {
        json.null();
    }
}

void writeStability(JsonOut& json, const Evaluation& evaluation, const RunAnalysis& analysis) {
    json.startArray();
    for (int s = 0; s < strategyCount; ++s) {
        const StrategyStability& stability = analysis.stability[s];
        json.startObject();
        json.key("heading");
        json.text(evaluation.blocks[s].heading);
        json.key("lead");
        json.text(leadText(stability.lead));
        json.key("leader");
        json.textOrNull(stability.leader);
        json.key("tiedWith");
        json.textOrNull(stability.tiedWith);
        json.key("criteria");
        json.startArray();
        for (const CoefficientStability& criterion : stability.criteria) {
            json.startObject();
            json.key("name");
            json.text(criterion.criterion);
            json.key("coefficient");
            json.number(criterion.coefficient);
            writeEnd(json, "low", criterion.low);
            writeEnd(json, "high", criterion.high);
            json.key("stableEverywhere");
            json.boolean(criterion.stableEverywhere());
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void writeAgreement(JsonOut& json, const Agreement& agreement) {
    json.startObject();
    json.key("kendallTau");
    json.startArray();
    for (const StrategyAgreement& pair : agreement.pairs) {
        json.startObject();
        json.key("strategies");
        json.startArray();
        json.text(strategyName(pair.first));
        json.text(strategyName(pair.second));
        json.endArray();
        json.key("tau");
        json.number(pair.tau);
        json.endObject();
    }
    json.endArray();
    json.key("placesApart");
    json.startArray();
    for (const PlacesApart& apart : agreement.apart) {
        json.startObject();
        json.key("name");
        json.text(apart.name);
        json.key("places");
        json.startArray();
        for (const int place : apart.places) {
            json.integer(place);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// The JSON text of each alternative's name, by entry: a name comes back in
// every contradiction it takes part in, tens of thousands of times in the
// largest documents.
std::vector<std::string> madeNames(const NameList& names) {
    std::vector<std::string> made;
    made.reserve(names.size());
    for (const std::string& name : names) {
        made.push_back(JsonOut::madeText(name));
    }
    return made;
}

// Each pair is one small object of the same shape, and there can be a
// hundred thousand of them: its text is put together here, spaced as the
// writer spaces the rest, and written whole.
void writeCriterionContradictions(JsonOut& json, const std::string& criterion,
                                  const std::vector<Contradiction>& found,
                                  const std::vector<std::string>& names) {
    json.startObject();
    json.key("criterion");
    json.text(criterion);
    json.key("pairs");
    json.startArray();
    std::string made;
    NumberText digits;
    for (const Contradiction& pair : found) {
        made = pair.kind == ContradictionKind::Rank ? R"({"kind": "rank", "higher": )"
                                                    : R"({"kind": "comparison", "higher": )";
        made += names[pair.higher];
        made += R"(, "lower": )";
        made += names[pair.lower];
        made += R"(, "ratings": [)";
        made += numberText(pair.higherRating, digits);
        made += ", ";
        made += numberText(pair.lowerRating, digits);
        made += R"(], "values": [)";
        made += numberText(pair.higherValue, digits);
        made += ", ";
        made += numberText(pair.lowerValue, digits);
        made += "]}";
        json.made(made, rapidjson::kObjectType);
    }
    json.endArray();
    json.endObject();
}

void writeContradictions(JsonOut& json, const RunAnalysis& analysis) {
    const std::vector<std::string> names = madeNames(analysis.names);
    json.startArray();
    for (const CriterionContradictions& criterion : analysis.contradictions) {
        writeCriterionContradictions(json, criterion.criterion, criterion.found, names);
    }
    json.endArray();
}

// The contradictions found criterion by criterion in one reused vector.
void writeContradictions(JsonOut& json, const RunAnalysis& analysis, const Decision& decision) {
    const std::vector<std::string> names = madeNames(analysis.names);
    std::vector<Contradiction> found;
    json.startArray();
    for (std::size_t c = 0; c < decision.criteria.size(); ++c) {
        findContradictions(decision, static_cast<int>(c), found);
        writeCriterionContradictions(json, decision.criteria[c].name, found, names);
    }
    json.endArray();
}

// Named as the pages are, as in the sentence of the "Analyse" tab.
void writeProposedCells(JsonOut& json, const ProposedCellCounts& proposed) {
    json.startObject();
    json.key("total");
    json.integer(proposed.total());
    json.key(strategyName(Strategy::Comparisons));
    json.integer(proposed.comparisons);
    json.key(strategyName(Strategy::Ranks));
    json.integer(proposed.ranks);
    json.endObject();
}

// Named as the pages are, as in the sentence of the "Analyse" tab.
void writeEmptyCells(JsonOut& json, const EmptyCellCounts& empties) {
    json.startObject();
    json.key("total");
    json.integer(empties.total());
    // Each page under the name of the strategy that reads it.
    json.key(strategyName(Strategy::Ratings));
    json.integer(empties.ratings);
    json.key(strategyName(Strategy::Comparisons));
    json.integer(empties.comparisons);
    json.key(strategyName(Strategy::Ranks));
    json.integer(empties.ranks);
    json.endObject();
}

// The title and the four blocks, keys and values within an object.
void writeBlocks(JsonOut& json, const Evaluation& evaluation) {
    json.key("title");
    json.text(evaluation.title);
    json.key("blocks");
    json.startArray();
    for (const ResultBlock& block : evaluation.blocks) {
        json.startObject();
        json.key("heading");
        json.text(block.heading);
        json.key("entries");
        json.startArray();
        for (const ListedEntry& entry : block.entries) {
            json.startObject();
            json.key("number");
            json.integer(entry.number);
            json.key("name");
            json.text(entry.name);
            json.key("score");
            json.number(entry.score);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

// What the run tells besides its scores: one object per warning, its kind,
// its sentence and the alternatives it names.
void writeWarnings(JsonOut& json, const std::vector<RunWarning>& warnings) {
    json.startArray();
    for (const RunWarning& warning : warnings) {
        json.startObject();
        json.key("kind");
        json.text(runWarningName(warning.kind));
        json.key("text");
        json.text(warning.text);
        json.key("alternatives");
        json.startArray();
        for (const LeftOutAlternative& alternative : warning.alternatives) {
            json.startObject();
            json.key("row");
            json.integer(alternative.row);
            json.key("name");
            json.text(alternative.name);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

// The whole object; `writeContradictions` writes the value of
// "contradictions".
void writeObject(JsonOut& json, const Evaluation& evaluation, const RunAnalysis& analysis,
                 const std::function<void()>& writeContradictions,
                 const std::function<void()>& writeMoreMembers = {}) {
    json.startObject();
    writeBlocks(json, evaluation);
    json.key("analysis");
    json.startObject();
    json.key("stability");
    writeStability(json, evaluation, analysis);
    json.key("agreement");
    writeAgreement(json, analysis.agreement);
    json.key("contradictions");
    writeContradictions();
    json.key("emptyCells");
    writeEmptyCells(json, analysis.emptyCells);
    // Only a document with proposals says so: the others read as before.
    if (analysis.proposedCells.total() > 0) {
        json.key("proposedCells");
        writeProposedCells(json, analysis.proposedCells);
    }
    json.endObject();
    json.key("warnings");
    writeWarnings(json, evaluation.warnings);
    if (writeMoreMembers) {
        writeMoreMembers();
    }
    json.endObject();
}

void writeRobustnessBlock(JsonOut& json, const RobustnessFigures& figures,
                          const RobustnessBlock& block) {
    const std::vector<int>& order = block.documentOrder;
    const auto eachAlternative = [&](const char* name, const std::function<void(int)>& write) {
        json.key(name);
        json.startArray();
        for (const int a : order) {
            write(a);
        }
        json.endArray();
    };
    json.startObject();
    eachAlternative("alternatives", [&](int a) { json.text(figures.alternatives[a]); });
    eachAlternative("acceptability", [&](int a) {
        json.startArray();
        for (const double share : block.acceptability[a]) {
            json.number(share);
        }
        json.endArray();
    });
    eachAlternative("firstPlaceHalfWidth", [&](int a) {
        json.number(shareHalfWidth(block.acceptability[a][0], figures.settings.draws));
    });
    eachAlternative("centralCoefficients", [&](int a) {
        if (!block.centralCoefficients[a]) {
            json.null();
            return;
        }
        json.startObject();
        for (std::size_t c = 0; c < figures.criteria.size(); ++c) {
            json.textKey(figures.criteria[c]);
            json.number((*block.centralCoefficients[a])[c]);
        }
        json.endObject();
    });
    eachAlternative("confidence", [&](int a) { json.number(block.confidence[a]); });
    eachAlternative("pairwiseWinning", [&](int a) {
        json.startArray();
        for (const int b : order) {
            if (a == b) {
                json.null();
            } else {
                json.number(block.pairwiseWinning[a][b]);
            }
        }
        json.endArray();
    });
    json.endObject();
}

void writeRobustness(JsonOut& json, const RobustnessFigures& figures) {
    const RobustnessSettings& settings = figures.settings;
    json.key("robustness");
    json.startObject();
    json.key("draws");
    json.integer(settings.draws);
    json.key("seed");
    json.made(std::to_string(settings.seed), rapidjson::kNumberType);
    json.key("mode");
    switch (settings.spread) {
        case CoefficientSpread::Free:
            json.text("libres");
            break;
        case CoefficientSpread::AroundDocument: {
            NumberText digits;
            json.text("autour:" + std::string(numberText(settings.spreadPercent, digits)));
            break;
        }
    }
    json.key("ratingsNoise");
    json.boolean(settings.ratingsNoise);
    json.key("blocks");
    json.startObject();
    for (const Strategy strategy : strategies) {
        json.textKey(strategyHeading(strategy));
        writeRobustnessBlock(json, figures, figures.blocks[static_cast<int>(strategy)]);
    }
    json.endObject();
    json.endObject();
}

}  // namespace

void writeResultsJson(std::ostream& out, const Evaluation& evaluation,
                      const RunAnalysis& analysis) {
    JsonOut json(out);
    writeObject(json, evaluation, analysis, [&] { writeContradictions(json, analysis); });
}

void writeRunJson(std::ostream& out, const Evaluation& evaluation, const Decision& decision,
                  const RobustnessFigures* robustness) {
    const RunAnalysis analysis = analyse(decision, decision.weights(),
                                         firstListed(evaluation.blocks), Contradictions::LeftOut);
    JsonOut json(out);
    writeObject(
        json, evaluation, analysis, [&] { writeContradictions(json, analysis, decision); },
        [&] {
            if (robustness) {
                writeRobustness(json, *robustness);
            }
        });
}

std::string resultsJson(const Evaluation& evaluation, const RunAnalysis& analysis) {
    std::ostringstream out;
    writeResultsJson(out, evaluation, analysis);
    return std::move(out).str();
}

std::string blocksJson(const Evaluation& evaluation) {
    std::ostringstream out;
    {
        JsonOut json(out);
        json.startObject();
        writeBlocks(json, evaluation);
        json.endObject();
    }
    return std::move(out).str();
}

}  // namespace valembra
