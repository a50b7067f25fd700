#pragma once
// The document window: one document on six pages, five grids over the
// document's tables and the comments field. It forwards widget events to the
// document logic and shows the result; the rules themselves live elsewhere.

#include <QWidget>
#include <string>
#include <vector>

#include "core/RegionalSettings.h"
#include "document/Document.h"

class QFrame;
class QPlainTextEdit;
class QTabWidget;
class Prompts;
class StringGrid;
class TResultat;
struct ScoreLists;

class TMDIChild final : public QWidget {
    Q_OBJECT
public:
    TMDIChild(Prompts& prompts, const RegionalSettings& settings, QWidget* parent = nullptr);
    ~TMDIChild() override;

    Document& document() { return document_; }
    const Document& document() const { return document_; }

    // Shows "Choix" and puts the focus in its grid (no page-change handling).
    void Init();
    // Sets the column widths of every grid from the window's outer width.
    void FormResize();
    // Asks whether the window may close; may save the document.
    bool FormCloseQuery();
    // Marks the window as allowed to close without asking again.
    void approveClose() { closeApproved_ = true; }

    // Writes the document to its file, first asking for a name when it has
    // none. True when the document is on the disk afterwards: written now, or
    // unchanged since it was last written or read.
    bool Sauve();
    // Asks for a file name and writes the document there; true when written.
    bool SaveAs();
    // Reads the file at `path` into this fresh window; the document takes the
    // name it will be saved under.
    void Charge(const QString& path);

    // Page change: lays out a derived page, or gives the focus to the page's field.
    void StrategieChange();
    // Lay out Notations, Comparaisons and Classements, then put the cursor on
    // column 2, row 2 of the page.
    void Remplit3();
    void Remplit4();
    void Remplit5();

    // One evaluation run of this document into the application's score
    // lists, shown in the results window until the user closes it.
    void Calcule(ScoreLists& lists, TResultat& Resultat);
    // Writes simulated coefficients into "Critères" (the document becomes
    // modified); false when none differs.
    bool ApplyCoefficients(const std::vector<double>& coefficients);

    // Open or close a row of the list on the page in front, at the cursor.
    void Insere();
    void Supprime();
    // Copy the page in front into `lines`, or write `lines` into it.
    void Copier(std::vector<std::string>& lines) const;
    void Coller(const std::vector<std::string>& lines);

    Page activePage() const;
    StringGrid* grid(Page page) const;

    QTabWidget* Strategie;
    StringGrid* StringGrid1;
    StringGrid* StringGrid2;
    StringGrid* StringGrid3;
    StringGrid* StringGrid4;
    StringGrid* StringGrid5;
    QPlainTextEdit* Memo1;

signals:
    // The save question on closing wrote the document to `path`.
    void writtenOnClose(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    StringGrid* addGridPage(Page page, const QString& caption);
    void addCommentsPage();
    void addPageKeys();
    void turnPage(int step);
    int outerWidth() const;
    void takeCommentsFromMemo();
    QString saveQuestion() const;
    bool writeDocument();
    void showDocument();
    void connectEntryRules();
    void showLayout(Page page, void (*layOut)(Document&));

    Prompts& prompts_;
    const RegionalSettings& settings_;
    Document document_;
    bool closeApproved_ = false;
    bool loadingMemo_ = false;
    // The file that holds this document (read from it or written to it):
    // saving replaces it without asking.
    std::string ownFileName_;
    bool changingPage_ = false;  // a page change by the program runs no page handler
};
