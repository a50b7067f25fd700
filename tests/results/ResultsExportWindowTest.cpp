/*
 * Checks what the results window gives out: the bars it paints, the CSV it exports and the PDF it
 * prints. The fixture evaluates an example document, shows it, and keeps the evaluation and its
 * grid as the values to compare with. Tests put their answers into the scripted prompts before
 * they click, because the dialogs take them during the click, and then look at the files written
 * and at the questions and errors recorded. PDFs are read back with pdftotext, and those tests are
 * skipped without it. The last test stands outside the fixture and holds an export against the
 * command line's output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sstream>

#include "cli/CommandLine.h"
#include "document/VmbFile.h"
#include "editor/DocumentWindow.h"
#include "presentation/AnalysisText.h"
#include "presentation/BarLengths.h"
#include "presentation/EvaluationRun.h"
#include "results/AnalysisPage.h"
#include "results/ResultsWindow.h"
#include "serialization/ResultsCsv.h"
#include "shell/ResultsController.h"
#include "support/ResultMessage.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// The results window after a run of one of the example documents.
class ResultsExportWindowTest : public ::testing::Test {
protected:
    // The window gets the scripted prompts before anything else, so no test opens a real dialog.
    // The grid and the bar lengths come from the same evaluation, as showRun takes all three and
    // their rows must agree.
    ResultsExportWindowTest() {
        resultsWindow.useDialogs(prompts, RegionalSettings::french());
        Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/Voiture.vmb");
        EXPECT_EQ(messageOf(loaded), "");
        evaluation = evaluate(loaded.value().document, "Voiture.vmb");
        grid = layoutResults(evaluation, RegionalSettings::french());
        resultsWindow.showRun(evaluation, grid, scoreBarLengths(evaluation));
    }

    // The print dialog, from now on, answers with a PDF file at `pdf`.
    void printToPdf(const QString& pdf) {
        // The path is captured by value, because the function is kept and runs only when the
        // window prints, after this call has returned. Returning true accepts the dialog.
        prompts.printerSetUp = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }

    // A file that cannot be opened reads as empty, so an export that was not written shows up as a
    // difference in content.
    QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the window, and so destroyed after it: the window is handed these prompts in
    // the constructor.
    ScriptedPrompts prompts;
    ResultsWindow resultsWindow;
    Evaluation evaluation;
    ResultsGrid grid;
    QTemporaryDir folder;
};

TEST_F(ResultsExportWindowTest, BarsFollowTheScoresAndTheGridKeepsItsTexts) {
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        for (int column = 0; column < 3; ++column) {
            // The two take their indexes in opposite order: cellText wants the column first, the
            // grid's rows the row first.
            EXPECT_EQ(resultsWindow.cellText(column, row).toStdString(), grid.rows[row][column]);
        }
        // A bar exists exactly where the score column has a text, so heading rows have none.
        EXPECT_EQ(resultsWindow.barLength(row).has_value(), !grid.rows[row][2].empty()) << row;
    }
    // Row 0 is the heading of the first block, so its first entry is row 1.
    EXPECT_EQ(resultsWindow.barLength(1), 1.0);  // the best of its block
    EXPECT_LT(*resultsWindow.barLength(4), 1.0);
    EXPECT_EQ(resultsWindow.resultsGrid->columnCount(), 3);
    EXPECT_EQ(resultsWindow.resultsGrid->rowCount(), grid.rowCount);
}

TEST_F(ResultsExportWindowTest, TheBarIsPaintedAsLongAsTheScore) {
    // A changed copy, so that the fixture's evaluation stays as it was. The grid and the bar
    // lengths are made again from the copy, since both depend on the score set to zero.
    Evaluation zeros = evaluation;
    zeros.blocks[0].entries.back().score = 0;
    resultsWindow.showRun(zeros, layoutResults(zeros, RegionalSettings::french()),
                          scoreBarLengths(zeros));
    resultsWindow.show();
    const QImage picture = resultsWindow.resultsGrid->viewport()->grab().toImage();
    // How many pixels of a row's score cell, as far as it shows, are the bar's blue.
    const auto cellOf = [&](int row) {
        // visualRect is in the coordinates of the viewport, the widget grabbed for the picture, so
        // the cell can be looked up in the image directly. The intersection keeps the scan inside
        // the image when a cell reaches past its edge.
        const QModelIndex index = resultsWindow.resultsGrid->model()->index(row, 2);
        return resultsWindow.resultsGrid->visualRect(index).intersected(picture.rect());
    };
    const auto barPixels = [&](int row) {
        const QRect cell = cellOf(row);
        int count = 0;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // Below the digits, still inside the bar.
            const QColor pixel = picture.pixelColor(x, cell.bottom() - 4);
            // White, grey and black have equal parts of red and blue and are not counted; the
            // margin of 40 also leaves out faint tints.
            count += pixel.blue() > pixel.red() + 40 ? 1 : 0;
        }
        return count;
    };
    // With the heading on row 0, entry k stands on row k + 1, so the last of n entries is on row
    // n.
    const int last = static_cast<int>(zeros.blocks[0].entries.size());
    // Three quarters and not the full width, which leaves room for the margins around the bar.
    EXPECT_GT(barPixels(1), cellOf(1).width() * 3 / 4);
    EXPECT_EQ(barPixels(last), 0);
    EXPECT_EQ(barPixels(0), 0);  // a heading has no bar
}

TEST_F(ResultsExportWindowTest, ExportWritesTheRowsAsCsv) {
    // Given without an extension; the file is looked for below with ".csv", which the window has
    // to add.
    prompts.saveFiles.push_back(folder.filePath(QStringLiteral("résultats")));
    resultsWindow.exportButton->click();

    const QByteArray csv = fileBytes(folder.filePath(QStringLiteral("résultats.csv")));
    EXPECT_EQ(csv.toStdString(), resultsCsv(evaluation, RegionalSettings::french()));
    // The line above compares with the program's own function, so this one fixes the format by its
    // bytes: the UTF-8 mark, semicolons and CR LF. The hexadecimal escape ends at "S", which is no
    // hexadecimal digit.
    EXPECT_TRUE(
        csv.startsWith("\xEF\xBB\xBFStratégie;Place;Choix;Score\r\n"
                       "Stratégie des Notations;1;"));
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(prompts.fileCaptions, std::vector<QString>{"Exporter les résultats"});
}

TEST_F(ResultsExportWindowTest, ExportAsksBeforeReplacingAndReportsAFailure) {
    const QString existing = folder.filePath(QStringLiteral("ancien.csv"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien");
    }
    prompts.saveFiles.push_back(existing);
    // The answer is no, so the question must be asked once and the old content must stay.
    prompts.replaceAnswers.push_back(false);
    resultsWindow.onExportClicked();
    EXPECT_EQ(prompts.replaceQuestions, std::vector<QString>{existing});
    EXPECT_EQ(fileBytes(existing), "ancien");

    // The folder "absent" is never made, so the file cannot be opened for writing. The message
    // must name the path in the form the platform uses.
    const QString nowhere = folder.filePath(QStringLiteral("absent/résultats.csv"));
    prompts.saveFiles.push_back(nowhere);
    resultsWindow.onExportClicked();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors.front().contains(QDir::toNativeSeparators(nowhere)));

    prompts.saveFiles.push_back(std::nullopt);  // cancelled: nothing written, nothing said
    resultsWindow.onExportClicked();
    // Still the one error of the failed export: cancelling adds none.
    EXPECT_EQ(prompts.errors.size(), 1u);
}

TEST_F(ResultsExportWindowTest, PrintsToPdfOrNothingWhenCancelled) {
    // No printer has been set up yet, so this click stands for the cancelled dialog: it is
    // counted, and nothing else is expected of it.
    resultsWindow.printButton->click();
    EXPECT_EQ(prompts.printDialogs, 1);

    const QString pdf = folder.filePath(QStringLiteral("résultats.pdf"));
    printToPdf(pdf);
    resultsWindow.onPrintClicked();
    EXPECT_EQ(prompts.printDialogs, 2);
    const QByteArray printed = fileBytes(pdf);
    // Every PDF starts with this signature; only the first 16 bytes are shown on failure, as the
    // rest is binary.
    EXPECT_TRUE(printed.startsWith("%PDF")) << printed.left(16).toStdString();
    EXPECT_TRUE(prompts.errors.empty());
}

// The title used to be drawn on one line, cut at the right edge of the page.
// pdftotext gives each word of the PDF with its box.
TEST_F(ResultsExportWindowTest, ThePrintedTitleIsWholeAndWithinThePage) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const QString title = QStringLiteral(
        "Faut-il accepter l'offre de Lyon ou rester à Nantes, sachant que je voudrais garder "
        "le télétravail. Budget max 1 200 €. Prêt à déménager en septembre ?");
    Evaluation titled = evaluation;
    // Only the title differs from the fixture's run, so its grid and bar lengths can be used
    // again.
    titled.title = title.toStdString();
    resultsWindow.showRun(titled, grid, scoreBarLengths(evaluation));
    const QString pdf = folder.filePath(QStringLiteral("résultats.pdf"));
    printToPdf(pdf);
    resultsWindow.onPrintClicked();
    ASSERT_TRUE(prompts.errors.empty());

    QProcess reading;
    // With -bbox each word comes as an element with its corners, in the same unit as the page's
    // width, so the two can be compared without converting.
    reading.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reading.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(reading.readAllStandardOutput());
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes);
    ASSERT_TRUE(page.hasMatch()) << boxes.left(400).toStdString();
    const double pageWidth = page.captured(1).toDouble();
    QStringList words;
    // Group 2 is the right edge and group 3 the word; the vertical positions are matched but not
    // kept.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // The output is XML, where the apostrophe of "l'offre" may be written as an entity; left
        // so, the title would not match.
        const QString text =
            found.captured(3).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        EXPECT_LE(found.captured(2).toDouble(), pageWidth) << text.toStdString();
        words.push_back(text);
    }
    // The ligatures of the PDF ("ﬀ") read back as their letters.
    const QString printed = words.join(' ').normalized(QString::NormalizationForm_KC);
    // The words are joined by single spaces, so the title is found whole and in order however it
    // was broken into lines. One word lost at the edge would break the match.
    EXPECT_TRUE(printed.startsWith(title)) << printed.left(300).toStdString();
}

// "Imprimer..." on the Analyse page printed the results' rows: each page
// prints what it shows.
TEST_F(ResultsExportWindowTest, ThePageInFrontIsWhatIsPrinted) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/Voiture.vmb");
    const RegionalSettings french = RegionalSettings::french();
    const RunResults results = runEvaluation(loaded.value().document, "Voiture.vmb", french);
    resultsWindow.showResults(results, french);
    const auto printed = [&](QWidget* page) {
        resultsWindow.pageTabs->setCurrentWidget(page);
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        // Both calls use the same file name; without this, a print that wrote nothing would leave
        // the first page's PDF to be read as the second's.
        QFile::remove(pdf);
        printToPdf(pdf);
        resultsWindow.onPrintClicked();
        EXPECT_TRUE(prompts.errors.empty());
        QProcess reading;
        reading.start(pdftotext, {pdf, QStringLiteral("-")});
        EXPECT_TRUE(reading.waitForFinished(30000));
        // One space for every run of blanks: the lines break where the page does.
        return QString::fromUtf8(reading.readAllStandardOutput())
            .normalized(QString::NormalizationForm_KC)
            .simplified();
    };
    // Row 0 is the block's heading, so this is the name of the first choice in the ranking. It is
    // simplified like the printed text, or differing blanks would hide a match.
    const QString firstName = QString::fromStdString(results.grid.rows[1][1]).simplified();
    const QString analysis = resultsWindow.analysisPage->text().simplified();
    ASSERT_FALSE(analysis.isEmpty());
    // This heading belongs to the analysis and not to the rows, so finding it or not tells which
    // page was printed.
    const QString stability = QString::fromStdString(stabilityHeading);

    const QString rows = printed(resultsWindow.resultsGrid);
    EXPECT_TRUE(rows.contains(firstName)) << rows.left(300).toStdString();
    EXPECT_FALSE(rows.contains(stability)) << rows.left(300).toStdString();

    const QString text = printed(resultsWindow.analysisPage);
    const QString title = QString::fromStdString(results.evaluation.title);
    EXPECT_TRUE(text.startsWith(title + QStringLiteral(" ") + stability))
        << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(stability)) << text.left(300).toStdString();
    // Every sentence of the page, in its order.
    for (const QString& line : resultsWindow.analysisPage->text().split(QLatin1Char('\n'))) {
        // Each line is brought to the same single spaces as the printed text, which has lost its
        // own line breaks.
        EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString();
    }
}

}  // namespace

// "Exporter..." after "Afficher" in a document window writes what
// `valembra --evaluate FILE --csv` prints, byte for byte, under either
// decimal separator; a name that would run as a formula is a text in both.
TEST(ResultsCsvExport, IsWhatTheCommandLinePrints) {
    QTemporaryDir folder;
    for (const RegionalSettings& settings :
         {RegionalSettings::french(), RegionalSettings::pointDecimal()}) {
        ScriptedPrompts prompts;
        DocumentWindow window(prompts, settings);
        Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/Voiture.vmb");
        ASSERT_EQ(messageOf(loaded), "");
        // A name that a spreadsheet would run as a formula, set before the document is saved and
        // opened, so that the window and the command line both start from it.
        loaded.value().document.choices.setCell(1, 1, "=HYPERLINK(\"http://x.test\")");
        const std::string path = folder.filePath(QStringLiteral("Voiture.vmb")).toStdString();
        ASSERT_TRUE(saveVmbFile(loaded.value().document, path).ok());
        openInWindow(window, loaded.value().document);
        ResultsWindow resultsWindow;
        resultsWindow.useDialogs(prompts, settings);
        ResultsController(prompts, settings).showResults(window, resultsWindow);
        // The separator in the name gives each pass its own file in the shared folder, so the
        // second pass does not meet the first one's export and ask to replace it.
        const QString exportName = QStringLiteral("export%1").arg(settings.decimalSeparator);
        prompts.saveFiles.push_back(folder.filePath(exportName));
        resultsWindow.exportButton->click();
        QFile file(folder.filePath(exportName + QStringLiteral(".csv")));
        // Opened without the Text flag, so line ends are not translated and the comparison is of
        // the true bytes.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string exported = file.readAll().toStdString();

        std::ostringstream out;
        std::ostringstream err;
        const int status =
            runCommand(parseCommandLine({"--evaluate", path, "--csv"}), settings, out, err);

        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(out.str(), exported);
        // The apostrophe put in front makes a spreadsheet take the cell as text. The field is
        // quoted and its inner quotes are doubled, as CSV requires.
        EXPECT_NE(exported.find("\"'=HYPERLINK(\"\"http://x.test\"\")\""), std::string::npos)
            << exported;
    }
}
