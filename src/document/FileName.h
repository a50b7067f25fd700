#pragma once
// Paths of document files, and the format a file's name says.

#include <string>
#include <string_view>

namespace valembra {

// The file-name part of a path: the text after its last "/", or the whole text.
std::string fileNamePart(std::string_view path);

// The path a document is written under: a name that already ends in ".vmb" (in
// any case) stays as it is; otherwise the last extension of the file-name part
// (from its last ".") is replaced by ".vmb", or ".vmb" is appended when the
// name has none. The folder part is never touched.
std::string normalizedFileName(std::string_view path);

// The formats a document file may have. The program writes .vmb, .xlsx and
// .ods files and reads .csv ones too, and the workbooks of the .xlsx kind
// that are named otherwise: with macros (.xlsm) and templates (.xltx,
// .xltm), which the program reads as .xlsx and never writes.
enum class FileFormat { Vmb, Xlsx, Ods, Csv, XlsxVariant };

// The format a file's name says by its extension, in any case; any other
// extension, or none, is a .vmb file.
FileFormat fileFormatOf(std::string_view path);

// Whether the name says .xlsx, .ods, .csv or another name of the .xlsx kind.
bool isSpreadsheetFile(std::string_view path);

}  // namespace valembra
