#include "shell/Recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <csignal>

#include "core/SafeWrite.h"
#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"

namespace {

// A change is in its copy at most this long after it was made.
constexpr int pollMilliseconds = 2000;

// The signal handler only writes the signal's number here; the event loop
// does the rest.
int signalPipe[2] = {-1, -1};

void onSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

QString lockName(const QString& owner) {
    return owner + QStringLiteral(".lock");
}

// Copies are named "<owner>-<number>.vmb", their captions "<owner>-<number>.txt".
QString ownerOf(const QString& fileName) {
    return fileName.section(QLatin1Char('-'), 0, 0);
}

QString sidePathOf(const QString& copyPath) {
    return copyPath.left(copyPath.size() - 3) + QStringLiteral("txt");
}

}  // namespace

Recovery::Recovery(TMainForm& main, Prompts& prompts) : main_(main), prompts_(prompts) {
    QDir().mkpath(folder());
    owner_ = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('x') +
             QString::number(QRandomGenerator::global()->generate(), 16);
    lock_ = std::make_unique<QLockFile>(QDir(folder()).filePath(lockName(owner_)));
    lock_->setStaleLockTime(0);  // held for as long as this program runs
    lock_->tryLock(0);
    timer_ = new QTimer(this);
    timer_->setInterval(pollMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { writeCopies(); });
    timer_->start();
}

Recovery::~Recovery() {
    for (const Copy& copy : copies_) {
        removeCopy(copy);
    }
    lock_->unlock();
}

QString Recovery::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString Recovery::copyPath(int number, const QString& extension) const {
    return QDir(folder()).filePath(owner_ + QLatin1Char('-') + QString::number(number) +
                                   QLatin1Char('.') + extension);
}

void Recovery::removeCopy(const Copy& copy) {
    QFile::remove(copyPath(copy.number, QStringLiteral("vmb")));
    QFile::remove(copyPath(copy.number, QStringLiteral("txt")));
}

void Recovery::writeCopies() {
    const QList<TMDIChild*> windows = main_.documentWindows();
    // Saved, closed or never changed: no copy.
    const auto needless = [&](const Copy& copy) {
        const bool needed = copy.window && windows.contains(copy.window.data()) &&
                            copy.window->document().isModified();
        if (!needed) {
            removeCopy(copy);
        }
        return !needed;
    };
    copies_.erase(std::remove_if(copies_.begin(), copies_.end(), needless), copies_.end());

    for (TMDIChild* window : windows) {
        if (!window->document().isModified()) {
            continue;
        }
        auto copy = std::find_if(copies_.begin(), copies_.end(),
                                 [&](const Copy& each) { return each.window == window; });
        if (copy == copies_.end()) {
            copies_.push_back({window, nextNumber_++, window->changeCount() - 1});
            copy = copies_.end() - 1;
        } else if (copy->changeCount == window->changeCount()) {
            continue;
        }
        const std::string side =
            window->windowTitle().toStdString() + "\n" + window->document().DocumentFileName + "\n";
        const bool written =
            writeFileSafely(copyPath(copy->number, QStringLiteral("txt")).toStdString(), side)
                .written &&
            writeFileSafely(copyPath(copy->number, QStringLiteral("vmb")).toStdString(),
                            writeVmb(window->document()))
                .written;
        if (written) {
            copy->changeCount = window->changeCount();
        }
    }
}

void Recovery::offerLeftCopies() {
    const QDir dir(folder());
    QStringList owners;
    for (const QString& name : dir.entryList({QStringLiteral("*.vmb")}, QDir::Files)) {
        const QString owner = ownerOf(name);
        if (owner != owner_ && !owners.contains(owner)) {
            owners << owner;
        }
    }
    // The copies of a program that no longer runs are free: its lock is
    // gone or stale. Taking it keeps a second starting program off them.
    std::vector<std::unique_ptr<QLockFile>> taken;
    QStringList left;
    for (const QString& owner : owners) {
        auto lock = std::make_unique<QLockFile>(dir.filePath(lockName(owner)));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            taken.push_back(std::move(lock));
            left << owner;
        }
    }
    if (left.isEmpty()) {
        return;
    }
    const bool open = prompts_.askRecover(&main_);
    for (const QString& owner : left) {
        recoverCopiesOf(owner, open);
    }
    writeCopies();  // the documents opened are this program's copies from now on
}

void Recovery::recoverCopiesOf(const QString& owner, bool open) {
    const QDir dir(folder());
    for (const QString& name :
         dir.entryList({owner + QStringLiteral("-*.vmb")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (open) {
            QString caption = name;
            QString fileName;
            QFile side(sidePathOf(path));
            if (side.open(QIODevice::ReadOnly)) {
                const QStringList lines =
                    QString::fromUtf8(side.readAll()).split(QLatin1Char('\n'));
                caption = lines.value(0, name);
                fileName = lines.value(1);
            }
            TMDIChild* child = main_.CreateDocumentWindow(caption);
            child->recoverFrom(path, fileName.toStdString());
            child->Init();
        }
        QFile::remove(path);
        QFile::remove(sidePathOf(path));
    }
    for (const QString& name : dir.entryList({owner + QStringLiteral("-*.txt")}, QDir::Files)) {
        QFile::remove(dir.filePath(name));
    }
}

void Recovery::catchTerminationSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    signalNotifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [this] { onTerminationSignal(); });
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    // The end of the desktop session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { writeCopies(); });
}

void Recovery::onTerminationSignal() {
    char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) {
        return;
    }
    writeCopies();
    lock_->unlock();  // the copies stay, for the next start to offer
    std::signal(number, SIG_DFL);
    std::raise(number);
}
