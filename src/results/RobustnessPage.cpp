/*
 * Draws random coefficients for a decision on a worker thread and shows how often each alternative
 * takes each place. start stores the run, and restart launches the thread with copies of all it
 * needs; progress and result come back as calls queued to the page's own thread. A generation
 * number, raised by each stop, tells a call of the current run from one left over. The figures are
 * then turned into a table for the chosen strategy, which the view's model and the printing share.
 * Draws run only while the page is visible: hiding it stops them, showing it starts them again.
 */
#include "results/RobustnessPage.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "serialization/ResultsCsv.h"

namespace valembra {

// The acceptability table as the view reads it: one row per alternative,
// one column per place, then the confidence and the central coefficients.
class RobustnessModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model does not own the table: the caller keeps it alive and unmoved for as long as it is
    // set, and passes null for an empty view. Call this again after the table's contents change
    // too, as the reset is what makes the view read the new counts and cells.
    void setTable(const RobustnessTable* table) {
        beginResetModel();
        table_ = table;
        endResetModel();
    }

    int placeCount() const { return table_ ? static_cast<int>(table_->placeHeadings.size()) : 0; }

    // Zero under a valid parent, as a flat table model has to answer, and zero without a table.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_
                   ? 0
                   : placeCount() + 1 + static_cast<int>(table_->criteria.size());
    }

    // Columns run in three groups. With 3 places and 4 criteria, 0 to 2 are places, 3 is the
    // confidence and 4 to 7 are the central coefficients, so column 5 reads central[5 - 3 - 1],
    // the second one.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!table_ || !index.isValid()) {
            return {};
        }
        const RobustnessRow& row = table_->rows[index.row()];
        const int column = index.column();
        const int places = placeCount();
        if (column < places) {
            const double share = row.shares[column];
            switch (role) {
                case Qt::DisplayRole:
                    return QString::fromStdString(row.places[column]);
                case Qt::BackgroundRole:
                    return shade(share);
                case Qt::ForegroundRole:
                    // The darker shades need white text. printTable uses the same 0.55, so both
                    // limits have to change together.
                    return share > 0.55 ? QColor(Qt::white) : QColor(Qt::black);
                case Qt::TextAlignmentRole:
                    return int(Qt::AlignCenter);
                case Qt::ToolTipRole:
                    return QString::fromStdString(row.name) + QStringLiteral(" : ") +
                           QString::fromStdString(table_->placeHeadings[column]) +
                           QStringLiteral(" place dans ") +
                           QString::fromStdString(row.places[column]) +
                           QStringLiteral(" des tirages");
                default:
                    return {};
            }
        }
        // Beyond the places, the cells have an alignment and a text but no shade and no tooltip.
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        return QString::fromStdString(column == places ? row.confidence
                                                       : row.central[column - places - 1]);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!table_) {
            return {};
        }
        if (orientation == Qt::Vertical) {
            // The name is repeated as a tooltip, for when the row's header is too narrow to show
            // it whole.
            return role == Qt::DisplayRole || role == Qt::ToolTipRole
                       ? QVariant(QString::fromStdString(table_->rows[section].name))
                       : QVariant();
        }
        const int places = placeCount();
        if (role == Qt::DisplayRole) {
            if (section < places) {
                return QString::fromStdString(table_->placeHeadings[section]);
            }
            return section == places
                       ? QStringLiteral("Confiance")
                       : QString::fromStdString(table_->criteria[section - places - 1]);
        }
        if (role == Qt::ToolTipRole) {
            if (section < places) {
                return QStringLiteral("Part des tirages où le choix est à la place ") +
                       QString::fromStdString(table_->placeHeadings[section]);
            }
            return section == places
                       ? QStringLiteral(
                             "Part des tirages où le choix est premier avec ses "
                             "coefficients centraux")
                       : QStringLiteral("Coefficient central : ") +
                             QString::fromStdString(table_->criteria[section - places - 1]);
        }
        return {};
    }

    // From white for none to deep blue for every draw.
    static QColor shade(double share) {
        // The clamp keeps the colour parts between 0 and 1. A share of 0 gives white, 0.5 gives
        // (0.575, 0.7, 0.85) and 1 gives (0.15, 0.4, 0.7): red falls fastest, blue slowest.
        const double t = std::clamp(share, 0.0, 1.0);
        return QColor::fromRgbF(static_cast<float>(1 - t * 0.85), static_cast<float>(1 - t * 0.6),
                                static_cast<float>(1 - t * 0.3));
    }

private:
    const RobustnessTable* table_ = nullptr;
};

namespace {

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    // The buddy lets the letter marked with "&" in the label move the focus to the control beside
    // it.
    label->setBuddy(buddy);
    return label;
}

}  // namespace

RobustnessPage::RobustnessPage(QWidget* parent) : QWidget(parent) {
    strategyBox = new QComboBox;
    // The items follow the order of `strategies`, because strategy() uses the box's index to look
    // up that array.
    for (const Strategy strategy : strategies) {
        strategyBox->addItem(QString::fromStdString(strategyHeading(strategy)));
    }
    strategyBox->setCurrentIndex(static_cast<int>(Strategy::Total));
    spreadBox = new QComboBox;
    // The order matters: settings() and the handler below take index 0 as free coefficients and
    // index 1 as those around the document's, the one case where the percentage is enabled.
    spreadBox->addItem(QStringLiteral("libres"));
    spreadBox->addItem(QStringLiteral("autour des coefficients"));
    percentBox = new QSpinBox;
    percentBox->setRange(0, 100);
    percentBox->setValue(static_cast<int>(defaultSpreadPercent));
    percentBox->setPrefix(QStringLiteral("± "));
    percentBox->setSuffix(QStringLiteral("\u00a0%"));
    // Without keyboard tracking the value changes when the entry is finished, so typing 5000
    // starts one run and not one for each digit.
    percentBox->setKeyboardTracking(false);
    percentBox->setEnabled(false);
    ratingsNoiseBox = new QCheckBox(QStringLiteral("notes à ± 1 près"));
    drawsBox = new QSpinBox;
    drawsBox->setRange(1, largestDrawCount);
    drawsBox->setSingleStep(1000);
    drawsBox->setValue(defaultDrawCount);
    drawsBox->setGroupSeparatorShown(true);
    drawsBox->setKeyboardTracking(false);
    seedEdit = new QLineEdit(QString::number(defaultSeed));
    seedEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,20}")), seedEdit));
    seedEdit->setMaximumWidth(170);
    seedEdit->setAccessibleName(QStringLiteral("Graine"));

    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(labelFor(QStringLiteral("&Stratégie :"), strategyBox));
    settingsRow->addWidget(strategyBox);
    settingsRow->addSpacing(12);
    settingsRow->addWidget(labelFor(QStringLiteral("C&oefficients :"), spreadBox));
    settingsRow->addWidget(spreadBox);
    settingsRow->addWidget(percentBox);
    settingsRow->addSpacing(12);
    settingsRow->addWidget(ratingsNoiseBox);
    settingsRow->addSpacing(12);
    settingsRow->addWidget(labelFor(QStringLiteral("&Tirages :"), drawsBox));
    settingsRow->addWidget(drawsBox);
    settingsRow->addSpacing(12);
    settingsRow->addWidget(labelFor(QStringLiteral("&Graine :"), seedEdit));
    settingsRow->addWidget(seedEdit);
    settingsRow->addStretch(1);

    progressBar = new QProgressBar;
    // The worker reports its progress in thousandths to match this range.
    progressBar->setRange(0, 1000);
    progressBar->setTextVisible(false);
    progressBar->setAccessibleName(QStringLiteral("Avancement des tirages"));
    cancelButton = new QPushButton(QStringLiteral("&Annuler"));
    restartButton = new QPushButton(QStringLiteral("&Relancer"));
    for (QPushButton* button : {cancelButton, restartButton}) {
        button->setAutoDefault(false);
    }
    statusLabel = new QLabel;
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar, 1);
    progressRow->addWidget(cancelButton);
    progressRow->addWidget(restartButton);
    progressRow->addWidget(statusLabel, 2);

    verdictLabel = new QLabel;
    verdictLabel->setWordWrap(true);
    QFont bold = verdictLabel->font();
    bold.setBold(true);
    verdictLabel->setFont(bold);
    verdictLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* legend = new QLabel(QStringLiteral(
        "Une ligne par choix, dans l'ordre du total ; une colonne par place (la part des "
        "tirages où le choix la prend, ± la marge à 95 % pour la première), puis la "
        "confiance et les coefficients centraux, moyenne des coefficients des tirages où le "
        "choix est premier."));
    legend->setWordWrap(true);

    model_ = new RobustnessModel(this);
    tableView = new QTableView;
    tableView->setModel(model_);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setWordWrap(false);
    tableView->horizontalHeader()->setDefaultSectionSize(64);
    tableView->verticalHeader()->setDefaultSectionSize(22);
    tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView->setAccessibleName(QStringLiteral("Acceptabilité des places"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settingsRow);
    layout->addLayout(progressRow);
    layout->addWidget(verdictLabel);
    layout->addWidget(legend);
    layout->addWidget(tableView, 1);

    // Another strategy needs no new draws: the table is made again from the figures already there.
    connect(strategyBox, &QComboBox::currentIndexChanged, this, [this] { showFigures(); });
    connect(spreadBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        percentBox->setEnabled(index == 1);
        restart();
    });
    connect(percentBox, &QSpinBox::valueChanged, this, [this] { restart(); });
    connect(ratingsNoiseBox, &QCheckBox::toggled, this, [this] { restart(); });
    connect(drawsBox, &QSpinBox::valueChanged, this, [this] { restart(); });
    connect(seedEdit, &QLineEdit::editingFinished, this, [this] {
        // Beyond the largest seed, the one in use comes back.
        std::uint64_t seed = 0;
        const std::string text = seedEdit->text().toStdString();
        // from_chars reports 99999999999999999999 as out of range, and the field goes back to the
        // seed of the last run started.
        if (std::from_chars(text.data(), text.data() + text.size(), seed).ec != std::errc()) {
            seedEdit->setText(QString::number(started_.seed));
        }
        // editingFinished also comes when the field merely loses the focus or Enter is pressed, so
        // draws are not thrown away unless a setting really differs.
        if (settings() != started_) {
            restart();
        }
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    connect(restartButton, &QPushButton::clicked, this, [this] { onRestartClicked(); });
    showRunning(false);
    statusLabel->setText(QString());
}

RobustnessPage::~RobustnessPage() {
    // The thread posts to this page: it ends before the page does.
    stop();
}

RobustnessSettings RobustnessPage::settings() const {
    RobustnessSettings settings;
    settings.draws = drawsBox->value();
    const std::string seed = seedEdit->text().toStdString();
    // If the field is empty or its number too large, from_chars leaves settings.seed as
    // RobustnessSettings set it.
    std::from_chars(seed.data(), seed.data() + seed.size(), settings.seed);
    settings.spread = spreadBox->currentIndex() == 0 ? CoefficientSpread::Free
                                                     : CoefficientSpread::AroundDocument;
    settings.spreadPercent = percentBox->value();
    settings.ratingsNoise = ratingsNoiseBox->isChecked();
    return settings;
}

Strategy RobustnessPage::strategy() const {
    // A box without a selection has index -1, which the clamp turns into the first strategy.
    return strategies[std::clamp(strategyBox->currentIndex(), 0, strategyCount - 1)];
}

// Replaces the run and forgets the former figures at once, but puts off the draws until the page
// is visible, so a run whose robustness nobody looks at costs no draws.
void RobustnessPage::start(const Decision& decision, const std::vector<double>& weights,
                           const RegionalSettings& settings) {
    stop();
    // Copied into a shared constant object: the worker holds its own reference to it and does not
    // depend on the caller's decision or on a later change of run_.
    run_ = std::make_shared<const Run>(Run{weights, decision});
    regional_ = settings;
    figures_.reset();
    showFigures();
    pending_ = true;
    if (isVisible()) {
        restart();
    }
}

void RobustnessPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pending_) {
        restart();
    }
}

// Draws that nobody sees stop, and start again when the page is shown.
void RobustnessPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Finished figures are kept, so showing the page again does not draw them anew; only a run cut
    // short is marked to begin again.
    if (running_) {
        stop();
        pending_ = true;
    }
}

// When this returns, no worker is running and nothing it has posted can still take effect. It may
// be called with no run under way.
void RobustnessPage::stop() {
    if (worker_.joinable()) {
        *cancel_ = true;
        // Waits until drawRobustness returns. The worker cannot be waiting for this thread in
        // turn, since its calls are queued and it does not wait for them to run.
        worker_.join();
    }
    // A worker may have posted its result just before the join. That call still arrives, finds
    // another generation and returns before it would join a thread already joined.
    ++generation_;
    showRunning(false);
}

// Does nothing until start has given a run. The former worker must be stopped first, since
// assigning to a std::thread that is still joinable ends the program.
void RobustnessPage::restart() {
    if (!run_) {
        return;
    }
    stop();
    pending_ = false;
    figures_.reset();
    showFigures();
    // Set after showFigures, which empties this label when there are no figures.
    verdictLabel->setText(QStringLiteral("Tirages en cours…"));
    // Read after stop has raised it, so it marks this run and no earlier one.
    const int generation = generation_;
    started_ = settings();
    // Each run gets a new flag, as the former one may already be set to true. The worker's
    // captured pointer keeps the flag alive, while the control holds only its plain address.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    showRunning(true);
    // The thread gets copies of the settings, the run and the flag, so it reads no widget. It uses
    // `this` just as the target of queued calls, and those run on the page's thread, which is why
    // generation_ and figures_ need no lock.
    worker_ = std::thread([this, run = run_, settings = settings(), cancel = cancel_, generation] {
        RobustnessControl control;
        control.cancel = cancel.get();
        control.progress = [this, generation](long long done, long long total) {
            // 2500 draws done of 10000 give 250 on the bar. The max avoids a division by zero when
            // the total is 0.
            const int value = static_cast<int>(done * 1000 / std::max(total, 1LL));
            QMetaObject::invokeMethod(
                this,
                [this, generation, value] {
                    if (generation == generation_) {
                        progressBar->setValue(value);
                    }
                },
                Qt::QueuedConnection);
        };
        std::optional<RobustnessFigures> figures =
            drawRobustness(run->decision, run->weights, settings, control);
        QMetaObject::invokeMethod(
            this,
            [this, generation, figures = std::move(figures)]() mutable {
                if (generation != generation_) {
                    return;
                }
                // Posting this call is the thread's last act, so the join is short; it also leaves
                // worker_ free for the next run.
                worker_.join();
                // Before showFigures, because showRunning clears the status text that showFigures
                // then fills in.
                showRunning(false);
                figures_ = std::move(figures);
                showFigures();
                // If drawRobustness returned nothing, the table stays empty and the signal is not
                // sent.
                if (figures_) {
                    emit figuresShown();
                }
            },
            Qt::QueuedConnection);
    });
}

void RobustnessPage::onCancelClicked() {
    if (!running_) {
        return;
    }
    // The status is written after this, since stop clears it. pending_ stays false, so unlike a
    // hidden page a cancelled one does not start again by itself when it is next shown.
    stop();
    figures_.reset();
    showFigures();
    verdictLabel->setText(QString());
    statusLabel->setText(QStringLiteral("Tirages annulés : « Relancer » les reprend."));
}

void RobustnessPage::onRestartClicked() {
    restart();
}

void RobustnessPage::showRunning(bool running) {
    running_ = running;
    cancelButton->setEnabled(running);
    // Restarting makes sense only with a run to draw for, so the button stays disabled on a page
    // that has none.
    restartButton->setEnabled(!running && run_ != nullptr);
    // At the end of a run the bar stays where it was: part of the way after a cancel, until
    // showFigures fills it when there are figures.
    progressBar->setValue(running ? 0 : progressBar->value());
    statusLabel->setText(running ? QStringLiteral("Tirages en cours…") : QString());
}

void RobustnessPage::showFigures() {
    if (!figures_) {
        model_->setTable(nullptr);
        verdictLabel->setText(QString());
        return;
    }
    // The table is a member because the model keeps its address and printTable reads it later.
    // Filling it comes before setTable, whose reset makes the view read it.
    table_ = robustnessTable(*figures_, strategy(), regional_.decimalSeparator);
    model_->setTable(&table_);
    verdictLabel->setText(QString::fromStdString(table_.verdict));
    statusLabel->setText(QString::fromStdString(table_.settings) + QStringLiteral("."));
    progressBar->setValue(progressBar->maximum());
    // The first place holds its margin too; the confidence and the
    // criteria are as wide as their titles, within reason.
    tableView->setColumnWidth(0, 104);
    const QFontMetrics metrics(tableView->horizontalHeader()->font());
    for (int column = model_->placeCount(); column < model_->columnCount(); ++column) {
        const QString title =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // A title 90 pixels wide gives a column of 110, one of 30 gets the least width of 64, and
        // one of 300 is held at 200. The places after the first keep the default width of 64.
        tableView->setColumnWidth(column,
                                  std::clamp(metrics.horizontalAdvance(title) + 20, 64, 200));
    }
}

// Returns nothing while draws are running, cancelled or not yet begun. Otherwise the text is made
// for the strategy now chosen, the same one the table shows.
std::optional<std::string> RobustnessPage::csv(char separator) const {
    if (!figures_) {
        return std::nullopt;
    }
    return robustnessCsv(*figures_, strategy(), separator, regional_.decimalSeparator);
}

// Prints table_ as showFigures last made it, so the caller first checks that there are figures.
// The central coefficients are not printed.
void RobustnessPage::printTable(QPainter& painter, QPagedPaintDevice& printer,
                                int resolution) const {
    const double point = resolution / 72.0;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(resolution).size());
    const double rowHeight = 14 * point;
    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setStyleHint(QFont::SansSerif);
    plain.setPointSizeF(8);
    QFont bold = plain;
    bold.setBold(true);
    QFont titleFont = bold;
    titleFont.setPointSizeF(12);

    double y = 0;
    const auto textBlock = [&](const QFont& font, const std::string& text) {
        painter.setFont(font);
        const QRectF room(0, y, page.width(), page.height() - y);
        // Measured with the same room and wrapping as the drawing below, so that y moves just
        // under the last line, plus 4 points.
        const QRectF used =
            painter.boundingRect(room, Qt::TextWordWrap, QString::fromStdString(text));
        painter.drawText(room, Qt::TextWordWrap, QString::fromStdString(text));
        y += used.height() + 4 * point;
    };
    textBlock(titleFont, "Robustesse, " + table_.heading);
    textBlock(plain, table_.settings + ".");
    textBlock(bold, table_.verdict);

    // The names, then as many columns as the width takes: the places, the
    // confidence last.
    const double nameWidth = std::min(150 * point, page.width() / 3);
    const int places = static_cast<int>(table_.placeHeadings.size());
    const auto columnWidth = [&](int column) {
        return (column == 0 || column == places ? 70 : 44) * point;
    };
    const auto columnText = [&](const RobustnessRow& row, int column) {
        return QString::fromStdString(column == places ? row.confidence : row.places[column]);
    };
    const auto columnTitle = [&](int column) {
        return column == places ? QStringLiteral("Confiance")
                                : QString::fromStdString(table_.placeHeadings[column]);
    };
    // Each turn prints one group of columns for all alternatives. With 10 places on a page 500
    // points wide, the names take 150 and the first column 70, then six of 44 fit (484 in all);
    // the second group holds the last three places and the confidence.
    for (int from = 0; from <= places;) {
        // The first column of a group is taken without a width test, so the loop moves on even
        // when the page is too narrow for it.
        int to = from + 1;
        double used = nameWidth + columnWidth(from);
        while (to <= places && used + columnWidth(to) <= page.width()) {
            used += columnWidth(to++);
        }
        const auto header = [&] {
            painter.setFont(bold);
            painter.setPen(Qt::black);
            double x = nameWidth;
            for (int column = from; column < to; ++column) {
                painter.drawText(QRectF(x, y, columnWidth(column), rowHeight), Qt::AlignCenter,
                                 columnTitle(column));
                x += columnWidth(column);
            }
            y += rowHeight;
        };
        // Asks for the height of two rows, so that a header does not stand alone at the foot of a
        // page.
        if (y + 2 * rowHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        header();
        for (const RobustnessRow& row : table_.rows) {
            if (y + rowHeight > page.height()) {
                printer.newPage();
                y = 0;
                // The header reads the current `from`, `to` and y, so on a new page it repeats the
                // titles of the same group.
                header();
            }
            painter.setFont(plain);
            // Set again for each row, as the last cell of the row before may have left the pen
            // white.
            painter.setPen(Qt::black);
            const int nameRoom = static_cast<int>(nameWidth - 4 * point);
            painter.drawText(QRectF(0, y, nameRoom, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(QString::fromStdString(row.name),
                                                              Qt::ElideRight, nameRoom));
            double x = nameWidth;
            for (int column = from; column < to; ++column) {
                const QRectF cell(x, y, columnWidth(column), rowHeight);
                const bool place = column < places;
                if (place) {
                    // The shade goes down before the text, which would otherwise be covered. The
                    // confidence column has no share and stays unshaded.
                    painter.fillRect(cell, RobustnessModel::shade(row.shares[column]));
                }
                painter.setPen(place && row.shares[column] > 0.55 ? Qt::white : Qt::black);
                painter.drawText(cell, Qt::AlignCenter, columnText(row, column));
                x += columnWidth(column);
            }
            y += rowHeight;
        }
        // Leaves an empty row between one group of columns and the next.
        y += rowHeight;
        from = to;
    }
}

}  // namespace valembra
