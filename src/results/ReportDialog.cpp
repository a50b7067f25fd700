/*
 * Lets the user pick sections and a format, then saves or prints the report made from them. The
 * constructor adds a checkbox for each section that is both known and offered; chosenSections
 * reads them back, and outline hands the result to the maker function given by the caller. Saving
 * and printing both build a fresh outline at the click, so they reflect the boxes as ticked then.
 * A change of any box passes through updateButtons, which blocks both actions while nothing is
 * ticked.
 */
#include "results/ReportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/MessageText.h"
#include "platform/FileOutput.h"
#include "platform/FilePath.h"
#include "platform/Prompts.h"
#include "results/ReportDocument.h"

namespace valembra {

namespace {

// Ties an entry of the format box to its format and file filter. The entry's position in the table
// is its index in the box, so the two must keep the same order.
struct FormatChoice {
    ReportFormat format;
    const char* caption;
    const char* filter;
};

// In the order of the format box.
const FormatChoice formatChoices[] = {
    {ReportFormat::Odt, "ODT (traitement de texte)", "Documents ODT (*.odt)"},
    {ReportFormat::Html, "HTML (page web)", "Pages HTML (*.html *.htm)"},
    {ReportFormat::Pdf, "PDF", "Documents PDF (*.pdf)"},
    {ReportFormat::Markdown, "Markdown", "Textes Markdown (*.md)"},
};

// Shows the wait cursor while the report is set, which takes a few seconds
// for the largest documents.
class WaitCursor {
public:
    // Override cursors form a stack, so each set needs exactly one restore. The destructor gives
    // it on any way out of the scope, even an exception, and copying is barred because a copy
    // would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

ReportDialog::ReportDialog(Prompts& prompts, std::vector<ReportSection> offered,
                           OutlineMaker makeOutline, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      offered_(std::move(offered)),
      makeOutline_(std::move(makeOutline)) {
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(QStringLiteral("Rapport de décision"));

    auto* sections = new QGroupBox(QStringLiteral("Sections du rapport"));
    auto* sectionsLayout = new QVBoxLayout(sections);
    for (const ReportSectionName& name : reportSectionNames()) {
        if (std::find(offered_.begin(), offered_.end(), name.section) == offered_.end()) {
            continue;
        }
        auto* box = new QCheckBox(QString::fromStdString(name.title));
        box->setObjectName(QString::fromStdString("section-" + name.key));
        // Ticked before it is connected, so updateButtons is not called while the buttons do not
        // exist yet.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &ReportDialog::updateButtons);
        sectionsLayout->addWidget(box);
        sectionBoxes.push_back(box);
    }

    formatBox = new QComboBox;
    formatBox->setObjectName(QStringLiteral("formatBox"));
    for (const FormatChoice& choice : formatChoices) {
        formatBox->addItem(QString::fromUtf8(choice.caption));
    }
    formatBox->setCurrentIndex(2);  // PDF: what most people send on
    auto* formatLabel = new QLabel(QStringLiteral("&Format :"));
    formatLabel->setBuddy(formatBox);
    auto* formatRow = new QFormLayout;
    formatRow->addRow(formatLabel, formatBox);

    saveButton = new QPushButton(QStringLiteral("&Enregistrer..."));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    printButton = new QPushButton(QStringLiteral("&Imprimer..."));
    printButton->setObjectName(QStringLiteral("printButton"));
    closeButton = new QPushButton(QStringLiteral("Fermer"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    saveButton->setDefault(true);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(saveButton, QDialogButtonBox::ActionRole);
    buttons->addButton(printButton, QDialogButtonBox::ActionRole);
    buttons->addButton(closeButton, QDialogButtonBox::RejectRole);
    connect(saveButton, &QPushButton::clicked, this, &ReportDialog::onSaveClicked);
    connect(printButton, &QPushButton::clicked, this, &ReportDialog::onPrintClicked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sections);
    layout->addLayout(formatRow);
    layout->addWidget(buttons);
}

// Walks the same list with the same test as the constructor, so the n-th offered section meets the
// n-th box. The box index advances only for an offered section, because && stops early for the
// others: with A, B and C known and A and C offered, A reads box 0 and C reads box 1.
std::vector<ReportSection> ReportDialog::chosenSections() const {
    std::vector<ReportSection> chosen;
    std::size_t box = 0;
    for (const ReportSectionName& name : reportSectionNames()) {
        if (std::find(offered_.begin(), offered_.end(), name.section) != offered_.end() &&
            sectionBoxes[box++]->isChecked()) {
            chosen.push_back(name.section);
        }
    }
    return chosen;
}

ReportFormat ReportDialog::chosenFormat() const {
    // A combo box without a selection gives -1, which is taken as the first format rather than
    // used as an index.
    return formatChoices[std::max(0, formatBox->currentIndex())].format;
}

ReportOutline ReportDialog::outline() const {
    return makeOutline_(chosenSections());
}

void ReportDialog::updateButtons() {
    const bool any = !chosenSections().empty();
    saveButton->setEnabled(any);
    printButton->setEnabled(any);
}

void ReportDialog::onSaveClicked() {
    const ReportFormat format = chosenFormat();
    const FormatChoice& choice = formatChoices[std::max(0, formatBox->currentIndex())];
    // Drops the suffix's first character, as the file chooser is given the extension alone. HTML
    // also accepts "htm", which its filter lists too.
    const QString suffix = reportSuffix(format).mid(1);
    QStringList known{suffix};
    if (format == ReportFormat::Html) {
        known << QStringLiteral("htm");
    }
    const std::optional<QString> path =
        chooseFileToWrite(prompts_, this, QStringLiteral("Enregistrer le rapport"),
                          QString::fromUtf8(choice.filter), suffix, known);
    if (!path) {
        return;
    }
    // Declared outside the block so the result outlives the wait cursor, which is gone before an
    // error message waits for the user.
    std::optional<Result<void>> written;
    {
        const WaitCursor waiting;
        written = writeReport(outline(), format, systemPath(*path));
    }
    if (!*written) {
        prompts_.showError(this, QString::fromStdString(failureMessage(written->reason())));
    }
}

void ReportDialog::onPrintClicked() {
    // Built before printPages is called, with the wait cursor limited to this block so it does not
    // stay on while the user answers any prompt. The painting function sets it again for the
    // drawing. It holds `report` by reference, so it must run before this method returns.
    ReportOutline report;
    {
        const WaitCursor waiting;
        report = outline();
    }
    printPages(prompts_, this, QString::fromStdString(report.title),
               QStringLiteral("Impossible d'imprimer le rapport."),
               [&report](QPainter& painter, QPagedPaintDevice& device, int resolution) {
                   const WaitCursor waiting;
                   paintReport(report, painter, device, resolution);
               });
}

}  // namespace valembra
