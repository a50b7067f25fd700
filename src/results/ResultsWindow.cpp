/*
 * Shows one evaluated run in a dialog of four tabbed pages, writes its figures to a CSV file and
 * prints the page in front. showResults passes the run through showAppliedRun and showRun, which
 * fill the table widget and also keep copies of the evaluation, the rows and the bar lengths. The
 * CSV export and printRows work from those copies, not from the widget. The window takes a larger
 * size for the simulation and robustness pages, and the title panel is fitted again whenever the
 * width may have changed. Export and print need useDialogs to have been called first.
 */
#include "results/ResultsWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/FileOutput.h"
#include "platform/PageKeys.h"
#include "platform/Prompts.h"
#include "presentation/EvaluationRun.h"
#include "results/AnalysisPage.h"
#include "results/PagedText.h"
#include "results/RobustnessPage.h"
#include "results/ScoreBars.h"
#include "results/SimulationPage.h"
#include "serialization/ResultsCsv.h"

namespace valembra {

namespace {

// The size is in pixels rather than points, so the text keeps its proportion to the panel, the
// rows and the buttons, whose sizes are fixed in pixels as well.
QFont sansSerif(int pixelSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

constexpr int numberColumnWidth = 50;
constexpr int scoreColumnWidth = 100;
// In a window 536 pixels wide the button starts at 536 - 89 = 447; being 75 wide, it leaves 14
// pixels free on its right. fitCaption uses the same margin on both sides of the title.
constexpr int closeButtonMargin = 89;  // from the button's left edge to the panel's right edge
constexpr int panelHeight = 33;
constexpr int closeButtonHeight = 25;
// The title's sizes in pixels, and the lines it may take before it is cut.
constexpr int largestCaption = 17;
constexpr int smallestCaption = 11;
constexpr int mostCaptionLines = 6;
constexpr int rowHeight = 24;
constexpr int initialRowCount = 64;

// Lays a text out in lines of `width`, broken between words where it can and
// inside a word too long for a line (a file name as title has no spaces);
// returns the height of the lines.
double layOutLines(QTextLayout& layout, double width, Qt::Alignment alignment = Qt::AlignHCenter) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    // Each line must get its width before its height is read, because the width decides which
    // words it holds. The running height is then the top of the next line. createLine returns an
    // invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Breaks lines exactly as CaptionLabel paints them, so a height measured here holds on the screen.
// Rounding up keeps a last fraction of a pixel from being lost.
int linesHeight(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    return static_cast<int>(std::ceil(layOutLines(layout, width)));
}

// The title of the panel, in the lines layOutLines makes, centred both ways.
class CaptionLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Takes the place of QLabel's own painting, whose word wrap does not break inside a long word;
    // this way the lines drawn are the ones fitCaption measured.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect room = contentsRect();
        QTextLayout layout(text(), font(), this);
        const double height = layOutLines(layout, room.width());
        // Half of the free height goes above the text: with a room of 33 pixels and lines of 21,
        // the text starts 6 pixels down.
        layout.draw(&painter, QPointF(room.left(), room.top() + (room.height() - height) / 2));
    }
};

}  // namespace

// Builds the widgets once; each run shown later refills them. The members are plain pointers
// because every widget ends up with a Qt parent, which deletes it.
ResultsWindow::ResultsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Resultat"));
    setWindowTitle(QStringLiteral("Résultats des stratégies"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(sansSerif(13, false));
    move(116, 110);
    setFixedSize(536, 343);

    headingPanel = new QFrame(this);
    headingPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    headingPanel->setFixedHeight(panelHeight);
    panelCaption_ = new CaptionLabel(headingPanel);
    panelCaption_->setAlignment(Qt::AlignCenter);
    panelCaption_->setWordWrap(true);
    panelCaption_->setFont(sansSerif(largestCaption, true));
    panelCaption_->setGeometry(0, 0, width(), panelHeight);
    closeButton = new QPushButton(QStringLiteral("Fermer"), headingPanel);
    // The same place fitCaption computes for the panel's smallest height: 447 across, and (33 -
    // 25) / 2 = 4 down.
    closeButton->setGeometry(447, 4, 75, closeButtonHeight);
    closeButton->setFont(sansSerif(13, false));
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });

    resultsGrid = new QTableWidget(initialRowCount, 3, this);
    resultsGrid->setFont(sansSerif(17, true));
    resultsGrid->horizontalHeader()->hide();
    resultsGrid->verticalHeader()->hide();
    resultsGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    resultsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsGrid->setSelectionMode(QAbstractItemView::NoSelection);
    resultsGrid->setFocusPolicy(Qt::NoFocus);
    resultsGrid->setItemDelegateForColumn(2, new ScoreBarDelegate(resultsGrid));
    // The name column takes whatever the other two leave, so the three always
    // fit the grid, with or without its vertical scroll bar.
    resultsGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    resultsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsGrid->setAccessibleName(QStringLiteral("Résultats des stratégies"));
    setRowCount(initialRowCount);

    pageTabs = new QTabWidget(this);
    pageTabs->setDocumentMode(true);
    pageTabs->addTab(resultsGrid, QStringLiteral("Résultats"));
    // Created without a parent: addTab hands the page to the tab widget, which owns it from then
    // on. The same goes for the two pages below.
    analysisPage = new AnalysisPage;
    pageTabs->addTab(analysisPage, QStringLiteral("Analyse"));
    simulationPage = new SimulationPage;
    pageTabs->addTab(simulationPage, QStringLiteral("Simulation"));
    robustnessPage = new RobustnessPage;
    pageTabs->addTab(robustnessPage, QStringLiteral("Robustesse"));
    // Connected only after the pages are added. The first addTab already changes the current page,
    // and fitToPage compares it with simulationPage and robustnessPage, which have no value before
    // this point.
    connect(pageTabs, &QTabWidget::currentChanged, this, [this] { fitToPage(); });
    addPageKeys(*this, *pageTabs);
    // Export and print sit beside the page tabs, so the panel keeps its look.
    auto* corner = new QWidget(pageTabs);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 1, 4, 1);
    cornerLayout->setSpacing(4);
    exportButton = new QPushButton(QStringLiteral("E&xporter..."), corner);
    printButton = new QPushButton(QStringLiteral("&Imprimer..."), corner);
    for (QPushButton* button : {exportButton, printButton}) {
        button->setFont(sansSerif(13, false));
        // In a dialog a push button is an automatic default unless told otherwise, so Enter could
        // start an export or a print.
        button->setAutoDefault(false);
        cornerLayout->addWidget(button);
    }
    connect(exportButton, &QPushButton::clicked, this, [this] { onExportClicked(); });
    connect(printButton, &QPushButton::clicked, this, [this] { onPrintClicked(); });
    pageTabs->setCornerWidget(corner, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headingPanel);
    layout->addWidget(pageTabs);
    fitColumns();
}

// Gives every row an item in column 0, which showRun relies on when it sets the text there without
// a test. The other two columns stay without items until a run fills them.
void ResultsWindow::setRowCount(int rowCount) {
    // This deletes the former items with their texts and bar lengths, so nothing of a longer run
    // remains under a shorter one.
    resultsGrid->clearContents();
    resultsGrid->setRowCount(rowCount);
    // Column 0 is a fixed column: it looks like a header all the way down.
    const QBrush fixedColumn = palette().button();
    for (int row = 0; row < rowCount; ++row) {
        auto* item = new QTableWidgetItem;
        item->setBackground(fixedColumn);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        resultsGrid->setItem(row, 0, item);
    }
}

// The prompts are kept by address and must outlive their use by this window; the settings are
// copied, so a later change to them needs another call.
void ResultsWindow::useDialogs(Prompts& prompts, const RegionalSettings& settings) {
    prompts_ = &prompts;
    settings_ = settings;
    simulationPage->useDialogs(prompts);
}

// The simulation needs room for its sliders, lists and chart; the other
// pages keep the window's own size.
void ResultsWindow::fitToPage() {
    QSize size(536, 343);
    if (pageTabs->currentWidget() == simulationPage ||
        pageTabs->currentWidget() == robustnessPage) {
        size = QSize(1180, 760);
        if (const QScreen* screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            // On a screen with 1366 x 728 available at (0, 0), the limit is 1326 x 668, so the
            // window becomes 1180 x 668. expandedTo keeps a very small screen from shrinking it
            // below its normal size.
            size = size.boundedTo(available.size() - QSize(40, 60)).expandedTo(QSize(536, 343));
            // Keep the larger window on the screen.
            QPoint at = pos();
            // The outer max comes last, so if the window is larger than the screen its left and
            // top edges, with the title bar, stay visible. In the example above, x may reach 1365
            // - 1180 - 20 = 165 and y 727 - 668 - 40 = 19, so a window at (116, 110) moves to
            // (116, 19).
            at.setX(std::max(available.left(),
                             std::min(at.x(), available.right() - size.width() - 20)));
            at.setY(std::max(available.top(),
                             std::min(at.y(), available.bottom() - size.height() - 40)));
            move(at);
        }
    }
    setFixedSize(size);
    fitColumns();
}

// `grid.rowCount` must be at least the number of entries in `grid.rows`, since each entry is
// written into an item that setRowCount made. Rows beyond the entries stay blank.
void ResultsWindow::showRun(const Evaluation& evaluation, const ResultsGrid& grid,
                            const std::vector<std::optional<double>>& barLengths) {
    const std::string& title = evaluation.title;
    // Copies, because the caller's run may be gone by the time the user exports or prints.
    evaluation_ = evaluation;
    grid_ = grid;
    barLengths_ = barLengths;
    setRowCount(grid.rowCount);
    title_ = QString::fromStdString(title);
    panelCaption_->setToolTip(title_);
    // Runs after title_ is set, as it measures and shows that member.
    fitCaption();
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        resultsGrid->item(row, 0)->setText(QString::fromStdString(grid.rows[row][0]));
        for (int column = 1; column < 3; ++column) {
            const std::string& text = grid.rows[row][column];
            // An empty cell gets no item; cellText reads a missing item as an empty string.
            if (!text.empty()) {
                resultsGrid->setItem(row, column,
                                     new QTableWidgetItem(QString::fromStdString(text)));
            }
        }
        QTableWidgetItem* score = resultsGrid->item(row, 2);
        // `barLengths` may be shorter than the rows, or empty as by default, and a row may have no
        // length. A row whose score text is empty has no item here, so it shows no bar in the grid
        // either.
        if (score && row < static_cast<int>(barLengths.size()) && barLengths[row]) {
            score->setData(scoreBarRole, *barLengths[row]);
        }
    }
}

void ResultsWindow::showResults(const RunResults& results, const RegionalSettings& settings) {
    showAppliedRun(results, settings);
    simulationPage->start(results.decision, results.weights, settings);
    // Comes last, so the window returns to the grid with all pages already holding the new run; if
    // another page was in front, the change also brings fitToPage into play.
    pageTabs->setCurrentIndex(0);
}

void ResultsWindow::showAppliedRun(const RunResults& results, const RegionalSettings& settings) {
    showRun(results.evaluation, results.grid, results.barLengths);
    analysisPage->showAnalysis(results.analysis, settings, results.decision);
    // Drops the former draws. New ones begin at once if that page is visible, otherwise when it is
    // next shown.
    robustnessPage->start(results.decision, results.weights, settings);
}

QString ResultsWindow::title() const {
    return title_;
}

// Takes the column first and the row second, the reverse of QTableWidget::item.
QString ResultsWindow::cellText(int column, int row) const {
    const QTableWidgetItem* item = resultsGrid->item(row, column);
    return item ? item->text() : QString();
}

std::optional<double> ResultsWindow::barLength(int row) const {
    const QTableWidgetItem* item = resultsGrid->item(row, 2);
    // An item without a bar answers with an invalid QVariant, so "no bar" stays distinct from a
    // bar of length 0.
    const QVariant length = item ? item->data(scoreBarRole) : QVariant();
    return length.isValid() ? std::optional<double>(length.toDouble()) : std::nullopt;
}

void ResultsWindow::fitColumns() {
    resultsGrid->setColumnWidth(0, numberColumnWidth);
    resultsGrid->setColumnWidth(2, scoreColumnWidth);
    fitCaption();
}

// The title stays centred between two margins as wide as "Fermer", so neither
// covers the other, and shows whole: in the largest size that fits the
// panel, wrapped; a title too long even in the smallest size makes the panel
// taller, up to a few lines, and only beyond those is it cut, with "…" (the
// tooltip always holds it whole).
void ResultsWindow::fitCaption() {
    const int panelWidth = width();  // the panel spans the window
    // At a width of 536 this leaves 536 - 2 * 89 = 358 pixels, at 1180 it leaves 1002, so a title
    // wrapped on the first page may stand on one line in the larger window. The floor of 1 keeps
    // the layout width positive.
    const int captionWidth = std::max(panelWidth - 2 * closeButtonMargin, 1);
    const auto heightOf = [&](const QFont& font, const QString& text) {
        return linesHeight(text, font, captionWidth);
    };
    QFont font = sansSerif(largestCaption, true);
    // Tries 17, 16 and so on down to 11 pixels and stops at the first size whose lines fit in 31
    // pixels. If none does, `font` is left at the smallest size, which the steps below then use.
    for (int size = largestCaption; size >= smallestCaption; --size) {
        font = sansSerif(size, true);
        if (heightOf(font, title_) <= panelHeight - 2) {
            break;
        }
    }
    QString shown = title_;
    const int mostHeight = QFontMetrics(font).lineSpacing() * mostCaptionLines;
    if (heightOf(font, shown) > mostHeight) {
        // The longest start of the title that still fits, found by halves.
        qsizetype fits = 0;
        qsizetype fails = title_.size();
        // `fits` is a length that goes with the "…" and `fails` one that does not; they close in
        // until they are neighbours. With 400 characters of which 250 fit, the tries are 200
        // (fits), 300 (too tall), 250 (fits), 275 (too tall) and so on, ending at 250 and 251.
        // This rests on a longer start never being lower.
        while (fails - fits > 1) {
            const qsizetype middle = (fits + fails) / 2;
            if (heightOf(font, title_.left(middle) + QStringLiteral("…")) <= mostHeight) {
                fits = middle;
            } else {
                fails = middle;
            }
        }
        // Trimmed so that the "…" follows a word and not the space after it.
        shown = title_.left(fits).trimmed() + QStringLiteral("…");
    }
    const int height = std::max(panelHeight, heightOf(font, shown) + 4);
    headingPanel->setFixedHeight(height);
    panelCaption_->setFont(font);
    panelCaption_->setText(shown);
    panelCaption_->setGeometry(closeButtonMargin, 0, captionWidth, height);
    // "Fermer" keeps to the right edge, halfway down the panel.
    closeButton->move(std::max(panelWidth - closeButtonMargin, 0),
                      (height - closeButtonHeight) / 2);
}

void ResultsWindow::onCloseClicked() {
    close();
}

void ResultsWindow::onExportClicked() {
    if (!prompts_) {
        return;
    }
    // The robustness page has a table of its own to export; from any of the other pages the CSV
    // holds the run shown in the grid.
    if (pageTabs->currentWidget() == robustnessPage) {
        exportRobustness();
        return;
    }
    writeChosenFile(*prompts_, this,
                    {QStringLiteral("Exporter les résultats"),
                     QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)"),
                     QStringLiteral("csv"),
                     {}},
                    [this](const QString&) { return resultsCsv(evaluation_, settings_); });
}

void ResultsWindow::exportRobustness() {
    // The text is made before the file dialog opens and is empty while the page has no figures.
    // The function below refers to this local by reference, so it must be called before this
    // method returns.
    const std::optional<std::string> csv = robustnessPage->csv(csvSeparator(settings_));
    if (!csv) {
        prompts_->showError(this, QStringLiteral("Les tirages ne sont pas terminés : le tableau de "
                                                 "la robustesse n'est pas encore là."));
        return;
    }
    writeChosenFile(*prompts_, this,
                    {QStringLiteral("Exporter la robustesse"),
                     QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)"),
                     QStringLiteral("csv"),
                     {}},
                    [&csv](const QString&) { return *csv; });
}

void ResultsWindow::onPrintClicked() {
    if (!prompts_) {
        return;
    }
    // printTable draws the table made from the last figures without checking for them, so it is
    // kept from being reached when there are none.
    if (pageTabs->currentWidget() == robustnessPage && !robustnessPage->figures()) {
        prompts_->showError(this, QStringLiteral("Les tirages ne sont pas terminés : le tableau de "
                                                 "la robustesse n'est pas encore là."));
        return;
    }
    printPages(*prompts_, this, windowTitle(),
               QStringLiteral("Impossible d'imprimer les résultats."),
               [this](QPainter& painter, QPagedPaintDevice& printer, int resolution) {
                   paintPages(painter, printer, resolution);
               });
}

void ResultsWindow::paintPages(QPainter& painter, QPagedPaintDevice& printer, int resolution) {
    if (pageTabs->currentWidget() == robustnessPage) {
        robustnessPage->printTable(painter, printer, resolution);
    } else if (pageTabs->currentWidget() == analysisPage) {
        printAnalysis(painter, printer, resolution);
    } else if (pageTabs->currentWidget() == simulationPage) {
        simulationPage->printChart(
            painter,
            QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(resolution).size()));
    } else {
        printRows(painter, printer, resolution);
    }
}

// Prints the kept rows from the top of the page, the title once on the first page. The blank rows
// that only the grid has are not printed.
void ResultsWindow::printRows(QPainter& painter, QPagedPaintDevice& printer, int resolution) const {
    // Sizes in points, turned into the printer's dots.
    const double point = resolution / 72.0;
    // The paint area in the printer's dots, with its origin at (0, 0). At 600 dots per inch a
    // point is 8.33 dots, so a row of 18 points takes 150 dots and the number column 300.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(resolution).size());
    const double rowHeight = 18 * point;
    const double numberWidth = 36 * point;
    const double scoreWidth = 110 * point;
    const double nameWidth = page.width() - numberWidth - scoreWidth;

    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setStyleHint(QFont::SansSerif);
    plain.setPointSizeF(10);
    QFont bold = plain;
    bold.setBold(true);
    QFont titleFont = bold;
    titleFont.setPointSizeF(14);

    // A long title takes as many lines as it needs across the page.
    painter.setFont(titleFont);
    // Laid out for the painter's device, so the lines break by the printer's measures and not the
    // screen's.
    QTextLayout titleLines(title(), titleFont, painter.device());
    const double titleHeight = layOutLines(titleLines, page.width(), Qt::AlignLeft);
    // A short title still gets the height of two rows and is centred in it; a longer one pushes
    // the rows down.
    const double titleRoom = std::max(titleHeight, 2 * rowHeight);
    titleLines.draw(&painter, QPointF(0, (titleRoom - titleHeight) / 2));
    double y = titleRoom + 0.5 * rowHeight;
    for (std::size_t row = 0; row < grid_.rows.size(); ++row) {
        if (y + rowHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        const auto& cells = grid_.rows[row];
        // A row with no number but with a name is a heading and is printed in bold.
        const bool heading = cells[0].empty() && !cells[1].empty();
        painter.setFont(heading ? bold : plain);
        const QRectF number(0, y, numberWidth, rowHeight);
        const QRectF name(numberWidth, y, nameWidth, rowHeight);
        const QRectF score(numberWidth + nameWidth, y, scoreWidth, rowHeight);
        // Painted before the texts, so the score stands on top of its bar.
        if (row < barLengths_.size() && barLengths_[row]) {
            paintScoreBar(painter, score, *barLengths_[row]);
        }
        const int align = Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(number, align, QString::fromStdString(cells[0]));
        painter.drawText(name, align, QString::fromStdString(cells[1]));
        painter.drawText(score.adjusted(4 * point, 0, 0, 0), align,
                         QString::fromStdString(cells[2]));
        y += rowHeight;
    }
}

void ResultsWindow::printAnalysis(QPainter& painter, QPagedPaintDevice& printer,
                                  int resolution) const {
    // The text as the page shows it, under the run's title.
    const double scale = resolution / paperDotsPerInch;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(resolution).size());
    const QSizeF body(page.width() / scale, page.height() / scale);

    // Works on a copy, so that the title and the page size set below do not show in the page on
    // the screen.
    std::unique_ptr<QTextDocument> text(analysisPage->browser->document()->clone());
    QTextCursor start(text.get());
    start.movePosition(QTextCursor::Start);
    // Splits off an empty paragraph before the text; the cursor then goes back into it, and the
    // title gets a line of its own.
    start.insertBlock();
    start.movePosition(QTextCursor::Start);
    QTextCharFormat titleFormat;
    titleFormat.setFontWeight(QFont::Bold);
    titleFormat.setFontPointSize(14);
    start.insertText(title(), titleFormat);
    // A named local, so it lasts until the pages are painted; declared after `text`, it is
    // destroyed before the document it was given.
    const PaperLayout layout(*text);
    text->setPageSize(body);
    paintTextPages(*text, painter, printer, body, scale);
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
    // Fitting the columns changes the panel's height but not the window's size, so it does not
    // call for another resize.
    QDialog::resizeEvent(event);
    fitColumns();
}

void ResultsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitColumns();
}

}  // namespace valembra
