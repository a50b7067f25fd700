#pragma once
// A grid of text cells over a Table, shown through a TableModel: a fixed
// header row and row-number column, a current cell with an editor that is
// always open on it. Every change of the editor's text is committed through
// the model, and the model holds the entry rules the grid asks about.
//
// For one key stroke on the editor, in this order:
//   1. the model's keyDown gets the key, before the grid reacts to it;
//   2. for Up, Down, Page Up and Page Down the grid then moves the current
//      cell from wherever keyDown left it, never above row 1 or below the
//      last row;
//   3. for a key that types a character, the model's filterTyped gets the
//      character first and may replace it, or discard it by setting it to 0.
// Every move of the current cell (key, mouse, or setCurrentCell) asks the
// model's acceptsCursor first; a refusal leaves the current cell where it
// is, and the model may send the cursor to another row of the column
// instead. The current cell is asked about again when the table is shown
// anew (refresh) and before a key that does not move the cursor acts on its
// cell, so a key always acts on a cell the model accepts. The step keyDown
// takes is no move: it sets the table's current cell, and the grid's move
// starts there.
//
// A range of cells runs from an anchor, the current cell, to a far corner
// that Shift+Up/Down/Page Up/Page Down, Shift+Left/Right (from the edge of
// the editor's text, as Left and Right leave the cell), Shift+click and a
// mouse drag move; Ctrl+A takes the whole page. Any other move of the
// current cell, or any other key, leaves the range.
//
// The clipboard keys act on the editor's text while the user is at work in
// it, and on cells otherwise, for the owner to carry out through the
// signals:
// - Ctrl+C / Ctrl+Insert and Ctrl+X / Shift+Delete copy or cut the text
//   selected in the editor when there is no range; otherwise the range, or
//   the current cell;
// - Ctrl+V / Shift+Insert types a single line without tabs into the editor
//   at its cursor, through the model's filterTyped, when there is no range and
//   the editor is being edited (text selected, the cursor moved from the
//   end, or the text typed since the cell was entered); otherwise it pastes
//   cells at the range's top left;
// - Delete on a range empties its cells.
// The grid knows nothing of what the cells mean; its owner may have it show
// a grey placeholder text in some empty cells (setPlaceholder), which is no
// cell text: the table, a copy and the editor's text never hold it, and the
// first key typed into the cell makes it go.

#include <QTableView>
#include <functional>

#include "core/CellRange.h"
#include "core/GridKey.h"

class QLineEdit;

namespace valembra {

class Table;
class TableModel;

class StringGrid final : public QTableView {
    Q_OBJECT
public:
    // The grid takes `model` over as its own.
    explicit StringGrid(TableModel* model, QWidget* parent = nullptr);

    const Table& table() const { return table_; }

    int currentColumn() const;
    int currentRow() const;
    // Moves the current cell, asking the model; false if refused
    // or outside the editable cells.
    bool setCurrentCell(int column, int row);
    bool setCurrentRow(int row) { return setCurrentCell(currentColumn(), row); }
    bool setCurrentColumn(int column) { return setCurrentCell(column, currentRow()); }

    // Column widths in table columns: column 0 is the row-number column.
    void setTableColumnWidth(int column, int width);
    int tableColumnWidth(int column) const;

    // Shows `text` in the placeholder colour in each empty cell for which
    // `shows(column, row)` holds, and in the editor while it stands empty on
    // one; an empty function shows none.
    void setPlaceholder(const QString& text, std::function<bool(int column, int row)> shows);
    // Whether the cell shows the placeholder now.
    bool showsPlaceholder(int column, int row) const;

    // Whether the Tab key brings the focus into this grid.
    void setTabStop(bool tabStop);

    // Shows the table again after its cells or row count changed elsewhere;
    // the editor takes the text of the current cell.
    void refresh();

    // The range selection; the current cell alone when there is no range.
    CellRange selectedRange() const;
    bool hasRange() const { return !selectedRange().isOneCell(); }
    // Ctrl+A: the page's cells down to the last row holding text.
    void selectAll();
    // Moves the far corner of the range to (column, row), kept in the table.
    void extendRangeTo(int column, int row);

    // Types `text` into the editor at its cursor, each character through the
    // model's filterTyped as a key would be.
    void typeText(const QString& text);

    QLineEdit* editor() const { return editor_; }
    // The editor's text on either side of where a typed character goes.
    EditorText textAroundCursor() const;

signals:
    // The user changed the text of the current cell in the editor.
    void cellEdited(int column, int row);
    // The clipboard keys and Delete, acting on cells.
    void copyCellsRequested();
    void cutCellsRequested();
    void pasteCellsRequested();
    void clearCellsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool handleEditorKey(class QKeyEvent* event);
    // The range and clipboard keys: whether the key was taken here.
    bool handleRangeKey(const QKeyEvent& event);
    bool isEditingText() const;
    // Asks the model's keyDown, then shows what it changed.
    void keyDown(GridKey key);
    // Shows the table again, the current cell where it stands.
    void showTable();
    // Moves the current cell where the model sends it, if elsewhere.
    void settleCursor();
    void collapseRange();
    void showRange();
    void moveRowsBy(int delta);
    int rowsPerPage() const;
    void showEditorOnCurrentCell();
    void placeEditor();
    void takeEditorText();

    TableModel* model_;
    const Table& table_;
    QLineEdit* editor_;
    bool loadingEditor_ = false;
    int anchorColumn_ = 1;
    int anchorRow_ = 1;
    int endColumn_ = 1;
    int endRow_ = 1;
    bool dragging_ = false;
    // The cursor stands where the model's keyDown put it, until the
    // key's own move: not to be settled before.
    bool ruleStepShown_ = false;
    bool textTyped_ = false;  // the user changed the text since the cell was reached
};

}  // namespace valembra
