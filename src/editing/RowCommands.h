#pragma once
// "&Insérer ligne" and "&Supprimer ligne": open or close a row of
// alternatives (Choix) or of criteria (Critères) at the current row. The
// derived pages keep their values: the next layout puts each value back
// beside its own alternative and criterion.

#include "document/Document.h"

namespace valembra {

// Opens an empty row at `row` of the page's list; the rows below move down
// one, and the text of row 61 is lost when the list is full.
void insertRow(Document& document, Page page, int row);
// Closes the row at `row` of the page's list; the rows below move up one.
void deleteRow(Document& document, Page page, int row);

}  // namespace valembra
