#pragma once
// The results window "Résultats des stratégies": a long-lived modal window
// that shows the title of a run and its four sorted blocks. It only shows the
// rows it is given; the run and its listing are the engine's business.

#include <QDialog>
#include <string>

struct ResultsGrid;
class AnalysisPage;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

class TResultat final : public QDialog {
    Q_OBJECT
public:
    explicit TResultat(QWidget* parent = nullptr);

    // Empties the grid, gives it the run's row count and writes the run's
    // rows; the title goes to the panel and the grid's page to the front.
    void showRun(const std::string& title, const ResultsGrid& grid);

    QString title() const;
    QString cellText(int column, int row) const;

    // Columns 0 and 2 keep their widths; column 1 follows the outer width.
    void FormResize();
    // "Fermer": closes the window, which ends its modal display.
    void Button1Click();

    QFrame* Panel1;
    QPushButton* Button1;
    QTableWidget* StringGrid1;
    // The results grid is the first page; the analysis of the run the second.
    QTabWidget* Pages;
    AnalysisPage* Analyse;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setRowCount(int rowCount);

    QLabel* panelCaption_;
};
