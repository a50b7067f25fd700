// Valembra's windows as the program starts them, for the window size test:
// a while after start-up it opens a new document and tells, one line each,
// the main window's outer geometry ("cadre"), the screen's available area
// ("écran"), the document area ("zone") and the new document's frame in it
// ("document"), each as "x y width height", then quits.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

namespace {

void tell(const char* what, const QRect& rect) {
    std::cout << what << ' ' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' '
              << rect.height() << std::endl;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ScriptedPrompts prompts;
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, RegionalSettings::french());
    MainWindow& main = *valembra->mainWindow;
    // Longer than a window manager takes to answer, and than the program waits for one.
    QTimer::singleShot(1500, &main, [&main] {
        mainAction(main, "newAction")->trigger();
        QTimer::singleShot(300, &main, [&main] {
            tell("cadre", main.frameGeometry());
            tell("écran", main.screen()->availableGeometry());
            tell("zone", documentArea(main)->viewport()->rect());
            tell("document", documentArea(main)->currentSubWindow()->geometry());
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
