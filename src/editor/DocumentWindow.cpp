#include "editor/DocumentWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include "document/ColumnWidths.h"
#include "document/DerivedPages.h"
#include "document/EmptyValueCells.h"
#include "editing/EntryRules.h"
#include "editing/PageCopy.h"
#include "editing/RowCommands.h"
#include "platform/FilePath.h"
#include "platform/PageKeys.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

namespace valembra {

namespace {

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

}  // namespace

DocumentWindow::DocumentWindow(Prompts& prompts, const RegionalSettings& settings, QWidget* parent)
    : QWidget(parent), prompts_(prompts), settings_(settings) {
    setCaption(QStringLiteral("Enfant MDI"));
    resize(709, 451);
    createPages();
}

// The grids show the document's tables: they go before the document does.
DocumentWindow::~DocumentWindow() {
    // Qt deletes the undo stack after this window has become a plain widget,
    // and the stack reports its last index change while it is cleared.
    if (undoStack_) {
        undoStack_->disconnect(this);
    }
    delete pageTabs;
}

void DocumentWindow::createPages() {
    pageTabs = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageTabs);

    choicesGrid = addGridPage(Page::Choices);
    criteriaGrid = addGridPage(Page::Criteria);
    ratingsGrid = addGridPage(Page::Ratings);
    comparisonsGrid = addGridPage(Page::Comparisons);
    ranksGrid = addGridPage(Page::Ranks);
    addCommentsPage();
    choicesGrid->setTabStop(true);
    pageTabs->setCurrentIndex(0);
    pageTabs->setAccessibleName(QStringLiteral("Pages du document"));
    addPageKeys(*this, *pageTabs);
    connectEntryRules();
    connectCellCommands();
    setUpUndo();
    connect(pageTabs, &QTabWidget::currentChanged, this, [this] {
        endCellEdit();  // leaving the page leaves its cell
        if (!changingPage_) {
            onPageChanged();
        }
        beginCellEdit();
    });
}

void DocumentWindow::connectEntryRules() {
    for (Page page : tablePages) {
        StringGrid* table = grid(page);
        table->keyPressHook = [this, page, table](char32_t& typed) {
            pending_.touched = true;
            keyPress(document_, page, table->currentColumn(), typed, settings_,
                     table->textAroundCursor());
        };
        // Only a change of a cell's text changes the document, also one made
        // without typing a character (Delete, cut, a paste from the menu).
        connect(table, &StringGrid::cellEdited, this, [this] {
            pending_.touched = true;
            followModifiedState();
        });
    }
    criteriaGrid->keyDownHook = [this](GridKey key) {
        pending_.touched = true;  // the rule may write into the row being left
        defaultCoefficient(document_.criteria, key);
    };
    for (Page page : derivedPages) {
        StringGrid* table = grid(page);
        table->keyDownHook = [this, page, table](GridKey key) {
            pending_.touched = true;
            noteRuledRow(page, rowBroughtIntoRange(table->table(), page, key));
            const int row = derivedPageKeyDown(document_, page, key, settings_);
            // A step before the grid's own move: it may pass through a title row.
            table->table().setCurrentCell(table->currentColumn(), row);
        };
        table->selectCellHook = [page, table](int column, int& row) {
            row = cursorRow(table->table(), page, row);
            return row > 0 && maySelect(page, column);
        };
    }
}

void DocumentWindow::onPageChanged() {
    const Page page = activePage();
    if (isDerivedPage(page)) {
        showLayout(page);
    } else if (StringGrid* table = grid(page)) {
        table->setFocus();
    } else {
        commentsEdit->setFocus();
    }
}

void DocumentWindow::showLayout(Page page) {
    endCellEdit();
    // Every change of the lists carries its layout, so on a page laid out for
    // them this changes only values typed or pasted below the layout: their
    // emptying is a step of its own. A page as a file left it is laid out as
    // part of reading it: no step, and the modified state stays.
    if (isLaidOut(document_, page)) {
        const Table before = *document_.table(page);
        layOutPage(document_, page);
        pushEdit(tableEdit(page, before, *document_.table(page)));
    } else {
        layOutPage(document_, page);
    }
    StringGrid* table = grid(page);
    table->refresh();
    table->setFocus();
    table->setCurrentColumn(2);
    table->setCurrentRow(2);
    beginCellEdit();
}

StringGrid* DocumentWindow::addGridPage(Page page) {
    const QString caption = QString::fromUtf8(pageName(page));
    auto* grid = new StringGrid(*document_.table(page));
    grid->setAccessibleName(caption);
    addFramedPage(pageTabs, caption, grid);
    return grid;
}

void DocumentWindow::addCommentsPage() {
    commentsEdit = new QPlainTextEdit;
    const QString caption = QString::fromUtf8(pageName(Page::Comments));
    commentsEdit->setAccessibleName(caption);
    commentsEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    commentsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentsEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(commentsEdit, &QPlainTextEdit::textChanged, this, [this] { takeCommentsFromEdit(); });
    addFramedPage(pageTabs, caption, commentsEdit);
}

void DocumentWindow::takeCommentsFromEdit() {
    if (loadingComments_) {
        return;
    }
    std::vector<std::string> before = std::move(document_.comments);
    document_.comments.clear();
    for (const QString& line : commentsEdit->toPlainText().split(QLatin1Char('\n'))) {
        document_.comments.push_back(line.toStdString());
    }
    pushEdit(commentLinesEdit(std::move(before), document_.comments), true);
}

void DocumentWindow::showFirstPage() {
    changingPage_ = true;
    pageTabs->setCurrentIndex(static_cast<int>(Page::Choices));
    changingPage_ = false;
    choicesGrid->setFocus();
}

void DocumentWindow::insertRow() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    recordCommand(page,
                  [&] { valembra::insertRow(document_, page, table ? table->currentRow() : 0); });
    showDocument();
    documentChanged();
}

void DocumentWindow::deleteRow() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    recordCommand(page,
                  [&] { valembra::deleteRow(document_, page, table ? table->currentRow() : 0); });
    showDocument();
    documentChanged();
}

void DocumentWindow::pastePage(const std::vector<std::string>& lines) {
    const Page page = activePage();
    recordCommand(page, [&] { valembra::pastePage(document_, page, lines); });
    showDocument();
    documentChanged();
}

bool DocumentWindow::goToNextEmptyCell() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    if (!table) {
        return false;
    }
    const std::optional<int> row = nextEmptyValueRow(table->table(), page, table->currentRow());
    // Column 2 is the one value cell of a row that takes typing.
    if (!row || !table->setCurrentCell(2, *row)) {
        return false;
    }
    table->setFocus();
    return true;
}

Page DocumentWindow::activePage() const {
    return static_cast<Page>(pageTabs->currentIndex());
}

StringGrid* DocumentWindow::grid(Page page) const {
    switch (page) {
        case Page::Choices:
            return choicesGrid;
        case Page::Criteria:
            return criteriaGrid;
        case Page::Ratings:
            return ratingsGrid;
        case Page::Comparisons:
            return comparisonsGrid;
        case Page::Ranks:
            return ranksGrid;
        case Page::Comments:
            return nullptr;
    }
    return nullptr;
}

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
    setWindowTitle(caption);
}

bool DocumentWindow::mayClose() {
    return closeApproved_ || runFileCommand(FileCommand::Close);
}

void DocumentWindow::documentChanged() {
    ++changeCount_;
    // The frame shows the caption, followed by "*" while there is something to save.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setWindowTitle(windowTitle() +
                              (document_.isModified() ? QStringLiteral("*") : QString()));
    }
    emit undoStateChanged();
}

void DocumentWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        documentChanged();
    }
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    const bool wasModified = !closeApproved_ && document_.isModified();
    if (mayClose()) {
        if (wasModified && !document_.isModified()) {
            emit writtenOnClose(displayedPath(document_.fileName));
        }
        event->accept();  // the sub-window is deleted on close, and the document with it
    } else {
        event->ignore();
    }
}

}  // namespace valembra
