#pragma once
// The main frame: menu, tool bar, status bar and the area that holds the
// document windows. It creates and arranges document windows, opens the
// long-lived windows, and enables the commands that need a document. What a
// command does to a document is the document window's business.

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "exchange/SpreadsheetFile.h"
#include "shell/ResultsController.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QTimer;
class QToolButton;

namespace valembra {

class Prompts;
class AboutBox;
class BackgroundImport;
class CalendarWindow;
class GuideWindow;
class ClockWindow;
class DocumentWindow;
class CalculatorWindow;
class ResultsWindow;

// The long-lived windows the main window opens; owned by the application.
struct LongLivedWindows {
    AboutBox* aboutBox = nullptr;
    CalendarWindow* calendar = nullptr;
    ClockWindow* clock = nullptr;
    CalculatorWindow* calculator = nullptr;
    ResultsWindow* resultsWindow = nullptr;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Prompts& prompts, const RegionalSettings& settings);
    ~MainWindow() override;

    void setLongLivedWindows(const LongLivedWindows& windows) { windows_ = windows; }

    // The document window that the document commands act on: the one in
    // front, or none.
    DocumentWindow* currentDocument() const;
    // Lines copied from a page, shared by every document window.
    std::vector<std::string> pageClipboard;

    DocumentWindow* createDocumentWindow(const QString& name);
    QList<DocumentWindow*> documentWindows() const;

    void onNewTriggered();
    void onOpenTriggered();
    void onImportTriggered();
    void onExportTriggered();
    void onReportTriggered();
    // "Décision à plusieurs...": two or more .vmb files, one per member, put
    // together in the group window (MainWindowGroup.cpp).
    void onGroupDecisionTriggered();
    // Opens the file at `path` in a new document window, as "&Ouvrir" does
    // with the file chosen; a file that cannot be read gets the same message.
    // A .xlsx, .ods or .csv file is imported as "&Importer..." does.
    void openDocumentFile(const QString& path);
    // The same for a name in the system's bytes, which need not be text.
    void openDocumentFile(const std::string& path);
    // Imports the spreadsheet at `path` into a new unnamed document window;
    // a file that is refused opens no window and its message is shown. The
    // file is read in the background, after those asked before it; the
    // frame takes no input until it is read.
    void importDocumentFile(const std::string& path);
    // Whether a spreadsheet is being read, or waits to be.
    bool isImporting() const;
    // How a spreadsheet file is read, on the import's own thread.
    std::function<Result<Document>(const std::string& path, char decimalMark)> importSpreadsheet =
        importSpreadsheetFile;
    void onSaveTriggered();
    void onSaveAsTriggered();
    void onCloseTriggered();
    void onQuitTriggered();
    // The cell commands of the document in front (DocumentWindow::copyCells...).
    void onCutCellsTriggered();
    void onCopyCellsTriggered();
    void onPasteCellsTriggered();
    void onSelectAllCellsTriggered();
    void onCopyPageTriggered();
    void onPastePageTriggered();
    void onDeleteRowTriggered();
    void onInsertRowTriggered();
    void onUndoTriggered();
    void onRedoTriggered();
    // Moves to the next empty value cell of the page in front, or says in the
    // status bar that there is none.
    void onNextEmptyCellTriggered();
    void onCascadeTriggered();
    void onTileTriggered();
    void onArrangeIconsTriggered();
    void onMinimizeAllTriggered();
    void onCalendarTriggered();
    void onCalculatorTriggered();
    void onClockTriggered();
    void onGuideTriggered();
    void onAboutTriggered();
    void onShowResultsTriggered();
    void updateActions();
    void showTime();
    void showHint(const QString& hint);

    QMdiArea* mdiArea;
    QWidget* toolPanel;
    QLabel* statusPanel[2];
    QTimer* clockTimer;

    QAction* newAction;
    QAction* openAction;
    QAction* importAction;
    QAction* groupDecisionAction;
    QAction* closeAction;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* exportAction;
    QAction* reportAction;
    QAction* quitAction;
    QAction* cutCellsAction;
    QAction* copyCellsAction;
    QAction* pasteCellsAction;
    QAction* selectAllCellsAction;
    QAction* copyPageAction;
    QAction* pastePageAction;
    QAction* deleteRowAction;
    QAction* insertRowAction;
    QAction* undoAction;
    QAction* redoAction;
    QAction* nextEmptyCellAction;
    QAction* showResultsAction;
    QAction* calendarAction;
    QAction* calculatorAction;
    QAction* clockAction;
    QAction* cascadeAction;
    QAction* tileAction;
    QAction* arrangeIconsAction;
    QAction* minimizeAllAction;
    QAction* guideAction;
    QAction* aboutAction;
    // The recent documents of "&Fichier", newest first: "&1 Voiture.vmb"...
    QList<QAction*> recentFileActions;

    QToolButton* newButton;
    QToolButton* openButton;
    QToolButton* saveButton;
    QToolButton* copyButton;
    QToolButton* pasteButton;
    QToolButton* resultsButton;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the frame open as the command line's do.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createWidgets();
    QString nextUntitledName() const;
    void fitStatusBar();
    void createMenus();
    void createToolPanel();
    void createStatusBar();
    QMenu* addMenu(const QString& caption, const QString& hint);
    QAction* addItem(QMenu* menu, const QString& caption, const QString& hint, bool enabled,
                     void (MainWindow::*handler)());
    QToolButton* addToolButton(int x, const QString& hint, const QIcon& icon, bool enabled,
                               void (MainWindow::*handler)());
    void fillWindowMenu();
    void addShortcuts();
    // Puts `path` in front of the recent documents, or takes it out.
    void rememberFile(const QString& path);
    void forgetFile(const QString& path);
    void openRecentFile(const QString& path);
    void fillRecentFiles();
    void restoreFrame();
    void showImport(Result<Document>&& imported);
    // The frame while a spreadsheet is read: no input, a busy cursor.
    void showReading(bool reading);
    void fillScreenUnlessMaximized();
    void keepInsideFrame(QMdiSubWindow& frame) const;

    Prompts& prompts_;
    const RegionalSettings& settings_;
    ResultsController results_;  // "Afficher" and "Rapport..." of the document in front
    LongLivedWindows windows_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentFilesEnd_ = nullptr;
    GuideWindow* guide_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    bool shownOnce_ = false;
    BackgroundImport* imports_ = nullptr;
    bool readingShown_ = false;
};

}  // namespace valembra
