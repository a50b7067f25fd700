// Valembra: a decision helper. Starts the windows and runs the event loop,
// or, asked on the command line, evaluates a document without any window.

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Prompts.h"
#include "platform/SystemSettings.h"
#include "shell/CommandLine.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    const Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind != CommandKind::OpenWindows) {
        return runCommand(command, systemRegionalSettings(), std::cout, std::cerr);
    }
    QApplication application(argc, argv);
    QtPrompts prompts;
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, systemRegionalSettings());
    return QApplication::exec();
}
