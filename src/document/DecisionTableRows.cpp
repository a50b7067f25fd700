/*
 * Turns a document into the rows of its decision table. The header row fixes the column order, and
 * each later row walks the same decision.criteria, pushing one cell per criterion even when it has
 * nothing to show, so columns stay aligned. The decision supplies names and positions, the value
 * links supply what was typed.
 */
#include "document/DecisionTableRows.h"

#include "document/Decision.h"
#include "document/ValueLinks.h"

namespace valembra {

std::vector<DecisionTableRow> decisionTableRows(const Document& document) {
    const Decision decision = readDecision(document);
    const ValueLinks links = valueLinks(document);
    std::vector<DecisionTableRow> rows;
    DecisionTableRow row;
    row.push_back({document.comments.empty() ? std::string() : document.comments.front()});
    for (const DecisionCriterion& criterion : decision.criteria) {
        row.push_back({criterion.name});
    }
    rows.push_back(std::move(row));
    // Assigning a whole new row also gives the moved-from vector a known content again before
    // cells are appended.
    row = {{"Poids"}};
    for (const DecisionCriterion& criterion : decision.criteria) {
        row.push_back({std::string(document.criteria.cell(2, criterion.row)), true});
    }
    rows.push_back(std::move(row));
    // One non-empty scale is enough for the scale row, whereas the direction row needs only a
    // linked criterion: two links without scales give "Sens" but no "Échelle".
    bool anyScale = false;
    for (const CriterionValues& values : links.criteria) {
        anyScale = anyScale || !values.scale.empty();
    }
    if (!links.criteria.empty()) {
        row = {{"Sens"}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            const CriterionValues* values = links.criterionOf(criterion.name);
            row.push_back({values ? values->direction : std::string()});
        }
        rows.push_back(std::move(row));
    }
    if (anyScale) {
        row = {{"Échelle"}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            const CriterionValues* values = links.criterionOf(criterion.name);
            row.push_back({values ? values->scale : std::string(), true});
        }
        rows.push_back(std::move(row));
    }
    for (const DecisionAlternative& alternative : decision.alternatives) {
        row = {{alternative.name}};
        for (const DecisionCriterion& criterion : decision.criteria) {
            // A typed value takes precedence over the rating.
            if (const TypedValue* value = links.valueOf(criterion.name, alternative.name)) {
                row.push_back({value->typed, true});
                continue;
            }
            // Row 0 holds the column headers, so without the test below an alternative lacking a
            // rating row would show "Note" as its figure.
            const int at = criterion.ratings[static_cast<std::size_t>(alternative.entry)].row();
            row.push_back(
                {at > 0 ? std::string(document.ratings.cell(2, at)) : std::string(), true});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace valembra
