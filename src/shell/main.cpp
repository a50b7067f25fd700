// Valembra: a decision helper. Starts the windows, opens the documents named
// on the command line and runs the event loop; or, asked on the command line,
// evaluates a document or writes its report without any window.

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "core/DescriptorReserve.h"
#include "platform/Prompts.h"
#include "platform/SystemSettings.h"
#include "shell/MainWindow.h"
#include "shell/Recovery.h"
#include "shell/ReportCommand.h"
#include "shell/Startup.h"

using namespace valembra;

int main(int argc, char* argv[]) {
    const Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind == CommandKind::Report) {
        // No window: the report needs Qt's text and drawing classes only.
        // The command's output is its own French messages; Qt's notes about
        // its setting up (a runtime folder, fonts) are not for the user.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::cerr << text.toStdString() << '\n';
            }
        });
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        QGuiApplication application(argc, argv);
        return runReportCommand(command, std::cerr);
    }
    if (command.kind != CommandKind::OpenWindows) {
        // The system's reasons in the user's language, as in the windows;
        // numbers keep their C form.
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        return runCommand(command, systemRegionalSettings(), std::cout, std::cerr);
    }
    if (!holdDescriptorReserve(descriptorsToStart)) {
        std::cerr << tooFewDescriptorsMessage(descriptorsToStart) << '\n';
        return 1;
    }
    QApplication application(argc, argv);
    QtPrompts prompts;
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, systemRegionalSettings());
    Recovery recovery(*valembra->mainWindow, prompts);
    recovery.catchTerminationSignals();
    recovery.offerLeftCopies();
    for (const std::string& file : command.files) {
        // Absolute, as the file dialog gives it: saving goes back to the same
        // file. The name stays the system's bytes, which need not be text.
        std::error_code noCurrentFolder;
        const std::filesystem::path absolute = std::filesystem::absolute(file, noCurrentFolder);
        valembra->mainWindow->openDocumentFile(
            noCurrentFolder ? file : absolute.lexically_normal().string());
    }
    return QApplication::exec();
}
