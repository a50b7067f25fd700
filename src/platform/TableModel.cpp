/*
 * Presents a Table to Qt's views with its row 0 and column 0 taken out of the cells and served as
 * headers. The views are told of shownRows_ rows, which only refresh brings in line with the
 * table, so a change of the row count made elsewhere needs that call. Edits arrive in setData, go
 * to writeCell and are then announced. The hooks for entry rules and cell looks give neutral
 * answers here: no key handled, no character changed, each cursor position accepted.
 */
#include "platform/TableModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <string_view>
#include <utility>

#include "core/Table.h"

namespace valembra {

namespace {
// A string_view need not end in a null character, so its length is passed along.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

// Holds a reference, so the table must outlive the model. visibleRows reads table_, which
// therefore has to be declared before shownRows_.
TableModel::TableModel(const Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), shownRows_(visibleRows()) {}

int TableModel::visibleRows() const {
    return std::max(table_.rowCount() - 1, 0);
}

int TableModel::rowCount(const QModelIndex& parent) const {
    // Gives the announced count, not the table's current one, because Qt requires row changes to
    // be wrapped in begin and end calls. A valid parent has no children, as the model is flat.
    return parent.isValid() ? 0 : shownRows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount() - 1;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int column = tableColumn(index);
    const int row = tableRow(index);
    // The placeholder is drawn, never edited: the edit role keeps the text.
    const bool placeholder =
        (role == Qt::DisplayRole || role == Qt::ForegroundRole) && showsPlaceholder(column, row);
    if (role == Qt::ForegroundRole) {
        // The placeholder colour comes before the colour of a proposed cell when both apply.
        if (placeholder) {
            return placeholderBrush_;
        }
        return isProposed(column, row)
                   ? QVariant(QGuiApplication::palette().brush(QPalette::PlaceholderText))
                   : QVariant();
    }
    if (role == Qt::ToolTipRole) {
        const std::string tip = toolTip(column, row);
        return tip.empty() ? QVariant() : QVariant(toQString(tip));
    }
    if (role == Qt::FontRole) {
        if (!isProposed(column, row)) {
            return {};
        }
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return placeholder ? placeholderText_ : toQString(table_.cell(column, row));
}

void TableModel::setPlaceholder(const QString& text, const QBrush& brush,
                                std::function<bool(int column, int row)> shows) {
    placeholderText_ = text;
    placeholderBrush_ = brush;
    showsPlaceholder_ = std::move(shows);
    // Without rows there is no bottom right index to announce.
    if (shownRows_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
    }
}

bool TableModel::isProposed(int, int) const {
    return false;
}

std::string TableModel::toolTip(int, int) const {
    return {};
}

bool TableModel::showsPlaceholder(int column, int row) const {
    // The order matters: calling an empty std::function throws, and the caller's function is asked
    // only about empty cells.
    return showsPlaceholder_ && table_.cell(column, row).empty() && showsPlaceholder_(column, row);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    return orientation == Qt::Horizontal ? toQString(table_.cell(section + 1, 0))
                                         : toQString(table_.cell(0, section + 1));
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Written first, since views read the cell again when dataChanged reaches them.
    writeCell(tableColumn(index), tableRow(index), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
}

bool TableModel::keyDown(GridKey) {
    return false;
}

void TableModel::filterTyped(int, char32_t&, const EditorText&) {}

bool TableModel::acceptsCursor(int, int&) const {
    return true;
}

void TableModel::refresh() {
    // With 10 rows shown and 13 in the table, rows 10 to 12 are inserted; with 8, rows 8 to 9 are
    // removed. shownRows_ changes between the begin and end calls, as Qt expects.
    const int rows = visibleRows();
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    if (shownRows_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
    }
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TableModel::refreshCell(int column, int row) {
    const QModelIndex at = indexOf(column, row);
    if (at.isValid()) {
        emit dataChanged(at, at);
    }
}

QModelIndex TableModel::indexOf(int tableColumn, int tableRow) const {
    // Table cell (3, 5) is index(4, 2). Header cells and rows not yet announced give an invalid
    // index, which callers test for.
    return index(tableRow - 1, tableColumn - 1);
}

}  // namespace valembra
