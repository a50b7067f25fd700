#pragma once
// A document written as the bytes of an XLSX or ODS workbook, its sheets
// laid out by DocumentSheets.h: the column titles bold, row 1 kept in view,
// the hidden sheet hidden. The XML is written here, straight from the cells,
// and packed by ZipPackage.h; reaching the disk is SpreadsheetFile.h's job.

#include <string>

#include "document/Document.h"
#include "exchange/WorkbookRead.h"

// The numbers take the decimal mark workbookDecimalMark(document,
// preferredMark) gives.
std::string writeWorkbook(const Document& document, WorkbookKind kind, char preferredMark);

// The same bytes, and why they would not read back as the document, if so:
// a page past a sheet's last row, or a workbook larger than the reader
// takes (WorkbookRead.h) or than an import reads (largestDocumentFile).
struct WrittenWorkbook {
    std::string bytes;
    std::string refusal;  // empty when the workbook reads back
};
WrittenWorkbook writeReadableWorkbook(const Document& document, WorkbookKind kind,
                                      char preferredMark);
