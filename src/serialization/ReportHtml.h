#pragma once
// The decision report as an HTML5 page, written from its outline
// (ReportOutline.h) rather than by a text document's writer, whose HTML 4
// with inline styles and fractional sizes no validator passes: one style
// sheet in the head, headings, paragraphs, lists and tables with their
// borders, and each chart an image with its size in whole pixels and a
// sentence that says what it shows. Every text is escaped. Drawing the
// charts' images and writing the files is ReportDocument.h's business.

#include <string>
#include <string_view>
#include <vector>

#include "presentation/ReportOutline.h"

namespace valembra {

// Where the page finds the charts' images, in the order of the outline's
// charts: each link as the page names it (relative, already escaped for a
// URL), and the size the images are shown at.
struct HtmlChartImages {
    std::vector<std::string> links;
    int width = 0;
    int height = 0;
};

// The page, in UTF-8. A chart beyond the links is left out.
std::string reportHtml(const ReportOutline& outline, const HtmlChartImages& images);

// `text` as HTML text or a value in double quotes: & < > " as references, and the
// characters a page may not hold (controls other than blanks and line ends,
// noncharacters, bytes that are no UTF-8) as U+FFFD.
std::string htmlText(std::string_view text);

}  // namespace valembra
