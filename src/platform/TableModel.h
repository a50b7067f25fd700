#pragma once
// Shows a Table in a QTableView: row 0 as the horizontal header, column 0 as
// the vertical header, every other cell as an item. The model reads the
// table and never writes it: a grid's editor commits its text through
// setData, and moves the table's current cell through setCurrentCell, and a
// subclass carries both to whoever owns the table. The subclass also holds
// the rules a grid asks about a key, a typed character or a cell the cursor
// goes to (StringGrid.h says when); the base class has none.

#include <QAbstractTableModel>
#include <QBrush>
#include <functional>
#include <string>
#include <string_view>

#include "core/GridKey.h"

namespace valembra {

class Table;

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(const Table& table, QObject* parent = nullptr);

    const Table& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The edit role of a cell: the text goes to writeCell, then is shown.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Puts the table's current cell at (column, row), in table coordinates.
    virtual void setCurrentCell(int column, int row) = 0;

    // Before the grid reacts to `key` on the current cell: may rewrite cells
    // and move the current cell; false when no rule acts on keys here.
    virtual bool keyDown(GridKey key);
    // A character typed into `column` of the current cell, `around` the
    // place it goes: may be replaced, or discarded by setting it to 0.
    virtual void filterTyped(int column, char32_t& typed, const EditorText& around);
    // Whether the cursor may stand on (column, row); may send it to another
    // row of the column instead.
    virtual bool acceptsCursor(int column, int& row) const;

    // Whether the cell (in table coordinates) holds a proposal not yet
    // confirmed: it is drawn in grey italics, its text as any other's. The
    // base class has none.
    virtual bool isProposed(int column, int row) const;
    // The tooltip of the cell (in table coordinates); none when empty. The
    // base class has none.
    virtual std::string toolTip(int column, int row) const;

    // Tells the view that the table changed: rows added or cells rewritten.
    void refresh();
    // Tells the view that one cell changed.
    void refreshCell(int column, int row);

    // Shows `text` in `brush` in the empty cells that `shows` picks, for
    // display only: the edit role, and so the table, keep the empty text.
    // An empty function shows no placeholder.
    void setPlaceholder(const QString& text, const QBrush& brush,
                        std::function<bool(int column, int row)> shows);
    // Whether the cell (in table coordinates) shows the placeholder.
    bool showsPlaceholder(int column, int row) const;
    const QString& placeholderText() const { return placeholderText_; }

    // Table coordinates of a model index and back.
    static int tableColumn(const QModelIndex& index) { return index.column() + 1; }
    static int tableRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex indexOf(int tableColumn, int tableRow) const;

protected:
    virtual void writeCell(int column, int row, std::string_view text) = 0;

private:
    int visibleRows() const;

    const Table& table_;
    int shownRows_;  // the row count the view was last told about
    QString placeholderText_;
    QBrush placeholderBrush_;
    std::function<bool(int column, int row)> showsPlaceholder_;
};

}  // namespace valembra
