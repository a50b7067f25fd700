/*
 * Gives a window shortcuts that step through its tabs, forward or backward, wrapping at the ends.
 */
#include "platform/PageKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <initializer_list>

namespace valembra {

void addPageKeys(QWidget& window, QTabWidget& pages) {
    const auto addKeys = [&](std::initializer_list<QKeySequence> keys, int step) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &window);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            // The step is captured by value because it outlives this call; pages, as the
            // connection's context, ends the connection when destroyed.
            QObject::connect(shortcut, &QShortcut::activated, &pages, [&pages, step] {
                const int count = pages.count();
                // Adding count keeps the sum from going negative: with 3 pages, stepping back from
                // 0 gives (0 - 1 + 3) % 3 = 2. At least one page is needed, as count is the
                // divisor.
                pages.setCurrentIndex((pages.currentIndex() + step + count) % count);
            });
        }
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Shift+Tab comes as Backtab from some keyboards and as Tab from others.
    addKeys(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        -1);
}

}  // namespace valembra
