// Takes the pictures of the README and of the guide under a display
// (xvfb-run works):
//   valembra_screenshots README_FOLDER GUIDE_FOLDER DOCUMENT.vmb...
// opens each document as "&Ouvrir" would, tiles the windows with the last one
// on "Notations", and writes README_FOLDER/main-window.png; then runs
// "&Afficher" on the last document and writes README_FOLDER/results-window.png.
// The guide's pictures show each window at the size it has on the screen,
// cut to what the guide's page can show rather than shrunk: the frame with
// one document, the "Edition" menu, the three pages of the results window
// (the simulation's page cut to its coefficients and rankings, its chart
// drawn apart at the page's width) and the utilities.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <deque>
#include <iostream>

#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/SystemSettings.h"
#include "results/AnalysisPage.h"
#include "results/ResultsWindow.h"
#include "results/SensitivityChart.h"
#include "results/SimulationPage.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

using namespace valembra;

namespace {

// The real dialogs, except that the file dialog answers with the documents of
// the command line and a modal window is shown, photographed and closed.
class ScreenshotPrompts final : public Prompts {
public:
    ScreenshotPrompts(const QDir& readme, const QDir& guide) : readme_(readme), guide_(guide) {}

    std::deque<QString> filesToOpen;

    SaveAnswer askSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
    std::optional<QString> showOpenDialog(QWidget*, const QString&, const QString&,
                                          const QString&) override {
        if (filesToOpen.empty()) {
            return std::nullopt;
        }
        QString path = filesToOpen.front();
        filesToOpen.pop_front();
        return path;
    }
    std::optional<QString> showSaveDialog(QWidget*, const QString&, const QString&,
                                          const QString&) override {
        return std::nullopt;
    }
    bool confirmReplace(QWidget*, const QString&) override { return false; }
    bool confirmOverwriteChanged(QWidget*, const QString&) override { return false; }
    bool askRecover(QWidget*) override { return false; }
    void showError(QWidget* parent, const QString& message) override {
        std::cerr << "valembra_screenshots: " << message.toStdString() << '\n';
        real_.showError(parent, message);
    }
    void showModal(QDialog& dialog) override {
        dialog.show();
        settle();
        if (auto* results = qobject_cast<ResultsWindow*>(&dialog)) {
            saveResults(*results);
        } else {
            // The utilities, named in French as in the menu.
            const QString name = dialog.objectName() == QStringLiteral("Pocket")
                                     ? QStringLiteral("calculatrice")
                                     : dialog.objectName().toLower();
            save(guide_, dialog.grab(), name + QStringLiteral(".png"));
        }
        dialog.hide();
    }

    // Each page of the results window.
    void saveResults(ResultsWindow& results) {
        save(readme_, results.grab(), QStringLiteral("results-window.png"));
        save(guide_, results.grab(), QStringLiteral("resultats.png"));
        results.pageTabs->setCurrentWidget(results.analysisPage);
        settle();
        save(guide_, results.grab(), QStringLiteral("analyse.png"));
        results.pageTabs->setCurrentWidget(results.simulationPage);
        settle();
        const QPixmap page = results.simulationPage->grab();
        save(guide_, page.copy(0, 0, std::min(page.width(), guideWidth), 310),
             QStringLiteral("simulation.png"));
        // The chart drawn at the guide's width, as it would be in a window that wide.
        QPixmap chart(guideWidth, 380);
        {
            QPainter painter(&chart);
            results.simulationPage->chart->paintChart(painter, QRectF(chart.rect()));
        }
        save(guide_, chart, QStringLiteral("simulation-graphique.png"));
        results.pageTabs->setCurrentIndex(0);
    }

    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }

    // Lets the windows lay themselves out and paint.
    static void settle() {
        for (int pass = 0; pass < 20; ++pass) {
            QApplication::processEvents();
        }
    }
    void save(const QDir& folder, const QPixmap& picture, const QString& name) const {
        const QString path = folder.filePath(name);
        if (!picture.save(path)) {
            std::cerr << "valembra_screenshots: cannot write " << path.toStdString() << '\n';
            failed = true;
        }
    }
    void saveReadme(QWidget& window, const QString& name) const {
        save(readme_, window.grab(), name);
    }
    void saveGuide(const QPixmap& picture, const QString& name) const {
        save(guide_, picture, name);
    }

    // The widest picture the guide's page shows beside its margins and scroll bar.
    static constexpr int guideWidth = 700;

    mutable bool failed = false;

private:
    QDir readme_;
    QDir guide_;
    QtPrompts real_;
};

// The frame at the guide's width with the front document filling it, then
// its "Edition" menu open.
void takeFramePictures(MainWindow& main, DocumentWindow& front, ScreenshotPrompts& prompts) {
    main.resize(ScreenshotPrompts::guideWidth, 500);
    front.parentWidget()->showMaximized();
    ScreenshotPrompts::settle();
    prompts.saveGuide(main.grab(), QStringLiteral("fenetre-principale.png"));
    for (QAction* item : main.menuBar()->actions()) {
        if (item->text() == QStringLiteral("&Edition")) {
            QMenu& menu = *item->menu();
            menu.popup(
                main.menuBar()->mapToGlobal(main.menuBar()->actionGeometry(item).bottomLeft()));
            ScreenshotPrompts::settle();
            prompts.saveGuide(menu.grab(), QStringLiteral("menu-edition.png"));
            menu.hide();
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 4) {
        std::cerr << "usage: valembra_screenshots README_FOLDER GUIDE_FOLDER DOCUMENT.vmb...\n";
        return 2;
    }
    ScreenshotPrompts prompts(QDir(QString::fromLocal8Bit(argv[1])),
                              QDir(QString::fromLocal8Bit(argv[2])));
    const auto valembra = startValembra(prompts, systemRegionalSettings());
    MainWindow& main = *valembra->mainWindow;
    main.setWindowState(Qt::WindowNoState);
    main.resize(1100, 720);

    for (int i = 3; i < argc; ++i) {
        prompts.filesToOpen.push_back(QString::fromLocal8Bit(argv[i]));
        main.findChild<QAction*>("openAction")->trigger();
    }
    main.findChild<QAction*>("tileAction")->trigger();
    DocumentWindow* front = main.documentWindows().last();
    main.findChild<QMdiArea*>()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(front->parentWidget()));
    front->pages()->setCurrentIndex(static_cast<int>(Page::Ratings));

    // The clock in the status bar ticks once before the picture.
    QTimer::singleShot(1100, [&] {
        ScreenshotPrompts::settle();
        prompts.saveReadme(main, QStringLiteral("main-window.png"));
        main.findChild<QAction*>("showResultsAction")->trigger();
        takeFramePictures(main, *front, prompts);
        main.findChild<QAction*>("calculatorAction")->trigger();
        main.findChild<QAction*>("clockAction")->trigger();
        main.findChild<QAction*>("calendarAction")->trigger();
        QApplication::exit(prompts.failed ? 1 : 0);
    });
    return QApplication::exec();
}
