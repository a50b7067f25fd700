#pragma once
// What reading a workbook into a document gives: the document, or why the
// workbook was refused. A refusal names the sheet and, where one cell is to
// blame, its row, its column and the rule it breaks; the file layer puts the
// file's name in front (SpreadsheetFile.h).

#include <string>
#include <string_view>

#include "document/Document.h"

struct ImportResult {
    Document document;    // unnamed and modified; left as a fresh document when refused
    std::string refusal;  // empty when read
};

// "feuille « Notes », ligne 4, colonne C : « 12 » n'est pas une note de 0 à 9"
std::string cellRefusal(std::string_view sheet, int row, int column, std::string_view rule);
// "feuille « Notes » : <rule>", for what no single cell is to blame.
std::string sheetRefusal(std::string_view sheet, std::string_view rule);
// The refusal in place of `result`'s document.
ImportResult refused(std::string refusal);
