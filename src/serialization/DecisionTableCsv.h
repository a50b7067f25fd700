#pragma once
// A document as the decision table the import reads (exchange/DecisionTable.h),
// in CSV: the question in A1 (the first comment line), the criteria across
// row 1, the coefficients in the row "Poids", the rows "Sens" and "Échelle"
// when some criterion was placed from values, then one row per alternative
// with its values as typed where the document keeps them (ValueLinks.h),
// otherwise its ratings. Fields are separated by csvSeparator(settings) and
// escaped by csvField; numbers take the settings' decimal separator.

#include <string>

#include "core/RegionalSettings.h"
#include "document/Document.h"

namespace valembra {

std::string decisionTableCsv(const Document& document, const RegionalSettings& settings);

}  // namespace valembra
