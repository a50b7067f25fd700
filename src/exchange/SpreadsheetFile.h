#pragma once
// Spreadsheet files on disk, and any document file by its name. A .xlsx,
// .ods or .csv file is imported (a .xlsm, .xltx or .xltm file as the .xlsx
// it is): a workbook in the document's own layout (it has a sheet "Choix")
// is read back exactly (DocumentSheets.h), any other table is read as a
// decision table from its first sheet (DecisionTable.h). A document is
// exported to .xlsx or .ods through the safe write. Every other name is a
// .vmb file (VmbFile.h). A failure or a refusal names the file and why
// (core/Result.h): nothing half read is ever handed on.

#include <string>
#include <string_view>

#include "document/Document.h"
#include "document/FileName.h"
#include "document/VmbFile.h"

namespace valembra {

// The document the spreadsheet file at `path` holds, unnamed.
// Numbers read from the
// file's number cells, and those read from a decision table's texts, are
// written with `decimalMark`, as typing them would.
Result<Document> importSpreadsheetFile(const std::string& path, char decimalMark);

// Writes the document to `path` as an ODS workbook when its name ends in
// ".ods", as an XLSX workbook otherwise. Numbers take `decimalMark` unless
// the document's own decimal values use the other mark more
// (workbookDecimalMark, DocumentSheets.h).
Result<SavedFile> exportWorkbookFile(const Document& document, const std::string& path,
                                     char decimalMark);

// Any file the program reads as a document: a spreadsheet imported (the
// document unnamed), anything else loaded as a .vmb file.
Result<LoadedFile> loadDocumentFile(const std::string& path, char decimalMark);

// Writes the document in the format `path` says: .xlsx and .ods exported,
// anything else saved as a .vmb file. A .csv file, or a .xlsx one named
// otherwise (.xlsm, .xltx, .xltm), is never written (FormatNotWritten).
Result<SavedFile> saveDocumentFile(const Document& document, const std::string& path,
                                   char decimalMark);

}  // namespace valembra
