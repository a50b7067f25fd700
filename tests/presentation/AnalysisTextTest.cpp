/*
 * Fills RunAnalysis values by hand, with only the fields a test is about, and compares the French
 * texts describeAnalysis makes of them. No analysis is computed here, so the figures need not
 * follow from one another. The regional settings passed along decide the decimal separator. The
 * rounding of interval ends is also checked on its own, through formatEnd.
 */
#include "presentation/AnalysisText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace valembra;

namespace {

// A criterion with current coefficient 2. An end without a value means that the first stays first
// however far the coefficient goes on that side.
CoefficientStability prix(std::optional<IntervalEnd> low, std::optional<IntervalEnd> high) {
    return {"Prix", 2, std::move(low), std::move(high)};
}

RunAnalysis leading(std::vector<CoefficientStability> criteria) {
    RunAnalysis analysis;
    // Only slot 3 is filled, the one headed "Total des Stratégies"; the other slots keep their
    // default state, which reads as having nothing to rank.
    analysis.stability[3] = {Lead::Ahead, "Nantes", "", std::move(criteria)};
    return analysis;
}

}  // namespace

TEST(AnalysisText, IntervalSentencesUnderBothSeparators) {
    struct Case {
        CoefficientStability criterion;
        char separator;
        std::string sentence;
    };
    // The ends present choose the wording: both give "de 1,20 à 4,75", a low one alone "au-dessus
    // de", a high one alone "de 0 à". A low end at 0 has no coefficients below it in the range, so
    // the sentence says who draws level at 0 instead of who passes in front.
    const Case cases[] = {
        {prix(IntervalEnd{1.2, "Lyon"}, IntervalEnd{4.75, "Brest"}), ',',
         "Prix : le premier reste premier pour un coefficient de 1,20 à 4,75 (actuel 2) ; en "
         "dessous, Lyon passe devant ; au-dessus, Brest passe devant."},
        {prix(IntervalEnd{1.2, "Lyon"}, std::nullopt), '.',
         "Prix : le premier reste premier pour un coefficient au-dessus de 1.20 (actuel 2) ; en "
         "dessous, Lyon passe devant."},
        {prix(std::nullopt, IntervalEnd{4.75, "Brest"}), ',',
         "Prix : le premier reste premier pour un coefficient de 0 à 4,75 (actuel 2) ; au-dessus, "
         "Brest passe devant."},
        {prix(IntervalEnd{0, "Lyon"}, std::nullopt), ',',
         "Prix : le premier reste premier pour un coefficient au-dessus de 0,00 (actuel 2) ; à 0, "
         "Lyon le rejoint."},
        // An end that would read as the current coefficient gets more decimals.
        {{"Climat", 1.5, IntervalEnd{1.4999, "Lyon"}, std::nullopt},
         ',',
         "Climat : le premier reste premier pour un coefficient au-dessus de 1,4999 (actuel 1,5) ; "
         "en dessous, Lyon passe devant."},
    };
    for (const Case& c : cases) {
        RegionalSettings settings = RegionalSettings::french();
        // Only the separator changes; the wording stays French even with a decimal point.
        settings.decimalSeparator = c.separator;
        const AnalysisText text = describeAnalysis(leading({c.criterion}), settings);
        ASSERT_EQ(text.stability[3].criteria.size(), 1u);
        EXPECT_EQ(text.stability[3].criteria[0], c.sentence);
    }
}

TEST(AnalysisText, LeadersTiesAndCriteriaStableEverywhere) {
    // Prix and Climat without ends are stable everywhere and share one sentence, placed after the
    // criterion that has a limit. Three criteria therefore give two sentences, although the shared
    // one starts with the first criterion.
    RunAnalysis analysis = leading({prix(std::nullopt, std::nullopt),
                                    prix(std::nullopt, IntervalEnd{3, "Lyon"}),
                                    {"Climat", 1, std::nullopt, std::nullopt}});
    analysis.stability[1] = {Lead::Tied, "Lyon", "Brest", {}};

    const AnalysisText text = describeAnalysis(analysis, RegionalSettings::french());

    EXPECT_EQ(text.stability[0].heading, "Stratégie des Notations");
    EXPECT_EQ(text.stability[0].summary, "Aucun choix à classer.");
    EXPECT_EQ(text.stability[1].summary,
              "Lyon et Brest sont à égalité en tête : il n'y a pas de premier seul.");
    EXPECT_TRUE(text.stability[1].criteria.empty());
    EXPECT_EQ(text.stability[3].heading, "Total des Stratégies");
    EXPECT_EQ(text.stability[3].summary, "Nantes arrive en tête.");
    ASSERT_EQ(text.stability[3].criteria.size(), 2u);
    EXPECT_EQ(text.stability[3].criteria[1],
              "Prix, Climat : le premier reste premier quel que soit le coefficient.");
}

TEST(AnalysisText, AgreementPlacesAndContradictions) {
    RunAnalysis analysis;
    analysis.names[0] = "Lyon";
    analysis.names[1] = "Brest";
    // The three values cover the forms an agreement can take: 1/3 is rounded to "0,33", a missing
    // value reads "non défini", and -1 keeps its sign and two decimals.
    analysis.agreement.pairs = {{{Strategy::Ratings, Strategy::Comparisons, 1.0 / 3},
                                 {Strategy::Ratings, Strategy::Ranks, std::nullopt},
                                 {Strategy::Comparisons, Strategy::Ranks, -1.0}}};
    // The places stand in the order Notations, Comparaisons, Classements; place 1 is written "1er"
    // and the others take "e".
    analysis.agreement.apart = {{"Lyon", {1, 3, 2}}};
    CriterionContradictions calme{"Calme", {}};
    // The 0 and 1 are positions in names: Lyon is rated 7 against 4 for Brest, yet has rank 3
    // against 1. The entries below swap the two, so Brest comes first in their sentences.
    calme.found.push_back({ContradictionKind::Rank, 0, 1, 7, 4, 3, 1});
    for (int k = 0; k < 4; ++k) {
        calme.found.push_back({ContradictionKind::Comparison, 1, 0, 6.5, 2, 2, 8});
    }
    analysis.contradictions = {{"Prix", {}}, calme};

    const AnalysisText few = describeAnalysis(analysis, RegionalSettings::french());

    EXPECT_EQ(few.agreement[0], (std::array<std::string, 2>{"Notations et Comparaisons", "0,33"}));
    EXPECT_EQ(few.agreement[1][1], "non défini");
    EXPECT_EQ(few.agreement[2],
              (std::array<std::string, 2>{"Comparaisons et Classements", "-1,00"}));
    EXPECT_EQ(few.apart, std::vector<std::string>{
                             "Lyon : 1er aux Notations, 3e aux Comparaisons, 2e aux Classements."});
    ASSERT_EQ(few.contradictions.size(), 1u);  // Prix has none
    // The index is the criterion's position in the analysis, not in this shorter list: Calme is
    // still 1 although Prix was left out.
    EXPECT_EQ(few.contradictions[0].index, 1);
    EXPECT_EQ(few.contradictions[0].criterion, "Calme");
    ASSERT_EQ(few.contradictions[0].shown.size(), 3u);
    // Calme has five contradictions, one of rank and four of comparison; three are shown and the
    // other two only counted.
    EXPECT_EQ(few.contradictions[0].hidden, 2);
    EXPECT_EQ(few.contradictions[0].shown[0],
              "Lyon est mieux noté que Brest (7 contre 4) mais classé derrière (rang 3 contre 1).");
    EXPECT_EQ(few.contradictions[0].shown[1],
              "Brest est mieux noté que Lyon (6,5 contre 2) mais reçoit la note la plus basse dans "
              "leur comparaison (2 contre 8).");

    // The last argument lists the criteria to show in full, by the same index as above, so the
    // five sentences of criterion 1 appear and none is counted as hidden.
    const AnalysisText all = describeAnalysis(analysis, RegionalSettings::pointDecimal(), {1});
    EXPECT_EQ(all.contradictions[0].shown.size(), 5u);
    EXPECT_EQ(all.contradictions[0].hidden, 0);
    EXPECT_NE(all.contradictions[0].shown[1].find("(6.5 contre 2)"), std::string::npos);
}

TEST(AnalysisText, EndsKeepTwoDecimalsUnlessThatHidesTheChange) {
    struct Case {
        double end;
        double current;
        std::string text;
    };
    // With two decimals 1.999 would read "2,00", the same as the current 2, so a third is added.
    // 2.0000001 still looks like 2 at six decimals, where the search stops. A tiny negative end
    // must read "0,00", without a minus sign.
    const Case cases[] = {
        {1.2, 2, "1,20"},    {4.754, 2, "4,75"},
        {1.999, 2, "1,999"}, {2.0000001, 2, "2,000000"},  // no closer than six decimals tell
        {0, 2, "0,00"},      {-0.0000001, 1, "0,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatEnd(c.end, c.current, ','), c.text) << c.end;
    }
}

TEST(AnalysisText, EmptyCellsNameOnlyThePagesThatHaveSome) {
    struct Case {
        EmptyCellCounts empties;
        std::string sentence;
    };
    // The sentence opens with the sum, 2 + 9 + 1 = 12, and leaves out pages whose count is 0. One
    // cell takes the singular, and no empty cell gives an empty string rather than a sentence
    // about 0.
    const Case cases[] = {
        {{0, 0, 0}, ""},
        {{1, 0, 0}, "1 case vide comptée pour 1 : Notations 1"},
        {{0, 1, 0}, "1 case vide comptée pour 1 : Comparaisons 1"},
        {{2, 9, 1}, "12 cases vides comptées pour 1 : Notations 2, Comparaisons 9, Classements 1"},
        {{0, 4, 3}, "7 cases vides comptées pour 1 : Comparaisons 4, Classements 3"},
        {{5, 0, 2}, "7 cases vides comptées pour 1 : Notations 5, Classements 2"},
    };
    for (const Case& c : cases) {
        RunAnalysis analysis;
        analysis.emptyCells = c.empties;
        EXPECT_EQ(describeAnalysis(analysis, RegionalSettings::french()).emptyCells, c.sentence);
    }
}

TEST(AnalysisText, ProposalsNameOnlyThePagesThatHaveSome) {
    struct Case {
        ProposedCellCounts proposed;
        std::string sentence;
    };
    const Case cases[] = {
        {{0, 0}, ""},
        {{0, 1}, "1 case proposée d'après les notations, pas encore confirmée : Classements 1"},
        {{60, 20},
         "80 cases proposées d'après les notations, pas encore confirmées : Comparaisons 60, "
         "Classements 20"},
        {{2, 0}, "2 cases proposées d'après les notations, pas encore confirmées : Comparaisons 2"},
    };
    for (const Case& c : cases) {
        RunAnalysis analysis;
        analysis.proposedCells = c.proposed;
        const AnalysisText text = describeAnalysis(analysis, RegionalSettings::french());
        EXPECT_EQ(text.proposedCells, c.sentence);
        // Proposed cells are counted apart and must not also appear as empty ones.
        EXPECT_EQ(text.emptyCells, "");
    }
}

// The page wraps its text: a name in « » and the colon stay on their line.
TEST(AnalysisText, WarningsKeepTheirQuotesAndColonsWithTheirWords) {
    RunAnalysis analysis;
    // The input has ordinary spaces. Those inside the quotes and before the colon become no-break
    // spaces, while the one after the colon stays ordinary, so the line can still wrap there.
    analysis.warnings = {"Le choix « Lyon » (ligne 61) n'est pas évalué : voyez « Choix »."};
    const AnalysisText text = describeAnalysis(analysis, RegionalSettings::french());
    ASSERT_EQ(text.warnings.size(), 1u);
    EXPECT_EQ(text.warnings[0],
              "Le choix «\u00A0Lyon\u00A0» (ligne 61) n'est pas évalué\u00A0: voyez "
              "«\u00A0Choix\u00A0».");
}

TEST(AnalysisText, TheCriteriaPlacedFromValuesAreListedWithTheirDirectionAndScale) {
    RunAnalysis analysis;
    EXPECT_EQ(describeAnalysis(analysis, RegionalSettings::french()).criterionValues, "");
    // The third field is the scale: an empty one is left out of the sentence, while "20" adds
    // "échelle 20". The second field picks the direction, "moins" for the lowest value being best.
    analysis.criterionValues = {{"Prix", "moins", ""}, {"Test", "plus", "20"}};
    EXPECT_EQ(describeAnalysis(analysis, RegionalSettings::french()).criterionValues,
              "Notes ramenées de valeurs sur 0 à 9 : Prix (le moins est le mieux), Test (le plus "
              "est le mieux, échelle 20)");
}
