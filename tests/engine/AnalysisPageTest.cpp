/*
 * Runs the engine on a document of five alternatives and two criteria and reads the French text
 * that the analysis page makes of the result. One test goes the whole way, from a document
 * window's calculation to the tabs of the results window; the other hands an analysis straight to
 * a page of its own to try the check box. Both rely on the same filled document, whose 20
 * contradictions and change of leader at 2 are known beforehand. Each new run must replace the
 * previous text and put the view back to its starting state.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "LaidOutDocument.h"
#include "document/DocumentWindow.h"
#include "engine/AnalysisPage.h"
#include "engine/Engine.h"
#include "engine/ResultsWindow.h"
#include "support/ScriptedPrompts.h"

using namespace testing_documents;

namespace {

// A leads on every strategy. On "Calme" the ratings run the other way from
// the ranks and the notes: 20 contradictions. In the ratings, every other
// alternative gains on A as Calme grows and all catch up with it at 2; E,
// the fastest, passes first.
void fillTwoCriteria(Document& document) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    for (int row = 0; row < 5; ++row) {
        document.choix.setCell(1, row + 1, names[row]);
    }
    document.criteres.setCell(1, 1, "Prix");
    document.criteres.setCell(2, 1, "2");
    document.criteres.setCell(1, 2, "Calme");
    document.criteres.setCell(2, 2, "0,5");
    // Prix is rated 9 down to 5 and Calme 1 up to 5. With Prix at 2 and Calme at k, A scores 18 +
    // k and E 10 + 5k, level at k = 2. On Calme each of the ten pairs goes against both its
    // comparison and its rank, which makes the 20.
    layOut(
        document, [](int c, int a) { return std::to_string(c == 0 ? 9 - a : a + 1); },
        [](int, int, int) { return std::pair<std::string, std::string>("6", "3"); },
        [](int, int a) { return std::to_string(a + 1); });
}

}  // namespace

TEST(AnalysePage, IsTheSecondTabOfTheResultsAndFollowsEachRun) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    TMDIChild window(prompts, settings);
    fillTwoCriteria(window.document());
    Engine engine;
    TResultat resultat;

    window.Calcule(engine, resultat);

    ASSERT_EQ(resultat.Pages->count(), 2);
    EXPECT_EQ(resultat.Pages->tabText(0), "Résultats");
    EXPECT_EQ(resultat.Pages->widget(0), resultat.StringGrid1);
    EXPECT_EQ(resultat.Pages->tabText(1), "Analyse");
    EXPECT_EQ(resultat.Pages->widget(1), resultat.Analyse);
    EXPECT_EQ(resultat.Pages->currentIndex(), 0);
    EXPECT_EQ(resultat.cellText(1, 0), "Stratégie des Notations");

    const QString text = resultat.Analyse->text();
    EXPECT_TRUE(text.contains("Stabilité du premier")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total des Stratégies : A arrive en tête."));
    // Just past the limit, at 3 for instance, the ratings give A 21, B 22, C 23, D 24 and E 25.
    EXPECT_TRUE(
        text.contains("Calme : le premier reste premier pour un coefficient de 0 à 2,00 "
                      "(actuel 0,5) ; au-dessus, E passe devant."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Notations et Classements"));
    // Three of the 20 are listed, the rest only counted.
    EXPECT_TRUE(text.contains("… et 17 autres.")) << text.toStdString();

    // The user looks at the analysis; the next run shows the grid first.
    QTest::mouseClick(resultat.Pages->tabBar(), Qt::LeftButton, {},
                      resultat.Pages->tabBar()->tabRect(1).center());
    EXPECT_EQ(resultat.Pages->currentIndex(), 1);
    // A second document is run into the same results window, so whatever the first run left there
    // would show.
    TMDIChild other(prompts, settings);
    other.document().choix.setCell(1, 1, "Seul");
    other.Calcule(engine, resultat);
    EXPECT_EQ(resultat.Pages->currentIndex(), 0);
    EXPECT_TRUE(resultat.Analyse->text().contains("Total des Stratégies : Seul arrive en tête."));
    // "Calme" exists only in the first document.
    EXPECT_FALSE(resultat.Analyse->text().contains("Calme"));
}

TEST(AnalysePage, TheBoxShowsEveryContradictionOnDemand) {
    Document document;
    fillTwoCriteria(document);
    Engine engine;
    // The evaluation has to come first: the analysis reads the scores it leaves in the engine.
    evaluate(document, engine, "Essai");
    const RunAnalysis analysis = analyse(document, engine);
    AnalysisPage page;
    page.resize(500, 300);

    page.showAnalysis(analysis, RegionalSettings::pointDecimal());
    ASSERT_TRUE(page.AllContradictions->isEnabled());
    EXPECT_FALSE(page.AllContradictions->isChecked());
    const QString few = page.text();
    EXPECT_TRUE(few.contains("… et 17 autres."));
    // The document holds "0,5"; the separator shown comes from the settings passed to the page.
    EXPECT_TRUE(few.contains("(actuel 0.5)"));

    page.AllContradictions->click();
    const QString all = page.text();
    EXPECT_FALSE(all.contains("autres."));
    // The sentences are counted because ticking the box must add the 17 hidden ones and keep those
    // already shown.
    EXPECT_EQ(all.count("est mieux noté que"), few.count("est mieux noté que") + 17);

    // A new run starts again from the worst few.
    page.showAnalysis(analysis, RegionalSettings::pointDecimal());
    EXPECT_FALSE(page.AllContradictions->isChecked());
    EXPECT_TRUE(page.text().contains("… et 17 autres."));

    // Nothing hidden: nothing to ask for.
    page.showAnalysis(RunAnalysis{}, RegionalSettings::french());
    // An empty analysis has nothing to unfold, so the box is disabled as well as unticked.
    EXPECT_FALSE(page.AllContradictions->isEnabled());
    EXPECT_TRUE(page.text().contains("Aucune contradiction"));
}
