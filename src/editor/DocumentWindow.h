#pragma once
// The document window: a view of one editing session, on six pages, five
// grids over the document's tables and the comments field. What the user
// does goes to the session (EditingSession.h), which holds the document, its
// steps and its saved state; the window shows what the session holds and
// asks the user what the file commands need.

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "core/Result.h"
#include "document/Document.h"
#include "editing/EditingSession.h"
#include "editing/SaveDecisions.h"

class QPlainTextEdit;
class QTabWidget;

namespace valembra {

struct LoadedFile;
class Prompts;
class StringGrid;
struct RunResults;

class DocumentWindow final : public QWidget {
    Q_OBJECT
public:
    DocumentWindow(Prompts& prompts, const RegionalSettings& settings, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    const Document& document() const { return session_.document(); }
    const EditingSession& session() const { return session_; }
    // Whether a save would write other bytes than the file holds.
    bool isModified() const { return session_.modified(); }

    // Shows "Choix" and puts the focus in its grid (no page-change handling).
    void showFirstPage();
    // Sets the column widths of every grid from the window's outer width.
    void fitColumns();
    // Asks whether the window may close; may save the document.
    bool mayClose();
    // Marks the window as allowed to close without asking again.
    void approveClose() { closeApproved_ = true; }

    // Writes the document to its file, first asking for a name when it has
    // none. True when the document is on the disk afterwards: written now, or
    // unchanged since it was last written or read.
    bool save();
    // Asks for a file name and writes the document there; true when written.
    bool saveAs();
    // Reads the file at `path` into this fresh window; the document takes the
    // name it will be saved under.
    void load(const std::string& path);
    // The same with the file at `path` already read into `loaded`.
    void showLoaded(const std::string& path, Result<LoadedFile> loaded);
    // Shows a document imported from a spreadsheet in this fresh window:
    // unnamed and modified, so that closing asks to save it and saving asks
    // for a name.
    void showImported(Document document);
    // Asks for a file name and writes the document there as an XLSX or ODS
    // workbook, as its name says; true when written.
    bool exportWorkbook();
    // Reads a recovery copy into this fresh window: the document takes back
    // `fileName` and stays modified until saved. Any file under that name
    // counts as someone else's, so saving asks before replacing it.
    void recoverFrom(const QString& copyPath, const std::string& fileName);
    // Moves on every change of the document or of its modified state.
    unsigned changeCount() const { return changeCount_; }
    // The document's caption: its file's name, or the name a new document
    // was given. The window's title shows it, with "*" while there is
    // something to save; a run of a document without comments takes it as
    // its title, and the report as its caption.
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }

    // The cell being typed becomes a step of its own, as leaving it would,
    // and stays the cell being typed: what a run or a report reads is then
    // the document as the user sees it.
    void commitTypedCell();
    // One evaluation run of this document as it stands, the cell being typed
    // included; from then on the derived pages show the value it counted in
    // each empty value cell. Showing the run is the caller's business.
    RunResults evaluate();
    // Writes simulated coefficients into "Critères" as one undoable step
    // (the document becomes modified); false when none differs.
    bool applySimulatedCoefficients(const std::vector<double>& coefficients);

    // Open or close a row of the list on the page in front, at the cursor.
    void insertRow();
    void deleteRow();
    // Copy the page in front into `lines`, and onto the system clipboard as
    // tab-separated text; or write `lines` into it.
    void copyPage(std::vector<std::string>& lines) const;
    void pastePage(const std::vector<std::string>& lines);

    // The cell commands on the page in front: its range (or current cell) to
    // the system clipboard as tab-separated text and an HTML table; the same
    // and then emptied; the clipboard's text pasted at the range's top left,
    // the cells the page refuses told by statusMessage; the range emptied;
    // the whole page chosen. Each change is one step. On "Commentaires" they
    // are the comments field's own text commands.
    void copyCells();
    void cutCells();
    void pasteCells();
    void clearCells();
    void selectAllCells();

    // Moves the cursor of the page in front to the next value cell left empty
    // (nextEmptyValueRow, EmptyValueCells.h), as a click there would; false
    // when the page has none, or holds no values.
    bool goToNextEmptyCell();
    // Turns to `page` (laid out as showing it lays it out) and puts its
    // cursor on the cell, with the focus in its grid; false when the page
    // has no such cell.
    bool goToCell(Page page, int column, int row);

    // "Proposer depuis les notations": the empty notes and ranks that the
    // ratings imply, as one step; false when there is none. "Confirmer les
    // propositions": those of the page in front become values like any
    // other; false when it holds none.
    bool proposeFromRatings();
    bool confirmProposals();

    Page activePage() const;
    StringGrid* grid(Page page) const;
    QTabWidget* pages() const { return pages_; }
    QPlainTextEdit* commentsField() const { return comments_; }

    // Undo and redo take back and make again the session's steps: a cell
    // from entering it to leaving it, a row command, a paste, a burst of
    // typing in the comments, and the other changes EditingSession.h names.
    bool canUndo() const { return session_.canUndo(); }
    bool canRedo() const { return session_.canRedo(); }
    void undo();
    void redo();

    // Writes `cells` into the page's table as one step, shown at once; cells
    // that already hold their text are left out. False when nothing changed.
    bool applyCellChanges(Page page, const std::vector<CellText>& cells);

signals:
    // The save question on closing wrote the document to `path`.
    void writtenOnClose(const QString& path);
    // Whether undo or redo are possible may have changed.
    void undoStateChanged();
    // A message for the status bar: the cells a paste refused; empty to
    // clear the last one.
    void statusMessage(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createPages();
    StringGrid* addGridPage(Page page);
    void addCommentsPage();
    int outerWidth() const;
    // The row under the cursor of the page in front is the one being typed.
    void followCursor();
    void onPageChanged();
    // Lays out a derived page, then puts the cursor on column 2, row 2 of it.
    void showLayout(Page page);
    // Whether the derived pages show the run's 1 in their empty value cells:
    // from the first run on, until another document takes the window.
    void showCountedEmptyCells(bool shown);

    QString saveQuestion() const;
    // Runs a file command through its steps: asks, looks and writes as
    // nextFileStep says, then keeps the state it ends with.
    bool runFileCommand(FileCommand command);
    DiskLook lookAtDisk(const std::string& path) const;
    bool writeDocument(const std::string& path);
    void finishFileCommand(const FileStep& step);
    // A document read, imported or recovered takes this window's session.
    void openDocument(Document document, std::string ownFileName,
                      std::optional<FileStamp> ownFileStamp);

    // After any command of the session: the grids and the comments show
    // the document again, and the caption and the menu follow.
    void showSession();
    void showDocument();
    // After any change of the document or of its modified state: the
    // caption's "*" and the menu follow.
    void documentChanged();

    Prompts& prompts_;
    const RegionalSettings& settings_;
    EditingSession session_;
    QString caption_;
    bool closeApproved_ = false;
    unsigned changeCount_ = 0;
    std::optional<FileStamp> writtenStamp_;  // the file just written, until the command ends

    QTabWidget* pages_ = nullptr;
    std::array<StringGrid*, std::size(tablePages)> grids_{};
    QPlainTextEdit* comments_ = nullptr;
};

}  // namespace valembra
