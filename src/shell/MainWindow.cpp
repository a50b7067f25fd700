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
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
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
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Valembra"),
                                       QStringLiteral("Valembra"));
}

const QString recentFilesKey = QStringLiteral("recentFiles");
const QString frameKey = QStringLiteral("frame/geometry");
// How long a window manager may take to maximize the frame.
constexpr int maximizeAnswerMilliseconds = 400;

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

MainWindow::MainWindow(Prompts& prompts, const RegionalSettings& settings)
    : prompts_(prompts), settings_(settings), results_(prompts, settings) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Valembra"));
    setGeometry(140, 105, 530, 415);
    setAcceptDrops(true);
    imports_ = new BackgroundImport(this);
    createWidgets();
}

// The document area outlives this part of the object: while ~QWidget deletes
// it, it still reports sub-windows going inactive, and nothing may call back.
MainWindow::~MainWindow() {
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdiArea, nullptr, this, nullptr);
}

void MainWindow::createWidgets() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    addShortcuts();
    createToolPanel();
    mdiArea = new QMdiArea(central);
    layout->addWidget(toolPanel);
    layout->addWidget(mdiArea);
    setCentralWidget(central);
    createStatusBar();

    // The enabled state follows whichever window becomes active.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { updateActions(); });
    connect(qApp, &QApplication::focusWindowChanged, this, [this] { updateActions(); });
    pageClipboard.clear();

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, [this] { showTime(); });
    clockTimer->start();
}

QMenu* MainWindow::addMenu(const QString& caption, const QString& hint) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->menuAction()->setStatusTip(hint);
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const QString& caption, const QString& hint, bool enabled,
                             void (MainWindow::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setStatusTip(hint);
    item->setEnabled(enabled);
    if (handler) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    return item;
}

void MainWindow::createMenus() {
    QMenu* file = addMenu(QStringLiteral("&Fichier"), QStringLiteral("Commandes liées aux menus"));
    fileMenu_ = file;
    newAction =
        addItem(file, QStringLiteral("&Nouveau"), QStringLiteral("Créer un nouveau fichier"), true,
                &MainWindow::onNewTriggered);
    openAction =
        addItem(file, QStringLiteral("&Ouvrir"), QStringLiteral("Ouvrir un fichier existant"), true,
                &MainWindow::onOpenTriggered);
    importAction = addItem(file, QStringLiteral("&Importer..."),
                           QStringLiteral("Ouvrir un classeur ou un tableau CSV dans un nouveau "
                                          "document"),
                           true, &MainWindow::onImportTriggered);
    groupDecisionAction =
        addItem(file, QStringLiteral("&Décision à plusieurs..."),
                QStringLiteral("Réunir les documents de plusieurs personnes sur un même choix"),
                true, &MainWindow::onGroupDecisionTriggered);
    closeAction =
        addItem(file, QStringLiteral("&Fermer"), QStringLiteral("Fermer fichier en cours"), true,
                &MainWindow::onCloseTriggered);
    file->addSeparator();
    saveAction = addItem(file, QStringLiteral("&Enregistrer"),
                         QStringLiteral("Enregistrer le fichier en cours"), false,
                         &MainWindow::onSaveTriggered);
    saveAsAction = addItem(file, QStringLiteral("Enregistrer &sous..."),
                           QStringLiteral("Enregistrer le fichier en cours sous..."), false,
                           &MainWindow::onSaveAsTriggered);
    exportAction = addItem(file, QStringLiteral("E&xporter le document..."),
                           QStringLiteral("Enregistrer le document en classeur .xlsx ou .ods"),
                           false, &MainWindow::onExportTriggered);
    reportAction = addItem(file, QStringLiteral("&Rapport..."),
                           QStringLiteral("Écrire ou imprimer le rapport de décision du document"),
                           false, &MainWindow::onReportTriggered);
    file->addSeparator();
    // The recent documents go here, each list closed by its own separator.
    recentFilesEnd_ = file->addSeparator();
    recentFilesEnd_->setVisible(false);
    quitAction = addItem(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application"),
                         true, &MainWindow::onQuitTriggered);
    fillRecentFiles();

    QMenu* edit = addMenu(QStringLiteral("&Edition"), QString());
    cutCellsAction = addItem(edit, QStringLiteral("Co&uper les cases"),
                             QStringLiteral("Copier les cases choisies, puis les vider"), false,
                             &MainWindow::onCutCellsTriggered);
    copyCellsAction =
        addItem(edit, QStringLiteral("Copier les &cases"),
                QStringLiteral("Copier les cases choisies dans le Presse-papiers, pour un tableur"),
                false, &MainWindow::onCopyCellsTriggered);
    pasteCellsAction = addItem(
        edit, QStringLiteral("Co&ller les cases"),
        QStringLiteral("Coller le texte du Presse-papiers dans les cases, à partir du curseur"),
        false, &MainWindow::onPasteCellsTriggered);
    selectAllCellsAction = addItem(edit, QStringLiteral("&Tout sélectionner"),
                                   QStringLiteral("Choisir toutes les cases de la page"), false,
                                   &MainWindow::onSelectAllCellsTriggered);
    edit->addSeparator();
    copyPageAction =
        addItem(edit, QStringLiteral("Co&pier"), QStringLiteral("Copier dans le Presse-papiers"),
                false, &MainWindow::onCopyPageTriggered);
    pastePageAction =
        addItem(edit, QStringLiteral("C&oller"), QStringLiteral("Coller depuis le Presse-papiers"),
                false, &MainWindow::onPastePageTriggered);
    edit->addSeparator();
    deleteRowAction =
        addItem(edit, QStringLiteral("&Supprimer ligne"), QStringLiteral("Supprimer une ligne"),
                true, &MainWindow::onDeleteRowTriggered);
    insertRowAction =
        addItem(edit, QStringLiteral("&Insérer ligne"), QStringLiteral("Insérer une ligne"), true,
                &MainWindow::onInsertRowTriggered);
    edit->addSeparator();
    nextEmptyCellAction = addItem(edit, QStringLiteral("Case &vide suivante"),
                                  QStringLiteral("Aller à la case vide suivante de la page"), false,
                                  &MainWindow::onNextEmptyCellTriggered);
    edit->addSeparator();
    undoAction = addItem(edit, QStringLiteral("&Annuler"),
                         QStringLiteral("Annuler la dernière modification"), false,
                         &MainWindow::onUndoTriggered);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = addItem(edit, QStringLiteral("&Rétablir"),
                         QStringLiteral("Rétablir la modification annulée"), false,
                         &MainWindow::onRedoTriggered);
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    QMenu* result = addMenu(QStringLiteral("&Résultat"), QString());
    showResultsAction =
        addItem(result, QStringLiteral("&Afficher"), QStringLiteral("Afficher les résultats"), true,
                &MainWindow::onShowResultsTriggered);

    QMenu* utilities = addMenu(QStringLiteral("&Utilitaires"), QString());
    calendarAction = addItem(utilities, QStringLiteral("&Calendrier"), QStringLiteral("Calendrier"),
                             true, &MainWindow::onCalendarTriggered);
    calculatorAction =
        addItem(utilities, QStringLiteral("C&alculatrice"), QStringLiteral("Calculatrice"), true,
                &MainWindow::onCalculatorTriggered);
    clockAction = addItem(utilities, QStringLiteral("&Horloge"), QStringLiteral("Horloge"), true,
                          &MainWindow::onClockTriggered);

    windowMenu_ = addMenu(QStringLiteral("Fe&nêtre"),
                          QStringLiteral("Commandes de fenêtres telles que Mosaïque et Cascade"));
    cascadeAction = addItem(windowMenu_, QStringLiteral("&Cascade"),
                            QStringLiteral("Disposer les fenêtre de façon qu'elles se recouvrent"),
                            true, &MainWindow::onCascadeTriggered);
    tileAction = addItem(windowMenu_, QStringLiteral("&Mosaïque"),
                         QStringLiteral("Disposer les fenêtre sans recouvrement"), true,
                         &MainWindow::onTileTriggered);
    arrangeIconsAction =
        addItem(windowMenu_, QStringLiteral("&Réorganiser les icônes"),
                QStringLiteral("Disposer les icônes en bas de la fenêtre principale"), true,
                &MainWindow::onArrangeIconsTriggered);
    minimizeAllAction = addItem(windowMenu_, QStringLiteral("&Tout réduire"),
                                QStringLiteral("Réduire toutes les fenêtres"), true,
                                &MainWindow::onMinimizeAllTriggered);
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });

    QMenu* help = addMenu(QStringLiteral("&Aide"), QStringLiteral("Rubriques d'aide"));
    guideAction = addItem(help, QStringLiteral("&Guide d'utilisation"),
                          QStringLiteral("Guide d'utilisation de Valembra"), true,
                          &MainWindow::onGuideTriggered);
    aboutAction =
        addItem(help, QStringLiteral("&A propos"), QString(), true, &MainWindow::onAboutTriggered);
}

// The usual keys of a desktop program. Ctrl+C, Ctrl+X and Ctrl+V are the
// cell commands', with their older partners Ctrl+Inser, Maj+Suppr and
// Maj+Inser; "Co&pier" and "C&oller" keep none. A grid's editor and the
// comments field take these keys first, and choose between their text and
// the cells (StringGrid.h).
void MainWindow::addShortcuts() {
    const std::pair<QAction*, QKeySequence> shortcuts[] = {
        {newAction, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {openAction, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {saveAction, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {saveAsAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {closeAction, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {quitAction, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {guideAction, QKeySequence(Qt::Key_F1)},
        {nextEmptyCellAction, QKeySequence(Qt::Key_F3)},
    };
    for (const auto& [item, key] : shortcuts) {
        item->setShortcut(key);
    }
    cutCellsAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    copyCellsAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    pasteCellsAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    selectAllCellsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

QToolButton* MainWindow::addToolButton(int x, const QString& hint, const QIcon& icon, bool enabled,
                                       void (MainWindow::*handler)()) {
    auto* button = new QToolButton(toolPanel);
    button->setAutoRaise(true);
    button->setGeometry(x, 4, 25, 25);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
    button->setEnabled(enabled);
    button->setFocusPolicy(Qt::NoFocus);
    if (handler) {
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    return button;
}

void MainWindow::createToolPanel() {
    toolPanel = new QWidget;
    toolPanel->setObjectName(QStringLiteral("toolPanel"));
    toolPanel->setFixedHeight(33);
    newButton =
        addToolButton(6, QString(), toolGlyph(ToolGlyph::New), true, &MainWindow::onNewTriggered);
    newButton->setAccessibleName(QStringLiteral("Nouveau"));
    openButton = addToolButton(30, QStringLiteral("Ouvrir"), toolGlyph(ToolGlyph::Open), true,
                               &MainWindow::onOpenTriggered);
    saveButton = addToolButton(55, QStringLiteral("Enregistrer"), toolGlyph(ToolGlyph::Save), false,
                               &MainWindow::onSaveTriggered);
    copyButton = addToolButton(88, QStringLiteral("Copier"), toolGlyph(ToolGlyph::Copy), false,
                               &MainWindow::onCopyPageTriggered);
    pasteButton = addToolButton(113, QStringLiteral("Coller"), toolGlyph(ToolGlyph::Paste), false,
                                &MainWindow::onPastePageTriggered);
    resultsButton =
        addToolButton(145, QStringLiteral("Afficher résultats"), toolGlyph(ToolGlyph::Results),
                      true, &MainWindow::onShowResultsTriggered);
}

void MainWindow::createStatusBar() {
    for (int panel = 0; panel < 2; ++panel) {
        statusPanel[panel] = new QLabel;
        statusPanel[panel]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanel[panel]->setMinimumWidth(50);
    }
    statusBar()->addWidget(statusPanel[0]);
    statusBar()->addWidget(statusPanel[1], 1);
    statusBar()->setSizeGripEnabled(false);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showHint(const QString& hint) {
    statusPanel[0]->setText(hint);
}

void MainWindow::showTime() {
    const QTime now = QTime::currentTime();
    const std::string time = formatLongTime(settings_, now.hour(), now.minute(), now.second());
    statusPanel[1]->setText(QStringLiteral("    ") + QString::fromStdString(time));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        restoreFrame();
    }
}

// The frame comes back where the user left it; the first time, maximized.
void MainWindow::restoreFrame() {
    const QByteArray geometry = userSettings()->value(frameKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (isMaximized()) {
        fillScreenUnlessMaximized();
    }
}

// Maximizing is a request to the window manager. Without one nothing
// answers it: the frame would keep its first small size, with no border to
// enlarge it by. If it has not grown a moment later, it takes the screen's
// available area itself.
void MainWindow::fillScreenUnlessMaximized() {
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
    statusPanel[0]->setFixedWidth(std::max(width() - 100, 50));
}

DocumentWindow* MainWindow::createDocumentWindow(const QString& name) {
    auto* child = new DocumentWindow(prompts_, settings_);
    QMdiSubWindow* frame = mdiArea->addSubWindow(child);
    frame->resize(709, 451);  // the document window's own size, not the grid's small hint
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+W is "&Fermer", which closes the same window the same way; the
    // window's own menu keeps its other key.
    for (QAction* item : frame->systemMenu()->actions()) {
        QList<QKeySequence> keys = item->shortcuts();
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) {
            item->setShortcuts(keys);
        }
    }
    connect(
        frame, &QObject::destroyed, this, [this] { updateActions(); }, Qt::QueuedConnection);
    connect(child, &DocumentWindow::writtenOnClose, this,
            [this](const QString& path) { rememberFile(path); });
    child->show();
    keepInsideFrame(*frame);
    mdiArea->setActiveSubWindow(frame);
    child->setCaption(displayedPath(fileNamePart(systemPath(name))));
    connect(child, &DocumentWindow::undoStateChanged, this, [this] { updateActions(); });
    connect(child, &DocumentWindow::statusMessage, this,
            [this](const QString& message) { showHint(message); });
    updateActions();
    return child;
}

// A new window stands wholly in the visible part of the document area, moved
// back from the right and bottom edges. It keeps its own size: where the area
// is smaller (the frame still on its way to its full size at start-up, say),
// it stands in the top left corner.
void MainWindow::keepInsideFrame(QMdiSubWindow& frame) const {
    const QRect area = mdiArea->viewport()->rect();
    QRect placed = frame.geometry();
    if (placed.right() > area.right()) {
        placed.moveRight(area.right());
    }
    if (placed.bottom() > area.bottom()) {
        placed.moveBottom(area.bottom());
    }
    placed.moveTopLeft(QPoint(std::max(placed.left(), 0), std::max(placed.top(), 0)));
    frame.setGeometry(placed);
}

QList<DocumentWindow*> MainWindow::documentWindows() const {
    QList<DocumentWindow*> children;
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<DocumentWindow*>(frame->widget())) {
            children.append(child);
        }
    }
    return children;
}

DocumentWindow* MainWindow::currentDocument() const {
    // The current sub-window stays current while a dialog has the focus.
    QMdiSubWindow* frame = mdiArea->currentSubWindow();
    return frame ? qobject_cast<DocumentWindow*>(frame->widget()) : nullptr;
}

QString MainWindow::nextUntitledName() const {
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
    const char decimalMark = settings_.decimalSeparator;
    imports_->start(
        [read = importSpreadsheet, path, decimalMark] { return read(path, decimalMark); },
        [this](Result<Document> imported) { showImport(std::move(imported)); });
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
        DocumentWindow* child = createDocumentWindow(nextUntitledName());
        child->showImported(std::move(imported).value());
        child->showFirstPage();
    }
    showReading(imports_->busy());  // more files to read
}

void MainWindow::showReading(bool reading) {
    if (reading == readingShown_) {
        return;
    }
    readingShown_ = reading;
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
    if (isSpreadsheetFile(path)) {
        importDocumentFile(path);
        return;
    }
    Result<LoadedFile> loaded = loadVmbFile(path);
    if (!loaded && readButNoDocument(loaded.reason())) {
        prompts_.showError(this, QString::fromStdString(failureMessage(loaded.reason())));
        return;  // no window, and no recent file
    }
    DocumentWindow* child = createDocumentWindow(displayedPath(path));
    child->showLoaded(path, std::move(loaded));
    child->showFirstPage();
    const QFileInfo file(displayedPath(path));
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
        forgetFile(path);
        return;
    }
    openDocumentFile(path);
}

void MainWindow::rememberFile(const QString& path) {
    storeRecentFiles(withRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void MainWindow::forgetFile(const QString& path) {
    storeRecentFiles(withoutRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void MainWindow::fillRecentFiles() {
    for (QAction* item : recentFileActions) {
        fileMenu_->removeAction(item);
        item->deleteLater();
    }
    recentFileActions.clear();
    int number = 1;
    for (const std::string& stored : storedRecentFiles()) {
        const QString path = QString::fromStdString(stored);
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(name), fileMenu_);
        item->setStatusTip(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        fileMenu_->insertAction(recentFilesEnd_, item);
        recentFileActions.append(item);
    }
    recentFilesEnd_->setVisible(!recentFileActions.isEmpty());
}

void MainWindow::onSaveTriggered() {
    if (DocumentWindow* child = currentDocument()) {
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
    if (QMdiSubWindow* frame = mdiArea->currentSubWindow()) {
        frame->close();
    }
}

void MainWindow::onQuitTriggered() {
    close();
}

void MainWindow::onCopyPageTriggered() {
    if (DocumentWindow* child = currentDocument()) {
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
        showHint(child->goToNextEmptyCell()
                     ? QString()
                     : QStringLiteral("Aucune case vide à remplir sur cette page"));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Every document is asked first; the first refusal keeps every window open.
    const QList<DocumentWindow*> children = documentWindows();
    for (DocumentWindow* child : children) {
        const bool wasModified = child->document().isModified();
        if (!child->mayClose()) {
            event->ignore();
            return;
        }
        if (wasModified && !child->document().isModified()) {
            rememberFile(displayedPath(child->document().fileName));
        }
    }
    for (DocumentWindow* child : children) {
        child->approveClose();
    }
    userSettings()->setValue(frameKey, saveGeometry());
    event->accept();
}

void MainWindow::onCascadeTriggered() {
    mdiArea->cascadeSubWindows();
}

void MainWindow::onTileTriggered() {
    mdiArea->tileSubWindows();
}

void MainWindow::onArrangeIconsTriggered() {
    // Minimized windows line up along the bottom of the frame, left to right.
    int x = 0;
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->isMinimized()) {
            frame->move(x, mdiArea->viewport()->height() - frame->height());
            x += frame->width();
        }
    }
}

void MainWindow::onMinimizeAllTriggered() {
    const QList<QMdiSubWindow*> frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->showMinimized();
    }
}

void MainWindow::fillWindowMenu() {
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (frames.isEmpty()) {
        return;
    }
    windowListActions_.append(windowMenu_->addSeparator());
    int number = 1;
    for (QMdiSubWindow* frame : frames) {
        const QString title = frame->widget() ? frame->widget()->windowTitle() : QString();
        QAction* item = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(title));
        item->setCheckable(true);
        item->setChecked(frame == mdiArea->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame) {
                mdiArea->setActiveSubWindow(frame);
            }
        });
        windowListActions_.append(item);
    }
}

void MainWindow::onCalendarTriggered() {
    prompts_.runModal(*windows_.calendar);
}

void MainWindow::onCalculatorTriggered() {
    prompts_.runModal(*windows_.calculator);
}

void MainWindow::onClockTriggered() {
    prompts_.runModal(*windows_.clock);
}

void MainWindow::onGuideTriggered() {
    if (!guide_) {
        guide_ = new GuideWindow(this);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void MainWindow::onAboutTriggered() {
    prompts_.runModal(*windows_.aboutBox);
}

void MainWindow::onShowResultsTriggered() {
    DocumentWindow* document = currentDocument();
    if (document && windows_.resultsWindow) {
        results_.showResults(*document, *windows_.resultsWindow);
    }
}

void MainWindow::updateActions() {
    const bool hasDocument = !mdiArea->subWindowList().isEmpty();
    const bool canPaste = hasDocument && !pageClipboard.empty();
    for (QAction* item :
         {closeAction, saveAction, saveAsAction, exportAction, reportAction, cutCellsAction,
          copyCellsAction, pasteCellsAction, selectAllCellsAction, copyPageAction, cascadeAction,
          tileAction, arrangeIconsAction, minimizeAllAction, deleteRowAction, insertRowAction,
          nextEmptyCellAction, showResultsAction}) {
        item->setEnabled(hasDocument);
    }
    for (QToolButton* button : {saveButton, copyButton, resultsButton}) {
        button->setEnabled(hasDocument);
    }
    pastePageAction->setEnabled(canPaste);
    pasteButton->setEnabled(canPaste);
    const DocumentWindow* child = currentDocument();
    undoAction->setEnabled(child && child->canUndo());
    redoAction->setEnabled(child && child->canRedo());
}

}  // namespace valembra
