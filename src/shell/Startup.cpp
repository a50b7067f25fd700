/*
 * Keeps a splash window up while the two long-lived windows are built, then shows the main one.
 * The QApplication must exist before the call, and the caller must hold the returned object while
 * the loop runs, since it owns both windows.
 */
#include "shell/Startup.h"

#include <QApplication>
#include <QLocale>

#include "editor/DocumentWindow.h"
#include "platform/QtTranslation.h"
#include "results/ResultsWindow.h"
#include "shell/MainWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/SplashWindow.h"

namespace valembra {

// Defined here because unique_ptr needs the complete window types to delete them; the header only
// declares them.
Valembra::~Valembra() = default;

std::unique_ptr<Valembra> startValembra(Prompts& prompts, const RegionalSettings& settings) {
    installQtTranslation(*QApplication::instance(), QLocale::system());
    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    QApplication::processEvents();  // paint it now: the loop is not running yet

    // No display name: Qt would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Valembra"));
    QApplication::setWindowIcon(programIcon());

    auto app = std::make_unique<Valembra>();
    // Copied before the windows are made: they are given this copy, which outlives them, as the
    // caller's may be a temporary.
    app->settings = settings;
    app->mainWindow = std::make_unique<MainWindow>(prompts, app->settings);
    app->resultsWindow = std::make_unique<ResultsWindow>();
    app->resultsWindow->useDialogs(prompts, app->settings);
    app->mainWindow->setLongLivedWindows({app->resultsWindow.get()});
    splash.reset();

    app->mainWindow->show();
    return app;
}

}  // namespace valembra
