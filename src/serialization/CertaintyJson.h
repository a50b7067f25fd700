#pragma once
// The certainty of a decision's winner as one JSON object, on one line:
// {"leader", "certainty", "target", "open", "status", "next", "remaining",
// "contenders": [{"name", "share"}]}, the status "ask", "certain", "tie" or
// "complete", the next question {"page": "Notations" | "Classements",
// "criterion", "alternative"} or {"page": "Comparaisons", "criterion",
// "pair": [A, B]}, the names as typed (made valid UTF-8). Computing the
// figures is the engine's business (Certainty.h).

#include <string>

#include "document/Decision.h"
#include "engine/Certainty.h"

namespace valembra {

std::string certaintyJson(const Certainty& certainty, const Decision& decision);

}  // namespace valembra
