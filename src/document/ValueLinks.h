#pragma once
// Ratings placed from values in their own units (a decision table's "Sens"
// and "Échelle"), and the values as they were typed. The pages hold the
// placed ratings, so a reader that knows nothing of values sees a plain
// document; the links are extension lines of our own (VmbFormat.h), tagged
// "VAL":
//   "VALCTR", tab, the criterion, tab, "plus" or "moins", tab, its scale as
//   typed (empty without one);
//   "VALNTN", tab, the criterion, tab, the alternative, tab, the rating it
//   was placed at, tab, the value as typed.
// Names stand for the rows, so the links follow the lists however their
// rows move. A value's link holds while its cell of "Notations" still reads
// the rating it was placed at: typing another rating over it drops the
// link, and undoing the typing brings it back. A criterion's holds while
// the criterion is listed. Saving writes only the links that hold.

#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace valembra {

struct CriterionValues {
    std::string criterion;
    std::string direction;  // "plus" or "moins"
    std::string scale;      // as typed, or empty

    bool operator==(const CriterionValues&) const = default;
};

struct TypedValue {
    std::string criterion;
    std::string alternative;
    std::string rating;  // as the cell read when the value was placed
    std::string typed;

    bool operator==(const TypedValue&) const = default;
};

struct ValueLinks {
    std::vector<CriterionValues> criteria;
    std::vector<TypedValue> values;

    bool empty() const { return criteria.empty() && values.empty(); }
    // The value typed for a criterion and an alternative, or nothing.
    const TypedValue* valueOf(std::string_view criterion, std::string_view alternative) const;
    const CriterionValues* criterionOf(std::string_view criterion) const;
};

std::string criterionValuesLine(const CriterionValues& values);
std::string typedValueLine(const TypedValue& value);

// The directions and scales of the lines as they stand, the first of each
// criterion name, whether the criterion is listed or not.
std::vector<CriterionValues> criterionValueLines(const std::vector<std::string>& lines);

// "Prix (le moins est le mieux), Test (le plus est le mieux, échelle 20)".
std::string criterionValuesText(const std::vector<CriterionValues>& criteria);

// The links of the document's extension lines that still hold, in the
// order of the lines.
ValueLinks valueLinks(const Document& document);

// What a cell of "Critères" or "Notations" shows beside its text when it
// was placed from a value: "Valeur saisie : 1 299 €" on a rating, the
// direction and scale on a criterion's row; empty for any other cell.
std::string valueTip(const Document& document, Page page, int column, int row);

// The document's extension lines less the links that no longer hold: what
// a save writes.
std::vector<std::string> savedExtensionLines(const Document& document);

}  // namespace valembra
