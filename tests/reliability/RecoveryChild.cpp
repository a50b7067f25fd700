// Valembra started the way the program starts, for the recovery tests. With
// "change TEXT [FILE]" it opens FILE or a new document, types TEXT into the
// first alternative and runs until it is stopped; otherwise it answers
// "Récupération" with "&Oui" ("oui") or "&Non", tells on its standard output
// what it asked and which windows it opened, and quits normally.

#include <QApplication>
#include <QFileInfo>
#include <iostream>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/Recovery.h"
#include "shell/Startup.h"
#include "support/ScriptedPrompts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    ScriptedPrompts prompts;
    prompts.recoverAnswers = {mode == "oui"};
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, RegionalSettings::french());
    Recovery recovery(*valembra->MainForm, prompts);
    recovery.catchTerminationSignals();
    recovery.offerLeftCopies();
    std::cout << "questions " << prompts.recoverQuestions << '\n';
    for (TMDIChild* child : valembra->MainForm->documentWindows()) {
        std::cout << "fenêtre " << child->windowTitle().toStdString() << '|'
                  << child->document().DocumentFileName << '|' << child->document().choix.cell(1, 1)
                  << '|' << (child->document().isModified() ? "modifié" : "enregistré") << '\n';
    }
    if (mode == "change" && argc > 2) {
        if (argc > 3) {
            valembra->MainForm->openDocumentFile(QFileInfo(argv[3]).absoluteFilePath());
        } else {
            valembra->MainForm->FileNewItemClick();
        }
        valembra->MainForm->CurrentDocument()->applyCellChanges(Page::Choix, {{1, 1, argv[2]}});
        std::cout << "changé" << std::endl;
        return QApplication::exec();
    }
    std::cout << "fin" << std::endl;
    return 0;
}
