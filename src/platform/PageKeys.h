#pragma once

class QTabWidget;
class QWidget;

namespace valembra {

// The keys that turn the pages of a tabbed window, as in the document window
// and the results window alike: Ctrl+Tab and Ctrl+Page suivante to the next
// page, Ctrl+Maj+Tab and Ctrl+Page précédente to the previous one, in a ring.
// They act wherever the focus is inside the window, also in a table that
// would keep Tab for itself.

void addPageKeys(QWidget& window, QTabWidget& pages);

}  // namespace valembra
