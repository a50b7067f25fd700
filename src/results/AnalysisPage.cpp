/*
 * Shows the analysis of a run as an HTML page, under a choice of the certainty aimed at.
 * showAnalysis stores the run, its settings and the optional decision; assess derives the
 * certainty from the decision and the target; render writes the whole page from that stored state.
 * assess has to come before render whenever the decision or the target changes, because render
 * reads the certainty as it was last computed. A click on a contradiction link only adds its index
 * to shownWhole_ and renders again. Plain text is escaped on its way into the page.
 */
#include "results/AnalysisPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "presentation/AnalysisText.h"
#include "presentation/CertaintyText.h"

namespace valembra {

namespace {

// The link that shows every contradiction of a criterion.
const QString showWholePrefix = QStringLiteral("contradictions-");

// Names and sentences can hold characters such as < or &, which would otherwise be read as markup.
QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QString heading(const std::string& text) {
    return QStringLiteral("<h3>") + html(text) + QStringLiteral("</h3>");
}

// Takes finished HTML, so plain text has to go through html first; escaping here would show the
// tags of the bold passages.
QString paragraph(const QString& content) {
    return QStringLiteral("<p>") + content + QStringLiteral("</p>");
}

// The items are plain text and get escaped, but `more` is inserted as it is because it carries a
// link. With neither, the result is empty rather than a list without items.
QString list(const std::vector<std::string>& items, const QString& more = {}) {
    if (items.empty() && more.isEmpty()) {
        return {};
    }
    QString result = QStringLiteral("<ul>");
    for (const std::string& item : items) {
        result += QStringLiteral("<li>") + html(item) + QStringLiteral("</li>");
    }
    if (!more.isEmpty()) {
        result += QStringLiteral("<li>") + more + QStringLiteral("</li>");
    }
    return result + QStringLiteral("</ul>");
}

QString agreementTable(const AnalysisText& text) {
    QString table = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><th align=\"left\">Stratégies</th><th align=\"right\">Tau de Kendall</th></tr>");
    for (const auto& [strategies, tau] : text.agreement) {
        table += QStringLiteral("<tr><td>") + html(strategies) +
                 QStringLiteral("</td><td align=\"right\">") + html(tau) +
                 QStringLiteral("</td></tr>");
    }
    return table + QStringLiteral("</table>");
}

// The certainty of the winner and the questions still open; nothing for a
// run without a decision or without alternatives, nor with nothing open,
// where the stability below says all there is.
QString certaintyHtml(const std::optional<Certainty>& certainty,
                      const std::optional<Decision>& decision, const RegionalSettings& settings) {
    // The order of the tests matters: certainty is known to hold a value before its leader and
    // status are read. A negative leader stands for no winner to speak of.
    if (!certainty || !decision || certainty->leader < 0 ||
        certainty->status == CertaintyStatus::Complete) {
        return {};
    }
    return paragraph(QStringLiteral("<b>") +
                     html(certaintySentence(*certainty, *decision, settings)) +
                     QStringLiteral("</b>")) +
           paragraph(html(openQuestionsSentence(*certainty, *decision)));
}

QString toHtml(const AnalysisText& text, const QString& certainty) {
    QString page = certainty;
    for (const std::string& warning : text.warnings) {
        page += paragraph(QStringLiteral("<b>") + html(warning) + QStringLiteral("</b>"));
    }
    // The optional paragraphs are skipped when their text is empty, whereas the three headings
    // below appear for every run, with a sentence of their own where no contradiction or
    // difference of place is found.
    if (!text.emptyCells.empty()) {
        page += paragraph(html(text.emptyCells));
    }
    if (!text.proposedCells.empty()) {
        page += paragraph(html(text.proposedCells));
    }
    if (!text.criterionValues.empty()) {
        page += paragraph(html(text.criterionValues));
    }
    page += heading(stabilityHeading);
    for (const StabilityText& strategy : text.stability) {
        page += paragraph(QStringLiteral("<b>") + html(strategy.heading) +
                          QStringLiteral("</b> : ") + html(strategy.summary));
        page += list(strategy.criteria);
    }
    page += heading(agreementHeading);
    page += agreementTable(text);
    page += paragraph(html(tauExplained));
    if (text.apart.empty()) {
        page += paragraph(html(noPlaceApart));
    } else {
        page += paragraph(html(placesApartIntro)) + list(text.apart);
    }
    page += heading(contradictionsHeading);
    if (text.contradictions.empty()) {
        page += paragraph(html(noContradiction));
    }
    for (const ContradictionText& criterion : text.contradictions) {
        page +=
            paragraph(QStringLiteral("<b>") + html(criterion.criterion) + QStringLiteral("</b>"));
        // With 3 hidden in the criterion of index 2, this reads "… et 3 autres." followed by a
        // link to #contradictions-2, the form onAnchorClicked takes apart. With nothing hidden it
        // stays empty and the list gets no extra item.
        const QString more =
            criterion.hidden > 0
                ? QStringLiteral("… et %1 autre%2. <a href=\"#%3%4\">Les afficher</a>")
                      .arg(criterion.hidden)
                      .arg(criterion.hidden > 1 ? QStringLiteral("s") : QString())
                      .arg(showWholePrefix)
                      .arg(criterion.index)
                : QString();
        page += list(criterion.shown, more);
    }
    return page;
}

}  // namespace

AnalysisPage::AnalysisPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Analyse"));
    browser = new QTextBrowser(this);
    // Without this the browser would follow the link itself; anchorClicked is still emitted, and
    // the page answers it by rendering again.
    browser->setOpenLinks(false);
    connect(browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { onAnchorClicked(link); });

    targetChoice = new QComboBox(this);
    targetChoice->setObjectName(QStringLiteral("certaintyTarget"));
    for (const double target : certaintyTargets) {
        // The number travels as the item's data and the text is for display only, so target()
        // never has to parse a percentage.
        targetChoice->addItem(QString::fromStdString(certaintyTargetPercent(target, settings_)),
                              target);
    }
    // No decision is stored yet, so this only selects the item and renders nothing.
    setTarget(defaultCertaintyTarget);
    auto* targetLabel = new QLabel(QStringLiteral("&Certitude visée :"), this);
    targetLabel->setBuddy(targetChoice);
    // activated fires on the user's choice and not on setCurrentIndex, so a target set through
    // setTarget is not announced back by targetChosen.
    connect(targetChoice, &QComboBox::activated, this, [this] {
        assess();
        render();
        emit targetChosen(target());
    });

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(targetLabel);
    targetRow->addWidget(targetChoice);
    targetRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(targetRow);
    layout->addWidget(browser);
}

void AnalysisPage::showAnalysis(RunAnalysis analysis, const RegionalSettings& settings,
                                std::optional<Decision> decision) {
    analysis_ = std::move(analysis);
    settings_ = settings;
    decision_ = std::move(decision);
    // The indexes belong to the criteria of the previous run; kept, they would unfold unrelated
    // lists in the new one.
    shownWhole_.clear();
    assess();
    render();
    // render restores the old scroll position, which means nothing for a new run, so the page goes
    // back to the top afterwards.
    browser->verticalScrollBar()->setValue(0);
}

double AnalysisPage::target() const {
    return targetChoice->currentData().toDouble();
}

void AnalysisPage::setTarget(double target) {
    int nearest = 0;
    for (int index = 1; index < targetChoice->count(); ++index) {
        // The closest entry is taken instead of an equal one, so a value that is not on offer
        // still selects something. With the strict comparison, the earlier of two equally close
        // entries wins.
        if (std::abs(targetChoice->itemData(index).toDouble() - target) <
            std::abs(targetChoice->itemData(nearest).toDouble() - target)) {
            nearest = index;
        }
    }
    // An unchanged choice leaves the certainty valid, so the assessment and the rendering are
    // spared.
    if (nearest == targetChoice->currentIndex()) {
        return;
    }
    targetChoice->setCurrentIndex(nearest);
    if (decision_) {
        assess();
        render();
    }
}

// One assessment per run or choice of target: the links of the text only
// write it anew.
void AnalysisPage::assess() {
    // Cleared first, so that a run without a decision doesn't show the certainty of the one
    // before.
    certainty_.reset();
    if (decision_) {
        certainty_ = assessCertainty(*decision_, {.target = target()});
    }
}

QString AnalysisPage::text() const {
    return browser->toPlainText();
}

void AnalysisPage::onAnchorClicked(const QUrl& link) {
    const QString fragment = link.fragment();
    // Links with another fragment are ignored, and so is a suffix that isn't a number:
    // "contradictions-2" yields 2, while "contradictions-x" leaves the page as it is.
    if (!fragment.startsWith(showWholePrefix)) {
        return;
    }
    bool isNumber = false;
    const int index = fragment.mid(showWholePrefix.size()).toInt(&isNumber);
    if (isNumber) {
        shownWhole_.insert(index);
        render();
    }
}

// The text is written anew; the reader stays where they were.
void AnalysisPage::render() {
    // The position is read before setHtml, which replaces the document and loses it. If the new
    // text is shorter, the scroll bar limits the value to its own range.
    const int position = browser->verticalScrollBar()->value();
    browser->setHtml(toHtml(describeAnalysis(analysis_, settings_, shownWhole_),
                            certaintyHtml(certainty_, decision_, settings_)));
    browser->verticalScrollBar()->setValue(position);
}

}  // namespace valembra
