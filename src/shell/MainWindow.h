#pragma once
// The main frame: menu, tool bar, status bar and the area that holds the
// document windows. It creates and arranges document windows, opens the
// long-lived windows, and enables the commands that need a document. What a
// command does to a document is the document window's business.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "exchange/SpreadsheetFile.h"
#include "shell/ProgramPicture.h"
#include "shell/ResultsController.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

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

// The long-lived windows the main window shows but does not own.
struct LongLivedWindows {
    ResultsWindow* resultsWindow = nullptr;
};

// Its commands are actions named after what they do ("newAction",
// "saveAction"...): the menus and the tool bar show the same actions, and
// each has one rule that enables it (MainWindowCommands.cpp).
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

public slots:
    // Enables each command by its rule, for the document window in front.
    void updateActions();
    void showHint(const QString& hint);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the frame open as the command line's do.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The tool bar stays: no menu to hide it.
    QMenu* createPopupMenu() override { return nullptr; }

private slots:
    void onNewTriggered();
    void onOpenTriggered();
    void onImportTriggered();
    // "Décision à plusieurs...": two or more .vmb files, one per member, put
    // together in the group window (MainWindowGroup.cpp).
    void onGroupDecisionTriggered();
    void onCloseTriggered();
    void onSaveTriggered();
    void onSaveAsTriggered();
    void onExportTriggered();
    void onReportTriggered();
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
    // Moves to the next empty value cell of the page in front, or says in the
    // status bar that there is none.
    void onNextEmptyCellTriggered();
    void onProposeTriggered();
    void onConfirmProposalsTriggered();
    // "Question suivante": the certainty of the winner of the document in
    // front at the chosen target, the cursor on the question that settles it
    // most, the sentence in the status bar (MainWindowQuestion.cpp).
    void onNextQuestionTriggered();
    void onUndoTriggered();
    void onRedoTriggered();
    void onShowResultsTriggered();
    void onCalendarTriggered();
    void onCalculatorTriggered();
    void onClockTriggered();
    void onCascadeTriggered();
    void onTileTriggered();
    void onArrangeIconsTriggered();
    void onMinimizeAllTriggered();
    void onGuideTriggered();
    void onAboutTriggered();
    void showTime();

private:
    // What enables a command.
    enum class Rule { Always, Document, PageClipboard, Undo, Redo };
    struct RuledAction {
        QAction* action;
        Rule rule;
    };

    void createWidgets();
    QString nextUntitledName() const;
    void fitStatusBar();
    // The menus and the tool bar, from the table of commands.
    void createCommands();
    QMenu* addMenu(const QString& caption, const QString& hint);
    void createToolBar();
    void addToolButton(QAction& action, ToolGlyph glyph, const QString& hint, int gap);
    void createStatusBar();
    void fillWindowMenu();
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
    // A utility window, made the first time it is asked for and kept.
    template <typename Window, typename... Arguments>
    Window& utility(std::unique_ptr<Window>& window, Arguments&... arguments);

    Prompts& prompts_;
    const RegionalSettings& settings_;
    ResultsController results_;  // "Afficher" and "Rapport..." of the document in front
    LongLivedWindows windows_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* statusPanel_[2] = {};
    QTimer* clockTimer_ = nullptr;
    std::vector<RuledAction> actions_;
    // What a tool button says in its tooltip and in the status bar, which
    // need not be its menu item's hint; none for some.
    std::vector<std::pair<QObject*, QString>> toolHints_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentFilesEnd_ = nullptr;
    // The recent documents of "&Fichier", newest first: "&1 Voiture.vmb"...
    QList<QAction*> recentFileActions_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    std::unique_ptr<AboutBox> aboutBox_;
    std::unique_ptr<CalendarWindow> calendar_;
    std::unique_ptr<ClockWindow> clock_;
    std::unique_ptr<CalculatorWindow> calculator_;
    GuideWindow* guide_ = nullptr;
    bool shownOnce_ = false;
    BackgroundImport* imports_ = nullptr;
    // The last tie "Question suivante" said, so that it is said once for a
    // document as it stands and a target: the window, the document's bytes
    // as a save would write them, the target, and what a press says then.
    struct SaidTie {
        QPointer<DocumentWindow> window;
        std::string document;
        double target = 0;
        QString again;
    } saidTie_;
    bool readingShown_ = false;
};

}  // namespace valembra
