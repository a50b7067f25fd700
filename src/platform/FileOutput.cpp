/*
 * Sends output to a file or a printer and tells failures through Prompts. A chosen file and a PDF
 * print both end in writeFileTelling, which does the writing to disk. printPages has the printer
 * set up first, then paints through paintOn, either straight on the printer or on a PDF writer
 * over a memory buffer.
 */
#include "platform/FileOutput.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <optional>
#include <string_view>

#include "core/MessageText.h"
#include "core/SafeWrite.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"

namespace valembra {

namespace {

bool paintOn(Prompts& prompts, QWidget* parent, QPagedPaintDevice& device, int resolution,
             const QString& failure, const PaintPages& paint) {
    QPainter painter;
    if (!painter.begin(&device)) {
        prompts.showError(parent, failure);
        return false;
    }
    paint(painter, device, resolution);
    painter.end();
    return true;
}

}  // namespace

bool writeFileTelling(Prompts& prompts, QWidget* parent, const QString& path,
                      const std::string& bytes) {
    // Written whole or not at all: a failure leaves any earlier file as it was.
    const Result<void> written = writeFileSafely(systemPath(path), bytes);
    if (!written) {
        prompts.showError(parent, QString::fromStdString(failureMessage(written.reason())));
    }
    return written.ok();
}

bool writeChosenFile(Prompts& prompts, QWidget* parent, const FileToWrite& file,
                     const std::function<std::string(const QString& path)>& bytesFor) {
    const std::optional<QString> path = chooseFileToWrite(
        prompts, parent, file.caption, file.filter, file.defaultSuffix, file.knownSuffixes);
    // A cancelled dialog stops here before bytesFor runs, so no content is made for it. bytesFor
    // gets the path with any default suffix already added.
    return path && writeFileTelling(prompts, parent, *path, bytesFor(*path));
}

void printPages(Prompts& prompts, QWidget* parent, const QString& documentName,
                const QString& failure, const PaintPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!prompts.setUpPrinter(parent, printer)) {
        return;
    }
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        paintOn(prompts, parent, printer, printer.resolution(), failure, paint);
        return;
    }
    // The pages are made in memory and reach the disk through the safe write,
    // like every other file the program writes.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // The writer takes the resolution and page layout set in the dialog, so that paint
        // measures alike on both devices: at 600 dots per inch, an inch is 600 units.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        // Nothing has reached the disk yet, so an existing file stays as it was when painting
        // cannot start.
        if (!paintOn(prompts, parent, writer, writer.resolution(), failure, paint)) {
            return;
        }
    }
    writeFileTelling(prompts, parent, printer.outputFileName(), pdf.data().toStdString());
}

}  // namespace valembra
