#pragma once
// Column widths of the five tables as a function of the document window's
// outer width. Applying them to the grids is the window's business.

#include <vector>

#include "document/Document.h"

namespace valembra {

// Widths of columns 0.. of the table on `page` for a window `outerWidth`
// pixels wide. A width never goes below 0, however narrow the window.
std::vector<int> columnWidths(Page page, int outerWidth);

}  // namespace valembra
