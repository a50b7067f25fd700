// A refusal quotes a sheet's name short, however long the name in the file.

#include <gtest/gtest.h>

#include <string>

#include "exchange/DecisionTable.h"
#include "support/ResultMessage.h"

using namespace valembra;

namespace {

TEST(ImportMessage, AHugeSheetNameIsQuotedShort) {
    Workbook workbook;
    workbook.sheets.emplace_back(std::string(5'000'000, 'N'));
    const ImportResult result = readDecisionTable(workbook, workbook.sheets.front(), ',');
    EXPECT_EQ(refusalOf(result), "feuille « " + std::string(79, 'N') + "… » : la feuille est vide");
}

}  // namespace
