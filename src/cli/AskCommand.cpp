/*
 * Reads a target percentage into a share, then assesses a decision once against a target and
 * prints that one result as JSON or as terminal text.
 */
#include "cli/AskCommand.h"

#include <ostream>

#include "core/NumberText.h"
#include "presentation/CertaintyText.h"
#include "presentation/ResultsListing.h"
#include "serialization/CertaintyJson.h"

namespace valembra {

std::optional<double> readTargetPercent(const std::string& text) {
    const auto number = parseDecimal(text);
    // The negated range also refuses NaN, which fails both comparisons.
    if (!number || !(*number >= 50 && *number <= 100)) {
        return std::nullopt;
    }
    // "95" comes back as 0.95.
    return *number / 100;
}

void writeCertainty(const Decision& decision, double target, bool json,
                    const RegionalSettings& settings, std::ostream& out) {
    const Certainty certainty = assessCertainty(decision, {.target = target});
    if (json) {
        out << certaintyJson(certainty, decision) << '\n';
    } else {
        out << terminalText(certaintyText(certainty, decision, settings), TerminalLayout::Kept);
    }
}

}  // namespace valembra
