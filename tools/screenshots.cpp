// Takes the pictures of the README under a display (xvfb-run works):
//   valembra_screenshots FOLDER DOCUMENT.vmb...
// opens each document as "&Ouvrir" would, tiles the windows with the last one
// on "Notations", and writes FOLDER/main-window.png; then runs "&Afficher" on
// the last document and writes FOLDER/results-window.png.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <deque>
#include <iostream>

#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/SystemSettings.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

namespace {

// The real dialogs, except that the file dialog answers with the documents of
// the command line and a modal window is shown, photographed and closed.
class ScreenshotPrompts final : public Prompts {
public:
    explicit ScreenshotPrompts(const QDir& folder) : folder_(folder) {}

    std::deque<QString> filesToOpen;

    SaveAnswer askSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
    std::optional<QString> chooseOpenFile(QWidget*, const QString&, const QString&) override {
        if (filesToOpen.empty()) {
            return std::nullopt;
        }
        QString path = filesToOpen.front();
        filesToOpen.pop_front();
        return path;
    }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool confirmReplace(QWidget*, const QString&) override { return false; }
    bool confirmOverwriteChanged(QWidget*, const QString&) override { return false; }
    bool askRecover(QWidget*) override { return false; }
    void showError(QWidget* parent, const QString& message) override {
        std::cerr << "valembra_screenshots: " << message.toStdString() << '\n';
        real_.showError(parent, message);
    }
    void runModal(QDialog& dialog) override {
        dialog.show();
        settle();
        save(dialog, dialog.objectName() == QStringLiteral("Resultat")
                         ? QStringLiteral("results-window.png")
                         : dialog.objectName() + QStringLiteral(".png"));
        dialog.hide();
    }

    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }

    // Lets the windows lay themselves out and paint.
    static void settle() {
        for (int pass = 0; pass < 20; ++pass) {
            QApplication::processEvents();
        }
    }
    void save(QWidget& window, const QString& name) const {
        const QString path = folder_.filePath(name);
        if (!window.grab().save(path)) {
            std::cerr << "valembra_screenshots: cannot write " << path.toStdString() << '\n';
            failed = true;
        }
    }
    mutable bool failed = false;

private:
    QDir folder_;
    QtPrompts real_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: valembra_screenshots FOLDER DOCUMENT.vmb...\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    ScreenshotPrompts prompts(folder);
    const auto valembra = startValembra(prompts, systemRegionalSettings());
    TMainForm& main = *valembra->MainForm;
    main.setWindowState(Qt::WindowNoState);
    main.resize(1100, 720);

    for (int i = 2; i < argc; ++i) {
        prompts.filesToOpen.push_back(QString::fromLocal8Bit(argv[i]));
        main.FileOpenItemClick();
    }
    main.WindowTileItemClick();
    TMDIChild* front = main.documentWindows().last();
    main.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(front->parentWidget()));
    front->Strategie->setCurrentIndex(static_cast<int>(Page::Notations));

    // The clock in the status bar ticks once before the picture.
    QTimer::singleShot(1100, [&] {
        ScreenshotPrompts::settle();
        prompts.save(main, QStringLiteral("main-window.png"));
        main.Afficher1Click();
        QApplication::exit(prompts.failed ? 1 : 0);
    });
    return QApplication::exec();
}
