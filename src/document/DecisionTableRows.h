#pragma once
// A document as the decision table the import reads (exchange/DecisionTable.h),
// cell by cell, for the writers that give it back in that shape: the question
// in A1 (the first comment line), the criteria across row 1, the
// coefficients in the row "Poids", the rows "Sens" and "Échelle" when some
// criterion was placed from values (ValueLinks.h), then one row per
// alternative with its values as typed where the document keeps them,
// otherwise its ratings. A cell's text is the page's; a figure is a cell
// that a writer may give as a number.

#include <string>
#include <vector>

#include "document/Document.h"

namespace valembra {

struct DecisionTableCell {
    std::string text;
    bool figure = false;
};

using DecisionTableRow = std::vector<DecisionTableCell>;

std::vector<DecisionTableRow> decisionTableRows(const Document& document);

}  // namespace valembra
