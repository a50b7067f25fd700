// Valembra: a decision helper. Starts the windows and runs the event loop.

#include <QApplication>

#include "platform/Prompts.h"
#include "platform/SystemSettings.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtPrompts prompts;
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, systemRegionalSettings());
    return QApplication::exec();
}
