/*
 * Builds a fixed-size dialog with a caption panel above two tabs, the results grid and the
 * analysis page, and fills the grid with rows handed to it as text. Each run starts by resetting
 * the grid, which puts an item in column 0 of every row; the other two columns get items only
 * where there is text. Column widths and the caption's size are derived from the current window,
 * so they are taken again on each resize and show.
 */
#include "engine/ResultsWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/AnalysisPage.h"
#include "engine/ResultsListing.h"

namespace {

QFont sansSerif(int pixelSize, bool bold) {
    // The style hint lets Qt choose another sans serif face where this one is not installed; pixel
    // sizes keep the text in step with the fixed pixel geometry.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

constexpr int numberColumnWidth = 50;
constexpr int scoreColumnWidth = 100;
constexpr int nameColumnMargin = 166;  // outer width less the other columns and the frame
constexpr int rowHeight = 24;
constexpr int initialRowCount = 64;

}  // namespace

TResultat::TResultat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Resultat"));
    setWindowTitle(QStringLiteral("Résultats des stratégies"));
    // CustomizeWindowHint turns off the default title bar buttons, so only the hints listed here
    // apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(sansSerif(13, false));
    move(116, 110);
    setFixedSize(536, 343);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(33);
    panelCaption_ = new QLabel(Panel1);
    panelCaption_->setAlignment(Qt::AlignCenter);
    panelCaption_->setFont(sansSerif(17, true));
    panelCaption_->setGeometry(0, 0, width(), 33);
    Button1 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button1->setGeometry(447, 4, 75, 25);
    Button1->setFont(sansSerif(13, false));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    StringGrid1 = new QTableWidget(initialRowCount, 3, this);
    StringGrid1->setFont(sansSerif(17, true));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    setRowCount(initialRowCount);

    Pages = new QTabWidget(this);
    Pages->setDocumentMode(true);
    Pages->addTab(StringGrid1, QStringLiteral("Résultats"));
    // Needs no parent here: addTab hands the page to the tab widget, which then owns it.
    Analyse = new AnalysisPage;
    Pages->addTab(Analyse, QStringLiteral("Analyse"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Pages);
    FormResize();
}

void TResultat::setRowCount(int rowCount) {
    // Deletes the old items first, since changing the row count alone would keep the previous
    // run's text in the rows that remain.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rowCount);
    // Column 0 is a fixed column: it looks like a header all the way down.
    const QBrush fixedColumn = palette().button();
    for (int row = 0; row < rowCount; ++row) {
        auto* item = new QTableWidgetItem;
        item->setBackground(fixedColumn);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        StringGrid1->setItem(row, 0, item);
    }
}

void TResultat::showRun(const std::string& title, const ResultsGrid& grid) {
    // Must come before the writing below, which relies on the column 0 items it creates. The grid
    // may not hold more rows than rowCount, as item() gives null past the end.
    setRowCount(grid.rowCount);
    Pages->setCurrentIndex(0);
    panelCaption_->setText(QString::fromStdString(title));
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        StringGrid1->item(row, 0)->setText(QString::fromStdString(grid.rows[row][0]));
        for (int column = 1; column < 3; ++column) {
            const std::string& text = grid.rows[row][column];
            if (!text.empty()) {
                StringGrid1->setItem(row, column,
                                     new QTableWidgetItem(QString::fromStdString(text)));
            }
        }
    }
}

QString TResultat::title() const {
    return panelCaption_->text();
}

QString TResultat::cellText(int column, int row) const {
    // Takes column before row, the reverse of Qt's order. A cell never written has no item and
    // reads as empty.
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

void TResultat::FormResize() {
    StringGrid1->setColumnWidth(0, numberColumnWidth);
    // At an outer width of 536 this gives 370, so the three columns take 520 together.
    StringGrid1->setColumnWidth(1, frameGeometry().width() - nameColumnMargin);
    StringGrid1->setColumnWidth(2, scoreColumnWidth);
    panelCaption_->resize(Panel1->width(), Panel1->height());
}

void TResultat::Button1Click() {
    close();
}

void TResultat::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TResultat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The constructor measured a window not yet shown, so its frame was not counted.
    FormResize();
}
