#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/DocumentWindow.h"
#include "engine/Certainty.h"
#include "engine/Engine.h"
#include "engine/LaidOutDocument.h"
#include "platform/StringGrid.h"
#include "presentation/AnalysisText.h"
#include "presentation/CertaintyText.h"
#include "presentation/EvaluationRun.h"
#include "results/AnalysisPage.h"
#include "results/ResultsWindow.h"
#include "results/SimulationPage.h"
#include "shell/ResultsController.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowDocuments.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// A leads the ratings, the ranks and the total. On "Prix" the notes go
// against the ratings (10 contradictions); on "Calme" the ratings run the
// other way from both the ranks and the notes (20). In the ratings, every
// other alternative gains on A as Calme grows and all catch up with it at 2;
// E, the fastest, passes first.
void fillTwoCriteria(Document& document) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    for (int row = 0; row < 5; ++row) {
        document.choices.setCell(1, row + 1, names[row]);
    }
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "2");
    document.criteria.setCell(1, 2, "Calme");
    document.criteria.setCell(2, 2, "0,5");
    layOut(
        document, [](int c, int a) { return std::to_string(c == 0 ? 9 - a : a + 1); },
        [](int c, int, int) {
            return c == 0 ? std::pair<std::string, std::string>("3", "6")
                          : std::pair<std::string, std::string>("6", "3");
        },
        [](int, int a) { return std::to_string(a + 1); });
}

Document twoCriteria() {
    Document document;
    fillTwoCriteria(document);
    return document;
}

// The tab's text after the certainty of the winner and the questions still
// open, which open it while a cell is open.
QString afterCertainty(const QString& text) {
    const qsizetype open = text.indexOf(QStringLiteral("Questions encore ouvertes : "));
    return open < 0 ? text : text.mid(text.indexOf('\n', open) + 1);
}

}  // namespace

TEST(AnalysisPage, IsTheSecondTabOfTheResultsAndFollowsEachRun) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    openInWindow(window, twoCriteria());
    ResultsWindow resultsWindow;

    ResultsController(prompts, settings).showResults(window, resultsWindow);

    // The simulation of other coefficients follows as the third tab, the
    // robustness as the fourth.
    ASSERT_EQ(resultsWindow.pageTabs->count(), 4);
    EXPECT_EQ(resultsWindow.pageTabs->tabText(2), "Simulation");
    EXPECT_EQ(resultsWindow.pageTabs->widget(2), resultsWindow.simulationPage);
    EXPECT_EQ(resultsWindow.pageTabs->tabText(0), "Résultats");
    EXPECT_EQ(resultsWindow.pageTabs->widget(0), resultsWindow.resultsGrid);
    EXPECT_EQ(resultsWindow.pageTabs->tabText(1), "Analyse");
    EXPECT_EQ(resultsWindow.pageTabs->widget(1), resultsWindow.analysisPage);
    EXPECT_EQ(resultsWindow.pageTabs->currentIndex(), 0);
    EXPECT_EQ(resultsWindow.cellText(1, 0), "Stratégie des Notations");

    const QString text = resultsWindow.analysisPage->text();
    EXPECT_TRUE(text.contains("Stabilité du premier")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total des Stratégies : A arrive en tête."));
    EXPECT_TRUE(
        text.contains("Calme : le premier reste premier pour un coefficient de 0 à 2,00 "
                      "(actuel 0,5) ; au-dessus, E passe devant."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Notations et Classements"));
    EXPECT_TRUE(text.contains("… et 17 autres.")) << text.toStdString();
    EXPECT_TRUE(text.contains("… et 7 autres."));

    // The user looks at the analysis; the next run shows the grid first.
    QTest::mouseClick(resultsWindow.pageTabs->tabBar(), Qt::LeftButton, {},
                      resultsWindow.pageTabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(resultsWindow.pageTabs->currentIndex(), 1);
    DocumentWindow other(prompts, settings);
    editCell(other, Page::Choices, 1, 1, "Seul");
    ResultsController(prompts, settings).showResults(other, resultsWindow);
    EXPECT_EQ(resultsWindow.pageTabs->currentIndex(), 0);
    EXPECT_TRUE(
        resultsWindow.analysisPage->text().contains("Total des Stratégies : Seul arrive en tête."));
    EXPECT_FALSE(resultsWindow.analysisPage->text().contains("Calme"));
}

namespace {

// Clicks the n-th "Les afficher" link of the page, as the user would.
void clickShowAll(AnalysisPage& page, int n) {
    QTextCursor cursor(page.browser->document());
    for (int k = 0; k <= n; ++k) {
        cursor = page.browser->document()->find("Les afficher", cursor);
        ASSERT_FALSE(cursor.isNull()) << n;
    }
    cursor.setPosition(cursor.selectionStart() + 2);
    page.browser->setTextCursor(cursor);
    page.browser->ensureCursorVisible();
    const QPoint at = page.browser->cursorRect(cursor).center();
    QTest::mouseClick(page.browser->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

TEST(AnalysisPage, ALinkShowsEveryContradictionOfItsCriterion) {
    Document document;
    fillTwoCriteria(document);
    const RunAnalysis analysis =
        runEvaluation(document, "Essai", RegionalSettings::french()).analysis;
    AnalysisPage page;
    page.resize(500, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    page.showAnalysis(analysis, RegionalSettings::pointDecimal());
    const QString few = page.text();
    EXPECT_TRUE(few.contains("… et 7 autres. Les afficher")) << few.toStdString();
    EXPECT_TRUE(few.contains("… et 17 autres. Les afficher"));
    EXPECT_TRUE(few.contains("(actuel 0.5)"));

    clickShowAll(page, 0);
    const QString prixWhole = page.text();
    EXPECT_FALSE(prixWhole.contains("et 7 autres."));
    EXPECT_TRUE(prixWhole.contains("… et 17 autres."));
    EXPECT_EQ(prixWhole.count("est mieux noté que"), few.count("est mieux noté que") + 7);

    clickShowAll(page, 0);  // now Calme's link
    EXPECT_FALSE(page.text().contains("autres."));
    EXPECT_EQ(page.text().count("est mieux noté que"), 30);

    // A new run starts again from the worst few.
    page.showAnalysis(analysis, RegionalSettings::pointDecimal());
    EXPECT_EQ(page.text(), few);

    page.showAnalysis(RunAnalysis{}, RegionalSettings::french());
    EXPECT_TRUE(page.text().contains("Aucune contradiction"));
    EXPECT_FALSE(page.text().contains("Les afficher"));
}

// The run counts the cells left empty as 1; the analysis opens with them, and
// counts them again at the next run, as they stay empty until typed into.
TEST(AnalysisPage, OpensWithTheEmptyCellsCountedAsOne) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    openInWindow(window, twoCriteria());
    window.applyCellChanges(Page::Ratings, {{2, 3, ""}});     // Prix, B
    window.applyCellChanges(Page::Comparisons, {{3, 2, ""},   // Prix, A / B
                                                {2, 13, ""},  // Calme, A / B
                                                {3, 13, ""}});
    ResultsWindow resultsWindow;

    ResultsController(prompts, settings).showResults(window, resultsWindow);

    const QString text = resultsWindow.analysisPage->text();
    EXPECT_TRUE(afterCertainty(text).startsWith(
        "4 cases vides comptées pour 1 : Notations 1, Comparaisons 3\n"))
        << text.toStdString();

    ResultsController(prompts, settings).showResults(window, resultsWindow);
    EXPECT_EQ(resultsWindow.analysisPage->text(), text);
    window.applyCellChanges(Page::Ratings, {{2, 3, "4"}});
    window.applyCellChanges(Page::Comparisons, {{2, 13, "4"}, {3, 13, "5"}});
    ResultsController(prompts, settings).showResults(window, resultsWindow);
    EXPECT_TRUE(afterCertainty(resultsWindow.analysisPage->text())
                    .startsWith("1 case vide comptée pour 1 : Comparaisons 1\n"))
        << resultsWindow.analysisPage->text().toStdString();
}

TEST(AnalysisPage, SaysHowManyProposalsAreStillToConfirm) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    openInWindow(window, twoCriteria());
    window.applyCellChanges(Page::Ranks, {{2, 2, ""}, {2, 3, ""}});  // Prix, A and B
    ASSERT_TRUE(window.proposeFromRatings());
    ResultsWindow resultsWindow;

    ResultsController(prompts, settings).showResults(window, resultsWindow);
    const QString text = resultsWindow.analysisPage->text();
    EXPECT_TRUE(afterCertainty(text).startsWith(
        "2 cases proposées d'après les notations, pas encore confirmées : Classements 2\n"))
        << text.toStdString();

    window.pages()->setCurrentIndex(static_cast<int>(Page::Ranks));
    ASSERT_TRUE(window.confirmProposals());
    ResultsController(prompts, settings).showResults(window, resultsWindow);
    EXPECT_FALSE(resultsWindow.analysisPage->text().contains("proposée"));
}

// A document keeps 62 alternatives and the run scores 60: the tab says which
// ones it left out, before anything else, and nothing once they are gone.
TEST(AnalysisPage, OpensWithTheAlternativesTheRunLeftOut) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    openInWindow(window, twoCriteria());
    for (int row = 6; row <= 60; ++row) {
        editCell(window, Page::Choices, 1, row, "Choix " + std::to_string(row));
    }
    editCell(window, Page::Choices, 1, 62, "Zoé <b>");
    ResultsWindow resultsWindow;

    ResultsController(prompts, settings).showResults(window, resultsWindow);

    const QString text = resultsWindow.analysisPage->text();
    EXPECT_TRUE(afterCertainty(text).startsWith(
        "Le choix « Zoé <b> » (ligne 62) n'est pas évalué : "
        "l'évaluation ne prend que les 60 premières lignes de « Choix »"))
        << text.toStdString();

    editCell(window, Page::Choices, 1, 62, "");
    ResultsController(prompts, settings).showResults(window, resultsWindow);
    EXPECT_FALSE(resultsWindow.analysisPage->text().contains("Zoé"))
        << resultsWindow.analysisPage->text().toStdString();
}

// While cells are open the tab opens with the certainty of the winner at the
// target chosen above it, and the questions still open; the choice is the
// controller's for the next runs.
TEST(AnalysisPage, OpensWithTheCertaintyAtTheChosenTarget) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    openInWindow(window, twoCriteria());
    // Every note and rank of Calme open: 10 pairs and 5 ranks.
    std::vector<CellText> notes;
    for (int row = 13; row <= 22; ++row) {
        notes.push_back({2, row, ""});
        notes.push_back({3, row, ""});
    }
    window.applyCellChanges(Page::Comparisons, notes);
    window.applyCellChanges(Page::Ranks,
                            {{2, 8, ""}, {2, 9, ""}, {2, 10, ""}, {2, 11, ""}, {2, 12, ""}});
    const Decision decision = readDecision(window.document());
    ResultsWindow resultsWindow;
    ResultsController controller(prompts, settings);
    AnalysisPage& page = *resultsWindow.analysisPage;

    controller.showResults(window, resultsWindow);
    ASSERT_EQ(page.targetChoice->count(), 3);
    EXPECT_EQ(page.targetChoice->itemText(0), "90 %");
    EXPECT_EQ(page.targetChoice->currentText(), "95 %");
    for (const int choice : {2, 0}) {
        SCOPED_TRACE(choice);
        // The user chooses while the results are shown.
        QString shown;
        prompts.whileModal = [&](QDialog&) {
            page.targetChoice->setCurrentIndex(choice);
            emit page.targetChoice->activated(choice);
            shown = page.text();
        };
        controller.showResults(window, resultsWindow);
        const double target = certaintyTargets[choice];
        const Certainty certainty = assessCertainty(decision, {.target = target});
        EXPECT_EQ(certainty.open, 15);
        const QStringList lines = shown.split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0].toStdString(), certaintySentence(certainty, decision, settings));
        EXPECT_EQ(lines[1], "Questions encore ouvertes : 15.");
        EXPECT_TRUE(lines[2].startsWith("25 cases vides comptées pour 1"))
            << lines[2].toStdString();
        EXPECT_DOUBLE_EQ(controller.certaintyTarget(), target);
    }
    prompts.whileModal = {};
    // The next run, in the same window or another, keeps the last choice.
    ResultsWindow otherWindow;
    controller.showResults(window, otherWindow);
    EXPECT_EQ(otherWindow.analysisPage->targetChoice->currentText(), "90 %");
    EXPECT_TRUE(page.text().contains("pour 90 %") || page.text().contains("est premier dans"))
        << page.text().toStdString();
    EXPECT_EQ(otherWindow.analysisPage->text(), page.text());

    // Nothing open: the tab says nothing of the certainty.
    openInWindow(window, twoCriteria());
    controller.showResults(window, resultsWindow);
    EXPECT_TRUE(page.text().startsWith(QString::fromStdString(stabilityHeading)))
        << page.text().toStdString();
}
