/*
 * Runs a text grid whose single line edit is laid over the current cell and takes the keyboard
 * focus. Key presses reach the editor's event filter first, which tries the range and clipboard
 * keys, then asks the model, and only then moves the cursor or lets the editor have the key. A
 * change of the editor's text comes back through takeEditorText, which hands it to the model. The
 * table holds the current cell, while the grid holds the two corners of the range; code that moves
 * the cell has to bring the corners and the editor back in line, as setCurrentCell and showTable
 * do.
 */
#include "platform/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/Table.h"
#include "platform/TableModel.h"

namespace valembra {

namespace {

constexpr int gridRowHeight = 24;

// The grid's headers keep the breadth the grid gives them: the row numbers
// a fixed width, the column titles a fixed height. Their size hint says so,
// instead of measuring the labels of two hundred sections, as a header does
// each time the view lays itself out.
class FixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    // The minimum size carries what setFixedHeight and setFixedWidth set in the grid's
    // constructor, so the hint follows a later change of the row-number width.
    QSize sizeHint() const override { return minimumSize(); }
};

// The text is looked at before the key code, so whatever produces a printable character or a
// backspace counts as Character, whichever key it came from. Control characters such as the tab or
// a carriage return fall through to the key codes.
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

enum class GridCommand { None, Copy, Cut, Paste, SelectAll };

// The clipboard keys of both families, whatever the platform's key scheme.
GridCommand gridCommandOf(const QKeyEvent& event) {
    // The whole combination is compared, modifiers included: Ctrl+C is a copy, but Ctrl+Shift+C
    // gives None and goes on as any other key.
    const QKeyCombination key = event.keyCombination();
    const auto is = [&key](Qt::KeyboardModifiers modifiers, Qt::Key code) {
        return key == QKeyCombination(modifiers, code);
    };
    if (is(Qt::ControlModifier, Qt::Key_C) || is(Qt::ControlModifier, Qt::Key_Insert)) {
        return GridCommand::Copy;
    }
    if (is(Qt::ControlModifier, Qt::Key_X) || is(Qt::ShiftModifier, Qt::Key_Delete)) {
        return GridCommand::Cut;
    }
    if (is(Qt::ControlModifier, Qt::Key_V) || is(Qt::ShiftModifier, Qt::Key_Insert)) {
        return GridCommand::Paste;
    }
    if (is(Qt::ControlModifier, Qt::Key_A)) {
        return GridCommand::SelectAll;
    }
    return GridCommand::None;
}

// The text of one cell: one line without tabs, a line end after it aside.
std::optional<QString> oneCellText(QString text) {
    // Text copied from a spreadsheet or a whole line often ends in a line break: "abc\r\n" becomes
    // "abc" and still counts as one cell, while "a\tb" and "a\nb" give nullopt. Empty text is a
    // valid result, not a nullopt.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) {
        text.chop(1);
    }
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r'))) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

// The cursor starts where the table has it, brought inside the editable cells without asking
// acceptsCursor. The editor is a child of the viewport, so its coordinates are those visualRect
// returns.
StringGrid::StringGrid(TableModel* model, QWidget* parent)
    : QTableView(parent),
      model_(model),
      table_(model->table()),
      editor_(new QLineEdit(viewport())) {
    model_->setParent(this);
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedHeader(Qt::Vertical, this));
    setModel(model_);
    // The view makes no selection of its own from mouse or keys; showRange writes to the selection
    // model directly, and that is the only highlight of a range.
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
    // The filter sees the keys before the line edit does, which is what lets the model discard or
    // replace a character before it shows.
    editor_->installEventFilter(this);
    // textChanged also fires when the grid itself calls setText, hence the loadingEditor_ guard in
    // takeEditorText; textEdited does not, so textTyped_ stays a mark of editing.
    connect(editor_, &QLineEdit::textChanged, this, [this] { takeEditorText(); });
    connect(editor_, &QLineEdit::textEdited, this, [this] { textTyped_ = true; });

    // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order even
    // when the table has nothing but its header row or column.
    const int column = std::clamp(table_.currentColumn(), 1, std::max(table_.columnCount() - 1, 1));
    const int row = std::clamp(table_.currentRow(), 1, std::max(table_.rowCount() - 1, 1));
    model_->setCurrentCell(column, row);
    collapseRange();
    showEditorOnCurrentCell();
}

int StringGrid::currentColumn() const {
    return table_.currentColumn();
}
int StringGrid::currentRow() const {
    return table_.currentRow();
}

// A refusal returns before anything is changed, so the cell, the range and the editor stay as they
// were. Row 0 and column 0 are the headers and count as outside.
bool StringGrid::setCurrentCell(int column, int row) {
    const auto inTable = [this](int c, int r) {
        return c >= 1 && c < table_.columnCount() && r >= 1 && r < table_.rowCount();
    };
    if (!inTable(column, row)) {
        return false;
    }
    // acceptsCursor takes the row by reference and may change it: asked about row 5, it can answer
    // with 7, and the cursor then lands on 7. That is why the bounds are tested a second time.
    if (!model_->acceptsCursor(column, row) || !inTable(column, row)) {
        return false;
    }
    model_->setCurrentCell(column, row);
    collapseRange();
    // showEditorOnCurrentCell clears this flag only when the text differs, so without this line a
    // move between two cells with equal text would keep the mark of the cell just left.
    textTyped_ = false;
    showEditorOnCurrentCell();
    return true;
}

// Worked out from the four corner fields at each call, so hasRange and showRange have no separate
// state to keep in step.
CellRange StringGrid::selectedRange() const {
    return CellRange::between(anchorColumn_, anchorRow_, endColumn_, endRow_);
}

// Sets both corners itself, so the anchor leaves the current cell while the cell and the scroll
// position stay put. A Shift+Down afterwards extends from the bottom right of the page.
void StringGrid::selectAll() {
    const CellRange page = usedRange(table_);
    anchorColumn_ = page.left;
    anchorRow_ = page.top;
    endColumn_ = page.right;
    endRow_ = page.bottom;
    showRange();
}

// Moves neither the current cell nor the anchor, and does not ask acceptsCursor, so a range may
// cover cells the cursor could not enter. In a table of 201 rows, a request for row 230 ends on
// row 200.
void StringGrid::extendRangeTo(int column, int row) {
    endColumn_ = std::clamp(column, 1, std::max(table_.columnCount() - 1, 1));
    endRow_ = std::clamp(row, 1, std::max(table_.rowCount() - 1, 1));
    showRange();
    const QModelIndex end = model_->indexOf(endColumn_, endRow_);
    if (end.isValid()) {
        scrollTo(end);
    }
}

void StringGrid::collapseRange() {
    // Read before the corners are overwritten. Most keys pass through here, and without a range
    // there is no highlight to clear.
    const bool hadRange = hasRange();
    anchorColumn_ = endColumn_ = currentColumn();
    anchorRow_ = endRow_ = currentRow();
    if (hadRange) {
        showRange();
    }
}

void StringGrid::showRange() {
    // A single cell gets no highlight, as the editor's frame already marks it.
    if (!hasRange()) {
        selectionModel()->clearSelection();
        return;
    }
    const CellRange range = selectedRange();
    const QItemSelection cells(model_->indexOf(range.left, range.top),
                               model_->indexOf(range.right, range.bottom));
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
}

// Works on whole code points, so a character that takes two UTF-16 units reaches the filter as
// one. The text around the cursor is read anew for each: typing "1.5" into an empty editor, the
// filter sees "1" on the left when it judges the point, provided it let the 1 through. Each
// insertion fires textChanged, so the cell is written as the text grows.
void StringGrid::typeText(const QString& text) {
    for (const char32_t typed : text.toUcs4()) {
        char32_t character = typed;
        model_->filterTyped(currentColumn(), character, textAroundCursor());
        if (character != 0 && character != U'\t') {
            editor_->insert(QString::fromUcs4(&character, 1));
        }
    }
}

// A typed character replaces the selection, so selected text belongs to neither side: with "23"
// selected in "12345" the result is "1" and "45".
EditorText StringGrid::textAroundCursor() const {
    const QString text = editor_->text();
    const bool selected = editor_->hasSelectedText();
    const int start = selected ? editor_->selectionStart() : editor_->cursorPosition();
    const int end = selected ? editor_->selectionEnd() : start;
    return {text.left(start).toStdString(), text.mid(end).toStdString()};
}

// Column 0 is the vertical header and not a section of the view, so table column 3 is section 2.
// The view does not lay out the editor, which has to be placed again after the change.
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

void StringGrid::setPlaceholder(const QString& text,
                                std::function<bool(int column, int row)> shows) {
    // The colour is taken from the palette at this moment and kept by the model. The editor covers
    // its cell and has a placeholder of its own, so it is brought up to date separately.
    model_->setPlaceholder(text, palette().placeholderText(), std::move(shows));
    showEditorOnCurrentCell();
}

bool StringGrid::showsPlaceholder(int column, int row) const {
    return model_->showsPlaceholder(column, row);
}

void StringGrid::refresh() {
    showTable();
    if (!ruleStepShown_) {
        settleCursor();  // the key's own move settles it
    }
}

// Asks about the cell the cursor already stands on. If the model accepts but names another row,
// setCurrentRow goes there, which asks again about the new row; a plain refusal leaves the cursor
// alone.
void StringGrid::settleCursor() {
    int row = currentRow();
    if (model_->acceptsCursor(currentColumn(), row) && row != currentRow()) {
        setCurrentRow(row);
    }
}

// The model is refreshed first, since indexOf finds only rows the model has announced. If the
// table shrinks from 11 rows to 6 with the cursor on row 9, the cursor goes to row 5 and the
// corners of a range are cut to the same limit. acceptsCursor is not asked here; refresh and
// keyDown settle the cursor afterwards where that is due.
void StringGrid::showTable() {
    model_->refresh();
    const int lastRow = std::max(table_.rowCount() - 1, 1);
    const int row = std::clamp(table_.currentRow(), 1, lastRow);
    const bool hadRange = hasRange();
    model_->setCurrentCell(table_.currentColumn(), row);
    if (hadRange) {
        anchorRow_ = std::min(anchorRow_, lastRow);
        endRow_ = std::min(endRow_, lastRow);
    } else {
        collapseRange();  // the current cell may have moved without the grid
    }
    showRange();
    showEditorOnCurrentCell();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        return handleEditorKey(static_cast<QKeyEvent*>(event));
    }
    // The clipboard keys come to the grid, not to a menu item holding them.
    if (watched == editor_ && event->type() == QEvent::ShortcutOverride &&
        gridCommandOf(*static_cast<QKeyEvent*>(event)) != GridCommand::None) {
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, which the
        // branch above then handles.
        event->accept();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// setText leaves the cursor at the end, so a text just loaded does not count as being edited and a
// paste goes to the cells.
bool StringGrid::isEditingText() const {
    return editor_->hasSelectedText() || editor_->cursorPosition() != editor_->text().size() ||
           textTyped_;
}

// The clipboard and range keys go through the model's keyDown as any key
// does: those that edit the text as a typed character, the others as a key
// that settles the cell's value.
bool StringGrid::handleRangeKey(const QKeyEvent& event) {
    // Taken before keyDown is called, because the model may rewrite the cell and the editor would
    // then lose its selection.
    const bool textAtWork = !hasRange() && editor_->hasSelectedText();
    switch (gridCommandOf(event)) {
        case GridCommand::Copy:
            if (textAtWork) {
                editor_->copy();
            } else {
                // The model settles the cell before the request goes out, so the owner works on
                // the settled value. The same order holds for cut, paste and clear.
                keyDown(GridKey::Other);
                emit copyCellsRequested();
            }
            return true;
        case GridCommand::Cut:
            if (textAtWork) {
                keyDown(GridKey::Character);
                editor_->cut();
            } else {
                keyDown(GridKey::Other);
                emit cutCellsRequested();
            }
            return true;
        case GridCommand::Paste: {
            const std::optional<QString> text = oneCellText(QGuiApplication::clipboard()->text());
            if (text && !hasRange() && isEditingText()) {
                keyDown(GridKey::Character);
                typeText(*text);
            } else {
                keyDown(GridKey::Other);
                emit pasteCellsRequested();
            }
            return true;
        }
        case GridCommand::SelectAll:
            keyDown(GridKey::Other);
            // Without this, on a page of one cell, a following Ctrl+C would find selected text and
            // no range, and copy the text instead of the cell.
            editor_->deselect();
            selectAll();
            return true;
        case GridCommand::None:
            break;
    }
    const bool shift = event.modifiers() == Qt::ShiftModifier;
    const bool atStart = !editor_->hasSelectedText() && editor_->cursorPosition() == 0;
    const bool atEnd =
        !editor_->hasSelectedText() && editor_->cursorPosition() == editor_->text().size();
    int rows = 0;
    int columns = 0;
    // Without Shift as the only modifier the switch gets 0, which matches no case, and both steps
    // stay 0.
    switch (shift ? event.key() : 0) {
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        case Qt::Key_PageUp:
            rows = -rowsPerPage();
            break;
        case Qt::Key_PageDown:
            rows = rowsPerPage();
            break;
        case Qt::Key_Left:
            // Inside the text the step stays 0 and the editor extends its own selection: in "abc"
            // with the cursor after the "a", Shift+Left selects the "a", while from before the "a"
            // it takes in the cell to the left.
            columns = hasRange() || atStart ? -1 : 0;
            break;
        case Qt::Key_Right:
            columns = hasRange() || atEnd ? 1 : 0;
            break;
        default:
            break;
    }
    if (rows != 0 || columns != 0) {
        keyDown(GridKey::Other);
        extendRangeTo(endColumn_ + columns, endRow_ + rows);
        return true;
    }
    if (hasRange() && event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        keyDown(GridKey::Other);
        emit clearCellsRequested();
        return true;
    }
    // Reached only by keys not taken above, so copying or extending does not drop the range by
    // this path. The key then goes on to handleEditorKey as an ordinary one.
    collapseRange();
    return false;
}

void StringGrid::keyDown(GridKey key) {
    // Up, Down, Page Up and Page Down move on from where the rules left the
    // cursor; any other key acts on a cell the model accepts.
    const bool movesRows = key == GridKey::Up || key == GridKey::Down || key == GridKey::PageUp ||
                           key == GridKey::PageDown;
    // Set before the model is asked, so that a refresh arriving during its work does not settle
    // the cursor between the rules' step and the key's own move. moveRowsBy clears it.
    ruleStepShown_ = movesRows;
    if (model_->keyDown(key)) {
        showTable();  // the rules may have rewritten cells or moved the current cell
    } else {
        ruleStepShown_ = false;
    }
    if (!movesRows) {
        settleCursor();
    }
}

// Returning true keeps the key from the line edit, false lets the line edit act on it. The cursor
// position and text are examined after keyDown, since the rules may have rewritten the cell by
// then.
bool StringGrid::handleEditorKey(QKeyEvent* event) {
    if (isModifierAlone(*event)) {
        return false;
    }
    if (handleRangeKey(*event)) {
        return true;
    }
    const GridKey key = toGridKey(*event);
    keyDown(key);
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
                // In column 1 the target is column 0, which setCurrentCell refuses; the key is
                // still swallowed and the cursor stays.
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

    // Not only printable keys get this far: Backspace and Enter usually carry a control character
    // as their text and pass through filterTyped too. Home and End carry none and go straight to
    // the editor.
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const char32_t typed = text.toUcs4().value(0);
    char32_t character = typed;
    model_->filterTyped(currentColumn(), character, textAroundCursor());
    if (character == 0) {
        return true;  // discarded: the editor never sees it
    }
    if (character == U'\t') {
        return true;  // the Tab key never moves between cells
    }
    if (character == typed) {
        return false;  // the editor handles the key as usual
    }
    // The replacement goes in here and the key is withheld: if the model turns "." into ",",
    // letting the key through would type the point as well.
    editor_->insert(QString::fromUcs4(&character, 1));
    return true;
}

void StringGrid::moveRowsBy(int delta) {
    ruleStepShown_ = false;
    // Counts from the row keyDown left, not the one where the key was pressed. From row 195 of a
    // 201-row table, a page of 10 rows stops at row 200.
    const int target = std::clamp(currentRow() + delta, 1, std::max(table_.rowCount() - 1, 1));
    // At the edge, or refused, the cursor may stand where only the step of
    // the rules took it.
    if (target == currentRow() || !setCurrentRow(target)) {
        settleCursor();
    }
}

int StringGrid::rowsPerPage() const {
    // A viewport 250 pixels high gives 10 rows. One lower than a single row still gives 1, so the
    // page keys keep moving.
    return std::max(viewport()->height() / gridRowHeight, 1);
}

// The base class is not called, so the view starts no handling of its own. A click beside the
// cells leaves the cursor alone but still gives the editor the focus.
void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->modifiers() == Qt::ShiftModifier) {
        extendRangeTo(TableModel::tableColumn(at), TableModel::tableRow(at));
    } else if (at.isValid()) {
        setCurrentCell(TableModel::tableColumn(at), TableModel::tableRow(at));
        dragging_ = event->button() == Qt::LeftButton;
    }
    editor_->setFocus(Qt::MouseFocusReason);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    // Outside the cells there is no index, and the range keeps the last corner it reached.
    if (at.isValid()) {
        extendRangeTo(TableModel::tableColumn(at), TableModel::tableRow(at));
    }
}

void StringGrid::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The entry rules hang on the editor's event filter, so focus that lands on the grid itself is
    // passed on, with its reason.
    editor_->setFocus(event->reason());
}

// The editor is not part of the view's own layout: scrolling, new header geometry and resizing
// each have to place it again, after the base class has settled the new positions.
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
        // NoUpdate moves Qt's current index without touching the selection, which would otherwise
        // lose the highlighted range.
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        scrollTo(at);
    }
    loadingEditor_ = true;
    const std::string_view text = table_.cell(currentColumn(), currentRow());
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // setText would move the cursor to the end and drop the selection and the undo history, so an
    // equal text is left alone. This matters because the table is shown again in the middle of
    // typing.
    if (editor_->text() != shown) {
        editor_->setText(shown);
        textTyped_ = false;  // rewritten from outside: a paste, an undo, a rule
    }
    // Shown while the cell stays empty, gone with the first key typed.
    editor_->setPlaceholderText(model_->showsPlaceholder(currentColumn(), currentRow())
                                    ? model_->placeholderText()
                                    : QString());
    loadingEditor_ = false;
    placeEditor();
}

void StringGrid::placeEditor() {
    const QModelIndex at = model_->indexOf(currentColumn(), currentRow());
    if (!at.isValid()) {
        editor_->hide();
        return;
    }
    // Drawn one pixel inside the cell on each side: a rectangle of 60 by 20 gives an editor of 58
    // by 18.
    editor_->setGeometry(visualRect(at).adjusted(1, 1, -1, -1));
    editor_->show();
}

void StringGrid::takeEditorText() {
    if (loadingEditor_) {
        return;
    }
    model_->setData(model_->indexOf(currentColumn(), currentRow()), editor_->text());
    // Sent after the text has gone to the model, so a receiver comes after the write.
    emit cellEdited(currentColumn(), currentRow());
}

}  // namespace valembra
