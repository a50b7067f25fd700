#pragma once
// XLSX and ODS files read into a Workbook (Workbook.h): every sheet in
// order, its text cells (their "_xHHHH_" escapes read back, SheetText.h)
// and number cells. A formula cell counts as the value its file keeps for
// it, a truth value as "VRAI" or "FAUX", a date as its ISO text. The parts
// are unpacked with libzip and their XML read with liborcus's parser,
// straight into the cells. What the sheets mean is the business of others.

#include <string>
#include <string_view>

#include "exchange/Workbook.h"

enum class WorkbookKind { Xlsx, Ods };

struct WorkbookReading {
    Workbook workbook;
    std::string refusal;  // empty when read; otherwise says what is wrong with the file
};

WorkbookReading readWorkbook(std::string_view bytes, WorkbookKind kind);
