/*
 * Builds the French wording of import refusals and the ImportRefused failure that carries it; the
 * path argument stays empty, because the caller that knows the file fills it in.
 */
#include "exchange/ImportResult.h"

#include <utility>

#include "core/MessageText.h"
#include "exchange/Workbook.h"

namespace valembra {

std::string cellRefusal(std::string_view sheet, int row, int column, std::string_view rule) {
    return "feuille " + quotedText(sheet) + ", ligne " + std::to_string(row) + ", colonne " +
           columnName(column) + " : " + std::string(rule);
}

std::string sheetRefusal(std::string_view sheet, std::string_view rule) {
    return "feuille " + quotedText(sheet) + " : " + std::string(rule);
}

Failure refused(std::string detail) {
    return refusalFailure(FailureKind::ImportRefused, {}, std::move(detail));
}

}  // namespace valembra
