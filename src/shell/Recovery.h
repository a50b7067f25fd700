#pragma once
// Recovery copies. While a document window holds changes not yet saved, a
// copy of its document (the same file format, the same safe write) is kept
// in the user's data folder, "recovery", with its caption and file name
// beside it; it goes once the document is saved or its window closed, and
// every copy of this program goes when it quits normally. After a crash, a
// kill, SIGTERM, SIGINT, SIGHUP or the end of the desktop session they
// remain, and the next start offers them. Each running program holds a lock
// of its own and puts its process number in its copies' names, so that no
// program takes the copies of another that still runs. Only this user may
// read the folder and the copies. A copy that cannot be written, or a lock
// that cannot be taken, is said in the status bar and tried again at the
// next poll.

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace valembra {

class Prompts;
class DocumentWindow;
class MainWindow;

class Recovery final : public QObject {
public:
    Recovery(MainWindow& main, Prompts& prompts);
    // A normal end: this program's copies and its lock go.
    ~Recovery() override;

    // The folder of the copies.
    static QString folder();

    // Asks "Récupération" when copies exist that no running program owns:
    // "&Oui" opens each in a document window, "&Non" deletes them. A copy
    // that cannot be read is named in an error box and kept, whatever the
    // answer.
    void offerLeftCopies();

    // Writes a copy of every modified document now, removes those no
    // longer needed, and takes the lock if it is not held yet.
    void writeCopies();

    // SIGTERM, SIGINT and SIGHUP write the copies, then end the program as
    // the signal would have.
    void catchTerminationSignals();

private:
    struct Copy {
        QPointer<DocumentWindow> window;
        int number = 0;
        unsigned changeCount = 0;
    };

    QString copyPath(int number, const QString& extension) const;
    bool removeCopy(const Copy& copy);
    int writeCopy(const Copy& copy, const DocumentWindow& window);
    int takeLock();
    void showProblem(int error);
    void recoverCopies(const QStringList& paths, bool open);
    void onTerminationSignal();

    MainWindow& main_;
    Prompts& prompts_;
    QString owner_;  // names this program's lock and copies
    std::unique_ptr<QLockFile> lock_;
    std::vector<Copy> copies_;
    int nextNumber_ = 1;
    // The errno of the failure the status bar last told about, 0 for none:
    // a failure that lasts is told once, not at every poll.
    int shownError_ = 0;
    QTimer* timer_;
    QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace valembra
