#include "editor/DocumentWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/ColumnWidths.h"
#include "document/DerivedPages.h"
#include "document/ValueLinks.h"
#include "editing/EntryRules.h"
#include "platform/FilePath.h"
#include "platform/PageKeys.h"
#include "platform/StringGrid.h"
#include "platform/TableModel.h"

namespace valembra {

namespace {

// A page's table as its grid shows it: the editor's text and the cursor go
// to the session, and the grid asks the page's entry rules through here.
class PageModel final : public TableModel {
public:
    PageModel(EditingSession& session, Page page, const RegionalSettings& settings)
        : TableModel(*session.document().table(page)),
          session_(session),
          page_(page),
          settings_(settings) {}

    void setCurrentCell(int column, int row) override { session_.moveCursor(page_, column, row); }

    bool keyDown(GridKey key) override {
        if (page_ != Page::Criteria && !isDerivedPage(page_)) {
            return false;
        }
        const int row = session_.keyDown(key, settings_);
        // A step before the grid's own move: it may pass through a title row.
        if (isDerivedPage(page_)) {
            session_.moveCursor(page_, table().currentColumn(), row);
        }
        return true;
    }

    void filterTyped(int column, char32_t& typed, const EditorText& around) override {
        session_.keyPress(column, typed, settings_, around);
    }

    bool isProposed(int column, int row) const override {
        return session_.isProposed(page_, column, row);
    }

    // The value as typed beside a rating placed from it.
    std::string toolTip(int column, int row) const override {
        return valueTip(session_.document(), page_, column, row);
    }

    bool acceptsCursor(int column, int& row) const override {
        if (!isDerivedPage(page_)) {
            return true;
        }
        row = cursorRow(table(), page_, row);
        return row > 0 && maySelect(page_, column);
    }

protected:
    // The grid writes the cell under its cursor, which is the row the
    // session has open.
    void writeCell(int column, int, std::string_view text) override {
        session_.typeCell(column, text);
    }

private:
    EditingSession& session_;
    Page page_;
    const RegionalSettings& settings_;
};

// Wraps the content in a thin frame on a sheet of its own and adds the sheet as a tab. The layouts
// and the tab widget take the widgets as children, so deleting the tab widget deletes them all.
QFrame* addFramedPage(QTabWidget* pages, const QString& caption, QWidget* content) {
    auto* sheet = new QWidget;
    auto* frame = new QFrame(sheet);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(content);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(frame);
    pages->addTab(sheet, caption);
    return frame;
}

bool isUndoOrRedoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

DocumentWindow::DocumentWindow(Prompts& prompts, const RegionalSettings& settings, QWidget* parent)
    : QWidget(parent), prompts_(prompts), settings_(settings) {
    setCaption(QStringLiteral("Enfant MDI"));
    resize(709, 451);
    createPages();
}

// The grids show the session's tables: they go before the session does.
DocumentWindow::~DocumentWindow() {
    delete pages_;
}

void DocumentWindow::createPages() {
    pages_ = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    for (Page page : tablePages) {
        grids_[static_cast<std::size_t>(page)] = addGridPage(page);
    }
    addCommentsPage();
    grid(Page::Choices)->setTabStop(true);
    pages_->setCurrentIndex(0);
    pages_->setAccessibleName(QStringLiteral("Pages du document"));
    addPageKeys(*this, *pages_);
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        session_.endCellEdit();  // leaving the page leaves its cell
        showSession();
        onPageChanged();
        followCursor();
    });
    followCursor();
}

StringGrid* DocumentWindow::addGridPage(Page page) {
    const QString caption = QString::fromUtf8(pageName(page));
    auto* table = new StringGrid(new PageModel(session_, page, settings_));
    table->setAccessibleName(caption);
    addFramedPage(pages_, caption, table);
    // The cell editor leaves Ctrl+Z and Ctrl+Y to the menu.
    table->editor()->installEventFilter(this);
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, page] {
        if (page == activePage()) {
            followCursor();
        }
    });
    // Only a change of a cell's text changes the document, also one made
    // without typing a character (Delete, cut, a paste from the menu).
    connect(table, &StringGrid::cellEdited, this, [this] { documentChanged(); });
    connect(table, &StringGrid::copyCellsRequested, this, [this] { copyCells(); });
    connect(table, &StringGrid::cutCellsRequested, this, [this] { cutCells(); });
    connect(table, &StringGrid::pasteCellsRequested, this, [this] { pasteCells(); });
    connect(table, &StringGrid::clearCellsRequested, this, [this] { clearCells(); });
    return table;
}

void DocumentWindow::addCommentsPage() {
    comments_ = new QPlainTextEdit;
    const QString caption = QString::fromUtf8(pageName(Page::Comments));
    comments_->setAccessibleName(caption);
    comments_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comments_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The field's own undo would take Ctrl+Z from the window's.
    comments_->setUndoRedoEnabled(false);
    comments_->installEventFilter(this);
    connect(comments_, &QPlainTextEdit::textChanged, this, [this] {
        std::vector<std::string> lines;
        for (const QString& line : comments_->toPlainText().split(QLatin1Char('\n'))) {
            lines.push_back(line.toStdString());
        }
        session_.setComments(std::move(lines));
        documentChanged();
    });
    addFramedPage(pages_, caption, comments_);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    // The cell editor and the comments field leave Ctrl+Z and Ctrl+Y to the
    // menu, so that one key takes back whole steps wherever the cursor is.
    if (event->type() == QEvent::ShortcutOverride &&
        isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentWindow::followCursor() {
    const Page page = activePage();
    if (StringGrid* table = grid(page)) {
        session_.beginCellEdit(page, table->currentRow());
    } else {
        session_.endCellEdit();
    }
    showSession();
}

void DocumentWindow::onPageChanged() {
    const Page page = activePage();
    if (isDerivedPage(page)) {
        showLayout(page);
    } else if (StringGrid* table = grid(page)) {
        table->setFocus();
    } else {
        comments_->setFocus();
    }
}

void DocumentWindow::showLayout(Page page) {
    // Every change of the lists carries its layout, so on a page laid out for
    // them this changes only values typed or pasted below the layout: their
    // emptying is a step of its own.
    session_.layOutPage(page);
    StringGrid* table = grid(page);
    table->refresh();
    showSession();
    table->setFocus();
    table->setCurrentColumn(2);
    table->setCurrentRow(2);
}

void DocumentWindow::showFirstPage() {
    {
        // No page-change handling: the page is shown as it stands.
        const QSignalBlocker quiet(pages_);
        pages_->setCurrentIndex(static_cast<int>(Page::Choices));
    }
    followCursor();
    grid(Page::Choices)->setFocus();
}

Page DocumentWindow::activePage() const {
    return static_cast<Page>(pages_->currentIndex());
}

StringGrid* DocumentWindow::grid(Page page) const {
    const auto index = static_cast<std::size_t>(page);
    return index < grids_.size() ? grids_[index] : nullptr;
}

// Inside an MDI area the width is that of the sub-window with its borders; otherwise it is the
// window's own frame.
int DocumentWindow::outerWidth() const {
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return frame ? frame->frameGeometry().width() : frameGeometry().width();
}

void DocumentWindow::fitColumns() {
    for (Page page : tablePages) {
        const std::vector<int> widths = columnWidths(page, outerWidth());
        for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
            grid(page)->setTableColumnWidth(column, widths[column]);
        }
    }
}

void DocumentWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitColumns();
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void DocumentWindow::setCaption(const QString& caption) {
    caption_ = caption;
    // The frame shows the caption, followed by "*" while there is something
    // to save.
    setWindowTitle(caption + QStringLiteral("[*]"));
    documentChanged();
}

void DocumentWindow::undo() {
    session_.undo();
    showDocument();
    showSession();
}

void DocumentWindow::redo() {
    session_.redo();
    showDocument();
    showSession();
}

void DocumentWindow::showSession() {
    for (Page page : session_.takeChangedPages()) {
        if (StringGrid* table = grid(page)) {
            table->refresh();
        }
    }
    documentChanged();
}

void DocumentWindow::showDocument() {
    session_.takeChangedPages();
    for (Page page : tablePages) {
        grid(page)->refresh();
    }
    QStringList lines;
    for (const std::string& line : document().comments) {
        lines << QString::fromStdString(line);
    }
    const QSignalBlocker quiet(comments_);  // the field shows the session, it changes nothing
    comments_->setPlainText(lines.join(QLatin1Char('\n')));
}

void DocumentWindow::documentChanged() {
    ++changeCount_;
    setWindowModified(session_.modified());
    emit undoStateChanged();
}

bool DocumentWindow::mayClose() {
    // An approval given earlier skips the file command, and with it any question or save.
    return closeApproved_ || runFileCommand(FileCommand::Close);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    const bool wasModified = !closeApproved_ && isModified();
    if (mayClose()) {
        if (wasModified && !isModified()) {
            emit writtenOnClose(displayedPath(document().fileName));
        }
        event->accept();  // the sub-window is deleted on close, and the document with it
    } else {
        event->ignore();
    }
}

}  // namespace valembra
