#pragma once
// The main frame: menu, tool bar, status bar and the area that holds the
// document windows. It creates and arranges document windows, opens the
// long-lived windows, and enables the commands that need a document. What a
// command does to a document is the document window's business.

#include <QMainWindow>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QTimer;
class QToolButton;
class Prompts;
class TAboutBox;
class TCalendrier;
class GuideWindow;
class THorloge;
class TMDIChild;
class TPocket;
class TResultat;
struct ScoreLists;

// The long-lived windows the main window opens; owned by the application.
struct LongLivedWindows {
    TAboutBox* AboutBox = nullptr;
    TCalendrier* Calendrier = nullptr;
    THorloge* Horloge = nullptr;
    TPocket* Pocket = nullptr;
    TResultat* Resultat = nullptr;
};

class TMainForm final : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(Prompts& prompts, const RegionalSettings& settings);
    ~TMainForm() override;

    void setLongLivedWindows(const LongLivedWindows& windows) { windows_ = windows; }
    // The application's score lists, filled by every evaluation run.
    void setScoreLists(ScoreLists& lists) { scoreLists_ = &lists; }

    // The document window that the document commands act on: the one in
    // front, or none.
    TMDIChild* CurrentDocument() const;
    // Lines copied from a page, shared by every document window.
    std::vector<std::string> PageClipboard;

    TMDIChild* CreateDocumentWindow(const QString& name);
    QList<TMDIChild*> documentWindows() const;

    void FileNewItemClick();
    void FileOpenItemClick();
    // Opens the file at `path` in a new document window, as "&Ouvrir" does
    // with the file chosen; a file that cannot be read gets the same message.
    void openDocumentFile(const QString& path);
    // The same for a name in the system's bytes, which need not be text.
    void openDocumentFile(const std::string& path);
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void FileCloseItemClick();
    void FileExitItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void Supprimerligne1Click();
    void Insrerligne1Click();
    void UndoItemClick();
    void RedoItemClick();
    // Moves to the next empty value cell of the page in front, or says in the
    // status bar that there is none.
    void NextEmptyCellItemClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void Calendrier1Click();
    void Calculatrice1Click();
    void Hotrloge1Click();
    void HelpGuideItemClick();
    void HelpAboutItemClick();
    void Afficher1Click();
    void UpdateMenuItems();
    void Timer1Timer();
    void DisplayHint(const QString& hint);

    QMdiArea* mdiArea;
    QWidget* SpeedPanel;
    QLabel* statusPanel[2];
    QTimer* Timer1;

    QAction* FileNewItem;
    QAction* FileOpenItem;
    QAction* FileCloseItem;
    QAction* FileSaveItem;
    QAction* FileSaveAsItem;
    QAction* FileExitItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* Supprimerligne1;
    QAction* Insrerligne1;
    QAction* UndoItem;
    QAction* RedoItem;
    QAction* NextEmptyCellItem;
    QAction* Afficher1;
    QAction* Calendrier1;
    QAction* Calculatrice1;
    QAction* Hotrloge1;
    QAction* WindowCascadeItem;
    QAction* WindowTileItem;
    QAction* WindowArrangeItem;
    QAction* WindowMinimizeItem;
    QAction* HelpGuideItem;
    QAction* HelpAboutItem;
    // The recent documents of "&Fichier", newest first: "&1 Voiture.vmb"...
    QList<QAction*> recentFileItems;

    QToolButton* SpeedButton1;
    QToolButton* OpenBtn;
    QToolButton* SaveBtn;
    QToolButton* CopyBtn;
    QToolButton* PasteBtn;
    QToolButton* SpeedButton2;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    void createMenus();
    void createSpeedPanel();
    void createStatusBar();
    QMenu* addMenu(const QString& caption, const QString& hint);
    QAction* addItem(QMenu* menu, const QString& caption, const QString& hint, bool enabled,
                     void (TMainForm::*handler)());
    QToolButton* addSpeedButton(int x, const QString& hint, const QIcon& icon, bool enabled,
                                void (TMainForm::*handler)());
    void fillWindowMenu();
    void addShortcuts();
    // Puts `path` in front of the recent documents, or takes it out.
    void rememberFile(const QString& path);
    void forgetFile(const QString& path);
    void openRecentFile(const QString& path);
    void fillRecentFiles();
    void restoreFrame();
    void keepInsideFrame(QMdiSubWindow& frame) const;

    Prompts& prompts_;
    const RegionalSettings& settings_;
    LongLivedWindows windows_;
    ScoreLists* scoreLists_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentFilesEnd_ = nullptr;
    GuideWindow* guide_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    bool shownOnce_ = false;
};
