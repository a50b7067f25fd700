#pragma once
// A decision table, the shape people already keep their choices in, read
// into a new document. Cell A1 holds the question (it becomes the first
// comment line, the heading of the results) and row 1 the criterion names
// from column B on. When A2 reads "Coefficient", "Coefficients" or "Poids"
// (in any case), row 2 holds the coefficients. The rows "Sens" and
// "Échelle" may follow, in either order: a criterion's direction and scale,
// whose column then holds values in their units, placed on 0 to 9
// (ValueScale.h); so does a column with a number outside 0 to 9 or typed
// with a unit. Every row after holds an alternative: its name in column A,
// its ratings or values under the criteria.
//
// Each cell passes the rule typing would put on it: a coefficient from 0 to
// the largest one (ValueBounds.h), a rating from 0 to 9 or nothing, at most
// 60 alternatives and 62 criteria, each name once. A criterion without a
// coefficient gets 1, as a criterion typed into "Critères" does. Numbers
// are written as the page writes them, with the regional decimal mark. The
// first cell that breaks a rule refuses the whole table. Rows and columns
// left empty are passed over, wherever the cells lie in the sheet: reading
// costs what the cells cost, not the rows times the columns they span.

#include "exchange/ImportResult.h"
#include "exchange/Workbook.h"

namespace valembra {

ImportResult readDecisionTable(const Workbook& workbook, const Sheet& sheet, char decimalMark);

}  // namespace valembra
