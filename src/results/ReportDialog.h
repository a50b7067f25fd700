#pragma once
// The dialog "Rapport de décision": a check box per section of the report
// (all checked at first), the format (ODT, HTML, PDF or Markdown), and
// "Enregistrer..." and "Imprimer...". The report is made from the outline the
// caller gives for the chosen sections; setting and writing it is
// ReportDocument.h's business.

#include <QDialog>
#include <functional>
#include <vector>

#include "presentation/ReportOutline.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace valembra {

class Prompts;

class ReportDialog final : public QDialog {
    Q_OBJECT
public:
    using OutlineMaker = std::function<ReportOutline(const std::vector<ReportSection>&)>;

    // A check box for each of the `offered` sections; `makeOutline` gives
    // the report of the chosen ones.
    ReportDialog(Prompts& prompts, std::vector<ReportSection> offered, OutlineMaker makeOutline,
                 QWidget* parent = nullptr);

    std::vector<ReportSection> chosenSections() const;
    ReportFormat chosenFormat() const;

    // "Enregistrer...": the file dialog for the chosen format, then the report
    // written there; a failure is told in the error box.
    void onSaveClicked();
    // "Imprimer...": the print dialog, then the report on its pages.
    void onPrintClicked();

    std::vector<QCheckBox*> sectionBoxes;  // one per offered section, in report order
    QComboBox* formatBox;
    QPushButton* saveButton;
    QPushButton* printButton;
    QPushButton* closeButton;

private:
    ReportOutline outline() const;
    void updateButtons();

    Prompts& prompts_;
    std::vector<ReportSection> offered_;
    OutlineMaker makeOutline_;
};

}  // namespace valembra
