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
