#include "shell/Recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/DescriptorReserve.h"
#include "core/MessageText.h"
#include "core/SafeWrite.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"
#include "shell/RecoveryNames.h"

namespace valembra {

namespace {

// A change is in its copy at most this long after it was made.
constexpr int pollMilliseconds = 2000;

// The signal handler only writes the signal's number here; the event loop
// does the rest.
int signalPipe[2] = {-1, -1};

void onSignal(int number) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

QString lockName(const QString& owner) {
    return owner + QStringLiteral(".lock");
}

// Copies are named "<owner>-<number>.vmb"; beside each, "<owner>-<number>.names"
// keeps its caption and file name ("<owner>-<number>.txt" as plain lines, in
// copies left by earlier versions).
QString ownerOf(const QString& fileName) {
    return fileName.section(QLatin1Char('-'), 0, 0);
}

const QString namesExtension = QStringLiteral("names");
const QString plainNamesExtension = QStringLiteral("txt");
// Added to the name of a copy, or of its names, while it is first written.
constexpr char stagingSuffix[] = ".new";

QString besideCopy(const QString& copyPath, const QString& extension) {
    return copyPath.left(copyPath.lastIndexOf(QLatin1Char('.')) + 1) + extension;
}

std::string systemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool removeFile(const QString& path) {
    return ::unlink(systemPath(path).c_str()) == 0 || errno == ENOENT;
}

// The bytes of a whole small file, or nothing.
std::optional<std::string> readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll().toStdString();
}

RecoveryNames namesOfCopy(const QString& copyPath) {
    RecoveryNames names;
    if (const auto bytes = readSmallFile(besideCopy(copyPath, namesExtension))) {
        names = readRecoveryNames(*bytes);
    } else if (const auto plain = readSmallFile(besideCopy(copyPath, plainNamesExtension))) {
        names = readPlainRecoveryNames(*plain);
    }
    if (names.caption.empty()) {
        names.caption = QFileInfo(copyPath).fileName().toStdString();
    }
    return names;
}

// The copies hold the user's unsaved work: only the user reads them. The
// folder is made so; 0, or the errno of why it cannot hold copies.
int prepareFolder(const QString& folder) {
    const std::filesystem::path path(systemPath(folder));
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return error.value();
    }
    ::chmod(path.c_str(), 0700);  // a read-only folder says so when the copies are written
    return 0;
}

// Writes `bytes` to `path` through the safe write, which keeps the mode of
// the file it replaces. A new file is first written under a staging name,
// made empty and private beforehand, and only then takes its own name: a
// copy is never seen half made, nor readable by others. 0, or the errno of
// the failure.
int writePrivateFile(const QString& path, std::string_view bytes) {
    const std::string file = systemPath(path);
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        const Result<void> written = writeFileSafely(file, bytes);
        return written ? 0 : written.reason().error;
    }
    const std::string staging = file + stagingSuffix;
    const int descriptor =
        ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return errno;
    }
    int error = ::fchmod(descriptor, 0600) == 0 ? 0 : errno;  // an earlier attempt's leftover
    ::close(descriptor);
    if (error == 0) {
        const Result<void> written = writeFileSafely(staging, bytes);
        error = written ? 0 : written.reason().error;
    }
    if (error == 0 && ::rename(staging.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(staging.c_str());
    }
    return error;
}

// Takes the lock of copies whose owner has ended. QLockFile counts a process
// that has ended but is not yet reaped by its parent (right after a kill -9)
// as running, and a lock of ours is never stale by its age: a lock whose
// holder runs no more is removed here. Under the same guard that QLockFile
// takes to remove a stale lock, so that of two programs starting together
// only one removes it and takes it.
bool takeLeftLock(QLockFile& lock) {
    if (lock.tryLock(0)) {
        return true;
    }
    const auto holderHasEnded = [&lock] {
        qint64 pid = 0;
        QString host;
        QString program;
        return lock.getLockInfo(&pid, &host, &program) &&
               (host.isEmpty() || host == QSysInfo::machineHostName()) &&
               !sameProgramRuns(static_cast<int>(pid));
    };
    if (lock.error() != QLockFile::LockFailedError || !holderHasEnded()) {
        return false;
    }
    QLockFile guard(lock.fileName() + QStringLiteral(".rmlock"));
    return guard.tryLock(0) && holderHasEnded() && lock.removeStaleLockFile() && lock.tryLock(0);
}

QString reason(int error) {
    return QString::fromStdString(systemReason(error));
}

}  // namespace

Recovery::Recovery(MainWindow& main, Prompts& prompts) : main_(main), prompts_(prompts) {
    owner_ = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('x') +
             QString::number(QRandomGenerator::global()->generate(), 16);
    lock_ = std::make_unique<QLockFile>(QDir(folder()).filePath(lockName(owner_)));
    lock_->setStaleLockTime(0);  // held for as long as this program runs
    timer_ = new QTimer(this);
    timer_->setInterval(pollMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { writeCopies(); });
    timer_->start();
    writeCopies();  // the folder and the lock, before any copy is needed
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

bool Recovery::removeCopy(const Copy& copy) {
    const bool document = removeFile(copyPath(copy.number, QStringLiteral("vmb")));
    return removeFile(copyPath(copy.number, namesExtension)) && document;
}

// The names first: a copy is never without them.
int Recovery::writeCopy(const Copy& copy, const DocumentWindow& window) {
    const RecoveryNames names{window.caption().toStdString(), window.document().fileName};
    const int error =
        writePrivateFile(copyPath(copy.number, namesExtension), writeRecoveryNames(names));
    return error != 0 ? error
                      : writePrivateFile(copyPath(copy.number, QStringLiteral("vmb")),
                                         writeVmb(window.document()));
}

// 0 once the lock is held, or the errno of why it could not be taken. A lock
// file of this name that another program holds is one starting up and
// looking at it: it lets go at once, and the next poll takes it.
int Recovery::takeLock() {
    if (lock_->isLocked()) {
        return 0;
    }
    errno = 0;
    if (lock_->tryLock(0)) {
        QFile::setPermissions(QDir(folder()).filePath(lockName(owner_)),
                              QFile::ReadOwner | QFile::WriteOwner);
        return 0;
    }
    const int error = errno;
    if (lock_->error() == QLockFile::LockFailedError) {
        return 0;
    }
    return error != 0 ? error : EIO;
}

void Recovery::writeCopies() {
    const QList<DocumentWindow*> windows = main_.documentWindows();
    // Saved, closed or never changed: no copy. One that cannot be removed
    // yet is tried again at the next poll.
    const auto needless = [&](const Copy& copy) {
        const bool needed =
            copy.window && windows.contains(copy.window.data()) && copy.window->isModified();
        return !needed && removeCopy(copy);
    };
    copies_.erase(std::remove_if(copies_.begin(), copies_.end(), needless), copies_.end());

    int error = prepareFolder(folder());
    if (error == 0) {
        error = takeLock();
    }
    for (DocumentWindow* window : windows) {
        if (!window->isModified()) {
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
        const int copyError = writeCopy(*copy, *window);
        if (copyError == 0) {
            copy->changeCount = window->changeCount();
        } else if (error == 0) {
            error = copyError;
        }
    }
    showProblem(error);
}

void Recovery::showProblem(int error) {
    if (error == shownError_) {
        return;
    }
    const QString where = QDir::toNativeSeparators(folder());
    main_.showHint(
        error != 0
            ? QStringLiteral("Les copies de récupération ne peuvent pas être écrites dans %1 : %2.")
                  .arg(where, reason(error))
            : QStringLiteral("Les copies de récupération peuvent de nouveau être écrites dans %1.")
                  .arg(where));
    shownError_ = error;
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
    // A program whose lock could not be taken yet still runs under the
    // number its copies are named after: while this program runs under that
    // number, the copies are not touched.
    std::vector<std::unique_ptr<QLockFile>> taken;
    QStringList readable;
    for (const QString& owner : owners) {
        if (sameProgramRuns(processOfOwner(owner.toStdString()))) {
            continue;
        }
        auto lock = std::make_unique<QLockFile>(dir.filePath(lockName(owner)));
        lock->setStaleLockTime(0);
        if (!takeLeftLock(*lock)) {
            continue;
        }
        taken.push_back(std::move(lock));
        for (const QString& name :
             dir.entryList({owner + QStringLiteral("-*.vmb")}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(name);
            const Result<LoadedFile> loaded = loadVmbFile(systemPath(path));
            if (loaded) {
                readable << path;
                continue;
            }
            prompts_.showError(&main_, QString::fromStdString(failureMessage(loaded.reason())) +
                                           QStringLiteral("\nCette copie de récupération n'a pas "
                                                          "été ouverte ; elle est gardée telle "
                                                          "quelle."));
        }
        // Names without their copy, and files never finished: the program
        // was stopped while it wrote them.
        for (const QString& name :
             dir.entryList({owner + QStringLiteral("-*.") + namesExtension,
                            owner + QStringLiteral("-*.") + plainNamesExtension},
                           QDir::Files)) {
            if (!dir.exists(besideCopy(name, QStringLiteral("vmb")))) {
                removeFile(dir.filePath(name));
            }
        }
        for (const QString& name : dir.entryList(
                 {owner + QStringLiteral("-*") + QLatin1String(stagingSuffix)}, QDir::Files)) {
            removeFile(dir.filePath(name));
        }
    }
    if (readable.isEmpty()) {
        return;
    }
    recoverCopies(readable, prompts_.askRecover(&main_));
    writeCopies();  // the documents opened are this program's copies from now on
}

void Recovery::recoverCopies(const QStringList& paths, bool open) {
    for (const QString& path : paths) {
        if (open) {
            const RecoveryNames names = namesOfCopy(path);
            DocumentWindow* child =
                main_.createDocumentWindow(QString::fromStdString(names.caption));
            child->recoverFrom(path, names.fileName);
            child->showFirstPage();
        }
        removeFile(path);
        removeFile(besideCopy(path, namesExtension));
        removeFile(besideCopy(path, plainNamesExtension));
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
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
    // The end of the desktop session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { writeCopies(); });
}

void Recovery::onTerminationSignal() {
    char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) {
        return;
    }
    {
        // The last chance to keep the changes: not lost to a lack of descriptors.
        const DescriptorReserveRelease spare;
        writeCopies();
    }
    lock_->unlock();  // the copies stay, for the next start to offer
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace valembra
