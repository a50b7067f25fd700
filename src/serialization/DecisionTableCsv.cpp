#include "serialization/DecisionTableCsv.h"

#include <vector>

#include "core/NumberText.h"
#include "document/Decision.h"
#include "document/ValueLinks.h"
#include "serialization/ResultsCsv.h"

namespace valembra {

namespace {

// A number cell written with the settings' mark, so that the file's
// separator does not cut it; any other text as it stands.
std::string numberText(std::string_view text, char mark) {
    const std::optional<double> number = parseDecimal(text);
    return number ? formatGeneral(*number, mark) : std::string(text);
}

}  // namespace

std::string decisionTableCsv(const Document& document, const RegionalSettings& settings) {
    const char separator = csvSeparator(settings);
    const char mark = settings.decimalSeparator;
    const Decision decision = readDecision(document);
    const ValueLinks links = valueLinks(document);
    std::string csv = "\xEF\xBB\xBF";
    const auto addRow = [&](const std::vector<std::pair<std::string, CsvCell>>& fields) {
        for (std::size_t at = 0; at < fields.size(); ++at) {
            if (at > 0) {
                csv += separator;
            }
            csv += csvField(fields[at].first, separator, fields[at].second);
        }
        csv += "\r\n";
    };
    std::vector<std::pair<std::string, CsvCell>> row;
    row.emplace_back(document.comments.empty() ? std::string() : document.comments.front(),
                     CsvCell::Text);
    for (const DecisionCriterion& criterion : decision.criteria) {
        row.emplace_back(criterion.name, CsvCell::Text);
    }
    addRow(row);
    row = {{"Poids", CsvCell::Text}};
    for (const DecisionCriterion& criterion : decision.criteria) {
        row.emplace_back(numberText(document.criteria.cell(2, criterion.row), mark),
                         CsvCell::Figure);
    }
    addRow(row);
    bool anyScale = false;
    for (const CriterionValues& values : links.criteria) {
        anyScale = anyScale || !values.scale.empty();
    }
    if (!links.criteria.empty()) {
        row = {{"Sens", CsvCell::Text}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            const CriterionValues* values = links.criterionOf(criterion.name);
            row.emplace_back(values ? values->direction : std::string(), CsvCell::Text);
        }
        addRow(row);
    }
    if (anyScale) {
        row = {{"Échelle", CsvCell::Text}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            const CriterionValues* values = links.criterionOf(criterion.name);
            row.emplace_back(values ? values->scale : std::string(), CsvCell::Figure);
        }
        addRow(row);
    }
    for (const DecisionAlternative& alternative : decision.alternatives) {
        row = {{alternative.name, CsvCell::Text}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            if (const TypedValue* value = links.valueOf(criterion.name, alternative.name)) {
                row.emplace_back(value->typed, CsvCell::Figure);
                continue;
            }
            const int at = criterion.ratings[static_cast<std::size_t>(alternative.entry)].row();
            row.emplace_back(
                at > 0 ? numberText(document.ratings.cell(2, at), mark) : std::string(),
                CsvCell::Figure);
        }
        addRow(row);
    }
    return csv;
}

}  // namespace valembra
