#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "document/FileName.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "shell/AboutBox.h"
#include "shell/GuideWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/RecentFiles.h"
#include "utilities/CalculatorWindow.h"
#include "utilities/CalendarWindow.h"
#include "utilities/ClockWindow.h"

namespace {

// The user's settings of the program: recent documents and the frame's place.
std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Valembra"),
                                       QStringLiteral("Valembra"));
}

const QString recentFilesKey = QStringLiteral("recentFiles");
const QString frameKey = QStringLiteral("frame/geometry");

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

TMainForm::TMainForm(Prompts& prompts, const RegionalSettings& settings)
    : prompts_(prompts), settings_(settings) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Valembra"));
    setGeometry(140, 105, 530, 415);
    FormCreate();
}

// The document area outlives this part of the object: while ~QWidget deletes
// it, it still reports sub-windows going inactive, and nothing may call back.
TMainForm::~TMainForm() {
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdiArea, nullptr, this, nullptr);
}

void TMainForm::FormCreate() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    addShortcuts();
    createSpeedPanel();
    mdiArea = new QMdiArea(central);
    layout->addWidget(SpeedPanel);
    layout->addWidget(mdiArea);
    setCentralWidget(central);
    createStatusBar();

    // The enabled state follows whichever window becomes active.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuItems(); });
    connect(qApp, &QApplication::focusWindowChanged, this, [this] { UpdateMenuItems(); });
    PageClipboard.clear();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

QMenu* TMainForm::addMenu(const QString& caption, const QString& hint) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->menuAction()->setStatusTip(hint);
    return menu;
}

QAction* TMainForm::addItem(QMenu* menu, const QString& caption, const QString& hint, bool enabled,
                            void (TMainForm::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setStatusTip(hint);
    item->setEnabled(enabled);
    if (handler) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    return item;
}

void TMainForm::createMenus() {
    QMenu* file = addMenu(QStringLiteral("&Fichier"), QStringLiteral("Commandes liées aux menus"));
    fileMenu_ = file;
    FileNewItem =
        addItem(file, QStringLiteral("&Nouveau"), QStringLiteral("Créer un nouveau fichier"), true,
                &TMainForm::FileNewItemClick);
    FileOpenItem =
        addItem(file, QStringLiteral("&Ouvrir"), QStringLiteral("Ouvrir un fichier existant"), true,
                &TMainForm::FileOpenItemClick);
    FileCloseItem =
        addItem(file, QStringLiteral("&Fermer"), QStringLiteral("Fermer fichier en cours"), true,
                &TMainForm::FileCloseItemClick);
    file->addSeparator();
    FileSaveItem = addItem(file, QStringLiteral("&Enregistrer"),
                           QStringLiteral("Enregistrer le fichier en cours"), false,
                           &TMainForm::FileSaveItemClick);
    FileSaveAsItem = addItem(file, QStringLiteral("Enregistrer &sous..."),
                             QStringLiteral("Enregistrer le fichier en cours sous..."), false,
                             &TMainForm::FileSaveAsItemClick);
    file->addSeparator();
    // The recent documents go here, each list closed by its own separator.
    recentFilesEnd_ = file->addSeparator();
    recentFilesEnd_->setVisible(false);
    FileExitItem =
        addItem(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application"), true,
                &TMainForm::FileExitItemClick);
    fillRecentFiles();

    QMenu* edit = addMenu(QStringLiteral("&Edition"), QString());
    CopyItem =
        addItem(edit, QStringLiteral("Co&pier"), QStringLiteral("Copier dans le Presse-papiers"),
                false, &TMainForm::CopyItemClick);
    PasteItem =
        addItem(edit, QStringLiteral("C&oller"), QStringLiteral("Coller depuis le Presse-papiers"),
                false, &TMainForm::PasteItemClick);
    edit->addSeparator();
    Supprimerligne1 =
        addItem(edit, QStringLiteral("&Supprimer ligne"), QStringLiteral("Supprimer une ligne"),
                true, &TMainForm::Supprimerligne1Click);
    Insrerligne1 =
        addItem(edit, QStringLiteral("&Insérer ligne"), QStringLiteral("Insérer une ligne"), true,
                &TMainForm::Insrerligne1Click);
    edit->addSeparator();
    NextEmptyCellItem = addItem(edit, QStringLiteral("Case &vide suivante"),
                                QStringLiteral("Aller à la case vide suivante de la page"), false,
                                &TMainForm::NextEmptyCellItemClick);
    edit->addSeparator();
    UndoItem = addItem(edit, QStringLiteral("&Annuler"),
                       QStringLiteral("Annuler la dernière modification"), false,
                       &TMainForm::UndoItemClick);
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = addItem(edit, QStringLiteral("&Rétablir"),
                       QStringLiteral("Rétablir la modification annulée"), false,
                       &TMainForm::RedoItemClick);
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    QMenu* result = addMenu(QStringLiteral("&Résultat"), QString());
    Afficher1 = addItem(result, QStringLiteral("&Afficher"),
                        QStringLiteral("Afficher les résultats"), true, &TMainForm::Afficher1Click);

    QMenu* utilities = addMenu(QStringLiteral("&Utilitaires"), QString());
    Calendrier1 = addItem(utilities, QStringLiteral("&Calendrier"), QStringLiteral("Calendrier"),
                          true, &TMainForm::Calendrier1Click);
    Calculatrice1 = addItem(utilities, QStringLiteral("C&alculatrice"),
                            QStringLiteral("Calculatrice"), true, &TMainForm::Calculatrice1Click);
    Hotrloge1 = addItem(utilities, QStringLiteral("&Horloge"), QStringLiteral("Horloge"), true,
                        &TMainForm::Hotrloge1Click);

    windowMenu_ = addMenu(QStringLiteral("Fe&nêtre"),
                          QStringLiteral("Commandes de fenêtres telles que Mosaïque et Cascade"));
    WindowCascadeItem =
        addItem(windowMenu_, QStringLiteral("&Cascade"),
                QStringLiteral("Disposer les fenêtre de façon qu'elles se recouvrent"), true,
                &TMainForm::WindowCascadeItemClick);
    WindowTileItem = addItem(windowMenu_, QStringLiteral("&Mosaïque"),
                             QStringLiteral("Disposer les fenêtre sans recouvrement"), true,
                             &TMainForm::WindowTileItemClick);
    WindowArrangeItem =
        addItem(windowMenu_, QStringLiteral("&Réorganiser les icônes"),
                QStringLiteral("Disposer les icônes en bas de la fenêtre principale"), true,
                &TMainForm::WindowArrangeItemClick);
    WindowMinimizeItem = addItem(windowMenu_, QStringLiteral("&Tout réduire"),
                                 QStringLiteral("Réduire toutes les fenêtres"), true,
                                 &TMainForm::WindowMinimizeItemClick);
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });

    QMenu* help = addMenu(QStringLiteral("&Aide"), QStringLiteral("Rubriques d'aide"));
    HelpGuideItem = addItem(help, QStringLiteral("&Guide d'utilisation"),
                            QStringLiteral("Guide d'utilisation de Valembra"), true,
                            &TMainForm::HelpGuideItemClick);
    HelpAboutItem =
        addItem(help, QStringLiteral("&A propos"), QString(), true, &TMainForm::HelpAboutItemClick);
}

// The usual keys of a desktop program; "Co&pier" and "C&oller" keep none, so
// that Ctrl+C and Ctrl+V stay the cell editor's.
void TMainForm::addShortcuts() {
    const std::pair<QAction*, QKeySequence> shortcuts[] = {
        {FileNewItem, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {FileOpenItem, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {FileSaveItem, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {FileSaveAsItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {FileCloseItem, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {FileExitItem, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {HelpGuideItem, QKeySequence(Qt::Key_F1)},
        {NextEmptyCellItem, QKeySequence(Qt::Key_F3)},
    };
    for (const auto& [item, key] : shortcuts) {
        item->setShortcut(key);
    }
}

QToolButton* TMainForm::addSpeedButton(int x, const QString& hint, const QIcon& icon, bool enabled,
                                       void (TMainForm::*handler)()) {
    auto* button = new QToolButton(SpeedPanel);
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

void TMainForm::createSpeedPanel() {
    SpeedPanel = new QWidget;
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setFixedHeight(33);
    SpeedButton1 =
        addSpeedButton(6, QString(), toolGlyph(ToolGlyph::New), true, &TMainForm::FileNewItemClick);
    SpeedButton1->setAccessibleName(QStringLiteral("Nouveau"));
    OpenBtn = addSpeedButton(30, QStringLiteral("Ouvrir"), toolGlyph(ToolGlyph::Open), true,
                             &TMainForm::FileOpenItemClick);
    SaveBtn = addSpeedButton(55, QStringLiteral("Enregistrer"), toolGlyph(ToolGlyph::Save), false,
                             &TMainForm::FileSaveItemClick);
    CopyBtn = addSpeedButton(88, QStringLiteral("Copier"), toolGlyph(ToolGlyph::Copy), false,
                             &TMainForm::CopyItemClick);
    PasteBtn = addSpeedButton(113, QStringLiteral("Coller"), toolGlyph(ToolGlyph::Paste), false,
                              &TMainForm::PasteItemClick);
    SpeedButton2 = addSpeedButton(145, QStringLiteral("Afficher résultats"),
                                  toolGlyph(ToolGlyph::Results), true, &TMainForm::Afficher1Click);
}

void TMainForm::createStatusBar() {
    for (int panel = 0; panel < 2; ++panel) {
        statusPanel[panel] = new QLabel;
        statusPanel[panel]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanel[panel]->setMinimumWidth(50);
    }
    statusBar()->addWidget(statusPanel[0]);
    statusBar()->addWidget(statusPanel[1], 1);
    statusBar()->setSizeGripEnabled(false);
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::DisplayHint(const QString& hint) {
    statusPanel[0]->setText(hint);
}

void TMainForm::Timer1Timer() {
    const QTime now = QTime::currentTime();
    const std::string time = formatLongTime(settings_, now.hour(), now.minute(), now.second());
    statusPanel[1]->setText(QStringLiteral("    ") + QString::fromStdString(time));
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        restoreFrame();
    }
}

// The frame comes back where the user left it; the first time, maximized.
void TMainForm::restoreFrame() {
    const QByteArray geometry = userSettings()->value(frameKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    statusPanel[0]->setFixedWidth(std::max(width() - 100, 50));
}

TMDIChild* TMainForm::CreateDocumentWindow(const QString& name) {
    auto* child = new TMDIChild(prompts_, settings_);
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
        frame, &QObject::destroyed, this, [this] { UpdateMenuItems(); }, Qt::QueuedConnection);
    connect(child, &TMDIChild::writtenOnClose, this,
            [this](const QString& path) { rememberFile(path); });
    child->show();
    keepInsideFrame(*frame);
    mdiArea->setActiveSubWindow(frame);
    child->setWindowTitle(displayedPath(fileNamePart(systemPath(name))));
    connect(child, &TMDIChild::undoStateChanged, this, [this] { UpdateMenuItems(); });
    UpdateMenuItems();
    return child;
}

// A new window stands wholly in the visible part of the document area, moved
// back from the right and bottom edges. It keeps its own size: where the area
// is smaller (the frame still on its way to its full size at start-up, say),
// it stands in the top left corner.
void TMainForm::keepInsideFrame(QMdiSubWindow& frame) const {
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

QList<TMDIChild*> TMainForm::documentWindows() const {
    QList<TMDIChild*> children;
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<TMDIChild*>(frame->widget())) {
            children.append(child);
        }
    }
    return children;
}

TMDIChild* TMainForm::CurrentDocument() const {
    // The current sub-window stays current while a dialog has the focus.
    QMdiSubWindow* frame = mdiArea->currentSubWindow();
    return frame ? qobject_cast<TMDIChild*>(frame->widget()) : nullptr;
}

void TMainForm::FileNewItemClick() {
    const auto open = static_cast<int>(documentWindows().size());
    CreateDocumentWindow(QStringLiteral("Sansnom%1").arg(open + 1));
    CurrentDocument()->Init();
}

void TMainForm::FileOpenItemClick() {
    const std::optional<QString> path =
        prompts_.chooseOpenFile(this, QStringLiteral("Ouvrir"),
                                QStringLiteral("Fichiers choix (*.vmb);;Tous les fichiers (*)"));
    if (path) {
        openDocumentFile(*path);
    }
}

void TMainForm::openDocumentFile(const QString& path) {
    openDocumentFile(systemPath(path));
}

void TMainForm::openDocumentFile(const std::string& path) {
    TMDIChild* child = CreateDocumentWindow(displayedPath(path));
    child->Charge(path);
    child->Init();
    const QFileInfo file(displayedPath(path));
    if (file.isFile()) {
        rememberFile(file.absoluteFilePath());
    }
}

void TMainForm::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // The message of any document that cannot be read.
        prompts_.showError(this,
                           QString::fromStdString(loadVmbFile(path.toStdString()).errorMessage));
        forgetFile(path);
        return;
    }
    openDocumentFile(path);
}

void TMainForm::rememberFile(const QString& path) {
    storeRecentFiles(withRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void TMainForm::forgetFile(const QString& path) {
    storeRecentFiles(withoutRecentFile(storedRecentFiles(), path.toStdString()));
    fillRecentFiles();
}

void TMainForm::fillRecentFiles() {
    for (QAction* item : recentFileItems) {
        fileMenu_->removeAction(item);
        item->deleteLater();
    }
    recentFileItems.clear();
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
        recentFileItems.append(item);
    }
    recentFilesEnd_->setVisible(!recentFileItems.isEmpty());
}

void TMainForm::FileSaveItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        if (child->Sauve()) {
            rememberFile(displayedPath(child->document().DocumentFileName));
        }
    }
}

void TMainForm::FileSaveAsItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        if (child->SaveAs()) {
            rememberFile(displayedPath(child->document().DocumentFileName));
        }
    }
}

void TMainForm::FileCloseItemClick() {
    if (QMdiSubWindow* frame = mdiArea->currentSubWindow()) {
        frame->close();
    }
}

void TMainForm::FileExitItemClick() {
    close();
}

void TMainForm::CopyItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        child->Copier(PageClipboard);
        UpdateMenuItems();  // a copy that found no line leaves nothing to paste
    }
}

void TMainForm::PasteItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        child->Coller(PageClipboard);
    }
}

void TMainForm::Supprimerligne1Click() {
    if (TMDIChild* child = CurrentDocument()) {
        child->Supprime();
    }
}

void TMainForm::Insrerligne1Click() {
    if (TMDIChild* child = CurrentDocument()) {
        child->Insere();
    }
}

void TMainForm::UndoItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        child->undo();
    }
}

void TMainForm::RedoItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        child->redo();
    }
}

void TMainForm::NextEmptyCellItemClick() {
    if (TMDIChild* child = CurrentDocument()) {
        DisplayHint(child->goToNextEmptyCell()
                        ? QString()
                        : QStringLiteral("Aucune case vide à remplir sur cette page"));
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Every document is asked first; the first refusal keeps every window open.
    const QList<TMDIChild*> children = documentWindows();
    for (TMDIChild* child : children) {
        const bool wasModified = child->document().isModified();
        if (!child->FormCloseQuery()) {
            event->ignore();
            return;
        }
        if (wasModified && !child->document().isModified()) {
            rememberFile(displayedPath(child->document().DocumentFileName));
        }
    }
    for (TMDIChild* child : children) {
        child->approveClose();
    }
    userSettings()->setValue(frameKey, saveGeometry());
    event->accept();
}

void TMainForm::WindowCascadeItemClick() {
    mdiArea->cascadeSubWindows();
}

void TMainForm::WindowTileItemClick() {
    mdiArea->tileSubWindows();
}

void TMainForm::WindowArrangeItemClick() {
    // Minimized windows line up along the bottom of the frame, left to right.
    int x = 0;
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->isMinimized()) {
            frame->move(x, mdiArea->viewport()->height() - frame->height());
            x += frame->width();
        }
    }
}

void TMainForm::WindowMinimizeItemClick() {
    const QList<QMdiSubWindow*> frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->showMinimized();
    }
}

void TMainForm::fillWindowMenu() {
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

void TMainForm::Calendrier1Click() {
    prompts_.runModal(*windows_.Calendrier);
}

void TMainForm::Calculatrice1Click() {
    prompts_.runModal(*windows_.Pocket);
}

void TMainForm::Hotrloge1Click() {
    prompts_.runModal(*windows_.Horloge);
}

void TMainForm::HelpGuideItemClick() {
    if (!guide_) {
        guide_ = new GuideWindow(this);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void TMainForm::HelpAboutItemClick() {
    prompts_.runModal(*windows_.AboutBox);
}

void TMainForm::Afficher1Click() {
    TMDIChild* document = CurrentDocument();
    if (document && scoreLists_ && windows_.Resultat) {
        document->Calcule(*scoreLists_, *windows_.Resultat);
    }
}

void TMainForm::UpdateMenuItems() {
    const bool hasDocument = !mdiArea->subWindowList().isEmpty();
    const bool canPaste = hasDocument && !PageClipboard.empty();
    for (QAction* item : {FileCloseItem, FileSaveItem, FileSaveAsItem, CopyItem, WindowCascadeItem,
                          WindowTileItem, WindowArrangeItem, WindowMinimizeItem, Supprimerligne1,
                          Insrerligne1, NextEmptyCellItem, Afficher1}) {
        item->setEnabled(hasDocument);
    }
    for (QToolButton* button : {SaveBtn, CopyBtn, SpeedButton2}) {
        button->setEnabled(hasDocument);
    }
    PasteItem->setEnabled(canPaste);
    PasteBtn->setEnabled(canPaste);
    const TMDIChild* child = CurrentDocument();
    UndoItem->setEnabled(child && child->canUndo());
    RedoItem->setEnabled(child && child->canRedo());
}
