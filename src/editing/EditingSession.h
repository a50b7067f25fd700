#pragma once
// An open document as it is edited, without a window: the document, the
// steps "&Annuler" takes back and "&Rétablir" makes again, the state last
// saved, the file it came from and the row being typed. Each change is one
// command that makes its change on the document and can take it back; the
// document window shows the session and forwards what the user does.
//
// Modified means that a save would write other bytes than the saved file.
// It is counted from the steps between the saved state and the present
// (UnsavedChanges: a cell changed and changed back is no change), plus the
// row being typed, rather than by writing the document out: a step leads
// to and from known cells, so the count stays cheap at every key on the
// largest documents. It errs on the side of a save: rows moved across
// empty ones count as a change, though the file, which leaves empty rows
// out, reads the same. A document with no saved state to come back to
// (imported, recovered, or one whose saved state was cut off the history
// by a new step after undoing past it) stays modified until saved.

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CellRange.h"
#include "core/FileStamp.h"
#include "core/GridKey.h"
#include "core/RegionalSettings.h"
#include "document/Document.h"
#include "editing/CellClipboard.h"
#include "editing/EditSteps.h"

namespace valembra {

// One step of the history: the change it makes, made again or taken back.
class EditCommand {
public:
    EditCommand(DocumentEdit edit, bool typing, std::chrono::steady_clock::time_point when);

    void redo(Document& document) const { redoEdit(document, edit_); }
    void undo(Document& document) const { undoEdit(document, edit_); }
    const DocumentEdit& edit() const { return edit_; }

    // Typing in the comments with short pauses is one step: `next`, typed
    // after this one, joins it when it came soon enough.
    bool mergeWith(const EditCommand& next);
    bool typing() const { return typing_; }

private:
    DocumentEdit edit_;
    bool typing_;
    std::chrono::steady_clock::time_point last_;
};

// A coefficient to write into column 2 of a row of Critères.
struct CoefficientText {
    int row = 0;
    std::string text;
};

class EditingSession {
public:
    using Clock = std::chrono::steady_clock;

    EditingSession();

    // A document as read from its file (or a new one): that is the saved
    // state, and the history starts empty.
    void open(Document document, std::string ownFileName = {},
              std::optional<FileStamp> ownFileStamp = {});
    // A document no file holds (imported, recovered): modified until saved.
    void openUnsaved(Document document);

    const Document& document() const { return document_; }

    // The file this session last read or wrote, and its stamp then; empty
    // when none (a new, imported or recovered document).
    const std::string& ownFileName() const { return ownFileName_; }
    const std::optional<FileStamp>& ownFileStamp() const { return ownFileStamp_; }
    // After a save under `fileName` as the document's name, or a save that
    // kept the name: `stamp` is that of the file written.
    void setFileIdentity(std::string fileName, std::string ownFileName,
                         std::optional<FileStamp> ownFileStamp);

    // Puts the page's cursor on a cell, where the rules of the next key
    // read it; no step.
    void moveCursor(Page page, int column, int row);
    // The row being typed. The cell editor writes into the row of `page`
    // (a table page) opened here; leaving it, or any command, commits what
    // it changed as one step, with the layout it caused.
    void beginCellEdit(Page page, int row);
    // The editor's text of `column` in the open row.
    void typeCell(int column, std::string_view text);
    // The character rule on a key in `column` of the open row: `typed` is
    // filtered in place (0 when discarded).
    void keyPress(int column, char32_t& typed, const RegionalSettings& settings,
                  const EditorText& around);
    // The key-down rules of the open row's page (Critères: the default
    // coefficient; derived pages: passing title rows, bringing the value
    // into range); the row the cursor must stand on, or the open row.
    int keyDown(GridKey key, const RegionalSettings& settings);
    void endCellEdit();
    bool cellEditOpen() const { return pending_.open; }
    // Whether the open row holds other texts than when it was opened.
    bool cellEditChanged() const;

    // The commands. Each ends the cell edit first and opens it again on the
    // same row after; each that changes something is one step.
    void insertRow(Page page, int row);
    void deleteRow(Page page, int row);
    void pastePage(Page page, const std::vector<std::string>& lines);
    // Writes the texts into the page's table; false when none differs.
    bool applyCellChanges(Page page, const std::vector<CellText>& cells);
    CellPaste pasteCells(Page page, int column, int row, const CellBlock& block,
                         const RegionalSettings& settings);
    // Copies the range (returned, for the clipboard) and empties it.
    CellBlock cutCells(Page page, const CellRange& range, const RegionalSettings& settings);
    bool clearCells(Page page, const CellRange& range);
    // "Appliquer aux critères".
    bool applyCoefficients(const std::vector<CoefficientText>& coefficients);
    // The comment lines as the comments field now holds them, typed at
    // `when`: typing with short pauses makes one step.
    void setComments(std::vector<std::string> lines, Clock::time_point when = Clock::now());
    // Lays a derived page out for the lists as they stand, as showing it
    // does: a step only when that changes a cell.
    void layOutPage(Page page);
    // "Proposer depuis les notations": writes the proposals of Comparaisons
    // and Classements (Proposals.h) and marks them, as one step; false when
    // there is none. Nothing else is laid out or changed.
    bool proposeFromRatings(const RegionalSettings& settings);
    // "Confirmer les propositions": the page's proposals become values like
    // any other, as one step; false when it holds none. Typing over a
    // proposal, or Enter on it, confirms that one within the row's step
    // (on Comparaisons, both notes of its pair); Enter ends the step.
    bool confirmProposals(Page page);
    bool isProposed(Page page, int column, int row) const;
    bool holdsProposals(Page page) const;

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    // The steps, and where the present stands among them.
    int stepCount() const { return static_cast<int>(steps_.size()); }
    int stepIndex() const { return index_; }

    // Whether a save would write other bytes than the saved file: the
    // tables or the comments differ from it.
    bool modified() const;
    bool tablesModified() const;
    bool commentsModified() const;
    // The document as it stands, the row being typed included, is now the
    // file on the disk.
    void markSaved();
    // No step leads back to a state on the disk any more.
    void forgetSavedState();
    // Whether some place in the history is the saved state.
    bool hasSavedState() const { return savedIndex_.has_value(); }

    // The pages whose cells a step made, took back or made again since the
    // last call, or all of them after opening a document: those a view of
    // the session shows anew. Typing shows itself.
    std::vector<Page> takeChangedPages();

private:
    struct PendingRow {
        bool open = false;
        bool touched = false;  // a key reached the row: what changed is typed
        Page page = Page::Choices;
        int row = 0;
        std::vector<std::string> before;
        // The columns typed into, or where Enter was pressed, by bit: their
        // proposals are confirmed with the row's step.
        unsigned confirmed = 0;
    };

    void push(DocumentEdit edit, bool typing = false, Clock::time_point when = {});
    void recordCommand(Page page, const std::function<void()>& command);
    void reopenCellEdit(const PendingRow& was);
    void confirmInRow(const PendingRow& row, DocumentEdit& edit);
    void recount();
    void noteChanged(const DocumentEdit& edit);

    Document document_;
    std::vector<EditCommand> steps_;
    int index_ = 0;
    std::optional<int> savedIndex_ = 0;  // none: no step leads to the disk
    UnsavedChanges unsaved_;
    PendingRow pending_;
    std::string ownFileName_;
    std::optional<FileStamp> ownFileStamp_;
    std::array<bool, 6> changedPages_{};  // by Page
};

}  // namespace valembra
