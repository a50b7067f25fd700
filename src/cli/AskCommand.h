#pragma once
// --ask: how sure the winner of a document is while cells are still open,
// and the question to ask next, as French sentences or one JSON object
// (CertaintyJson.h). The document is read, never written; the figures are
// the engine's (Certainty.h).

#include <iosfwd>
#include <optional>
#include <string>

#include "core/RegionalSettings.h"
#include "document/Decision.h"
#include "engine/Certainty.h"

namespace valembra {

// The target of --target P: P in percent, from 50 to 100, as a share; none
// for a text that is no such number.
std::optional<double> readTargetPercent(const std::string& text);

// Assesses `decision` at `target` and writes the text form, or the JSON
// object and a line break.
void writeCertainty(const Decision& decision, double target, bool json,
                    const RegionalSettings& settings, std::ostream& out);

}  // namespace valembra
