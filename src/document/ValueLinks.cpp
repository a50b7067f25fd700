/*
 * Reads and writes the tagged, tab-separated extension lines that record how a criterion's ratings
 * came from typed values. A line is first parsed into a CriterionValues or a TypedValue, then
 * checked against the decision read from the same document, because the pages may have changed
 * since the line was written. The links that still hold feed the tooltips, and those that no
 * longer do are left out of the saved lines.
 */
#include "document/ValueLinks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "document/Decision.h"
#include "document/PageFormat.h"

namespace valembra {

namespace {

// The closing tab is part of each tag, so a longer word that starts with the same letters is not
// taken for it.
constexpr std::string_view criterionTag = "VALCTR\t";
constexpr std::string_view valueTag = "VALNTN\t";

// The fields of `line` after `tag`, tab-separated, when there are `count`.
template <std::size_t count>
std::optional<std::array<std::string_view, count>> fieldsOf(std::string_view line,
                                                            std::string_view tag) {
    if (!line.starts_with(tag)) {
        return std::nullopt;
    }
    line.remove_prefix(tag.size());
    std::array<std::string_view, count> fields;
    for (std::size_t field = 0; field < count; ++field) {
        const std::size_t tab = line.find('\t');
        const bool last = field + 1 == count;
        // Each field but the last must be followed by a tab, and the last must not be. With a
        // count of 3, "a", "plus" and an empty third field pass if both tabs are there; one tab or
        // three are refused.
        if ((tab == std::string_view::npos) != last) {
            return std::nullopt;
        }
        fields[field] = line.substr(0, tab);
        line = last ? std::string_view() : line.substr(tab + 1);
    }
    return fields;
}

std::optional<CriterionValues> criterionLink(std::string_view line) {
    const auto fields = fieldsOf<3>(line, criterionTag);
    // The scale may be empty, but the name may not, and the direction must be exactly one of the
    // two words.
    if (!fields || (*fields)[0].empty() || ((*fields)[1] != "plus" && (*fields)[1] != "moins")) {
        return std::nullopt;
    }
    return CriterionValues{std::string((*fields)[0]), std::string((*fields)[1]),
                           std::string((*fields)[2])};
}

std::optional<TypedValue> valueLink(std::string_view line) {
    const auto fields = fieldsOf<4>(line, valueTag);
    // Only the typed text may be empty; the other three fields are needed to find the rating and
    // compare it.
    if (!fields || (*fields)[0].empty() || (*fields)[1].empty() || (*fields)[2].empty()) {
        return std::nullopt;
    }
    return TypedValue{std::string((*fields)[0]), std::string((*fields)[1]),
                      std::string((*fields)[2]), std::string((*fields)[3])};
}

bool isValueLine(std::string_view line) {
    return line.starts_with(criterionTag) || line.starts_with(valueTag);
}

// Which links hold, as the document's decision reads its pages.
class LinkCheck {
public:
    // The decision is read once here and serves every line checked afterwards. The document is
    // held by reference, so it must outlive this object and stay unchanged while it is used.
    explicit LinkCheck(const Document& document)
        : document_(document), decision_(readDecision(document)) {}

    // The criterion's existence is enough: direction and scale have no counterpart in the decision
    // to compare with.
    bool holds(const CriterionValues& link) const { return criterionNamed(link.criterion); }

    bool holds(const TypedValue& link) const {
        const DecisionCriterion* criterion = criterionNamed(link.criterion);
        if (criterion == nullptr) {
            return false;
        }
        for (const DecisionAlternative& alternative : decision_.alternatives) {
            if (alternative.name == link.alternative) {
                // The alternative's entry is its index into the criterion's ratings. The rating is
                // compared as text, so a cell changed from "7" to "7.0" breaks the link even
                // though the number is the same.
                const int row =
                    criterion->ratings[static_cast<std::size_t>(alternative.entry)].row();
                return row > 0 && document_.ratings.cell(2, row) == link.rating;
            }
        }
        return false;
    }

private:
    const DecisionCriterion* criterionNamed(std::string_view name) const {
        const auto found = std::find_if(
            decision_.criteria.begin(), decision_.criteria.end(),
            [&](const DecisionCriterion& criterion) { return criterion.name == name; });
        return found == decision_.criteria.end() ? nullptr : &*found;
    }

    const Document& document_;
    Decision decision_;
};

}  // namespace

// The pointer leads into `values`, so it is valid only while this object lives and the vector is
// not changed.
const TypedValue* ValueLinks::valueOf(std::string_view criterion,
                                      std::string_view alternative) const {
    const auto found = std::find_if(values.begin(), values.end(), [&](const TypedValue& value) {
        return value.criterion == criterion && value.alternative == alternative;
    });
    return found == values.end() ? nullptr : &*found;
}

const CriterionValues* ValueLinks::criterionOf(std::string_view criterion) const {
    const auto found =
        std::find_if(criteria.begin(), criteria.end(),
                     [&](const CriterionValues& values) { return values.criterion == criterion; });
    return found == criteria.end() ? nullptr : &*found;
}

// The texts are written as they are and must hold no tab: an extra one makes fieldsOf refuse the
// line when it is read back.
std::string criterionValuesLine(const CriterionValues& values) {
    return std::string(criterionTag) + values.criterion + '\t' + values.direction + '\t' +
           values.scale;
}

std::string typedValueLine(const TypedValue& value) {
    return std::string(valueTag) + value.criterion + '\t' + value.alternative + '\t' +
           value.rating + '\t' + value.typed;
}

// Works on lines alone, without checking them against a document. The first line for a criterion
// wins, and later ones for the same name are ignored.
std::vector<CriterionValues> criterionValueLines(const std::vector<std::string>& lines) {
    std::vector<CriterionValues> criteria;
    for (const std::string& line : lines) {
        if (const std::optional<CriterionValues> criterion = criterionLink(line)) {
            if (std::none_of(criteria.begin(), criteria.end(), [&](const CriterionValues& known) {
                    return known.criterion == criterion->criterion;
                })) {
                criteria.push_back(*criterion);
            }
        }
    }
    return criteria;
}

std::string criterionValuesText(const std::vector<CriterionValues>& criteria) {
    std::string text;
    for (const CriterionValues& criterion : criteria) {
        if (!text.empty()) {
            text += ", ";
        }
        text += criterion.criterion;
        // A criterion "Prix" with direction "moins" and scale "0-10" gives "Prix (le moins est le
        // mieux, échelle 0-10)".
        text +=
            criterion.direction == "moins" ? " (le moins est le mieux" : " (le plus est le mieux";
        if (!criterion.scale.empty()) {
            text += ", échelle " + criterion.scale;
        }
        text += ')';
    }
    return text;
}

ValueLinks valueLinks(const Document& document) {
    ValueLinks links;
    // Avoids reading the whole decision when no line carries a tag.
    if (std::none_of(document.extensionLines.begin(), document.extensionLines.end(),
                     [](const std::string& line) { return isValueLine(line); })) {
        return links;
    }
    const LinkCheck check(document);
    for (const std::string& line : document.extensionLines) {
        if (const std::optional<CriterionValues> criterion = criterionLink(line)) {
            // The check comes before the search for duplicates, so a line that no longer holds
            // does not block a later one for the same criterion that does.
            if (check.holds(*criterion) && !links.criterionOf(criterion->criterion)) {
                links.criteria.push_back(*criterion);
            }
        } else if (const std::optional<TypedValue> value = valueLink(line)) {
            if (check.holds(*value) && !links.valueOf(value->criterion, value->alternative)) {
                links.values.push_back(*value);
            }
        }
    }
    return links;
}

std::string valueTip(const Document& document, Page page, int column, int row) {
    if ((page != Page::Criteria && page != Page::Ratings) || column < 1 || column > 2 || row < 1) {
        return {};
    }
    const ValueLinks links = valueLinks(document);
    if (links.empty()) {
        return {};
    }
    if (page == Page::Criteria) {
        // The links are local to this call, so the text is built as a new string before they go
        // away.
        const CriterionValues* values = links.criterionOf(document.criteria.cell(1, row));
        return values ? "Notes ramenées de valeurs : " + criterionValuesText({*values})
                      : std::string();
    }
    const Table& ratings = document.ratings;
    if (isTitleRow(ratings, Page::Ratings, row)) {
        return {};
    }
    const std::string_view item = ratings.cell(1, row);
    if (!item.starts_with(itemIndent)) {
        return {};
    }
    // The criterion is the title of the block the row stands in.
    for (int title = row - 1; title >= 1; --title) {
        if (isTitleRow(ratings, Page::Ratings, title)) {
            const TypedValue* value =
                links.valueOf(ratings.cell(1, title), item.substr(itemIndent.size()));
            return value ? "Valeur saisie : " + value->typed : std::string();
        }
    }
    return {};
}

std::vector<std::string> savedExtensionLines(const Document& document) {
    if (std::none_of(document.extensionLines.begin(), document.extensionLines.end(),
                     [](const std::string& line) { return isValueLine(line); })) {
        return document.extensionLines;
    }
    const LinkCheck check(document);
    std::vector<std::string> kept;
    for (const std::string& line : document.extensionLines) {
        const std::optional<CriterionValues> criterion = criterionLink(line);
        const std::optional<TypedValue> value = criterion ? std::nullopt : valueLink(line);
        // Only a line that parses as a link and no longer holds is dropped. Other extension lines,
        // and tagged ones that do not parse, leave both optionals empty and are kept, in their
        // original order.
        if ((criterion && !check.holds(*criterion)) || (value && !check.holds(*value))) {
            continue;
        }
        kept.push_back(line);
    }
    return kept;
}

}  // namespace valembra
