/*
 * Builds the dialog in which several members' documents are weighed into one decision, and keeps
 * its figures in step with the names and weights typed. The constructor makes the pages and the
 * member rows, then calls refresh, which turns group_ into figures_ and shows them; an edit of a
 * name or a weight writes to group_ and takes the same path. The per-member widgets sit in vectors
 * indexed like group_.members, and figures_ names members by the same indices, so all of them must
 * keep one order. Exporting, printing, reporting and opening the combined document work from
 * group_ and figures_ as they stand.
 */
#include "results/GroupWindow.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/NumberText.h"
#include "platform/FileOutput.h"
#include "platform/PageKeys.h"
#include "platform/Prompts.h"
#include "presentation/BarLengths.h"
#include "presentation/GroupText.h"
#include "results/ReportDialog.h"
#include "results/ScoreBars.h"
#include "serialization/ResultsCsv.h"

namespace valembra {

namespace {

// Widths in pixels. The number and score columns take 34 + 62 = 96 of them, so a name gets at most
// 154 in the two group grids and 129 in a member's, less the frame and any vertical scroll bar.
constexpr int gridWidth = 250;
constexpr int memberGridWidth = 225;

// The engine's strings are read as UTF-8, the encoding toStdString writes when an edited name goes
// back into group_.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// A grid of results as the results window shows one: number, name, score
// with its bar; read only, out of the tab order.
QTableWidget* resultsGrid(const QString& accessibleName, int width) {
    // No rows yet: fillGrid sets their number at each refresh, while the three columns stay for
    // good.
    auto* grid = new QTableWidget(0, 3);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    // A view does not own its delegate, so the grid is made its parent and deletes it. The
    // delegate is for the score column, where fillGrid stores each bar's length under
    // scoreBarRole.
    grid->setItemDelegateForColumn(2, new ScoreBarDelegate(grid));
    // The name column takes whatever width the two fixed columns leave, so the grid needs no
    // horizontal scroll bar.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setColumnWidth(0, 34);
    grid->setColumnWidth(2, 62);
    grid->setFixedWidth(width);
    grid->setAccessibleName(accessibleName);
    return grid;
}

// The blocks' rows as the results grid lays them out (a blank row between
// blocks, a heading, then one row per entry), each score with its bar.
void fillGrid(QTableWidget& grid, const std::vector<const ResultBlock*>& blocks,
              const RegionalSettings& settings) {
    // The grid is filled again at each refresh. clearContents leaves the spans in place, so they
    // are cleared as well; otherwise an old heading's span would still cover the name and score of
    // an entry that now falls on its row.
    grid.clearContents();
    grid.clearSpans();
    int rowCount = 0;
    for (const ResultBlock* block : blocks) {
        // A block needs a heading and its entries, plus a blank row when it is not the first.
        // Blocks of 5 and 3 entries take 1 + 5 = 6 rows, then 2 + 3 = 5, so 11 in all: headings on
        // rows 0 and 7, the blank on row 6. The loop below must lay out the same count, since
        // setItem needs a row that exists. With no blocks the grid ends up empty.
        rowCount += (rowCount > 0 ? 2 : 1) + static_cast<int>(block->entries.size());
    }
    grid.setRowCount(rowCount);
    QFont bold = grid.font();
    bold.setBold(true);
    int row = 0;
    // Fills the three cells of the current row and leaves `row` where it is; the caller moves on,
    // after adding the bar if there is one.
    auto setRow = [&](const std::string& number, const std::string& name,
                      const std::string& score) {
        grid.setItem(row, 0, new QTableWidgetItem(qText(number)));
        grid.setItem(row, 1, new QTableWidgetItem(qText(name)));
        grid.setItem(row, 2, new QTableWidgetItem(qText(score)));
    };
    for (const ResultBlock* block : blocks) {
        if (row > 0) {
            setRow("", "", "");
            ++row;
        }
        // A heading spans the row, so the score column never cuts it.
        auto* item = new QTableWidgetItem(qText(block->heading));
        item->setFont(bold);
        grid.setItem(row, 0, item);
        grid.setSpan(row, 0, 1, 3);
        ++row;
        // Lengths are worked out per block, and bars[k] belongs to entries[k], so the result must
        // hold at least one length per entry.
        const std::vector<double> bars = scoreBarLengths(*block);
        for (std::size_t k = 0; k < block->entries.size(); ++k) {
            const ListedEntry& entry = block->entries[k];
            // The names without the listing's indent: the columns are narrow.
            setRow(std::to_string(entry.number), entry.name,
                   formatScore(entry.score, settings.decimalSeparator));
            // The cell must exist before the bar's length can be stored on it, so this follows
            // setRow.
            grid.item(row, 2)->setData(scoreBarRole, bars[k]);
            ++row;
        }
    }
}

// The pointers lead into run.blocks and keep its order. They hold only while `run` lives and its
// blocks are not added to or removed, so use them at once, as showFigures does, and do not store
// them.
std::vector<const ResultBlock*> allBlocks(const Evaluation& run) {
    std::vector<const ResultBlock*> blocks;
    for (const ResultBlock& block : run.blocks) {
        blocks.push_back(&block);
    }
    return blocks;
}

// Makes the read-only tables of the last three pages, with one column per heading. An empty list
// gives a table without columns, which suits the differences table: its columns depend on the
// members and are set in showFigures.
QTableWidget* listTable(const QStringList& headings, const QString& accessibleName) {
    auto* table = new QTableWidget(0, static_cast<int>(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of walking through its cells, which the
    // window's tab order relies on.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(accessibleName);
    return table;
}

// The row and its columns must already exist, so callers set the row count first. The table owns
// the new items and deletes those they replace.
void setRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

QLabel* wrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The order of the steps matters. createResultsPage fills memberGrids and memberCaptions,
// createMembers fills nameEdits, weightBoxes and firstChoiceLabels, and refresh writes to widgets
// from both as well as to the buttons, so it comes after all of them.
GroupWindow::GroupWindow(PreparedGroup group, Prompts& prompts, const RegionalSettings& settings,
                         QWidget* parent)
    : QDialog(parent), group_(std::move(group)), prompts_(prompts), settings_(settings) {
    setObjectName(QStringLiteral("DecisionAPlusieurs"));
    setWindowTitle(QStringLiteral("Décision à plusieurs"));
    resize(1240, 680);

    pageTabs = new QTabWidget;
    pageTabs->addTab(createResultsPage(), QStringLiteral("&Résultats"));
    pageTabs->addTab(createAgreementPage(), QStringLiteral("&Accord"));
    pageTabs->addTab(createDifferencesPage(), QStringLiteral("Où ils &diffèrent"));
    pageTabs->addTab(createTippingPage(), QStringLiteral("&Qui fait pencher"));
    addPageKeys(*this, *pageTabs);

    openCombinedButton = new QPushButton(QStringLiteral("&Ouvrir le document combiné"));
    exportButton = new QPushButton(QStringLiteral("E&xporter..."));
    printButton = new QPushButton(QStringLiteral("&Imprimer..."));
    reportButton = new QPushButton(QStringLiteral("Ra&pport..."));
    closeButton = new QPushButton(QStringLiteral("Fermer"));
    connect(openCombinedButton, &QPushButton::clicked, this, [this] { onOpenCombinedClicked(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { onExportClicked(); });
    connect(printButton, &QPushButton::clicked, this, [this] { onPrintClicked(); });
    connect(reportButton, &QPushButton::clicked, this, [this] { onReportClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openCombinedButton);
    buttons->addStretch();
    for (QPushButton* button : {exportButton, printButton, reportButton, closeButton}) {
        // Push buttons in a dialog are auto-default, so Enter in a name or weight field could
        // press one of them. Turning this off keeps Enter from closing the window or starting an
        // export while someone types.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    openCombinedButton->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createMembers());
    layout->addWidget(pageTabs, 1);
    layout->addLayout(buttons);

    // Tab order: the members row by row, the pages, then the buttons.
    QWidget* previous = nullptr;
    // Links each widget to the one before it; the first has none, so it is only remembered. Two
    // members give name 1, weight 1, name 2, weight 2, then the pages.
    const auto chain = [&](QWidget* next) {
        if (previous) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    for (std::size_t m = 0; m < nameEdits.size(); ++m) {
        chain(nameEdits[m]);
        chain(weightBoxes[m]);
    }
    for (QWidget* next : std::initializer_list<QWidget*>{
             pageTabs, tauTable, differencesTable, tippingTable, openCombinedButton, exportButton,
             printButton, reportButton, closeButton}) {
        chain(next);
    }
    // The first figures are worked out here, once every widget they are written to exists.
    refresh();
    if (!nameEdits.empty()) {
        nameEdits.front()->setFocus();
    }
}

// Lays out one row per member and connects its fields to group_. Row 0 holds the headings, so
// member m stands on row m + 1, and that row number also serves in the accessible names: the
// member at index 0 is "Nom du membre 1".
QWidget* GroupWindow::createMembers() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("&Membres"));
    grid->addWidget(title, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Poids (0 : laissé de côté)")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Premier choix du membre")), 0, 2);
    for (std::size_t m = 0; m < group_.members.size(); ++m) {
        const int row = static_cast<int>(m) + 1;
        auto* name = new QLineEdit(qText(group_.members[m].name));
        name->setAccessibleName(QStringLiteral("Nom du membre %1").arg(row));
        auto* weight = new QDoubleSpinBox;
        // The range and decimals are set before the value, because setValue clamps and rounds to
        // the limits in force when it is called.
        weight->setRange(0, largestMemberWeight);
        weight->setDecimals(2);
        weight->setSingleStep(1);
        // The field takes and shows the same decimal separator as the figures: a comma with the
        // French locale, a point with the C locale for any other setting.
        weight->setLocale(settings_.decimalSeparator == ',' ? QLocale(QLocale::French)
                                                            : QLocale(QLocale::C));
        weight->setValue(group_.members[m].weight);
        weight->setAccessibleName(QStringLiteral("Poids du membre %1").arg(row));
        auto* first = new QLabel;
        grid->addWidget(name, row, 0);
        grid->addWidget(weight, row, 1);
        grid->addWidget(first, row, 2);
        nameEdits.push_back(name);
        weightBoxes.push_back(weight);
        firstChoiceLabels.push_back(first);
        // Connected after the first text and value are set, so building the rows does not call
        // refresh on a half-built window. The lambdas keep the index m, not a reference to the
        // member; this holds because the window never adds, removes or reorders members.
        // textEdited reports only what the user types, not text set by code.
        connect(name, &QLineEdit::textEdited, this, [this, m](const QString& text) {
            group_.members[m].name = text.toStdString();
            refresh();
        });
        connect(weight, &QDoubleSpinBox::valueChanged, this, [this, m](double value) {
            group_.members[m].weight = value;
            refresh();
        });
    }
    if (!nameEdits.empty()) {
        title->setBuddy(nameEdits.front());
    }
    grid->setColumnStretch(2, 1);
    // The empty row below the last member takes any spare height, so the members stay packed at
    // the top.
    grid->setRowStretch(static_cast<int>(group_.members.size()) + 1, 1);
    // Many members scroll rather than push the figures out of the window.
    auto* scroll = new QScrollArea;
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Measured once the rows are in place. A panel that asks for 120 pixels gets 122, just enough
    // to show it whole; one that asks for 400 gets 190 and scrolls.
    scroll->setFixedHeight(std::min(panel->sizeHint().height() + 2, 190));
    return scroll;
}

// Sets the two group grids and then one grid per member side by side, under the texts that explain
// the two ways of combining. Grids and captions are only created here; showFigures fills them.
QWidget* GroupWindow::createResultsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(
        QStringLiteral("<b>Moyenne des résultats</b> : chaque document est évalué tel quel, avec "
                       "ses propres coefficients ; le score d'un choix est la moyenne pondérée "
                       "des scores des membres, et le total la somme des trois stratégies.")));
    layout->addWidget(wrappedLabel(
        QStringLiteral("<b>Avis combinés</b> : chaque case (coefficients, notes, comparaisons, "
                       "rangs) prend la moyenne pondérée des valeurs que les membres y ont "
                       "mises, et ce document combiné est évalué comme tout document.")));
    noGroupLabel = wrappedLabel(qText(noGroupMessage()));
    layout->addWidget(noGroupLabel);
    auto* columns = new QHBoxLayout;
    const auto column = [&](QLabel* caption, QTableWidget* grid) {
        auto* box = new QVBoxLayout;
        caption->setWordWrap(true);
        // The grid's width is already fixed by resultsGrid, so a long member name wraps above its
        // grid instead of widening the column.
        caption->setMaximumWidth(grid->width());
        box->addWidget(caption);
        box->addWidget(grid, 1);
        columns->addLayout(box);
    };
    meanGrid = resultsGrid(QStringLiteral("Moyenne des résultats"), gridWidth);
    combinedGrid = resultsGrid(QStringLiteral("Avis combinés"), gridWidth);
    column(new QLabel(QStringLiteral("<b>Moyenne des résultats</b>")), meanGrid);
    column(new QLabel(QStringLiteral("<b>Avis combinés</b>")), combinedGrid);
    // Grid and caption are added in the order of group_.members, since showFigures finds them by
    // the member's index. The caption stays empty for now because it follows the name and weight
    // as they are edited.
    for (const PreparedMember& member : group_.members) {
        QTableWidget* grid = resultsGrid(qText(member.name), memberGridWidth);
        auto* caption = new QLabel;
        memberGrids.push_back(grid);
        memberCaptions.push_back(caption);
        column(caption, grid);
    }
    columns->addStretch();
    auto* inner = new QWidget;
    inner->setLayout(columns);
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    // The inner widget grows with the page, so the grids use its full height; when the columns are
    // wider than the window, this area scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);
    return page;
}

QWidget* GroupWindow::createAgreementPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    concordanceLabel = wrappedLabel({});
    layout->addWidget(concordanceLabel);
    auto* tauTitle = new QLabel(QStringLiteral("&Tau-b de Kendall des totaux, deux à deux :"));
    tauTable = listTable({QStringLiteral("Membre"), QStringLiteral("Membre"),
                          QStringLiteral("Tau-b (−1 : ordres inverses, 1 : mêmes ordres)")},
                         QStringLiteral("Tau-b de Kendall deux à deux"));
    // The label's mnemonic, Alt+T, moves the focus to its buddy, the table.
    tauTitle->setBuddy(tauTable);
    layout->addWidget(tauTitle);
    layout->addWidget(tauTable, 1);
    return page;
}

QWidget* GroupWindow::createDifferencesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    differencesLabel = wrappedLabel({});
    differencesTable = listTable({}, QStringLiteral("Cases où les membres diffèrent"));
    // showFigures later gives this label a text with a mnemonic; the buddy set here is what makes
    // it lead to the table.
    differencesLabel->setBuddy(differencesTable);
    layout->addWidget(differencesLabel);
    layout->addWidget(differencesTable, 1);
    return page;
}

QWidget* GroupWindow::createTippingPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    leaderLabel = wrappedLabel({});
    tippingTable = listTable({QStringLiteral("Membre"), QStringLiteral("Son premier choix"),
                              QStringLiteral("Sans ce membre, le premier serait"),
                              QStringLiteral("Poids qui met son premier choix en tête")},
                             QStringLiteral("Qui fait pencher la décision"));
    leaderLabel->setBuddy(tippingTable);
    layout->addWidget(leaderLabel);
    layout->addWidget(tippingTable, 1);
    return page;
}

// Runs at each keystroke in a name and each change of weight. figures_ is replaced whole before
// anything is shown, so the member indices inside it match group_.
void GroupWindow::refresh() {
    figures_ = groupFigures(group_);
    showFigures();
}

// Writes group_ and figures_ into the widgets without computing any figure itself. Each member's
// own column is filled first, whether or not there is a group; the group's figures follow only if
// some member counts.
void GroupWindow::showFigures() {
    const char separator = settings_.decimalSeparator;
    for (std::size_t m = 0; m < group_.members.size(); ++m) {
        const PreparedMember& member = group_.members[m];
        firstChoiceLabels[m]->setText(qText(alternativeOrNone(group_, member.firstChoice)));
        // The name is escaped because the label reads its text as markup, and a "<" typed in a
        // name would otherwise start a tag. Both values go into one arg call, which replaces them
        // together, so a name containing "%2" is left as typed.
        memberCaptions[m]->setText(
            QStringLiteral("<b>%1</b>%2")
                .arg(qText(member.name).toHtmlEscaped(),
                     member.weight > 0 ? QString() : QStringLiteral(" (laissé de côté)")));
        // A member's own total: the last block of its run, alone.
        fillGrid(*memberGrids[m], {&member.evaluation.blocks[3]}, settings_);
    }
    // With every weight at 0 there is no group: each member's own total
    // stays, and the group's figures give way to the one message.
    const bool grouped = hasIncludedMember(group_);
    noGroupLabel->setVisible(!grouped);
    // What these buttons open or write is the group's, so they wait for a member that counts. The
    // close button is left out and stays usable.
    for (QPushButton* button : {openCombinedButton, exportButton, printButton, reportButton}) {
        button->setEnabled(grouped);
    }
    // Every group widget is emptied or given the message before the return, so no figure from the
    // previous weights stays on screen.
    if (!grouped) {
        const QString message = qText(noGroupMessage());
        fillGrid(*meanGrid, {}, settings_);
        fillGrid(*combinedGrid, {}, settings_);
        concordanceLabel->setText(message);
        tauTable->setRowCount(0);
        differencesLabel->setText(message);
        differencesTable->setRowCount(0);
        leaderLabel->setText(message);
        tippingTable->setRowCount(0);
        return;
    }
    fillGrid(*meanGrid, allBlocks(figures_.meanOfResults), settings_);
    fillGrid(*combinedGrid, allBlocks(figures_.combinedInputs), settings_);

    concordanceLabel->setText(
        QStringLiteral("Concordance des classements des membres (W de Kendall, corrigé des "
                       "ex æquo) : <b>%1</b>, %2.")
            .arg(qText(figureText(figures_.kendallW, separator)),
                 qText(agreementWords(figures_.kendallW))));
    tauTable->setRowCount(static_cast<int>(figures_.pairwiseTau.size()));
    for (int row = 0; row < static_cast<int>(figures_.pairwiseTau.size()); ++row) {
        // pair.first and pair.second are indices into group_.members, so a renamed member shows
        // its new name here at once.
        const MemberAgreement& pair = figures_.pairwiseTau[row];
        setRow(*tauTable, row,
               {qText(group_.members[pair.first].name), qText(group_.members[pair.second].name),
                qText(figureText(pair.tau, separator))});
    }

    // The list may be shorter than the count of differing cells: with 14 cells and 10 listed, the
    // text gives 14 in all and the 10 largest.
    const int shown = static_cast<int>(figures_.differences.size());
    differencesLabel->setText(
        figures_.differingCellCount == 0
            ? QStringLiteral("Les membres ne diffèrent dans aucune case.")
            : QStringLiteral("&Cases où les membres diffèrent : %1 en tout ; les %2 plus grands "
                             "écarts (valeur la plus haute moins la plus basse), du plus grand "
                             "au plus petit :")
                  .arg(figures_.differingCellCount)
                  .arg(shown));
    QStringList headings = {QStringLiteral("Page"), QStringLiteral("Critère"),
                            QStringLiteral("Choix ou paire")};
    for (const PreparedMember& member : group_.members) {
        headings << qText(member.name);
    }
    headings << QStringLiteral("Écart");
    // clear also drops the headings, which hold member names and may have changed. The column
    // count comes before the labels, because labels beyond the existing columns are ignored. Three
    // members give 3 + 3 + 1 = 7 columns.
    differencesTable->clear();
    differencesTable->setColumnCount(static_cast<int>(headings.size()));
    differencesTable->setHorizontalHeaderLabels(headings);
    differencesTable->setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        const CellDifference& cell = figures_.differences[row];
        std::string item = cellItemText(group_, cell.where);
        // Only a cell of the comparisons page also names the choice at index noteOf; on the other
        // pages that field is not read.
        if (cell.where.page == GroupPage::Comparisons) {
            item += " (note de " + group_.alternatives[cell.where.noteOf] + ")";
        }
        QStringList cells = {qText(groupPageName(cell.where.page)),
                             qText(group_.criteria[cell.where.criterion]), qText(item)};
        // The values must come one per member, in the order of the name headings. A member without
        // a value still takes a cell, shown as a dash, so the later values and the spread stay
        // under their headings.
        for (const std::optional<double>& value : cell.values) {
            cells << (value ? qText(formatGeneral(*value, separator)) : QStringLiteral("—"));
        }
        cells << qText(formatGeneral(cell.spread, separator));
        setRow(*differencesTable, row, cells);
    }
    differencesTable->resizeColumnsToContents();

    leaderLabel->setText(
        QStringLiteral("En tête de la moyenne des résultats : <b>%1</b>. Un membre fait "
                       "pencher la décision quand, sans lui, un autre choix serait en tête.")
            .arg(qText(alternativeOrNone(group_, figures_.leader)).toHtmlEscaped()));
    tippingTable->setRowCount(static_cast<int>(figures_.tippingMembers.size()));
    for (int row = 0; row < static_cast<int>(figures_.tippingMembers.size()); ++row) {
        const TippingMember& tipping = figures_.tippingMembers[row];
        const PreparedMember& member = group_.members[tipping.member];
        // leaderWithout is read only when leaving the member out changes the leader; otherwise the
        // cell just says so.
        const QString without = tipping.leavingOutChangesLeader
                                    ? qText(alternativeOrNone(group_, tipping.leaderWithout)) +
                                          QStringLiteral(" (il fait pencher)")
                                    : QStringLiteral("inchangé");
        setRow(*tippingTable, row,
               {qText(member.name), qText(alternativeOrNone(group_, member.firstChoice)), without,
                qText(smallestWeightText(tipping.smallestWeight, separator))});
    }
    tippingTable->resizeColumnsToContents();
}

// Moving from an optional leaves it holding a moved-from document, so it is reset by hand; a
// second call then returns nothing.
std::optional<Document> GroupWindow::takeDocumentToOpen() {
    std::optional<Document> document = std::move(documentToOpen_);
    documentToOpen_.reset();
    return document;
}

void GroupWindow::onOpenCombinedClicked() {
    // A copy is kept before closing, so the document is ready for takeDocumentToOpen once the
    // window has closed, and figures_ stays whole.
    documentToOpen_ = figures_.combinedDocument;
    close();
}

void GroupWindow::onExportClicked() {
    // The file dialog takes the focus, so the widget that had it is noted and gets it back
    // afterwards. QPointer turns null if that widget is deleted meanwhile, and the test below also
    // covers the case where nothing had the focus.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    writeChosenFile(
        prompts_, this,
        {QStringLiteral("Exporter les résultats du groupe"),
         QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)"),
         QStringLiteral("csv"),
         {}},
        [this](const QString&) { return resultsCsv(groupResults(figures_), settings_); });
    if (focused) {
        focused->setFocus();
    }
}

// Offers the sections of an ordinary document report followed by the group's own. The dialog keeps
// the lambda, which refers to `date` and to this window; `dialog` is declared after `date` and so
// is destroyed before it.
void GroupWindow::onReportClicked() {
    std::vector<ReportSection> sections = documentReportSections();
    sections.push_back(ReportSection::Group);
    const QDate today = QDate::currentDate();
    const std::string date = frenchDate(today.year(), today.month(), today.day());
    ReportDialog dialog(
        prompts_, sections,
        [this, &date](const std::vector<ReportSection>& chosen) {
            return groupReport({group_, figures_}, date, chosen);
        },
        this);
    prompts_.runModal(dialog);
}

void GroupWindow::onPrintClicked() {
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // The whole text is prepared before printing and captured by reference, so the painting
    // function must run before this method returns.
    const QStringList lines =
        qText(groupText(group_, figures_, settings_.decimalSeparator)).split(QLatin1Char('\n'));
    printPages(prompts_, this, windowTitle(),
               QStringLiteral("Impossible d'imprimer la décision à plusieurs."),
               [&lines](QPainter& painter, QPagedPaintDevice& printer, int resolution) {
                   // Pixels per typographic point, as a point is 1/72 inch: at 600 dots per inch
                   // it is 8.33 pixels, and a row of 14 points takes about 117.
                   const double point = resolution / 72.0;
                   const QRectF page(QPointF(0, 0),
                                     printer.pageLayout().paintRectPixels(resolution).size());
                   QFont font(QStringLiteral("MS Sans Serif"));
                   font.setStyleHint(QFont::SansSerif);
                   font.setPointSizeF(9);
                   painter.setFont(font);
                   const double rowHeight = 14 * point;
                   double y = 0;
                   for (const QString& line : lines) {
                       // The test comes before drawing, so a row is never cut at the foot. On a
                       // page 800 points high, 57 rows end at 798; the 58th would end at 812 and
                       // opens a new page.
                       if (y + rowHeight > page.height()) {
                           printer.newPage();
                           y = 0;
                       }
                       painter.drawText(QRectF(0, y, page.width(), rowHeight),
                                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs,
                                        line);
                       y += rowHeight;
                   }
               });
    if (focused) {
        focused->setFocus();
    }
}

}  // namespace valembra
