/*
 * Carries documents between memory and files, choosing the reader or writer by the format the path
 * stands for. An import reads the whole file, parses its bytes as CSV, XLSX or ODS, then reads the
 * result either as the document's own sheet layout or as a single decision table. An export builds
 * the whole workbook in memory before it touches the disk. Loading and saving sit on top and hand
 * .vmb paths to their own functions. The inner readers do not know the path, so their failures get
 * it here on the way out.
 */
#include "exchange/SpreadsheetFile.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileRead.h"
#include "core/SafeWrite.h"
#include "document/FileName.h"
#include "exchange/CsvRead.h"
#include "exchange/DecisionTable.h"
#include "exchange/DocumentSheets.h"
#include "exchange/WorkbookRead.h"
#include "exchange/WorkbookWrite.h"

namespace valembra {

namespace {

// The name a CSV file's one sheet goes by: the file's name without its extension.
std::string sheetNameOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.b.csv" gives "a.b". A name whose only dot comes first, such
    // as ".csv", stays whole, since cutting it would leave nothing.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The sheets an import reads: those of the document's layout
// (DocumentSheets.h) when the workbook has a sheet "Choix", each the first of
// its name; otherwise the first visible sheet alone, a decision table.
std::vector<std::size_t> sheetsToRead(const std::vector<std::string>& names,
                                      std::size_t firstVisible) {
    // Gives names.size() when no sheet has the name; the tests and the erase below rely on that
    // value meaning "missing".
    const auto first = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                        names.begin());
    };
    if (first(pageName(Page::Choices)) == names.size()) {
        return names.empty() ? std::vector<std::size_t>{} : std::vector<std::size_t>{firstVisible};
    }
    std::vector<std::size_t> wanted;
    for (Page page : tablePages) {
        wanted.push_back(first(pageName(page)));
    }
    wanted.push_back(first(pageName(Page::Comments)));
    wanted.push_back(first(settingsSheetName));
    // Drops the pages the workbook does not have, so every index left points at a real sheet.
    std::erase(wanted, names.size());
    return wanted;
}

// The failure of a reader, which does not know the file, for the file at `path`.
Failure ofFile(Failure failure, const std::string& path) {
    failure.path = path;
    return failure;
}

// The order matters: the opening is checked before the sheet names are used, and a workbook
// without sheets is refused before one is chosen. Past that point at least one sheet is asked for,
// which the call to front() below counts on.
ImportResult importWorkbook(std::string_view bytes, WorkbookKind kind, char decimalMark) {
    WorkbookFile file(bytes, kind);
    if (const Result<void> opened = file.opening(); !opened) {
        return opened.reason();
    }
    if (file.sheetNames().empty()) {
        return refused("ce classeur n'a aucune feuille");
    }
    const Result<Workbook> reading =
        file.read(sheetsToRead(file.sheetNames(), file.firstVisibleSheet()));
    if (!reading) {
        return reading.reason();
    }
    const Workbook& workbook = reading.value();
    // Asks the same question as sheetsToRead, whether there is a sheet "Choix", so the two must
    // change together: without one, only the first visible sheet was read.
    if (holdsDocumentSheets(workbook)) {
        return readDocumentSheets(workbook, decimalMark);
    }
    return readDecisionTable(workbook, workbook.sheets.front(), decimalMark);
}

ImportResult importBytes(const std::string& path, FileFormat format, std::string_view bytes,
                         char decimalMark) {
    switch (format) {
        case FileFormat::Csv: {
            const Result<Workbook> reading = readCsv(bytes, sheetNameOf(path));
            if (!reading) {
                return reading.reason();
            }
            return readDecisionTable(reading.value(), reading.value().sheets.front(), decimalMark);
        }
        case FileFormat::Xlsx:
        case FileFormat::XlsxVariant:
            return importWorkbook(bytes, WorkbookKind::Xlsx, decimalMark);
        case FileFormat::Ods:
            return importWorkbook(bytes, WorkbookKind::Ods, decimalMark);
        case FileFormat::Vmb:
            break;
    }
    return refused("ce fichier n'est pas un classeur");
}

}  // namespace

Result<Document> importSpreadsheetFile(const std::string& path, char decimalMark) {
    Result<std::string> file =
        readRegularFile(path, largestDocumentFile, FailureKind::TooLargeToImport);
    if (!file) {
        return file.reason();
    }
    // Parsing can need far more memory than the file's size, so running out becomes an ordinary
    // failure that names the file.
    try {
        ImportResult result = importBytes(path, fileFormatOf(path), file.value(), decimalMark);
        if (!result) {
            return ofFile(result.reason(), path);
        }
        return result;
    } catch (const std::bad_alloc&) {
        return fileFailure(FailureKind::ImportOutOfMemory, path);
    }
}

Result<SavedFile> exportWorkbookFile(const Document& document, const std::string& path,
                                     char decimalMark) {
    // Optional so that it can be declared outside the try block and filled inside it; past the
    // catch it always holds a result.
    std::optional<Result<std::string>> written;
    try {
        // Any format but ODS is written as XLSX, whatever the path's extension, so a caller that
        // cares must check the format first, as saveDocumentFile does.
        written = writeReadableWorkbook(
            document,
            fileFormatOf(path) == FileFormat::Ods ? WorkbookKind::Ods : WorkbookKind::Xlsx,
            decimalMark);
    } catch (const std::bad_alloc&) {
        return fileFailure(FailureKind::WriteOutOfMemory, path);
    }
    // What the program writes, it reads back: a workbook that would not is not written.
    if (!*written) {
        return ofFile(written->reason(), path);
    }
    // Reached only with a complete workbook in hand, so a refusal or a lack of memory while
    // building it leaves a file already at the path as it was.
    if (Result<void> saved = writeFileSafely(path, written->value()); !saved) {
        return saved.reason();
    }
    return SavedFile{};
}

Result<LoadedFile> loadDocumentFile(const std::string& path, char decimalMark) {
    if (!isSpreadsheetFile(path)) {
        return loadVmbFile(path);
    }
    Result<Document> imported = importSpreadsheetFile(path, decimalMark);
    if (!imported) {
        return imported.reason();
    }
    return LoadedFile{std::move(imported).value(), std::nullopt};
}

Result<SavedFile> saveDocumentFile(const Document& document, const std::string& path,
                                   char decimalMark) {
    // CSV and the XLSX variants can be imported but not saved to, so a document loaded from one
    // needs another path to be saved.
    switch (fileFormatOf(path)) {
        case FileFormat::Xlsx:
        case FileFormat::Ods:
            return exportWorkbookFile(document, path, decimalMark);
        case FileFormat::Csv:
        case FileFormat::XlsxVariant:
            return fileFailure(FailureKind::FormatNotWritten, path);
        case FileFormat::Vmb:
            break;
    }
    return saveVmbFile(document, path);
}

}  // namespace valembra
