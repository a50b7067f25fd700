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
#include "document/EntryRules.h"
#include "document/PageCopy.h"
#include "document/RowCommands.h"
#include "platform/FilePath.h"
#include "platform/PageKeys.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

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

TMDIChild::TMDIChild(Prompts& prompts, const RegionalSettings& settings, QWidget* parent)
    : QWidget(parent), prompts_(prompts), settings_(settings) {
    setWindowTitle(QStringLiteral("Enfant MDI"));
    resize(709, 451);
    FormCreate();
}

// The grids show the document's tables: they go before the document does.
TMDIChild::~TMDIChild() {
    // Qt deletes the undo stack after this window has become a plain widget,
    // and the stack reports its last index change while it is cleared.
    if (undoStack_) {
        undoStack_->disconnect(this);
    }
    delete Strategie;
}

void TMDIChild::FormCreate() {
    Strategie = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Strategie);

    StringGrid1 = addGridPage(Page::Choix, QStringLiteral("Choix"));
    StringGrid2 = addGridPage(Page::Criteres, QStringLiteral("Critères"));
    StringGrid3 = addGridPage(Page::Notations, QStringLiteral("Notations"));
    StringGrid4 = addGridPage(Page::Comparaisons, QStringLiteral("Comparaisons"));
    StringGrid5 = addGridPage(Page::Classements, QStringLiteral("Classements"));
    addCommentsPage();
    StringGrid1->setTabStop(true);
    Strategie->setCurrentIndex(0);
    Strategie->setAccessibleName(QStringLiteral("Pages du document"));
    addPageKeys(*this, *Strategie);
    connectEntryRules();
    setUpUndo();
    connect(Strategie, &QTabWidget::currentChanged, this, [this] {
        endCellEdit();  // leaving the page leaves its cell
        if (!changingPage_) {
            StrategieChange();
        }
        beginCellEdit();
    });
}

void TMDIChild::connectEntryRules() {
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
    StringGrid2->keyDownHook = [this](GridKey key) {
        pending_.touched = true;  // the rule may write into the row being left
        defaultCoefficient(document_.criteres, key);
    };
    for (Page page : derivedPages) {
        StringGrid* table = grid(page);
        table->keyDownHook = [this, page, table](GridKey key) {
            pending_.touched = true;
            const int row = derivedPageKeyDown(document_, page, key, settings_);
            if (row != table->currentRow()) {
                table->setCurrentRow(row);
            }
        };
        table->selectCellHook = [page](int column, int) { return maySelect(page, column); };
    }
}

void TMDIChild::StrategieChange() {
    switch (activePage()) {
        case Page::Choix:
            StringGrid1->setFocus();
            break;
        case Page::Criteres:
            StringGrid2->setFocus();
            break;
        case Page::Notations:
            Remplit3();
            break;
        case Page::Comparaisons:
            Remplit4();
            break;
        case Page::Classements:
            Remplit5();
            break;
        case Page::Commentaires:
            Memo1->setFocus();
            break;
    }
}

void TMDIChild::Remplit3() {
    showLayout(Page::Notations, &::Remplit3);
}
void TMDIChild::Remplit4() {
    showLayout(Page::Comparaisons, &::Remplit4);
}
void TMDIChild::Remplit5() {
    showLayout(Page::Classements, &::Remplit5);
}

void TMDIChild::showLayout(Page page, void (*layOut)(Document&)) {
    endCellEdit();  // a layout is no step, nor part of one
    layOut(document_);
    StringGrid* table = grid(page);
    table->refresh();
    table->setFocus();
    table->setCurrentColumn(2);
    table->setCurrentRow(2);
    beginCellEdit();
}

StringGrid* TMDIChild::addGridPage(Page page, const QString& caption) {
    auto* grid = new StringGrid(*document_.table(page));
    grid->setAccessibleName(caption);
    addFramedPage(Strategie, caption, grid);
    return grid;
}

void TMDIChild::addCommentsPage() {
    Memo1 = new QPlainTextEdit;
    Memo1->setAccessibleName(QStringLiteral("Commentaires"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { takeCommentsFromMemo(); });
    addFramedPage(Strategie, QStringLiteral("Commentaires"), Memo1);
}

void TMDIChild::takeCommentsFromMemo() {
    if (loadingMemo_) {
        return;
    }
    std::vector<std::string> before = std::move(document_.comments);
    document_.comments.clear();
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n'))) {
        document_.comments.push_back(line.toStdString());
    }
    pushEdit(commentsEdit(std::move(before), document_.comments), true);
}

void TMDIChild::Init() {
    changingPage_ = true;
    Strategie->setCurrentIndex(static_cast<int>(Page::Choix));
    changingPage_ = false;
    StringGrid1->setFocus();
}

void TMDIChild::Insere() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    recordCommand(page, [&] { ::Insere(document_, page, table ? table->currentRow() : 0); });
    showDocument();
    documentChanged();
}

void TMDIChild::Supprime() {
    const Page page = activePage();
    StringGrid* table = grid(page);
    recordCommand(page, [&] { ::Supprime(document_, page, table ? table->currentRow() : 0); });
    showDocument();
    documentChanged();
}

void TMDIChild::Copier(std::vector<std::string>& lines) const {
    ::Copier(document_, activePage(), lines);
}

void TMDIChild::Coller(const std::vector<std::string>& lines) {
    const Page page = activePage();
    recordCommand(page, [&] { ::Coller(document_, page, lines); });
    showDocument();
    documentChanged();
}

bool TMDIChild::goToNextEmptyCell() {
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

Page TMDIChild::activePage() const {
    return static_cast<Page>(Strategie->currentIndex());
}

StringGrid* TMDIChild::grid(Page page) const {
    switch (page) {
        case Page::Choix:
            return StringGrid1;
        case Page::Criteres:
            return StringGrid2;
        case Page::Notations:
            return StringGrid3;
        case Page::Comparaisons:
            return StringGrid4;
        case Page::Classements:
            return StringGrid5;
        case Page::Commentaires:
            return nullptr;
    }
    return nullptr;
}

int TMDIChild::outerWidth() const {
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return frame ? frame->frameGeometry().width() : frameGeometry().width();
}

void TMDIChild::FormResize() {
    for (Page page : tablePages) {
        const std::vector<int> widths = columnWidths(page, outerWidth());
        for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
            grid(page)->setTableColumnWidth(column, widths[column]);
        }
    }
}

void TMDIChild::FormShow() {
    FormResize();
}

void TMDIChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

bool TMDIChild::FormCloseQuery() {
    return closeApproved_ || runFileCommand(FileCommand::Close);
}

void TMDIChild::documentChanged() {
    ++changeCount_;
    // The frame shows the caption, followed by "*" while there is something to save.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setWindowTitle(windowTitle() +
                              (document_.isModified() ? QStringLiteral("*") : QString()));
    }
    emit undoStateChanged();
}

void TMDIChild::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        documentChanged();
    }
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    const bool wasModified = !closeApproved_ && document_.isModified();
    if (FormCloseQuery()) {
        if (wasModified && !document_.isModified()) {
            emit writtenOnClose(displayedPath(document_.DocumentFileName));
        }
        event->accept();  // the sub-window is deleted on close, and the document with it
    } else {
        event->ignore();
    }
}
