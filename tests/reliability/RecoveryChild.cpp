// Valembra started the way the program starts, for the recovery tests. With
// "change TEXT [FILE]" it opens FILE or a new document, types TEXT into the
// first alternative and runs until it is stopped, telling each message of the
// status bar as it comes and then clearing it, as moving over the menus
// would; with "importe TEXT" it does the same in a new document, then starts
// importing a spreadsheet whose reading takes a minute and tells
// "lecture"; otherwise it answers "Récupération" with "&Oui" ("oui") or "&Non",
// tells on its standard output what it asked, which windows it opened and
// which errors it showed, and quits normally. Line breaks in what it tells
// are written "\n".

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <iostream>
#include <thread>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/Recovery.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

namespace {

std::string oneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
        text.replace(at, 1, "\\n");
    }
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    ScriptedPrompts prompts;
    prompts.recoverAnswers = {mode == "oui"};
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, RegionalSettings::french());
    MainWindow& main = *valembra->mainWindow;
    Recovery recovery(main, prompts);
    recovery.catchTerminationSignals();
    recovery.offerLeftCopies();
    std::cout << "questions " << prompts.recoverQuestions << '\n';
    for (DocumentWindow* child : main.documentWindows()) {
        std::cout << "fenêtre " << oneLine(child->caption().toStdString()) << '|'
                  << oneLine(child->document().fileName) << '|'
                  << child->document().choices.cell(1, 1) << '|'
                  << (child->isModified() ? "modifié" : "enregistré") << '\n';
    }
    for (const QString& error : prompts.errors) {
        std::cout << "erreur " << oneLine(error.toStdString()) << '\n';
    }
    if ((mode == "change" || mode == "importe") && argc > 2) {
        if (argc > 3) {
            main.openDocumentFile(QFileInfo(argv[3]).absoluteFilePath());
        } else {
            mainAction(main, "newAction")->trigger();
        }
        main.currentDocument()->applyCellChanges(Page::Choices, {{1, 1, argv[2]}});
        std::cout << "changé" << std::endl;
        QTimer statusWatch;
        QObject::connect(&statusWatch, &QTimer::timeout, [&main] {
            const QString message = statusPanel(main, 0)->text();
            if (!message.isEmpty()) {
                std::cout << "statut " << message.toStdString() << std::endl;
                main.showHint(QString());
            }
        });
        statusWatch.start(50);
        if (mode == "importe") {
            main.importSpreadsheet = [](const std::string&, char) {
                std::this_thread::sleep_for(std::chrono::minutes(1));
                return Result<Document>(
                    refusalFailure(FailureKind::ImportRefused, "lent.xlsx", "lu"));
            };
            QTimer::singleShot(0, &main, [&main] {
                std::cout << "lecture" << std::endl;
                main.importDocumentFile("lent.xlsx");
            });
        }
        return QApplication::exec();
    }
    std::cout << "fin" << std::endl;
    return 0;
}
