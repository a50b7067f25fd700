#pragma once
// A grid of text cells over a Table: a fixed header row and row-number column,
// a current cell with an editor that is always open on it, and three hooks
// that the owner sets to apply its entry rules.
//
// For one key stroke on the editor, in this order:
//   1. the key-down hook gets the key, before the grid reacts to it;
//   2. for Up, Down, Page Up and Page Down the grid then moves the current
//      cell from wherever the hook left it, never above row 1 or below the
//      last row;
//   3. for a key that types a character, the key-press hook gets the
//      character first and may replace it, or discard it by setting it to 0.
// Every move of the current cell (key, mouse, or setCurrentCell) asks the
// select-cell hook first; a refusal leaves the current cell where it is.
// The grid knows nothing of what the cells mean.

#include <QTableView>
#include <functional>

#include "core/GridKey.h"

class QLineEdit;
class Table;
class TableModel;

class StringGrid final : public QTableView {
    Q_OBJECT
public:
    StringGrid(Table& table, QWidget* parent = nullptr);

    std::function<void(GridKey)> keyDownHook;
    std::function<void(char32_t&)> keyPressHook;
    std::function<bool(int column, int row)> selectCellHook;

    Table& table() { return table_; }

    int currentColumn() const;
    int currentRow() const;
    // Moves the current cell, asking the select-cell hook; false if refused
    // or outside the editable cells.
    bool setCurrentCell(int column, int row);
    bool setCurrentRow(int row) { return setCurrentCell(currentColumn(), row); }
    bool setCurrentColumn(int column) { return setCurrentCell(column, currentRow()); }

    // Column widths in table columns: column 0 is the row-number column.
    void setTableColumnWidth(int column, int width);
    int tableColumnWidth(int column) const;

    // Whether the Tab key brings the focus into this grid.
    void setTabStop(bool tabStop);

    // Shows the table again after its cells or row count changed elsewhere;
    // the editor takes the text of the current cell.
    void refresh();

    QLineEdit* editor() const { return editor_; }
    // The editor's text on either side of where a typed character goes.
    EditorText textAroundCursor() const;

signals:
    // The user changed the text of the current cell in the editor.
    void cellEdited(int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool handleEditorKey(class QKeyEvent* event);
    void moveRowsBy(int delta);
    int rowsPerPage() const;
    void showEditorOnCurrentCell();
    void placeEditor();
    void takeEditorText();

    Table& table_;
    TableModel* model_;
    QLineEdit* editor_;
    bool loadingEditor_ = false;
};
