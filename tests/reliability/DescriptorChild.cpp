// Valembra started as the program starts, with its real dialogs, for the
// descriptor tests. "sature FILE TEXT" opens FILE, types TEXT into its first
// alternative, takes every descriptor left and saves. While a box is up it
// tells what the box says and whether the document is still modified, then
// presses the box's default button; it tells whether the save succeeded, and
// runs, the descriptors still taken, until it is stopped.

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <iostream>
#include <vector>

#include "core/DescriptorReserve.h"
#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"
#include "shell/Recovery.h"
#include "shell/Startup.h"

using namespace valembra;

int main(int argc, char* argv[]) {
    if (argc < 4 || !holdDescriptorReserve(descriptorsToStart)) {
        return 2;
    }
    QApplication application(argc, argv);
    QtPrompts prompts;
    const std::unique_ptr<Valembra> valembra = startValembra(prompts, RegionalSettings::french());
    MainWindow& main = *valembra->mainWindow;
    Recovery recovery(main, prompts);
    recovery.catchTerminationSignals();
    main.openDocumentFile(QFileInfo(argv[2]).absoluteFilePath());
    DocumentWindow& document = *main.currentDocument();
    document.applyCellChanges(Page::Choices, {{1, 1, argv[3]}});

    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&document] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        std::cout << "boîte " << box->text().toStdString() << '\n'
                  << "document " << (document.isModified() ? "modifié" : "enregistré") << std::endl;
        if (QPushButton* button = box->defaultButton()) {
            button->click();
        } else {
            box->accept();
        }
    });
    boxWatch.start(100);

    // Qt paints a large area on the threads of its pool, and a thread needs
    // descriptors to start: on a machine of many cores a repaint after the
    // descriptors are gone would stop in GLib, whatever the program keeps in
    // reserve. The pool's threads are made now and kept.
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    QSemaphore started;
    QSemaphore release;
    for (int thread = 0; thread < pool.maxThreadCount(); ++thread) {
        pool.start([&] {
            started.release();
            release.acquire();
        });
    }
    started.acquire(pool.maxThreadCount());
    release.release(pool.maxThreadCount());

    std::vector<int> taken;
    QTimer::singleShot(0, [&] {
        for (int descriptor = 0; (descriptor = ::dup(1)) >= 0;) {
            taken.push_back(descriptor);
        }
        const bool saved = document.save();
        std::cout << "enregistré " << (saved ? "oui" : "non") << std::endl;
    });
    return QApplication::exec();
}
