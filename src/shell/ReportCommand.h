#pragma once
// The headless report: `valembra --report FICHIER SORTIE [--sections LISTE]`,
// run by the window program on Qt's offscreen platform, since setting the
// text and painting the pages take Qt's text and drawing classes. Reading the
// arguments is CommandLine.h's business; the report itself
// results/ReportDocument.h's.

#include <iosfwd>

#include "cli/CommandLine.h"

namespace valembra {

// Reads the document, writes its report and gives the exit status: 0 when
// written, 1 when the document cannot be read or a file cannot be written (a
// French message on `err`). A Qt application must be running.
int runReportCommand(const Command& command, std::ostream& err);

}  // namespace valembra
