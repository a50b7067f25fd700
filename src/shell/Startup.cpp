#include "shell/Startup.h"

#include <QApplication>
#include <QLocale>

#include "editor/DocumentWindow.h"
#include "platform/QtTranslation.h"
#include "results/ResultsWindow.h"
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/SplashWindow.h"
#include "utilities/CalculatorWindow.h"
#include "utilities/CalendarWindow.h"
#include "utilities/ClockWindow.h"

namespace valembra {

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
    app->settings = settings;
    app->mainWindow = std::make_unique<MainWindow>(prompts, app->settings);
    app->aboutBox = std::make_unique<AboutBox>();
    app->calendar = std::make_unique<CalendarWindow>(app->settings);
    app->clock = std::make_unique<ClockWindow>(prompts, app->settings);
    app->calculator = std::make_unique<CalculatorWindow>(prompts);
    app->resultsWindow = std::make_unique<ResultsWindow>();
    app->resultsWindow->useDialogs(prompts, app->settings);
    app->mainWindow->setLongLivedWindows({app->aboutBox.get(), app->calendar.get(),
                                          app->clock.get(), app->calculator.get(),
                                          app->resultsWindow.get()});
    splash.reset();

    app->mainWindow->show();
    return app;
}

}  // namespace valembra
