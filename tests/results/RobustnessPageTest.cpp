// The "Robustesse" page in the results window: draws off the window's
// thread, settings that start them again, a cancel, the run it follows after
// "Appliquer aux critères", the table's export and print.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor/DocumentWindow.h"
#include "engine/LaidOutDocument.h"
#include "presentation/EvaluationRun.h"
#include "results/ResultsWindow.h"
#include "results/RobustnessPage.h"
#include "results/SimulationPage.h"
#include "shell/ResultsController.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

using namespace testing_documents;

namespace {

bool waitForFigures(const RobustnessPage& page) {
    return QTest::qWaitFor([&] { return !page.running() && page.figures().has_value(); }, 20000);
}

QString cell(const RobustnessPage& page, int row, int column) {
    return page.tableView->model()->index(row, column).data().toString();
}

// Prix: A 9, B 5, C 1; Climat: A 1, B 5, C 9; coefficients 2 and 1.
class RobustnessPageTest : public ::testing::Test {
protected:
    RobustnessPageTest() : window(prompts, settings) {
        resultsWindow.useDialogs(prompts, settings);
        window.setCaption("Villes.vmb");
        Document cities = withInputs({"A", "B", "C"}, {{"Prix", "2"}, {"Climat", "1"}});
        layOut(
            cities, [](int c, int a) { return std::to_string(c == 0 ? 9 - 4 * a : 1 + 4 * a); },
            noNotes(), noValues());
        openInWindow(window, std::move(cities));
    }

    // Runs "Afficher" and `drive` on the robustness page while the results
    // window is shown.
    void showResults(std::function<void(RobustnessPage&)> drive) {
        prompts.whileModal = [&](QDialog&) {
            resultsWindow.pageTabs->setCurrentWidget(resultsWindow.robustnessPage);
            drive(*resultsWindow.robustnessPage);
        };
        ResultsController(prompts, settings).showResults(window, resultsWindow);
    }

    const RegionalSettings settings = RegionalSettings::french();
    ScriptedPrompts prompts;
    DocumentWindow window;
    ResultsWindow resultsWindow;
    QTemporaryDir folder;
};

}  // namespace

TEST_F(RobustnessPageTest, ShowsTheTableOfTheTotalInItsOrder) {
    showResults([&](RobustnessPage& page) {
        EXPECT_EQ(resultsWindow.pageTabs->tabText(3), "Robustesse");
        EXPECT_GT(resultsWindow.width(), 536);
        ASSERT_TRUE(waitForFigures(page));
        const QAbstractItemModel& model = *page.tableView->model();
        ASSERT_EQ(model.rowCount(), 3);
        // Three places, the confidence, two central coefficients.
        ASSERT_EQ(model.columnCount(), 6);
        EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "1re");
        EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Confiance");
        EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), "Climat");
        // The total's order with the document's coefficients: A 19, B 15, C 11.
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(model.headerData(row, Qt::Vertical).toString(), QString(QChar('A' + row)));
        }
        EXPECT_TRUE(cell(page, 0, 0).contains(QStringLiteral("\u00a0%\u00a0±\u00a0")))
            << cell(page, 0, 0).toStdString();
        EXPECT_TRUE(page.verdictLabel->text().contains(" est premier dans "));
        EXPECT_EQ(page.statusLabel->text(),
                  "10\u00a0000\u00a0tirages, graine 1, coefficients libres, notes telles "
                  "quelles.");
        // B is level with the mean of A and C: never first.
        EXPECT_EQ(cell(page, 1, 0), "0\u00a0%\u00a0±\u00a00,0");
        EXPECT_EQ(cell(page, 1, 4), "—");

        page.strategyBox->setCurrentIndex(static_cast<int>(Strategy::Ranks));
        EXPECT_EQ(page.table().heading, "Stratégie des Classements");
    });
}

TEST_F(RobustnessPageTest, ASettingChangeDrawsAgainAndACancelStops) {
    showResults([&](RobustnessPage& page) {
        ASSERT_TRUE(waitForFigures(page));
        page.seedEdit->setText("42");
        emit page.seedEdit->editingFinished();
        EXPECT_TRUE(page.running() || page.figures());
        ASSERT_TRUE(waitForFigures(page));
        EXPECT_EQ(page.figures()->settings.seed, 42u);

        page.spreadBox->setCurrentIndex(1);
        EXPECT_TRUE(page.percentBox->isEnabled());
        page.percentBox->setValue(0);
        ASSERT_TRUE(waitForFigures(page));
        // At ± 0 % every draw is the document: A first every time.
        EXPECT_EQ(page.figures()->settings.spread, CoefficientSpread::AroundDocument);
        EXPECT_EQ(cell(page, 0, 0), "100\u00a0%\u00a0±\u00a00,0");

        // Draws long enough to be seen running: the window goes on
        // answering, the bar moves, and "Annuler" stops them.
        page.drawsBox->setValue(largestDrawCount);
        ASSERT_TRUE(page.running());
        EXPECT_FALSE(page.figures());
        EXPECT_EQ(page.tableView->model()->rowCount(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.progressBar->value() > 0; }, 20000));
        // Nobody sees them from another tab: they stop, and start again
        // when the tab is back in front.
        resultsWindow.pageTabs->setCurrentIndex(0);
        EXPECT_FALSE(page.running());
        resultsWindow.pageTabs->setCurrentWidget(&page);
        EXPECT_TRUE(page.running());
        page.cancelButton->click();
        EXPECT_FALSE(page.running());
        EXPECT_FALSE(page.figures());
        EXPECT_TRUE(page.statusLabel->text().contains("annulés"));
        EXPECT_TRUE(page.restartButton->isEnabled());
        QTest::qWait(50);
        EXPECT_FALSE(page.figures());  // nothing of the cancelled draws comes back

        page.drawsBox->setValue(500);
        ASSERT_TRUE(waitForFigures(page));
        EXPECT_EQ(page.figures()->settings.draws, 500);
    });
}

// The page shows the document's run: after "Appliquer aux critères" it draws
// around the new coefficients.
TEST_F(RobustnessPageTest, FollowsTheCoefficientsAppliedFromTheSimulation) {
    showResults([&](RobustnessPage& page) {
        page.spreadBox->setCurrentIndex(1);
        page.percentBox->setValue(0);
        ASSERT_TRUE(waitForFigures(page));
        const auto& central = page.figures()->blocks[3].centralCoefficients[0];
        ASSERT_TRUE(central);
        EXPECT_EQ(*central, (std::vector<double>{2, 1}));

        SimulationPage& simulation = *resultsWindow.simulationPage;
        simulation.spinBoxes[1]->setValue(3);
        simulation.applyButton->click();
        ASSERT_TRUE(waitForFigures(page));
        // C now leads the total: Prix 2 x 1 + Climat 3 x 9.
        const RobustnessBlock& total = page.figures()->blocks[3];
        ASSERT_TRUE(total.centralCoefficients[2]);
        EXPECT_EQ(*total.centralCoefficients[2], (std::vector<double>{2, 3}));
        EXPECT_EQ(page.tableView->model()->headerData(0, Qt::Vertical).toString(), "C");
    });
}

TEST_F(RobustnessPageTest, ExportsAndPrintsTheTableInFront) {
    showResults([&](RobustnessPage& page) {
        ASSERT_TRUE(waitForFigures(page));
        const QString csvPath = folder.filePath("robustesse.csv");
        prompts.saveFiles.push_back(csvPath);
        resultsWindow.exportButton->click();
        EXPECT_TRUE(prompts.errors.empty());
        QFile csv(csvPath);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Choix;1re;2e;3e;Marge à 95 % de la 1re "
                                           "place;Confiance;Coefficient central : Prix;")))
            << text.toStdString();
        EXPECT_EQ(text.count("\r\n"), 4);

        const QString pdf = folder.filePath("robustesse.pdf");
        prompts.printerSetUp = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        resultsWindow.printButton->click();
        EXPECT_TRUE(prompts.errors.empty());
        EXPECT_GT(QFile(pdf).size(), 1000);

        // While the draws run, there is nothing to write yet, and it is said.
        page.drawsBox->setValue(largestDrawCount);
        resultsWindow.exportButton->click();
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_TRUE(prompts.errors[0].contains("pas terminés"));
        page.cancelButton->click();
    });
}

// Closing the window while the draws run ends them; nothing posted back
// reaches a page that is gone.
TEST(RobustnessPageLife, TheWindowClosesWhileDrawing) {
    Document document = withInputs({"A", "B"}, {{"Prix", "1"}, {"Climat", "1"}});
    layOut(
        document, [](int c, int a) { return std::to_string((a + c) % 2 * 9); }, noNotes(),
        noValues());
    const RunResults results = runEvaluation(document, "Essai", RegionalSettings::french());
    for (int round = 0; round < 3; ++round) {
        auto resultsWindow = std::make_unique<ResultsWindow>();
        resultsWindow->robustnessPage->drawsBox->setValue(largestDrawCount);
        resultsWindow->showResults(results, RegionalSettings::french());
        resultsWindow->pageTabs->setCurrentWidget(resultsWindow->robustnessPage);
        resultsWindow->show();
        ASSERT_TRUE(resultsWindow->robustnessPage->running());
        QTest::qWait(round * 20);
        resultsWindow.reset();
        QTest::qWait(20);
    }
}

// Sixty places do not fit across a page: the print cuts them into slices,
// each with the names, and every place, name and confidence is printed.
TEST(RobustnessPagePrint, SixtyPlacesArePrintedInSlices) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    std::vector<std::string> names;
    for (int a = 1; a <= 60; ++a) {
        names.push_back("Choix" + std::to_string(a));
    }
    Document document = withInputs(names, {{"Prix", "1"}, {"Climat", "1"}, {"Emploi", "1"}});
    layOut(
        document, [](int c, int a) { return std::to_string((a * (c + 2)) % 10); }, noNotes(),
        noValues());
    const RunResults results = runEvaluation(document, "Soixante", RegionalSettings::french());
    ScriptedPrompts prompts;
    ResultsWindow resultsWindow;
    resultsWindow.useDialogs(prompts, RegionalSettings::french());
    resultsWindow.robustnessPage->drawsBox->setValue(500);
    resultsWindow.showResults(results, RegionalSettings::french());
    resultsWindow.pageTabs->setCurrentWidget(resultsWindow.robustnessPage);
    resultsWindow.show();
    ASSERT_TRUE(waitForFigures(*resultsWindow.robustnessPage));

    QTemporaryDir folder;
    const QString pdf = folder.filePath("soixante.pdf");
    prompts.printerSetUp = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    resultsWindow.printButton->click();
    ASSERT_TRUE(prompts.errors.empty());
    QProcess reading;
    reading.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reading.waitForFinished(30000));
    // The PDF writes "fi" as its ligature.
    const QString text = QString::fromUtf8(reading.readAllStandardOutput())
                             .replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const QString& expected :
         {QStringLiteral("Robustesse, Total des Stratégies"), QStringLiteral("1re"),
          QStringLiteral("30e"), QStringLiteral("60e"), QStringLiteral("Confiance"),
          QStringLiteral("Choix1 "), QStringLiteral("Choix60 ")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    // Each slice names every alternative again.
    EXPECT_GE(text.count(QStringLiteral("Choix17 ")), 3);
}
