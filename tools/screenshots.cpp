// Takes the pictures of the README: the main window with two documents, one
// of them on "Critères". Run it under a display (xvfb-run works); it writes
// PNG files into the folder given as its argument.

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

#include "document/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "platform/SystemSettings.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

namespace {

void fill(TMDIChild& window, const std::vector<std::string>& choices,
          const std::vector<std::pair<std::string, std::string>>& criteria) {
    Document& document = window.document();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        document.choix.setCell(1, static_cast<int>(i) + 1, choices[i]);
    }
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        document.criteres.setCell(1, static_cast<int>(i) + 1, criteria[i].first);
        document.criteres.setCell(2, static_cast<int>(i) + 1, criteria[i].second);
    }
    window.StringGrid1->refresh();
    window.StringGrid2->refresh();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QtPrompts prompts;
    const auto valembra = startValembra(prompts, systemRegionalSettings());
    TMainForm& main = *valembra->MainForm;
    main.setWindowState(Qt::WindowNoState);
    main.resize(1100, 720);

    main.FileNewItemClick();
    fill(*main.CurrentDocument(), {"Paris", "Lyon", "Nice", "Bordeaux"},
         {{"Prix du logement", "3"}, {"Climat", "2"}, {"Emploi", "2,5"}, {"Transports", "1"}});
    main.FileNewItemClick();
    TMDIChild& second = *main.CurrentDocument();
    fill(second, {"Citadine", "Break", "SUV compact"},
         {{"Prix", "3"}, {"Consommation", "2"}, {"Coffre", "1"}});
    second.Strategie->setCurrentIndex(static_cast<int>(Page::Criteres));
    main.WindowTileItemClick();

    QTimer::singleShot(500, [&] {
        main.grab().save(folder.filePath(QStringLiteral("main-window.png")));
        QApplication::quit();
    });
    return QApplication::exec();
}
