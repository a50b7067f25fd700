#pragma once
// A document written as the bytes of an XLSX or ODS workbook, its sheets
// laid out by DocumentSheets.h: the column titles bold, row 1 kept in view,
// the hidden sheet hidden. The XML is written here, straight from the cells,
// and packed by ZipPackage.h; reaching the disk is SpreadsheetFile.h's job.

#include <string>

#include "core/Result.h"
#include "document/Document.h"
#include "exchange/WorkbookRead.h"

namespace valembra {

// The numbers take the decimal mark workbookDecimalMark(document,
// preferredMark) gives.
std::string writeWorkbook(const Document& document, WorkbookKind kind, char preferredMark);

// The same bytes, or why they would not read back as the document
// (WouldNotReadBack, its detail saying why; the path is the caller's): a page
// past a sheet's last row, or a workbook larger than the reader takes
// (WorkbookRead.h) or than an import reads (largestDocumentFile).
Result<std::string> writeReadableWorkbook(const Document& document, WorkbookKind kind,
                                          char preferredMark);

}  // namespace valembra
