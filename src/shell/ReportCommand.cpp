/*
 * Turns one document file into a report file in three steps: load, outline, write. A load or write
 * that fails prints its reason on `err` and ends the run with status 1; a document that cannot be
 * loaded leaves the output untouched.
 */
#include "shell/ReportCommand.h"

#include <QDate>
#include <new>
#include <ostream>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "exchange/SpreadsheetFile.h"
#include "results/ReportDocument.h"

namespace valembra {

int runReportCommand(const Command& command, std::ostream& err) {
    try {
        const Result<LoadedFile> loaded = loadDocumentFile(command.file, ',');
        if (!loaded) {
            printMessage(failureMessage(loaded.reason()), err);
            return 1;
        }
        const QDate today = QDate::currentDate();
        // Given below both as caption and as file name, since no window supplies a caption.
        const std::string name = fileNamePart(command.file);
        const ReportOutline outline =
            documentReport(loaded.value().document, name, name,
                           frenchDate(today.year(), today.month(), today.day()), command.sections);
        const auto format = reportFormatOf(command.output);
        if (const Result<void> written = writeReport(outline, *format, command.output); !written) {
            printMessage(failureMessage(written.reason()), err);
            return 1;
        }
    } catch (const std::bad_alloc&) {
        err << "valembra : le rapport de " << command.file
            << " n'a pas pu être fait : mémoire insuffisante.\n";
        return 1;
    }
    return 0;
}

}  // namespace valembra
