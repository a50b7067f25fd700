/*
 * Builds the tabbed window of one document and ties its widgets to the data: each grid is created
 * on its own table of the document, while the comment field is copied into the document on every
 * text change. Showing or resizing the window recomputes the column widths from the outer width.
 * Closing goes through a query that may ask about unsaved changes, and its answer decides whether
 * the close event is accepted. Tab order and page order must agree, because tab indexes and pages
 * are cast into each other.
 */
#include "document/DocumentWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/ColumnWidths.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

namespace {

// Qt's parent chain owns everything made here: the tab widget takes the sheet, the sheet its
// frame, and the frame's layout puts the content under the frame.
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

void TMDIChild::FormCreate() {
    Strategie = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Strategie);

    // Tabs are numbered in the order they are added, so these calls must follow the order of the
    // Page values; otherwise activePage() would name the wrong page.
    StringGrid1 = addGridPage(Page::Choix, QStringLiteral("Choix"));
    StringGrid2 = addGridPage(Page::Criteres, QStringLiteral("Critères"));
    StringGrid3 = addGridPage(Page::Notations, QStringLiteral("Notations"));
    StringGrid4 = addGridPage(Page::Comparaisons, QStringLiteral("Comparaisons"));
    StringGrid5 = addGridPage(Page::Classements, QStringLiteral("Classements"));
    addCommentsPage();
    StringGrid1->setTabStop(true);
    Strategie->setCurrentIndex(0);
}

StringGrid* TMDIChild::addGridPage(Page page, const QString& caption) {
    auto* grid = new StringGrid(*document_.table(page));
    addFramedPage(Strategie, caption, grid);
    return grid;
}

void TMDIChild::addCommentsPage() {
    Memo1 = new QPlainTextEdit;
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { takeCommentsFromMemo(); });
    addFramedPage(Strategie, QStringLiteral("Commentaires"), Memo1);
}

void TMDIChild::takeCommentsFromMemo() {
    // While this flag is set, a text change is not taken as typing: the document's comments and
    // their modified flag stay untouched.
    if (loadingMemo_) {
        return;
    }
    document_.comments.clear();
    // Splitting keeps empty parts: "a" followed by a line break gives "a" and "", and an empty
    // field gives one empty line. Document::commentLines() drops that last empty line.
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n'))) {
        document_.comments.push_back(line.toStdString());
    }
    document_.commentsModified = true;
}

void TMDIChild::Init() {
    Strategie->setCurrentIndex(static_cast<int>(Page::Choix));
    StringGrid1->setFocus();
}

Page TMDIChild::activePage() const { return static_cast<Page>(Strategie->currentIndex()); }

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
    // Inside an MDI area the parent is the sub-window, whose frame includes borders and title bar;
    // without such a parent the widget's own frame is measured.
    return frame ? frame->frameGeometry().width() : frameGeometry().width();
}

void TMDIChild::FormResize() {
    // Only table pages are visited, so grid() returns a grid for each one, never null.
    for (Page page : tablePages) {
        const std::vector<int> widths = columnWidths(page, outerWidth());
        for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
            grid(page)->setTableColumnWidth(column, widths[column]);
        }
    }
}

void TMDIChild::FormShow() { FormResize(); }

void TMDIChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    // Qt holds back the resize event of a hidden widget until it is shown, so the resize() in the
    // constructor does not reach FormResize() before the grids exist.
    QWidget::resizeEvent(event);
    FormResize();
}

bool TMDIChild::FormCloseQuery() {
    // An approved close skips the question even when the document still has changes.
    if (closeApproved_ || !document_.isModified()) {
        return true;
    }
    switch (prompts_.askSaveChanges(this, saveQuestion())) {
        case SaveAnswer::Yes:
            return Sauve();  // the window closes only once the document is on the disk
        case SaveAnswer::No:
            return true;
        case SaveAnswer::Cancel:
            return false;
    }
    // Reached only by a value outside the three answers; the window then stays open.
    return false;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();  // the sub-window is deleted on close, and the document with it
    } else {
        event->ignore();
    }
}
