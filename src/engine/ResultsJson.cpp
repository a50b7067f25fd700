/*
 * Turns an evaluation run and its analysis into one JSON object, written to a stream or returned
 * as a string. The writing functions walk the run in order and make each call on JsonOut, which
 * settles what JSON can't hold as it is (broken UTF-8, infinities, NaN) and passes the rest to the
 * rapidjson writer. The writer's characters go through SpacedOutput, which adjusts spacing and
 * escapes and buffers the text for the stream. Calls must follow JSON's grammar: in an object a
 * key comes before each value, and each start needs its end.
 */
#include "engine/ResultsJson.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "document/TextEncoding.h"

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

    // The stream is held by reference, so it must outlive this object, whose destructor still
    // writes to it.
    explicit SpacedOutput(std::ostream& out)
        : out_(out), buffer_(bufferSize), end_(buffer_.data()) {}
    // end_ points into this object's own buffer_; a copy would keep writing into the buffer of the
    // original.
    SpacedOutput(const SpacedOutput&) = delete;
    SpacedOutput& operator=(const SpacedOutput&) = delete;
    ~SpacedOutput() { Flush(); }

    // Separators and brackets.
    void Put(char c) {
        // Two characters: the separator and the space that may follow it.
        reserve(2);
        *end_++ = c;
        // Gives {"a": 1, "b": 2}. A comma or colon inside a string arrives through PutUnsafe() and
        // so gets no space.
        if (c == ',' || c == ':') {
            *end_++ = ' ';
        }
    }
    // Room for `count` characters of a value.
    void reserve(std::size_t count) {
        // Compares with the room left after end_. PutUnsafe() checks nothing, so this call is what
        // keeps its writes inside the buffer.
        if (count > static_cast<std::size_t>(buffer_.data() + buffer_.size() - end_)) {
            Flush();
            // One long string can ask for more than the whole buffer: rapidjson reserves six
            // characters per byte plus two quotes, so 20,000 bytes ask for 120,002. The buffer
            // then grows and keeps that size.
            if (count > buffer_.size()) {
                buffer_.resize(count);
                // resize() may move the storage, which would leave end_ dangling. Nothing is lost,
                // as Flush() has just emptied the buffer.
                end_ = buffer_.data();
            }
        }
    }
    // Values: strings, numbers, literals.
    void PutUnsafe(char c) {
        // The common case: outside an escape, anything but a backslash goes straight through.
        if (escape_ == Escape::None && c != '\\') {
            *end_++ = c;
            return;
        }
        putInEscape(c);
    }
    // Hands the text on to the stream; the writer calls it once the object
    // is complete.
    void Flush() {
        // With nothing pending this writes zero characters, so the destructor's call after the
        // writer's own does no harm.
        out_.write(buffer_.data(), end_ - buffer_.data());
        end_ = buffer_.data();
    }

private:
    // The text goes out in pieces of about this size: the largest
    // documents give several megabytes.
    static constexpr std::size_t bufferSize = 1 << 16;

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
                // Other short escapes end with this character. That includes an escaped backslash,
                // whose second half must not open a new escape.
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
    // The next free place in buffer_; what lies before it awaits Flush(). Declared after buffer_,
    // since it is initialised from it.
    char* end_;
    Escape escape_ = Escape::None;
    // Digits still to come; read only in the HexDigits state.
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

using Writer = rapidjson::Writer<SpacedOutput>;

// The calls the writing functions use, one per JSON token or value.
class JsonOut {
public:
    explicit JsonOut(std::ostream& out) : output_(out), writer_(output_) {}

    void key(std::string_view name) {
        writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    // Writes valid UTF-8 as it is; otherwise writes what validUtf8() makes of it, so that the file
    // stays readable as JSON.
    void text(std::string_view value) {
        if (!isValidUtf8(value)) {
            const std::string valid = validUtf8(value);
            writer_.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
            return;
        }
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    // An empty string here means there is nothing to name, which readers get as null rather than
    // "".
    void textOrNull(const std::string& value) {
        if (value.empty()) {
            writer_.Null();
        } else {
            text(value);
        }
    }
    void null() { writer_.Null(); }
    void boolean(bool value) { writer_.Bool(value); }
    void integer(int value) { writer_.Int(value); }
    // Seventeen significant digits, as printf's "%.17g" writes them.
    void number(double value) {
        // JSON has no spelling for NaN or the infinities.
        if (!std::isfinite(value)) {
            writer_.Null();
            return;
        }
        // The longest result has 24 characters, as in -1.7976931348623157e+308, so the conversion
        // can't run out of room and its error code needs no check.
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17)
                .ptr;
        // RawValue() keeps these digits as they are, where the writer's Double() would choose its
        // own: 0.1 goes out as 0.10000000000000001.
        writer_.RawValue(digits, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
    }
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
    // Must stay before writer_, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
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
    // Reached only by a value outside the enumerators.
    return "none";
}

const char* strategyText(Strategy strategy) {
    switch (strategy) {
        case Strategy::Notations:
            return "Notations";
        case Strategy::Comparaisons:
            return "Comparaisons";
        case Strategy::Classements:
            return "Classements";
        case Strategy::Total:
            return "Total";
    }
    return "";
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

// Writes one array, an object per strategy, as the value of a key the caller has just written.
void writeStability(JsonOut& json, const Evaluation& evaluation, const RunAnalysis& analysis) {
    json.startArray();
    for (int s = 0; s < strategyCount; ++s) {
        // The heading comes from the block at the same index, so analysis.stability and
        // evaluation.blocks must list the strategies in the same order.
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

// Writes one object with two arrays: tau for each pair of strategies, then the alternatives in
// agreement.apart with their places.
void writeAgreement(JsonOut& json, const Agreement& agreement) {
    json.startObject();
    json.key("kendallTau");
    json.startArray();
    for (const StrategyAgreement& pair : agreement.pairs) {
        json.startObject();
        json.key("strategies");
        json.startArray();
        json.text(strategyText(pair.first));
        json.text(strategyText(pair.second));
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
        // The places go out as bare integers, so their order in the array is all that tells them
        // apart.
        for (const int place : apart.places) {
            json.integer(place);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Writes one array, an object per criterion; a criterion with nothing found keeps an empty
// "pairs".
void writeContradictions(JsonOut& json, const RunAnalysis& analysis) {
    json.startArray();
    for (const CriterionContradictions& criterion : analysis.contradictions) {
        json.startObject();
        json.key("criterion");
        json.text(criterion.criterion);
        json.key("pairs");
        json.startArray();
        for (const Contradiction& found : criterion.found) {
            json.startObject();
            json.key("kind");
            json.text(found.kind == ContradictionKind::Rank ? "rank" : "comparison");
            json.key("higher");
            // higher and lower are positions in analysis.names, used unchecked, so the names must
            // be those the contradictions were found with.
            json.text(analysis.names[found.higher]);
            json.key("lower");
            json.text(analysis.names[found.lower]);
            json.key("ratings");
            json.startArray();
            // In both arrays the first number belongs to "higher" and the second to "lower".
            json.number(found.higherRating);
            json.number(found.lowerRating);
            json.endArray();
            json.key("values");
            json.startArray();
            json.number(found.higherValue);
            json.number(found.lowerValue);
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

}  // namespace

void writeResultsJson(std::ostream& out, const Evaluation& evaluation,
                      const RunAnalysis& analysis) {
    // Lives until the function returns, when its destructor hands over any text still buffered.
    JsonOut json(out);
    json.startObject();
    json.key("title");
    json.text(evaluation.title);
    json.key("blocks");
    json.startArray();
    // Blocks and entries keep the order they have in the evaluation; nothing is sorted here.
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
    json.key("analysis");
    json.startObject();
    json.key("stability");
    // Each helper writes exactly one value, completing the key before it.
    writeStability(json, evaluation, analysis);
    json.key("agreement");
    writeAgreement(json, analysis.agreement);
    json.key("contradictions");
    writeContradictions(json, analysis);
    json.endObject();
    // Closing the outermost object makes the writer call Flush().
    json.endObject();
}

std::string resultsJson(const Evaluation& evaluation, const RunAnalysis& analysis) {
    std::ostringstream out;
    writeResultsJson(out, evaluation, analysis);
    // The text is complete by now, since writeResultsJson() flushes before it returns.
    return std::move(out).str();
}
