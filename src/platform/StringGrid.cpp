#include "platform/StringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "core/Table.h"
#include "platform/TableModel.h"

namespace {

constexpr int gridRowHeight = 24;

// The grid's headers keep the breadth the grid gives them: the row numbers
// a fixed width, the column titles a fixed height. Their size hint says so,
// instead of measuring the labels of two hundred sections, as a header does
// each time the view lays itself out.
class FixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override { return minimumSize(); }
};

GridKey toGridKey(const QKeyEvent& event) {
    const QString text = event.text();
    if (!text.isEmpty() &&
        (text.front() >= QLatin1Char(' ') || text.front() == QLatin1Char('\b'))) {
        return GridKey::Character;
    }
    switch (event.key()) {
        case Qt::Key_Up:
            return GridKey::Up;
        case Qt::Key_Down:
            return GridKey::Down;
        case Qt::Key_PageUp:
            return GridKey::PageUp;
        case Qt::Key_PageDown:
            return GridKey::PageDown;
        case Qt::Key_Left:
            return GridKey::Left;
        case Qt::Key_Right:
            return GridKey::Right;
        case Qt::Key_Home:
            return GridKey::Home;
        case Qt::Key_End:
            return GridKey::End;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return GridKey::Enter;
        case Qt::Key_Delete:
            return GridKey::Delete;
        default:
            return GridKey::Other;
    }
}

// Shift, Ctrl, Alt or AltGr pressed alone is half of a key, not a key: the
// rules wait for the whole. Otherwise the Ctrl of Ctrl+Z would rewrite the
// cell before the step is taken back.
bool isModifierAlone(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return true;
        default:
            return false;
    }
}

}  // namespace

StringGrid::StringGrid(Table& table, QWidget* parent)
    : QTableView(parent),
      table_(table),
      model_(new TableModel(table, this)),
      editor_(new QLineEdit(viewport())) {
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedHeader(Qt::Vertical, this));
    setModel(model_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFocusPolicy(Qt::ClickFocus);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsMovable(false);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setDefaultSectionSize(64);
    columns->setFixedHeight(gridRowHeight);

    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsMovable(false);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setDefaultSectionSize(gridRowHeight);
    rows->setMinimumSectionSize(gridRowHeight);
    rows->setFixedWidth(64);

    editor_->setFrame(false);
    // A thin highlight frame shows which cell holds the cursor.
    editor_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 2px solid palette(highlight); padding-left: 1px; }"));
    editor_->setFocusPolicy(Qt::ClickFocus);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this] { takeEditorText(); });

    const int column = std::clamp(table_.currentColumn(), 1, std::max(table_.columnCount() - 1, 1));
    const int row = std::clamp(table_.currentRow(), 1, std::max(table_.rowCount() - 1, 1));
    table_.setCurrentCell(column, row);
    showEditorOnCurrentCell();
}

int StringGrid::currentColumn() const {
    return table_.currentColumn();
}
int StringGrid::currentRow() const {
    return table_.currentRow();
}

bool StringGrid::setCurrentCell(int column, int row) {
    if (column < 1 || column >= table_.columnCount() || row < 1 || row >= table_.rowCount()) {
        return false;
    }
    if (selectCellHook && !selectCellHook(column, row)) {
        return false;
    }
    table_.setCurrentCell(column, row);
    showEditorOnCurrentCell();
    return true;
}

EditorText StringGrid::textAroundCursor() const {
    const QString text = editor_->text();
    const bool selected = editor_->hasSelectedText();
    const int start = selected ? editor_->selectionStart() : editor_->cursorPosition();
    const int end = selected ? editor_->selectionEnd() : start;
    return {text.left(start).toStdString(), text.mid(end).toStdString()};
}

void StringGrid::setTableColumnWidth(int column, int width) {
    width = std::max(width, 0);
    if (column == 0) {
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(column - 1, width);
    }
    placeEditor();
}

int StringGrid::tableColumnWidth(int column) const {
    return column == 0 ? verticalHeader()->width() : columnWidth(column - 1);
}

void StringGrid::setTabStop(bool tabStop) {
    editor_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void StringGrid::refresh() {
    model_->refresh();
    const int row = std::clamp(table_.currentRow(), 1, std::max(table_.rowCount() - 1, 1));
    table_.setCurrentCell(table_.currentColumn(), row);
    showEditorOnCurrentCell();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        return handleEditorKey(static_cast<QKeyEvent*>(event));
    }
    return QTableView::eventFilter(watched, event);
}

bool StringGrid::handleEditorKey(QKeyEvent* event) {
    if (isModifierAlone(*event)) {
        return false;
    }
    const GridKey key = toGridKey(*event);
    if (keyDownHook) {
        keyDownHook(key);
        refresh();  // the hook may have rewritten cells or moved the current cell
    }
    switch (key) {
        case GridKey::Up:
            moveRowsBy(-1);
            return true;
        case GridKey::Down:
            moveRowsBy(1);
            return true;
        case GridKey::PageUp:
            moveRowsBy(-rowsPerPage());
            return true;
        case GridKey::PageDown:
            moveRowsBy(rowsPerPage());
            return true;
        case GridKey::Left:
            if (editor_->cursorPosition() == 0 && !editor_->hasSelectedText()) {
                setCurrentColumn(currentColumn() - 1);
                return true;
            }
            return false;
        case GridKey::Right:
            if (editor_->cursorPosition() == editor_->text().size() &&
                !editor_->hasSelectedText()) {
                setCurrentColumn(currentColumn() + 1);
                return true;
            }
            return false;
        case GridKey::Home:
        case GridKey::End:
        case GridKey::Enter:
        case GridKey::Delete:
        case GridKey::Character:
        case GridKey::Other:
            break;
    }

    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const char32_t typed = text.toUcs4().value(0);
    char32_t character = typed;
    if (keyPressHook) {
        keyPressHook(character);
    }
    if (character == 0) {
        return true;  // discarded: the editor never sees it
    }
    if (character == U'\t') {
        return true;  // the Tab key never moves between cells
    }
    if (character == typed) {
        return false;  // the editor handles the key as usual
    }
    editor_->insert(QString::fromUcs4(&character, 1));
    return true;
}

void StringGrid::moveRowsBy(int delta) {
    const int target = std::clamp(currentRow() + delta, 1, std::max(table_.rowCount() - 1, 1));
    if (target != currentRow()) {
        setCurrentRow(target);
    }
}

int StringGrid::rowsPerPage() const {
    return std::max(viewport()->height() / gridRowHeight, 1);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid()) {
        setCurrentCell(TableModel::tableColumn(at), TableModel::tableRow(at));
    }
    editor_->setFocus(Qt::MouseFocusReason);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    editor_->setFocus(event->reason());
}

void StringGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeEditor();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeEditor();
}

void StringGrid::showEditorOnCurrentCell() {
    const QModelIndex at = model_->indexOf(currentColumn(), currentRow());
    if (at.isValid()) {
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        scrollTo(at);
    }
    loadingEditor_ = true;
    const std::string_view text = table_.cell(currentColumn(), currentRow());
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (editor_->text() != shown) {
        editor_->setText(shown);
    }
    loadingEditor_ = false;
    placeEditor();
}

void StringGrid::placeEditor() {
    const QModelIndex at = model_->indexOf(currentColumn(), currentRow());
    if (!at.isValid()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(visualRect(at).adjusted(1, 1, -1, -1));
    editor_->show();
}

void StringGrid::takeEditorText() {
    if (loadingEditor_) {
        return;
    }
    table_.setCell(currentColumn(), currentRow(), editor_->text().toStdString());
    model_->refreshCell(currentColumn(), currentRow());
    emit cellEdited(currentColumn(), currentRow());
}
