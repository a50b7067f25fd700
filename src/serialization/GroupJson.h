#pragma once
// The figures of a group decision as the command line writes them with
// --json: one object. The figures are Group.h's; the blocks of each way to
// combine are written as a run's (ResultsJson.h).

#include <string>

#include "engine/Group.h"

namespace valembra {

// The object on one line, without a final line break: "members" (name,
// weight, leader), "meanOfResults" and "combinedInputs" (title and the four
// blocks, scores unrounded), "kendallW" and "agreement", "pairwiseTau",
// "differences" ("count" and the widest "cells", each with its
// "values" in the order of "members") and "tippingMembers".
std::string groupJson(const PreparedGroup& group, const GroupFigures& figures);

}  // namespace valembra
