#pragma once
// The report as an OpenDocument text, written part by part from its outline
// so that a word processor shows it as the PDF looks: A4 with the title and
// « Page N / M » in each page's foot, headings as headings, numbered and
// bulleted lists, tables whose columns are as wide as their longest words,
// score bars drawn as shapes of their own length, and the charts as pictures
// packed in. Painting the charts' pictures is the report document's
// business (ReportDocument.h), writing the file the safe write's.

#include <string>
#include <vector>

#include "presentation/ReportOutline.h"

namespace valembra {

// A chart's picture: PNG bytes and their size in pixels.
struct OdtPicture {
    std::string png;
    int width = 0;
    int height = 0;
};

// The bytes of the .odt file of `outline`, `pictures` holding one picture per
// chart of the outline, in order (a chart without one is left out). Every
// text is written as XML text, a character XML cannot hold left out.
std::string odtReportBytes(const ReportOutline& outline, const std::vector<OdtPicture>& pictures);

}  // namespace valembra
