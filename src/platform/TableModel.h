#pragma once
// Shows a Table in a QTableView: row 0 as the horizontal header, column 0 as
// the vertical header, every other cell as a read-only item. Editing is the
// grid's business (StringGrid), which writes straight into the Table.

#include <QAbstractTableModel>
#include <QBrush>
#include <functional>

namespace valembra {

class Table;

class TableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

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

private:
    int visibleRows() const;

    Table& table_;
    int shownRows_;  // the row count the view was last told about
    QString placeholderText_;
    QBrush placeholderBrush_;
    std::function<bool(int column, int row)> showsPlaceholder_;
};

}  // namespace valembra
