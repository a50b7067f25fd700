#pragma once
// The decision report as a file or on paper: its outline (presentation/
// ReportOutline.h) set as a Qt text document, with headings as headings and
// tables as tables, written by Qt's own writer as Markdown, or painted page
// by page on A4 (a PDF or a printer) with the title and the page number in
// each page's foot; the HTML page and the ODT are written from the outline
// itself (ReportHtml.h, ReportOdt.h), so that a browser and a word processor
// show them as the PDF looks. On paper the charts are drawn as vector
// graphics; in the files they are PNG images, packed into the ODT, and beside
// the HTML or Markdown file in a folder of their own. Choosing the sections
// and the file is the report dialog's business, writing the bytes the safe
// write's.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"
#include "presentation/ReportOutline.h"

class QPagedPaintDevice;
class QPainter;

namespace valembra {

// ".odt", ".html", ".pdf", ".md".
QString reportSuffix(ReportFormat format);

// One file of a report: where it goes and its bytes.
struct ReportFile {
    std::string path;
    std::string bytes;
};

// The files of the report written to `path` (the system's bytes) in
// `format`: the report itself first, then, for HTML and Markdown, each
// chart's image in the folder "<file name>-images" beside it, named with
// `imageTag` ("graphique-01-<tag>.png"), which the report's links name
// relatively. Every text is escaped for the format.
std::vector<ReportFile> reportFiles(const ReportOutline& outline, ReportFormat format,
                                    const std::string& path, const std::string& imageTag);

// The folder that reportFiles puts the images of a report at `path` in:
// "<file name>-images" beside it, the suffix kept, so that the HTML and the
// Markdown report of one name each have their own ("rapport.html-images",
// "rapport.md-images"); any byte of a name that is no UTF-8 text made "_".
std::string reportImageFolder(const std::string& path);

// Paints the report on the pages of `device`, which must already be under
// `painter`: A4 or whatever page layout the device has, `resolution` dots
// per inch.
void paintReport(const ReportOutline& outline, QPainter& painter, QPagedPaintDevice& device,
                 int resolution);

// Writes every file of the report through the safe write, the images first
// (their folder made where needed) and the report last, so that no report
// names a missing image; the first failure, if any.
// The images take names no earlier image has, and the earlier report's
// images (those no other report beside it links) are removed only once the
// new report has taken its place: a failure leaves the earlier report and
// its images as they were, and the new one's images taken back. An images'
// folder that is a symbolic link is refused, never written through. An
// earlier report's images in the folder of the former naming ("<name>-images",
// without the suffix) go as well, unless another report links them.
Result<void> writeReport(const ReportOutline& outline, ReportFormat format,
                         const std::string& path);

}  // namespace valembra
