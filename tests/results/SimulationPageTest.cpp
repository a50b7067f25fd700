/*
 * Drives the simulation page of the results window, where coefficients are tried out before they
 * are written into the document. The fixture opens a small document and runs it through
 * ResultsController; its showResults helper hands the page to a callback while the window is up.
 * From there a test moves spin boxes or sliders, reads the rankings, the stability bands and the
 * chart, and then resets or applies. Checks made after the helper returns look at what is left
 * once the window has closed: the document, the saved files and a page that no longer applies
 * anything.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <limits>

#include "editor/DocumentWindow.h"
#include "engine/LaidOutDocument.h"
#include "platform/StringGrid.h"
#include "results/AnalysisPage.h"
#include "results/ResultsWindow.h"
#include "results/SensitivityChart.h"
#include "results/SimulationPage.h"
#include "shell/ResultsController.h"
#include "support/ScriptedPrompts.h"
#include "support/Watchdog.h"
#include "support/WindowDocuments.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// Prix: A 9, B 5, C 1; Climat: A 1, B 5, C 9. With Prix at 2 and Climat at
// 1 the ratings put A, B, C; Climat at 3 turns them round.
class SimulationPageTest : public ::testing::Test {
protected:
    // Ratings come from the zero-based place a of each alternative: 9 - 4a gives 9, 5, 1 for Prix
    // and 1 + 4a gives 1, 5, 9 for Climat. The window is built from prompts and settings, which
    // are therefore declared before it.
    SimulationPageTest() : window(prompts, settings) {
        resultsWindow.useDialogs(prompts, settings);
        window.setCaption("Villes.vmb");
        Document cities = withInputs({"A", "B", "C"}, {{"Prix", "2"}, {"Climat", "1"}});
        layOut(
            cities, [](int c, int a) { return std::to_string(c == 0 ? 9 - 4 * a : 1 + 4 * a); },
            noNotes(), noValues());
        openInWindow(window, std::move(cities));
    }

    // Runs "Afficher" and `drive` while the results window is shown.
    void showResults(std::function<void(SimulationPage&)> drive) {
        // The callback refers to `drive`, a parameter that ends with this call. A test that opens
        // the window without this helper has to set its own whileModal first.
        prompts.whileModal = [&](QDialog&) {
            resultsWindow.pageTabs->setCurrentWidget(resultsWindow.simulationPage);
            drive(*resultsWindow.simulationPage);
        };
        ResultsController(prompts, settings).showResults(window, resultsWindow);
    }

    // Column 1 holds the name, 2 the score and 3 the change of place. A row that does not exist
    // reads as an empty string, so an expected "" does not prove that the row is there.
    static QString listText(const SimulationPage& page, Strategy strategy, int row, int column) {
        const QTreeWidgetItem* item =
            page.rankingLists[static_cast<int>(strategy)]->topLevelItem(row);
        return item ? item->text(column) : QString();
    }

    const RegionalSettings settings = RegionalSettings::french();
    ScriptedPrompts prompts;
    DocumentWindow window;
    ResultsWindow resultsWindow;
    QTemporaryDir folder;
};

TEST_F(SimulationPageTest, MovingACoefficientRanksAgainAndApplyWritesItIntoCriteres) {
    showResults([&](SimulationPage& page) {
        // The window is wider while this page is in front; the end of the test checks that it goes
        // back to 536 on the first tab.
        EXPECT_GT(resultsWindow.width(), 536);
        ASSERT_EQ(page.spinBoxes.size(), 2u);
        EXPECT_EQ(page.spinBoxes[0]->text(), "2,0");
        EXPECT_EQ(page.spinBoxes[1]->value(), 1.0);
        EXPECT_EQ(page.spinBoxes[0]->maximum(), 10.0);
        EXPECT_EQ(listText(page, Strategy::Ratings, 0, 1), "A");
        // No change of place is shown while the coefficients are still the document's.
        EXPECT_EQ(listText(page, Strategy::Ratings, 0, 3), "");

        page.spinBoxes[1]->setValue(3);
        // The slider works in whole tenths, so 3 becomes 30.
        EXPECT_EQ(page.sliders[1]->value(), 30);
        struct Row {
            QString name, score, change;
        };
        // With Prix at 2 and Climat at 3, C scores 2 x 1 + 3 x 9 = 29, B 2 x 5 + 3 x 5 = 25 and A
        // 2 x 9 + 3 x 1 = 21. The order was A 19, B 15, C 11, so C climbs two places, A drops two
        // and B stays.
        const std::vector<Row> expected = {
            {"C", "29,00", "▲ 2"}, {"B", "25,00", ""}, {"A", "21,00", "▼ 2"}};
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(listText(page, Strategy::Ratings, row, 1), expected[row].name);
            EXPECT_EQ(listText(page, Strategy::Ratings, row, 2), expected[row].score);
            EXPECT_EQ(listText(page, Strategy::Ratings, row, 3), expected[row].change);
        }
        // The slider moves the spin box and the coefficient by tenths.
        page.sliders[0]->setValue(25);
        EXPECT_EQ(page.spinBoxes[0]->text(), "2,5");
        EXPECT_EQ(page.coefficients(), (std::vector<double>{2.5, 3}));

        // A click on a disabled button does nothing, so this is checked first; otherwise the
        // failures below would point to the wrong cause.
        ASSERT_TRUE(page.applyButton->isEnabled());
        page.applyButton->click();
        // The value is written with the decimal comma of the French settings, and a whole number
        // without decimals.
        EXPECT_EQ(window.document().criteria.cell(2, 1), "2,5");
        EXPECT_EQ(window.document().criteria.cell(2, 2), "3");
        // The model takes the row first and counts from 0: index(0, 1) is the cell that
        // criteria.cell(2, 1) names by column and row from 1.
        EXPECT_EQ(window.grid(Page::Criteria)->model()->index(0, 1).data().toString(), "2,5");
        EXPECT_TRUE(window.isModified());
        // The applied coefficients are now the document's own.
        EXPECT_EQ(listText(page, Strategy::Ratings, 0, 3), "");
        // One step: undo takes both coefficients back, redo writes them again.
        ASSERT_TRUE(window.canUndo());
        window.undo();
        EXPECT_EQ(window.document().criteria.cell(2, 1), "2");
        EXPECT_EQ(window.document().criteria.cell(2, 2), "1");
        EXPECT_EQ(window.grid(Page::Criteria)->model()->index(0, 1).data().toString(), "2");
        // Going back to the opening values also clears the modified mark, and redo sets it again.
        EXPECT_FALSE(window.isModified());
        window.redo();
        EXPECT_EQ(window.document().criteria.cell(2, 1), "2,5");
        EXPECT_EQ(window.document().criteria.cell(2, 2), "3");
        EXPECT_TRUE(window.isModified());

        // Reset goes back to the coefficients last applied, 2.5 and 3, not to the 2 and 1 the
        // window opened with.
        page.spinBoxes[0]->setValue(7);
        page.resetButton->click();
        EXPECT_EQ(page.coefficients(), (std::vector<double>{2.5, 3}));
        EXPECT_EQ(page.spinBoxes[0]->text(), "2,5");
    });
    // Once the window is closed there is no document left to apply to, so the button is off.
    EXPECT_FALSE(resultsWindow.simulationPage->applyButton->isEnabled());
    resultsWindow.pageTabs->setCurrentIndex(0);
    EXPECT_EQ(resultsWindow.size(), QSize(536, 343));
}

TEST_F(SimulationPageTest, ResetWithoutApplyLeavesTheDocumentAlone) {
    showResults([&](SimulationPage& page) {
        // With Prix at 0 the ratings rest on Climat alone: C 9, B 5, A 1. The leader therefore
        // changes without an apply, which is what the reset has to take back.
        page.spinBoxes[0]->setValue(0);
        EXPECT_EQ(listText(page, Strategy::Ratings, 0, 1), "C");
        page.resetButton->click();
        EXPECT_EQ(page.coefficients(), (std::vector<double>{2, 1}));
        EXPECT_EQ(listText(page, Strategy::Ratings, 0, 1), "A");
    });
    // Checked after the window has closed, so that a write made on closing would be caught as
    // well.
    EXPECT_EQ(window.document().criteria.cell(2, 1), "2");
    EXPECT_FALSE(window.isModified());
}

TEST_F(SimulationPageTest, SlidersShowWhereTheLeaderOfTheTotalStaysFirst) {
    showResults([&](SimulationPage& page) {
        // The page's last computed step is the reference here: the slider band and the chart must
        // both agree with its analysis of the total.
        const StrategyStability& total =
            page.lastStep().analysis.stability[static_cast<int>(Strategy::Total)];
        ASSERT_EQ(total.lead, Lead::Ahead);
        for (int c = 0; c < 2; ++c) {
            const CoefficientStability& interval = total.criteria[c];
            const auto band = page.sliders[c]->interval();
            ASSERT_TRUE(band.has_value());
            // An interval without a low or high end has no change of leader on that side, so its
            // band runs to the end of the slider, 0 or 10.
            EXPECT_EQ(band->first, interval.low ? interval.low->coefficient : 0.0);
            EXPECT_EQ(band->second, interval.high ? interval.high->coefficient : 10.0);
        }
        // The chart of the chosen criterion marks the same end.
        page.chartCriterionBox->setCurrentIndex(1);
        const Sensitivity& chart = page.chart->sensitivity();
        ASSERT_TRUE(total.criteria[1].high.has_value());
        ASSERT_FALSE(chart.changes.empty());
        // Compared exactly, without a tolerance: the chart and the slider have to show the same
        // turning point and the same rival.
        EXPECT_EQ(chart.changes.front().coefficient, total.criteria[1].high->coefficient);
        EXPECT_EQ(chart.changes.front().leader, total.criteria[1].high->rival);
    });
}

// "Souplesse des commandes" showed as "Souplesse des commar", cut mid-letter.
TEST_F(SimulationPageTest, ALongCriterionNameIsCutWithAnEllipsisAndWholeInItsTooltip) {
    const QString longName =
        QStringLiteral("Souplesse des commandes et du réglage du siège conducteur");
    Document named = withInputs({"A", "B", "C"}, {{longName.toStdString(), "2"}, {"Climat", "1"}});
    layOut(
        named, [](int, int a) { return std::to_string(1 + a); }, noNotes(), noValues());
    // Replaces the document the fixture opened, before the results are shown.
    openInWindow(window, std::move(named));
    showResults([&](SimulationPage& page) {
        ASSERT_EQ(page.nameLabels.size(), 2u);
        const QLabel& cut = *page.nameLabels[0];
        EXPECT_TRUE(cut.text().endsWith(QStringLiteral("…"))) << cut.text().toStdString();
        EXPECT_TRUE(longName.startsWith(cut.text().chopped(1))) << cut.text().toStdString();
        EXPECT_EQ(cut.toolTip(), longName);
        // Measured with the label's own font, the shortened text and its ellipsis must fit, so no
        // letter is cut at the edge.
        EXPECT_LE(cut.fontMetrics().horizontalAdvance(cut.text()), cut.contentsRect().width());
        const QLabel& whole = *page.nameLabels[1];
        EXPECT_EQ(whole.text(), "Climat");
        EXPECT_EQ(whole.toolTip(), "Climat");
    });
}

TEST_F(SimulationPageTest, TheChartIsSavedAsPngOrSvgAndPrintedWhenInFront) {
    const QString png = folder.filePath("graphique.png");
    const QString svg = folder.filePath("graphique.svg");
    const QString pdf = folder.filePath("graphique.pdf");
    // The two clicks on save take these answers in turn. The first has no suffix and must end up
    // as a PNG, the second asks for SVG by its suffix.
    prompts.saveFiles = {folder.filePath("graphique"), svg};
    // Sends the print to a PDF file, so the test needs no printer; returning true stands for a
    // dialog that was accepted.
    prompts.printerSetUp = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    showResults([&](SimulationPage& page) {
        page.saveChartButton->click();
        page.saveChartButton->click();
        resultsWindow.printButton->click();
    });
    EXPECT_TRUE(prompts.errors.empty());
    // An image that is absent or can't be read has an empty size, so this one check also covers
    // whether the file was written.
    EXPECT_EQ(QImage(png).size(), QSize(1800, 1120));
    QFile image(svg);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray text = image.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(64).toStdString();
    // Prix is the first criterion, and the chart shows it until another is chosen. The title must
    // stay readable as text in the SVG.
    EXPECT_TRUE(text.contains("selon le coefficient de Prix"));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

// A coefficient of "9" and 307 zeros, written into a file by hand: the
// results showed "INF", and the chart's ticks ran to an infinite slider
// maximum, for ever. The watchdog fails the test rather than let it hang.
TEST_F(SimulationPageTest, AHugeCoefficientGivesNumbersAndAChartThatIsDrawn) {
    // Declared first and so destroyed last: it covers the rest of the test, including the edit and
    // the closing of the window.
    const Watchdog watchdog(std::chrono::seconds(60), "the simulation of a huge coefficient");
    // 9e307 still fits in a double, but multiplied by A's rating of 9 it gives 8.1e308, which is
    // past the largest double and becomes infinite.
    editCell(window, Page::Criteria, 2, 1, "9" + std::string(307, '0'));
    showResults([&](SimulationPage& page) {
        for (int row = 0; row < resultsWindow.resultsGrid->rowCount(); ++row) {
            const QString score = resultsWindow.cellText(2, row);
            EXPECT_FALSE(score.contains("INF") || score.contains("NAN")) << row;
        }
        // The coefficient counts as 1e8 at most: A scores 9 x 100000000 for Prix and 1 x 1 for
        // Climat, 900000001 in total.
        EXPECT_EQ(resultsWindow.cellText(2, 1), "900000001,00");
        // The slider counts tenths up to the largest coefficient.
        EXPECT_EQ(page.sliders[0]->maximum(), 1000000000);
        EXPECT_EQ(page.spinBoxes[0]->maximum(), 1e8);
        EXPECT_EQ(page.coefficients()[0], 1e8);
        EXPECT_FALSE(page.chart->imageBytes(false).isEmpty());
        EXPECT_FALSE(page.chart->imageBytes(true).isEmpty());
        EXPECT_FALSE(page.chart->grab().isNull());

        // Half the slider is 500000000 tenths, so the coefficient must be 5e7.
        page.sliders[0]->setValue(page.sliders[0]->maximum() / 2);
        EXPECT_EQ(page.coefficients()[0], 5e7);
        // Values beyond the range on both sides, an infinite one and one that is not a number. The
        // last would fail both comparisons below if it were stored, since a comparison with NaN is
        // false.
        for (const double value : {1e308, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), -1e308}) {
            page.setCoefficient(1, value);
            EXPECT_GE(page.coefficients()[1], 0) << value;
            EXPECT_LE(page.coefficients()[1], 1e8) << value;
        }
        for (int s = 0; s < strategyCount; ++s) {
            for (int row = 0; row < 3; ++row) {
                EXPECT_FALSE(listText(page, static_cast<Strategy>(s), row, 2).contains("INF"));
            }
        }
        // Draws the chart for Climat as well, while Prix still stands at 5e7.
        page.chartCriterionBox->setCurrentIndex(1);
        EXPECT_FALSE(page.chart->grab().isNull());
    });
}

TEST_F(SimulationPageTest, AChartThatCannotBeWrittenIsReportedWithItsFile) {
    // The folder "absent" is not created, so writing there has to fail. The error must name the
    // path, and no file may be left.
    const QString path = folder.filePath("absent/graphique.png");
    prompts.saveFiles = {path};
    showResults([&](SimulationPage& page) { page.saveChartButton->click(); });
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors.front().contains(path)) << prompts.errors.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Enter in a coefficient box confirms the value typed; the results window
// stays open, as its default button would otherwise close it.
TEST_F(SimulationPageTest, EnterInACoefficientBoxConfirmsAndStays) {
    showResults([&](SimulationPage& page) {
        resultsWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&resultsWindow));
        QDoubleSpinBox* box = page.spinBoxes[1];
        box->setFocus();
        // Selects the old value so that the typed 3 replaces it instead of being added to it.
        box->selectAll();
        QTest::keyClicks(box, "3");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(resultsWindow.isVisible());
        EXPECT_EQ(page.coefficients(), (std::vector<double>{2, 3}));
        // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
        // separately, so both are tried.
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_TRUE(resultsWindow.isVisible());
    });
}

// After "Appliquer aux critères" every page of the results and the export
// show the applied coefficients: the same as a new run of the document.
TEST_F(SimulationPageTest, AfterApplyEveryPageAndTheExportShowTheAppliedCoefficients) {
    // What a user can read or take away from the results: the cells of the grid, the text of the
    // analysis and the exported bytes.
    struct Shown {
        std::vector<QString> cells;
        QString analysis;
        QByteArray csv;
    };
    const auto shown = [&](const QString& name) {
        Shown now;
        for (int row = 0; row < resultsWindow.resultsGrid->rowCount(); ++row) {
            for (int column = 0; column < 3; ++column) {
                now.cells.push_back(resultsWindow.cellText(column, row));
            }
        }
        now.analysis = resultsWindow.analysisPage->text();
        const QString path = folder.filePath(name);
        // The answer must be queued before the click, because the export asks for its file name
        // during it.
        prompts.saveFiles.push_back(path);
        resultsWindow.exportButton->click();
        QFile file(path);
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // lambda that returns a Shown.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        now.csv = file.readAll();
        return now;
    };
    Shown applied;
    showResults([&](SimulationPage& page) {
        page.spinBoxes[1]->setValue(3);
        page.applyButton->click();
        // Applying runs the evaluation again but must leave the user on the same page.
        EXPECT_EQ(resultsWindow.pageTabs->currentWidget(), resultsWindow.simulationPage);
        applied = shown(QStringLiteral("appliqués.csv"));
    });
    Shown again;
    // A second run that starts from the document, whose coefficients are by now 2 and 3. It must
    // give what the open window showed right after the apply.
    showResults([&](SimulationPage&) { again = shown(QStringLiteral("de nouveau.csv")); });
    EXPECT_EQ(applied.cells, again.cells);
    EXPECT_EQ(applied.analysis, again.analysis);
    EXPECT_EQ(applied.csv, again.csv);
    // Two equal exports could both be out of date, so this also checks that C leads the ratings,
    // as it does with Climat at 3.
    EXPECT_TRUE(applied.csv.contains("Stratégie des Notations;1;C;"));
}

// The results window lives on from run to run: "Appliquer aux critères"
// writes into the document whose run it shows, and into none once closed.
TEST_F(SimulationPageTest, ApplyReachesOnlyTheDocumentShownAndNoneOnceClosed) {
    // Opens and closes the window without touching it; the page then keeps its boxes but has no
    // document to write to.
    showResults([](SimulationPage&) {});
    SimulationPage& page = *resultsWindow.simulationPage;
    page.spinBoxes[0]->setValue(5);
    // Called directly because the button is disabled once the window is closed and a click would
    // not reach the handler.
    page.onApplyClicked();
    EXPECT_EQ(window.document().criteria.cell(2, 1), "2");
    EXPECT_FALSE(window.canUndo());

    DocumentWindow other(prompts, settings);
    openInWindow(other, window.document());
    // Sets its own callback instead of using the fixture's helper, since that one always shows the
    // fixture's document. `page` is the same object, because the results window is reused.
    prompts.whileModal = [&](QDialog&) {
        page.spinBoxes[0]->setValue(4);
        page.applyButton->click();
    };
    ResultsController(prompts, settings).showResults(other, resultsWindow);
    EXPECT_EQ(other.document().criteria.cell(2, 1), "4");
    EXPECT_TRUE(other.canUndo());
    // The first document holds the same criteria as the second, so a write to the wrong one would
    // show up here as a 4.
    EXPECT_EQ(window.document().criteria.cell(2, 1), "2");
    EXPECT_FALSE(window.canUndo());
    EXPECT_FALSE(window.isModified());
}

}  // namespace
