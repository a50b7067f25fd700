#include "shell/Startup.h"

#include <QApplication>
#include <QLocale>

#include "editor/DocumentWindow.h"
#include "engine/ResultsWindow.h"
#include "platform/QtTranslation.h"
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/SplashWindow.h"
#include "utilities/CalculatorWindow.h"
#include "utilities/CalendarWindow.h"
#include "utilities/ClockWindow.h"

Valembra::~Valembra() = default;

std::unique_ptr<Valembra> startValembra(Prompts& prompts, const RegionalSettings& settings) {
    installQtTranslation(*QApplication::instance(), QLocale::system());
    auto splash = std::make_unique<TSplash>();
    splash->show();
    QApplication::processEvents();  // paint it now: the loop is not running yet

    // No display name: Qt would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Valembra"));
    QApplication::setWindowIcon(programIcon());

    auto app = std::make_unique<Valembra>();
    app->settings = settings;
    app->MainForm = std::make_unique<TMainForm>(prompts, app->settings);
    app->AboutBox = std::make_unique<TAboutBox>();
    app->Calendrier = std::make_unique<TCalendrier>(app->settings);
    app->Horloge = std::make_unique<THorloge>(prompts, app->settings);
    app->Pocket = std::make_unique<TPocket>(prompts);
    app->Resultat = std::make_unique<TResultat>();
    app->Resultat->useDialogs(prompts, app->settings);
    app->MainForm->setLongLivedWindows({app->AboutBox.get(), app->Calendrier.get(),
                                        app->Horloge.get(), app->Pocket.get(),
                                        app->Resultat.get()});
    app->MainForm->setScoreLists(app->scoreLists);
    splash.reset();

    app->MainForm->show();
    return app;
}
