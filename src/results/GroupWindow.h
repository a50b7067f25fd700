#pragma once
// The window "Décision à plusieurs": the members with their names and
// weights, both ways to combine their documents beside each member's own
// total, how far they agree, where they differ and who tips the decision; the
// results go to a CSV file or a printer, and the combined document can be
// opened. Every figure is the engine's (Group.h); reading the members' files
// and opening the combined document are the main window's.

#include <QDialog>
#include <optional>
#include <vector>

#include "core/RegionalSettings.h"
#include "engine/Group.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace valembra {

class Prompts;

class GroupWindow final : public QDialog {
    Q_OBJECT

public:
    GroupWindow(PreparedGroup group, Prompts& prompts, const RegionalSettings& settings,
                QWidget* parent = nullptr);

    // The figures shown, for the present names and weights.
    const GroupFigures& figures() const { return figures_; }
    const PreparedGroup& group() const { return group_; }

    // The combined document "Ouvrir le document combiné" asked for, once;
    // nothing when the window was closed otherwise.
    std::optional<Document> takeDocumentToOpen();

    void onOpenCombinedClicked();
    void onExportClicked();
    void onPrintClicked();
    // "Rapport...": the report dialog for the group: its combined document
    // and its own figures, as the names and weights stand.
    void onReportClicked();

    std::vector<QLineEdit*> nameEdits;
    std::vector<QDoubleSpinBox*> weightBoxes;
    std::vector<QLabel*> firstChoiceLabels;
    QTabWidget* pageTabs;
    QLabel* noGroupLabel;  // shown alone when every weight is 0
    QTableWidget* meanGrid;
    QTableWidget* combinedGrid;
    std::vector<QTableWidget*> memberGrids;
    std::vector<QLabel*> memberCaptions;
    QLabel* concordanceLabel;
    QTableWidget* tauTable;
    QLabel* differencesLabel;
    QTableWidget* differencesTable;
    QLabel* leaderLabel;
    QTableWidget* tippingTable;
    QPushButton* openCombinedButton;
    QPushButton* exportButton;
    QPushButton* printButton;
    QPushButton* reportButton;
    QPushButton* closeButton;

private:
    QWidget* createMembers();
    QWidget* createResultsPage();
    QWidget* createAgreementPage();
    QWidget* createDifferencesPage();
    QWidget* createTippingPage();
    // Works the figures out again for the names and weights as they stand,
    // and shows them.
    void refresh();
    void showFigures();

    PreparedGroup group_;
    GroupFigures figures_;
    Prompts& prompts_;
    RegionalSettings settings_;
    std::optional<Document> documentToOpen_;
};

}  // namespace valembra
