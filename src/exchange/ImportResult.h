#pragma once
// What reading a workbook into a document gives: the document, or why the
// workbook was refused. A refusal (an ImportRefused failure, core/Result.h)
// names the sheet in its detail and, where one cell is to blame, its row, its
// column and the rule it breaks; the file layer adds the file's path
// (SpreadsheetFile.h) and the window or the command the sentence around it.

#include <string>
#include <string_view>

#include "core/Result.h"
#include "document/Document.h"

namespace valembra {

// The document read is unnamed: no file holds it yet.
using ImportResult = Result<Document>;

// "feuille « Notes », ligne 4, colonne C : « 12 » n'est pas une note de 0 à 9"
std::string cellRefusal(std::string_view sheet, int row, int column, std::string_view rule);
// "feuille « Notes » : <rule>", for what no single cell is to blame.
std::string sheetRefusal(std::string_view sheet, std::string_view rule);
// The refusal of a workbook whose path the file layer adds: `detail` says
// where and why.
Failure refused(std::string detail);

}  // namespace valembra
