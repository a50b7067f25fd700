#include "results/SimulationPage.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/ValueBounds.h"
#include "platform/FileOutput.h"
#include "platform/Prompts.h"
#include "presentation/AnalysisText.h"
#include "presentation/ResultsListing.h"
#include "results/SensitivityChart.h"

namespace valembra {

namespace {

// Sliders hold whole numbers, so a coefficient of 2.5 is slider position 25; the spin boxes show
// one decimal to match.
constexpr int tenthsPerUnit = 10;
// A slider reaches at most the largest coefficient, in tenths in an int.
static_assert(largestCoefficient * tenthsPerUnit <= std::numeric_limits<int>::max());

// The coefficient a spin box or slider stands for: a whole number of tenths,
// as the same text typed into "Critères" would read.
double toTenth(double value) {
    // 2.34 becomes 23.4, then 23, then 2.3. Dividing a whole number by ten gives the same double
    // for the same tenth whichever control it came from, which lets moveCoefficient compare with
    // ==.
    return std::round(value * tenthsPerUnit) / tenthsPerUnit;
}

// Gives the spin boxes the decimal separator that the lists use: the French locale for a comma,
// the C locale otherwise.
QLocale localeOf(const RegionalSettings& settings) {
    QLocale locale =
        settings.decimalSeparator == ',' ? QLocale(QLocale::French, QLocale::France) : QLocale::c();
    // Without this the French locale would put a gap in a number of four digits or more.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The sign picks the arrow and is then dropped: 2 gives "▲ 2", -1 gives "▼ 1", and 0 gives an
// empty text that leaves the column blank.
QString placeChangeText(int change) {
    if (change > 0) {
        return QStringLiteral("▲ %1").arg(change);
    }
    if (change < 0) {
        return QStringLiteral("▼ %1").arg(-change);
    }
    return {};
}

// In pixels. The maximum width, the size hint and the cut share it, so that the text is cut to the
// room the label can really have.
constexpr int nameWidth = 150;

// A criterion's name in the room its row leaves: cut with "…" when longer,
// the whole name in the tooltip and for a screen reader. The cut follows the
// label's own font and width, both known only once it is laid out.
class NameLabel final : public QLabel {
public:
    explicit NameLabel(const QString& name) : name_(name) {
        setMaximumWidth(nameWidth);
        setToolTip(name);
        setAccessibleName(name);
        fit();
    }

    // The width comes from the whole name, not from the text shown: a hint taken from a cut text
    // would hold the label at its cut width even when room came back.
    QSize sizeHint() const override {
        const int width = fontMetrics().horizontalAdvance(name_) + 2 * margin() + 2;
        return {std::min(width, nameWidth), QLabel::sizeHint().height()};
    }
    // One wide letter and the ellipsis, so that a narrow page can squeeze the label; the minimum
    // of QLabel itself would follow the text shown and resist.
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("M…")),
                QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // A new font changes the width of the text without any resize, so the cut has to be made
        // again here.
        if (event->type() == QEvent::FontChange) {
            fit();
        }
    }

private:
    void fit() {
        // Until a layout gives it a width, the label may take its most.
        const int room =
            (testAttribute(Qt::WA_Resized) ? std::min(width(), nameWidth) : nameWidth) -
            2 * margin();
        // Setting the text can make the layout ask for the hints again. Their widths do not depend
        // on the text shown, so the cut does not feed back into the label's width.
        setText(fontMetrics().elidedText(name_, Qt::ElideRight, room));
    }

    // Kept uncut: each cut starts from it, so a wider label gets back the letters an earlier cut
    // removed.
    QString name_;
};

}  // namespace

CoefficientSlider::CoefficientSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void CoefficientSlider::setInterval(std::optional<std::pair<double, double>> interval) {
    // showIntervals sends an interval to each slider at every step; an equal one is dropped to
    // spare a repaint.
    if (interval != interval_) {
        interval_ = interval;
        update();
    }
}

void CoefficientSlider::paintEvent(QPaintEvent* event) {
    // The band is painted before the slider, so groove and handle lie over it. An empty range gets
    // no band, since the fraction below would divide by zero.
    if (interval_ && maximum() > minimum()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's centre runs from half a handle in to half a handle short.
        const double left = groove.left() + handle.width() / 2.0;
        const double span = groove.width() - handle.width();
        // With a range of 0 to 100, a groove 220 wide starting at 0 and a handle 20 wide, left is
        // 10 and span 200, so a coefficient of 2.5 falls at 10 + 200 × 0.25 = 60. A bound beyond
        // the range is held at the end of the track.
        auto x = [&](double coefficient) {
            const double fraction = (coefficient * tenthsPerUnit - minimum()) /
                                    static_cast<double>(maximum() - minimum());
            return left + span * std::clamp(fraction, 0.0, 1.0);
        };
        // The painter ends with this block, before QSlider::paintEvent opens its own: two painters
        // may not be active on one widget at once.
        QPainter painter(this);
        const double top = groove.center().y() - 4;
        painter.fillRect(
            QRectF(QPointF(x(interval_->first), top), QPointF(x(interval_->second), top + 8)),
            QColor(60, 170, 90, 150));
    }
    QSlider::paintEvent(event);
}

namespace {

// Enter confirms the coefficient typed and stays on it: left to the window,
// it would click the default button and close the results.
class CoefficientBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // The base class goes first so that it takes the typed text as the value. It leaves Enter
    // unaccepted, which would pass the key on to the parent, hence the accept afterwards.
    void keyPressEvent(QKeyEvent* event) override {
        QDoubleSpinBox::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
        }
    }
};

}  // namespace

// Builds the fixed parts; the criterion rows wait for start. Widgets made without a parent get one
// when they join a layout, scroll area or splitter, and are deleted with the page.
SimulationPage::SimulationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Simulation"));

    rows_ = new QWidget;
    rowsLayout_ = new QGridLayout(rows_);
    rowsLayout_->setContentsMargins(4, 4, 4, 4);
    rowsLayout_->setVerticalSpacing(2);
    auto* rowsArea = new QScrollArea;
    rowsArea->setWidget(rows_);
    // Lets the rows follow the width of the area, so that the sliders can stretch.
    rowsArea->setWidgetResizable(true);

    applyButton = new QPushButton(QStringLiteral("Appliquer aux critères"));
    resetButton = new QPushButton(QStringLiteral("Réinitialiser"));
    applyButton->setEnabled(false);
    for (QPushButton* button : {applyButton, resetButton}) {
        // In a dialog a push button is auto-default, so Enter could press it; switched off, Enter
        // neither applies nor resets the coefficients.
        button->setAutoDefault(false);
    }
    connect(applyButton, &QPushButton::clicked, this, [this] { onApplyClicked(); });
    connect(resetButton, &QPushButton::clicked, this, [this] { onResetClicked(); });
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(rowsArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(applyButton);
    buttons->addWidget(resetButton);
    leftLayout->addLayout(buttons);

    auto* listsPanel = new QWidget;
    auto* listsLayout = new QGridLayout(listsPanel);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    // Two lists to a row: s = 0 and 1 fill the first row, 2 and 3 the second. showLists pairs list
    // s with step_.ranked[s], so this order must stay that of `strategies`.
    for (int s = 0; s < strategyCount; ++s) {
        auto* list = new QTreeWidget;
        list->setRootIsDecorated(false);
        list->setColumnCount(4);
        list->setHeaderLabels({QStringLiteral("N°"),
                               QString::fromStdString(strategyHeading(strategies[s])),
                               QStringLiteral("Score"), QString()});
        // The name column alone takes the spare width; otherwise the narrow place-change column,
        // being last, would.
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        list->setColumnWidth(0, 34);
        list->setColumnWidth(2, 64);
        list->setColumnWidth(3, 44);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        rankingLists[s] = list;
        listsLayout->addWidget(list, s / 2, s % 2);
    }

    chartCriterionBox = new QComboBox;
    chartStrategyBox = new QComboBox;
    // Filled in the order of `strategies`, because showChart uses the row chosen both as an index
    // into it and as a Strategy value.
    for (Strategy strategy : strategies) {
        chartStrategyBox->addItem(QString::fromStdString(strategyName(strategy)));
    }
    // Chosen before the signals are connected: showChart uses `chart`, which is created further
    // down.
    chartStrategyBox->setCurrentIndex(static_cast<int>(Strategy::Total));
    saveChartButton = new QPushButton(QStringLiteral("Enregistrer le graphique..."));
    saveChartButton->setAutoDefault(false);
    connect(chartCriterionBox, &QComboBox::currentIndexChanged, this, [this] { showChart(); });
    connect(chartStrategyBox, &QComboBox::currentIndexChanged, this, [this] { showChart(); });
    connect(saveChartButton, &QPushButton::clicked, this, [this] { onSaveChartClicked(); });
    chart = new SensitivityChart;
    auto* chartPanel = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* chartChoice = new QHBoxLayout;
    auto* criterionLabel = new QLabel(QStringLiteral("Critère :"));
    auto* strategyLabel = new QLabel(QStringLiteral("Stratégie :"));
    chartChoice->addWidget(criterionLabel);
    chartChoice->addWidget(chartCriterionBox, 1);
    chartChoice->addWidget(strategyLabel);
    chartChoice->addWidget(chartStrategyBox);
    chartChoice->addWidget(saveChartButton);
    chartLayout->addLayout(chartChoice);
    chartLayout->addWidget(chart, 1);

    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(listsPanel);
    right->addWidget(chartPanel);
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 1);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({440, 700});
    right->setSizes({330, 370});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);
}

// Keeps a pointer, so the prompts must live as long as the page may save a chart.
void SimulationPage::useDialogs(Prompts& prompts) {
    prompts_ = &prompts;
}

void SimulationPage::setApplyEnabled(bool enabled) {
    applyEnabled_ = enabled;
    applyButton->setEnabled(enabled);
}

void SimulationPage::start(const Decision& decision, const std::vector<double>& weights,
                           const RegionalSettings& settings) {
    settings_ = settings;
    simulation_.emplace(decision, weights);
    maximum_ = simulation_->sliderMaximum();
    // The simulation's own weights: the run's brought into their bounds.
    coefficients_ = simulation_->documentWeights();
    buildCriterionRows();
    {
        const QSignalBlocker blocker(chartCriterionBox);
        chartCriterionBox->clear();
        for (const DecisionCriterion& criterion : decision.criteria) {
            chartCriterionBox->addItem(QString::fromStdString(criterion.name));
        }
    }
    recompute();
}

void SimulationPage::buildCriterionRows() {
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    nameLabels.clear();
    spinBoxes.clear();
    sliders.clear();
    const QLocale locale = localeOf(settings_);
    const auto& weights = simulation_->documentWeights();
    const int maximumTenths = static_cast<int>(std::round(maximum_ * tenthsPerUnit));
    for (int c = 0; c < static_cast<int>(weights.size()); ++c) {
        auto* name =
            new NameLabel(QString::fromStdString(simulation_->decision().criteria[c].name));
        auto* slider = new CoefficientSlider;
        slider->setRange(0, maximumTenths);
        slider->setPageStep(tenthsPerUnit);
        slider->setMinimumWidth(120);
        auto* spin = new CoefficientBox;
        spin->setLocale(locale);
        spin->setDecimals(1);
        spin->setSingleStep(1.0 / tenthsPerUnit);
        spin->setRange(0, maximumTenths / static_cast<double>(tenthsPerUnit));
        spin->setAccelerated(true);
        rowsLayout_->addWidget(name, c, 0);
        rowsLayout_->addWidget(slider, c, 1);
        rowsLayout_->addWidget(spin, c, 2);
        nameLabels.push_back(name);
        sliders.push_back(slider);
        spinBoxes.push_back(spin);
        showCoefficient(c, nullptr);
        connect(slider, &QSlider::valueChanged, this, [this, c, slider](int tenths) {
            moveCoefficient(c, tenths / static_cast<double>(tenthsPerUnit), slider);
        });
        connect(spin, &QDoubleSpinBox::valueChanged, this,
                [this, c, spin](double value) { moveCoefficient(c, value, spin); });
    }
    rowsLayout_->setColumnStretch(1, 1);
    rowsLayout_->setRowStretch(static_cast<int>(weights.size()), 1);
}

// Shows a coefficient on its slider and spin box, but the control the user
// is moving, which already shows it (rewriting a spin box's text while it is
// typed in would move its cursor).
void SimulationPage::showCoefficient(int criterion, const QWidget* source) {
    const double coefficient = coefficients_[criterion];
    if (sliders[criterion] != source) {
        // Unblocked, the slider would send its rounded position back through moveCoefficient: a
        // document weight of 2.25 would turn into 2.3 just by being shown.
        const QSignalBlocker blocker(sliders[criterion]);
        sliders[criterion]->setValue(static_cast<int>(std::round(coefficient * tenthsPerUnit)));
    }
    if (spinBoxes[criterion] != source) {
        const QSignalBlocker blocker(spinBoxes[criterion]);
        spinBoxes[criterion]->setValue(coefficient);
    }
}

void SimulationPage::setCoefficient(int criterion, double value) {
    moveCoefficient(criterion, value, nullptr);
}

// An index out of range or a value that is not finite is ignored; NaN would otherwise pass through
// the clamp. With a maximum of 10, 12.34 becomes 10, -1 becomes 0 and 2.34 becomes 2.3.
void SimulationPage::moveCoefficient(int criterion, double value, const QWidget* source) {
    if (!simulation_ || criterion < 0 || criterion >= static_cast<int>(coefficients_.size()) ||
        !std::isfinite(value)) {
        return;
    }
    const double coefficient = toTenth(std::clamp(value, 0.0, maximum_));
    // A value that rounds to the tenth already held costs no simulation step.
    if (coefficient == coefficients_[criterion]) {
        return;
    }
    coefficients_[criterion] = coefficient;
    showCoefficient(criterion, source);
    recompute();
}

// step_ must be replaced before the three views are drawn, since they read it and not the
// coefficients.
void SimulationPage::recompute() {
    if (!simulation_) {
        return;
    }
    step_ = simulation_->step(coefficients_);
    showLists();
    showIntervals();
    showChart();
}

// Items are reused and rewritten in place, and the list grows or shrinks at its end, instead of
// being rebuilt at each move.
void SimulationPage::showLists() {
    for (int s = 0; s < strategyCount; ++s) {
        QTreeWidget* list = rankingLists[s];
        const auto& ranked = step_.ranked[s];
        while (list->topLevelItemCount() > static_cast<int>(ranked.size())) {
            // takeTopLevelItem gives up ownership, so the item must be deleted here.
            delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
        }
        while (list->topLevelItemCount() < static_cast<int>(ranked.size())) {
            auto* item = new QTreeWidgetItem(list);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
        for (int k = 0; k < static_cast<int>(ranked.size()); ++k) {
            const RankedEntry& entry = ranked[k];
            QTreeWidgetItem* item = list->topLevelItem(k);
            item->setText(0, QString::number(entry.number));
            item->setText(1, QString::fromStdString(entry.name));
            item->setText(
                2, QString::fromStdString(formatScore(entry.score, settings_.decimalSeparator)));
            item->setText(3, placeChangeText(entry.placeChange));
            // An unchanged place also gets the second colour, but its text is empty, so nothing
            // shows.
            item->setForeground(3,
                                entry.placeChange > 0 ? QColor(20, 130, 50) : QColor(190, 40, 30));
        }
    }
}

void SimulationPage::showIntervals() {
    const StrategyStability& total = step_.analysis.stability[static_cast<int>(Strategy::Total)];
    for (int c = 0; c < static_cast<int>(sliders.size()); ++c) {
        // With no leader ahead, or no figures for this criterion, the band and tooltip of the
        // previous step have to be removed.
        if (total.lead != Lead::Ahead || c >= static_cast<int>(total.criteria.size())) {
            sliders[c]->setInterval(std::nullopt);
            sliders[c]->setToolTip(QString());
            continue;
        }
        const CoefficientStability& interval = total.criteria[c];
        // A missing bound is drawn to the end of the track. With a low of 1.5, no high and a
        // maximum of 10, the band runs from 1.5 to 10 while the tooltip ends in "l'infini".
        const double low = interval.low ? interval.low->coefficient : 0;
        const double high = interval.high ? interval.high->coefficient : maximum_;
        sliders[c]->setInterval(std::pair(low, high));
        // The three texts are given in one arg call, which fills the places in a single pass, so a
        // "%2" inside an alternative's name stays as it is.
        sliders[c]->setToolTip(
            QStringLiteral("%1 reste premier de %2 à %3")
                .arg(QString::fromStdString(total.leader),
                     QString::fromStdString(
                         formatEnd(low, interval.coefficient, settings_.decimalSeparator)),
                     interval.high ? QString::fromStdString(formatEnd(high, interval.coefficient,
                                                                      settings_.decimalSeparator))
                                   : QStringLiteral("l'infini")));
    }
}

void SimulationPage::showChart() {
    const int criterion = chartCriterionBox->currentIndex();
    if (!simulation_ || criterion < 0) {
        chart->showSensitivity({}, maximum_, "", "", settings_);
        return;
    }
    const int strategy = chartStrategyBox->currentIndex();
    chart->showSensitivity(sensitivity(simulation_->decision(), step_.weights,
                                       static_cast<Strategy>(strategy), criterion, maximum_),
                           maximum_, strategyHeading(strategies[strategy]),
                           simulation_->decision().criteria[criterion].name, settings_);
}

void SimulationPage::onApplyClicked() {
    if (simulation_ && applyEnabled_) {
        emit applyRequested(coefficients_);
    }
}

void SimulationPage::coefficientsApplied(const std::vector<double>& coefficients) {
    if (!simulation_) {
        return;
    }
    simulation_->setDocumentCoefficients(coefficients);
    recompute();
}

void SimulationPage::onResetClicked() {
    if (!simulation_) {
        return;
    }
    const auto& weights = simulation_->documentWeights();
    for (int c = 0; c < static_cast<int>(weights.size()); ++c) {
        coefficients_[c] = weights[c];
        showCoefficient(c, nullptr);
    }
    recompute();
}

void SimulationPage::onSaveChartClicked() {
    if (!prompts_) {
        return;
    }
    writeChosenFile(*prompts_, this,
                    {QStringLiteral("Enregistrer le graphique"),
                     QStringLiteral("Images PNG (*.png);;Images SVG (*.svg)"),
                     QStringLiteral("png"),
                     {QStringLiteral("png"), QStringLiteral("svg")}},
                    [this](const QString& path) {
                        // The format follows the suffix of the chosen path, in any case: "a.SVG"
                        // is written as SVG, another suffix as PNG.
                        const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"),
                                                                          Qt::CaseInsensitive) == 0;
                        // The conversion goes by length, so the zero bytes inside a PNG are kept.
                        return chart->imageBytes(svg).toStdString();
                    });
}

// Prints the criterion and strategy currently chosen on the page.
void SimulationPage::printChart(QPainter& painter, const QRectF& area) const {
    chart->paintChart(painter, area);
}

}  // namespace valembra
