#pragma once
// A SheetWriter that keeps what it is given as a Workbook, as a file would
// hand it back, and remembers which cells were numbers.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/DocumentSheets.h"
#include "exchange/Workbook.h"

using namespace valembra;

class SheetCollector final : public SheetWriter {
public:
    Workbook workbook;
    std::vector<std::string> hiddenSheets;

    void beginSheet(std::string_view name, bool hidden, const std::vector<double>&) override {
        workbook.sheets.emplace_back(std::string(name));
        if (hidden) {
            hiddenSheets.emplace_back(name);
        }
    }
    void beginRow(int row) override { row_ = row; }
    void textCell(int column, std::string_view text, bool) override {
        workbook.sheets.back().set(row_, column,
                                   {SheetCell::Kind::Text, workbook.addText(text), 0});
    }
    void numberCell(int column, double value, std::string_view) override {
        workbook.sheets.back().set(row_, column, {SheetCell::Kind::Number, 0, value});
    }
    void endSheet() override {}

    // The cell of a sheet as "text" or as "#number", for a look at the layout.
    std::string shown(std::string_view sheet, int row, int column) const {
        const SheetCell cell = workbook.sheet(sheet)->cell(row, column);
        const std::string text = workbook.cellText(cell, '.');
        return cell.kind == SheetCell::Kind::Number ? "#" + text : text;
    }

private:
    int row_ = 0;
};
