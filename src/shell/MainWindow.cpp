/*
 * Runs the main frame: it turns menu commands, dropped files and recent entries into calls on
 * document windows held in an MDI area. Commands on a document go through currentDocument(), and
 * do nothing when no document is in front. A document file is loaded at once by
 * openDocumentFile(), while a spreadsheet goes through imports_ and comes back later in
 * showImport(); both end in createDocumentWindow(), which wires the new window to the frame.
 * updateActions() is called again whenever the window in front, its undo state or the page
 * clipboard may have changed. The recent list and the frame's geometry are kept in the user's
 * settings, and closeEvent() writes the geometry only once every document has agreed to close.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "core/MessageText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "exchange/SpreadsheetFile.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "shell/AboutBox.h"
#include "shell/BackgroundImport.h"
#include "shell/GuideWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/RecentFiles.h"
#include "utilities/CalculatorWindow.h"
#include "utilities/CalendarWindow.h"
#include "utilities/ClockWindow.h"

namespace valembra {

namespace {

// The user's settings of the program: recent documents and the frame's place.
std::unique_ptr<QSettings> userSettings() {
    // Each call makes a new object that lives only for the caller's expression. Its destructor
    // writes pending changes out, so a setValue() on it needs no sync() after it.
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Valembra"),
                                       QStringLiteral("Valembra"));
}

// Both keys name entries already stored on users' machines: with another spelling the recent list
// would come back empty and the frame would open maximized, as on a first start.
const QString recentFilesKey = QStringLiteral("recentFiles");
const QString frameKey = QStringLiteral("frame/geometry");
// How long a window manager may take to maximize the frame.
constexpr int maximizeAnswerMilliseconds = 400;

// A key that was never written gives an empty list, so a first start needs no special case.
std::vector<std::string> storedRecentFiles() {
    std::vector<std::string> list;
    for (const QString& path : userSettings()->value(recentFilesKey).toStringList()) {
        list.push_back(path.toStdString());
    }
    return list;
}

void storeRecentFiles(const std::vector<std::string>& list) {
    QStringList paths;
    for (const std::string& path : list) {
        paths << QString::fromStdString(path);
    }
    userSettings()->setValue(recentFilesKey, paths);
}

}  // namespace

// Both arguments are kept as references, here and in results_, so they must outlive the frame.
MainWindow::MainWindow(Prompts& prompts, const RegionalSettings& settings)
    : prompts_(prompts), settings_(settings), results_(prompts, settings) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Valembra"));
    // The place used until restoreFrame() runs. The frame is still hidden, so Qt holds the resize
    // event back until the first showing, when the status panels that fitStatusBar() needs exist.
    setGeometry(140, 105, 530, 415);
    setAcceptDrops(true);
    imports_ = new BackgroundImport(this);
    createWidgets();
}

// The document area outlives this part of the object: while ~QWidget deletes
// it, it still reports sub-windows going inactive, and nothing may call back.
MainWindow::~MainWindow() {
    // updateActions() is connected to signals of the application, which outlives the frame, and of
    // the document area, which is deleted only after this destructor's body.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdiArea_, nullptr, this, nullptr);
}

void MainWindow::createWidgets() {
    createCommands();
    mdiArea_ = new QMdiArea(this);
    setCentralWidget(mdiArea_);
    createStatusBar();

    // The enabled state follows whichever window becomes active.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::updateActions);
    // A change of focus between top-level windows, to a dialog or the guide for instance, sends no
    // sub-window signal, so it is followed separately.
    connect(qApp, &QApplication::focusWindowChanged, this, &MainWindow::updateActions);
    pageClipboard.clear();
    updateActions();

    // The first tick comes after one second; until then the time panel is blank.
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::showTime);
    clockTimer_->start();
}

// The labels are made without a parent; addWidget() hands them to the status bar, which deletes
// them. Only the second one stretches: the first has its width set by fitStatusBar().
void MainWindow::createStatusBar() {
    for (int panel = 0; panel < 2; ++panel) {
        statusPanel_[panel] = new QLabel;
        statusPanel_[panel]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanel_[panel]->setMinimumWidth(50);
        statusPanel_[panel]->setObjectName(panel == 0 ? QStringLiteral("hintPanel")
                                                      : QStringLiteral("timePanel"));
    }
    statusBar()->addWidget(statusPanel_[0]);
    statusBar()->addWidget(statusPanel_[1], 1);
    statusBar()->setSizeGripEnabled(false);
}

// QMainWindow would show a status tip as a temporary message, which hides the panels added with
// addWidget(). Taking the event here puts the tip in the first panel and leaves the time visible.
// Leaving a menu item sends an empty tip, which clears the panel.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showHint(const QString& hint) {
    statusPanel_[0]->setText(hint);
}

void MainWindow::showTime() {
    const QTime now = QTime::currentTime();
    const std::string time = formatLongTime(settings_, now.hour(), now.minute(), now.second());
    statusPanel_[1]->setText(QStringLiteral("    ") + QString::fromStdString(time));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again after the frame has been hidden; only the first one restores the
    // geometry, so a later one does not undo the user's moves.
    if (!shownOnce_) {
        shownOnce_ = true;
        restoreFrame();
    }
}

// The frame comes back where the user left it; the first time, maximized.
void MainWindow::restoreFrame() {
    const QByteArray geometry = userSettings()->value(frameKey).toByteArray();
    // Nothing stored and data that Qt refuses are treated alike. The maximized flag is added to
    // the current state, so other state flags stay.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // Also true when the restored geometry was saved from a maximized frame, so that case gets the
    // same check.
    if (isMaximized()) {
        fillScreenUnlessMaximized();
    }
}

// Maximizing is a request to the window manager. Without one nothing
// answers it: the frame would keep its first small size, with no border to
// enlarge it by. If it has not grown a moment later, it takes the screen's
// available area itself.
void MainWindow::fillScreenUnlessMaximized() {
    // The size is copied now and compared after 400 ms. A frame asked to maximize at 530 by 415
    // and still exactly that size has had no answer; any other size means that it was answered and
    // is left alone. With `this` as context, the timer's call is dropped if the frame is deleted
    // first.
    const QSize requestedAt = size();
    QTimer::singleShot(maximizeAnswerMilliseconds, this, [this, requestedAt] {
        if (isMaximized() && size() == requestedAt && screen()) {
            setGeometry(screen()->availableGeometry());
        }
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitStatusBar();
}

void MainWindow::fitStatusBar() {
    // Leaves 100 pixels for the time, and never goes below 50: a frame 530 wide gives the hint
    // 430, one 120 wide gives it 50 rather than 20.
    statusPanel_[0]->setFixedWidth(std::max(width() - 100, 50));
}

DocumentWindow* MainWindow::createDocumentWindow(const QString& name) {
    // addSubWindow() makes the sub-window the owner of the document window, and closing the
    // sub-window deletes both. Pointers to either must not be kept across a close.
    auto* child = new DocumentWindow(prompts_, settings_);
    QMdiSubWindow* frame = mdiArea_->addSubWindow(child);
    frame->resize(709, 451);  // the document window's own size, not the grid's small hint
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+W is "&Fermer", which closes the same window the same way; the
    // window's own menu keeps its other key.
    for (QAction* item : frame->systemMenu()->actions()) {
        // The shortcuts are written back only if Ctrl+W was among them, so the other items of the
        // menu are left untouched. Two enabled actions with the same key would make it ambiguous,
        // and Qt would trigger neither.
        QList<QKeySequence> keys = item->shortcuts();
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) {
            item->setShortcuts(keys);
        }
    }
    // destroyed is sent while the sub-window is still being taken apart. Queuing the call lets the
    // deletion finish before the commands are judged again.
    connect(frame, &QObject::destroyed, this, &MainWindow::updateActions, Qt::QueuedConnection);
    connect(child, &DocumentWindow::writtenOnClose, this, &MainWindow::rememberFile);
    child->show();
    // Done after show(), once the document area has given the sub-window a place that can be
    // corrected.
    keepInsideFrame(*frame);
    mdiArea_->setActiveSubWindow(frame);
    // Only the file's own name goes in the caption, even when `name` is a full path.
    child->setCaption(displayedPath(fileNamePart(systemPath(name))));
    connect(child, &DocumentWindow::undoStateChanged, this, &MainWindow::updateActions);
    connect(child, &DocumentWindow::statusMessage, this, &MainWindow::showHint);
    updateActions();
    return child;
}

// A new window stands wholly in the visible part of the document area, moved
// back from the right and bottom edges. It keeps its own size: where the area
// is smaller (the frame still on its way to its full size at start-up, say),
// it stands in the top left corner.
void MainWindow::keepInsideFrame(QMdiSubWindow& frame) const {
    const QRect area = mdiArea_->viewport()->rect();
    QRect placed = frame.geometry();
    // In an area 800 wide the right edge is 799. A frame 709 wide at 200 ends at 908, so it moves
    // back to start at 91.
    if (placed.right() > area.right()) {
        placed.moveRight(area.right());
    }
    if (placed.bottom() > area.bottom()) {
        placed.moveBottom(area.bottom());
    }
    // Comes last so that the top left corner wins: in an area 600 wide the same frame would start
    // at -109, and is put at 0.
    placed.moveTopLeft(QPoint(std::max(placed.left(), 0), std::max(placed.top(), 0)));
    frame.setGeometry(placed);
}

// The order of creation does not change as the user switches windows, so closeEvent() asks about
// documents in a steady order. Sub-windows that hold something else are skipped.
QList<DocumentWindow*> MainWindow::documentWindows() const {
    QList<DocumentWindow*> children;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<DocumentWindow*>(frame->widget())) {
            children.append(child);
        }
    }
    return children;
}

DocumentWindow* MainWindow::currentDocument() const {
    // The current sub-window stays current while a dialog has the focus.
    QMdiSubWindow* frame = mdiArea_->currentSubWindow();
    return frame ? qobject_cast<DocumentWindow*>(frame->widget()) : nullptr;
}

QString MainWindow::nextUntitledName() const {
    // Counts the document windows open now, named ones included: with two open the next is
    // Sansnom3. It must be called before the new window is created, or the window would count
    // itself.
    const auto open = static_cast<int>(documentWindows().size());
    return QStringLiteral("Sansnom%1").arg(open + 1);
}

void MainWindow::onNewTriggered() {
    createDocumentWindow(nextUntitledName());
    currentDocument()->showFirstPage();
}

void MainWindow::onImportTriggered() {
    const std::optional<QString> path =
        prompts_.chooseOpenFile(this, QStringLiteral("Importer"),
                                QStringLiteral("Classeurs et tableaux (*.xlsx *.xlsm *.xltx *.xltm "
                                               "*.ods *.csv);;Tous les fichiers (*)"));
    if (path) {
        importDocumentFile(systemPath(*path));
    }
}

// The file is read on a thread of its own: a large or crafted one leaves the
// event loop running, so the frame repaints and the recovery copies and a
// stop signal are still seen to. The frame takes no input meanwhile.
void MainWindow::importDocumentFile(const std::string& path) {
    // The reader runs on another thread, so it gets its own copies of the function, the path and
    // the decimal mark and touches no member of the frame. The second function works on windows
    // and belongs to the event loop's thread.
    const char decimalMark = settings_.decimalSeparator;
    imports_->start(
        [read = importSpreadsheet, path, decimalMark] { return read(path, decimalMark); },
        [this](Result<Document> imported) { showImport(std::move(imported)); });
    // If an earlier import is still running the frame is already blocked, and this call changes
    // nothing.
    showReading(true);
}

bool MainWindow::isImporting() const {
    return imports_->busy();
}

void MainWindow::showImport(Result<Document>&& imported) {
    showReading(false);  // the outcome is told on a frame that takes input
    if (!imported) {
        prompts_.showError(this, QString::fromStdString(failureMessage(imported.reason())));
    } else {
        // An import gets an untitled name, like a new document, and is not added to the recent
        // files.
        DocumentWindow* child = createDocumentWindow(nextUntitledName());
        child->showImported(std::move(imported).value());
        child->showFirstPage();
    }
    // With two files asked for, the first result frees the frame, is shown, and blocks it again
    // here; the second frees it for good.
    showReading(imports_->busy());  // more files to read
}

void MainWindow::showReading(bool reading) {
    // Override cursors are stacked, so each one set must be restored exactly once. Ignoring a
    // repeated state keeps the two calls paired.
    if (reading == readingShown_) {
        return;
    }
    readingShown_ = reading;
    // Disabling the frame also disables its child widgets: menus, tool bar and document windows.
    setEnabled(!reading);
    if (reading) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::onExportTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->exportWorkbook();
    }
}

void MainWindow::onReportTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        results_.showReport(*child);
    }
}

// One local file among the URLs is enough to accept the drag; dropEvent() then skips those that
// are not local. Without any, the event is not accepted and no drop follows.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls) {
        // Spreadsheets in the same drop are only queued here, so their windows appear after those
        // of the documents dropped with them.
        if (url.isLocalFile()) {
            openDocumentFile(url.toLocalFile());
        }
    }
}

void MainWindow::onOpenTriggered() {
    const std::optional<QString> path =
        prompts_.chooseOpenFile(this, QStringLiteral("Ouvrir"),
                                QStringLiteral("Fichiers choix (*.vmb);;Tous les fichiers (*)"));
    if (path) {
        openDocumentFile(*path);
    }
}

void MainWindow::openDocumentFile(const QString& path) {
    openDocumentFile(systemPath(path));
}

void MainWindow::openDocumentFile(const std::string& path) {
    // This path ends here: the window is made later by showImport(), once the file has been read.
    if (isSpreadsheetFile(path)) {
        importDocumentFile(path);
        return;
    }
    Result<LoadedFile> loaded = loadVmbFile(path);
    // Only a file that was read but holds no document stops here. Any other failure goes on to
    // showLoaded(), which is handed the failed result in a window of its own.
    if (!loaded && readButNoDocument(loaded.reason())) {
        prompts_.showError(this, QString::fromStdString(failureMessage(loaded.reason())));
        return;  // no window, and no recent file
    }
    DocumentWindow* child = createDocumentWindow(displayedPath(path));
    // The result is moved away; `loaded` must not be used after this line.
    child->showLoaded(path, std::move(loaded));
    child->showFirstPage();
    const QFileInfo file(displayedPath(path));
    // Only a file that exists is remembered, so a failed open of a missing name adds nothing. The
    // path is stored absolute because the program may next start in another folder.
    if (file.isFile()) {
        rememberFile(file.absoluteFilePath());
    }
}

void MainWindow::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // The message of any document that cannot be read.
        const Result<LoadedFile> loaded = loadVmbFile(path.toStdString());
        prompts_.showError(
            this, QString::fromStdString(loaded ? std::string() : failureMessage(loaded.reason())));
        // Rebuilds the menu, and so retires the very item whose click led here.
        forgetFile(path);
        return;
    }
    openDocumentFile(path);
}

void MainWindow::rememberFile(const QString& path) {
    // The stored list is the only copy: it is read, changed and written back, and then the menu is
    // rebuilt from it.
    storeRecentFiles(withRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void MainWindow::forgetFile(const QString& path) {
    storeRecentFiles(withoutRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void MainWindow::fillRecentFiles() {
    for (QAction* item : recentFileActions_) {
        fileMenu_->removeAction(item);
        // Must stay deleteLater(): this can run inside the item's own triggered signal, through
        // openRecentFile(), and `path` there is a reference into the connected function. Deleting
        // at once would destroy both while in use.
        item->deleteLater();
    }
    recentFileActions_.clear();
    int number = 1;
    for (const std::string& stored : storedRecentFiles()) {
        const QString path = QString::fromStdString(stored);
        QString name = QFileInfo(path).fileName();
        // A single ampersand in menu text marks a shortcut letter. Doubled, it shows as itself:
        // "R&D.vmb" becomes "&1 R&&D.vmb" and reads "1 R&D.vmb".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name is put in last, so a "%1" inside a file name is not taken for a place to fill.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(name), fileMenu_);
        item->setObjectName(QStringLiteral("recentFileAction"));
        item->setStatusTip(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        // Each item goes just before recentFilesEnd_, which keeps the stored order and the items
        // together in the menu.
        fileMenu_->insertAction(recentFilesEnd_, item);
        recentFileActions_.append(item);
    }
    recentFilesEnd_->setVisible(!recentFileActions_.isEmpty());
}

void MainWindow::onSaveTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        // A save that did not happen leaves the recent list alone. The name is read from the
        // document after the save, so that one chosen on the way is the one remembered.
        if (child->save()) {
            rememberFile(displayedPath(child->document().fileName));
        }
    }
}

void MainWindow::onSaveAsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        if (child->saveAs()) {
            rememberFile(displayedPath(child->document().fileName));
        }
    }
}

void MainWindow::onCloseTriggered() {
    if (QMdiSubWindow* frame = mdiArea_->currentSubWindow()) {
        // Closing the sub-window makes Qt close the document window inside it first; if that one
        // refuses, both stay open.
        frame->close();
    }
}

void MainWindow::onQuitTriggered() {
    close();
}

void MainWindow::onCopyPageTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        // Fills the frame's own clipboard rather than one in the document, which is how lines
        // copied in one window can be pasted in another.
        child->copyPage(pageClipboard);
        updateActions();  // a copy that found no line leaves nothing to paste
    }
}

void MainWindow::onPastePageTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->pastePage(pageClipboard);
    }
}

void MainWindow::onCutCellsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->cutCells();
    }
}

void MainWindow::onCopyCellsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->copyCells();
    }
}

void MainWindow::onPasteCellsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->pasteCells();
    }
}

void MainWindow::onSelectAllCellsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->selectAllCells();
    }
}

void MainWindow::onDeleteRowTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->deleteRow();
    }
}

void MainWindow::onInsertRowTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->insertRow();
    }
}

void MainWindow::onUndoTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->undo();
    }
}

void MainWindow::onRedoTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        child->redo();
    }
}

void MainWindow::onNextEmptyCellTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        // Success passes an empty hint on purpose: it wipes the message left by an earlier try.
        // The two commands on proposals below do the same.
        showHint(child->goToNextEmptyCell()
                     ? QString()
                     : QStringLiteral("Aucune case vide à remplir sur cette page"));
    }
}

void MainWindow::onProposeTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        showHint(child->proposeFromRatings()
                     ? QString()
                     : QStringLiteral("Aucune case vide que les notations permettent de remplir"));
    }
}

void MainWindow::onConfirmProposalsTriggered() {
    if (DocumentWindow* child = currentDocument()) {
        showHint(child->confirmProposals()
                     ? QString()
                     : QStringLiteral("Aucune proposition à confirmer sur cette page"));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Every document is asked first; the first refusal keeps every window open.
    const QList<DocumentWindow*> children = documentWindows();
    for (DocumentWindow* child : children) {
        // The state is noted before the question: a document that was modified and no longer is
        // after mayClose() has been saved in between, so its file joins the recent ones.
        const bool wasModified = child->isModified();
        if (!child->mayClose()) {
            event->ignore();
            return;
        }
        if (wasModified && !child->isModified()) {
            rememberFile(displayedPath(child->document().fileName));
        }
    }
    // A second pass, reached only when none refused. Approving inside the first loop would leave
    // some windows approved after a later document had kept the frame open.
    for (DocumentWindow* child : children) {
        child->approveClose();
    }
    // Written after the last possible refusal, so a cancelled close does not store a geometry.
    userSettings()->setValue(frameKey, saveGeometry());
    event->accept();
}

void MainWindow::onCascadeTriggered() {
    mdiArea_->cascadeSubWindows();
}

void MainWindow::onTileTriggered() {
    mdiArea_->tileSubWindows();
}

void MainWindow::onArrangeIconsTriggered() {
    // Minimized windows line up along the bottom of the frame, left to right.
    int x = 0;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->isMinimized()) {
            // The frame's bottom edge meets that of the area. Three minimized windows 160 wide
            // stand at 0, 160 and 320; windows that are not minimized keep their place.
            frame->move(x, mdiArea_->viewport()->height() - frame->height());
            x += frame->width();
        }
    }
}

void MainWindow::onMinimizeAllTriggered() {
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->showMinimized();
    }
}

void MainWindow::fillWindowMenu() {
    // The list is rebuilt from nothing each time. The separator is in windowListActions_ too, so
    // it goes with the items and does not pile up.
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // Without windows no separator is added either, so the menu does not end in a bare line.
    if (frames.isEmpty()) {
        return;
    }
    windowListActions_.append(windowMenu_->addSeparator());
    int number = 1;
    for (QMdiSubWindow* frame : frames) {
        // A title without the mark of a document to save.
        const QString title = frame->widget()
                                  ? frame->widget()->windowTitle().remove(QStringLiteral("[*]"))
                                  : QString();
        QAction* item = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(title));
        item->setCheckable(true);
        item->setChecked(frame == mdiArea_->activeSubWindow());
        // The window may be closed while its item still exists. The QPointer is null by then and
        // the click does nothing, where a plain pointer would dangle.
        connect(item, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame) {
                mdiArea_->setActiveSubWindow(frame);
            }
        });
        windowListActions_.append(item);
    }
}

// Each keeps what it shows from one showing to the next.
template <typename Window, typename... Arguments>
Window& MainWindow::utility(std::unique_ptr<Window>& window, Arguments&... arguments) {
    // The arguments count only on the first call; later calls return the same window and ignore
    // them. They are passed on as references, so give objects that live as long as the frame.
    if (!window) {
        window = std::make_unique<Window>(arguments...);
    }
    return *window;
}

void MainWindow::onCalendarTriggered() {
    prompts_.runModal(utility(calendar_, settings_));
}

void MainWindow::onCalculatorTriggered() {
    prompts_.runModal(utility(calculator_, prompts_));
}

void MainWindow::onClockTriggered() {
    prompts_.runModal(utility(clock_, prompts_, settings_));
}

void MainWindow::onGuideTriggered() {
    // The frame is the guide's parent and deletes it, hence the plain pointer. Closing the guide
    // only hides it, since it does not ask to be deleted on close, so the pointer stays valid.
    if (!guide_) {
        guide_ = new GuideWindow(this);
    }
    guide_->show();
    // For a guide already open behind other windows show() changes nothing; these two calls bring
    // it forward.
    guide_->raise();
    guide_->activateWindow();
}

void MainWindow::onAboutTriggered() {
    prompts_.runModal(utility(aboutBox_));
}

void MainWindow::onShowResultsTriggered() {
    DocumentWindow* document = currentDocument();
    // The results window is not the frame's own: it comes from setLongLivedWindows(), and until
    // that is called the command does nothing.
    if (document && windows_.resultsWindow) {
        results_.showResults(*document, *windows_.resultsWindow);
    }
}

}  // namespace valembra
