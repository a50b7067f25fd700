#include "engine/Analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "core/NumberText.h"
#include "document/VmbFile.h"
#include "engine/Evaluation.h"
#include "support/ResultMessage.h"

using namespace valembra;

using namespace testing_documents;

namespace {

ItemValue table(std::vector<std::vector<std::string>> values) {
    return [values](int c, int a) { return values.at(c).at(a); };
}

// The notes of the one pair A / B of two alternatives, per criterion.
PairNotes onePair(std::vector<std::pair<std::string, std::string>> notes) {
    return [notes](int c, int, int) { return notes.at(c); };
}

RunAnalysis analysed(Document& document) {
    const Decision decision = readDecision(document);
    const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
    return analyse(decision, decision.weights(), firstListed(evaluation.blocks));
}

// The alternative listed first by a real run with one coefficient changed.
std::string firstListedWith(Document document, int criterionRow, double coefficient,
                            Strategy strategy) {
    document.criteria.setCell(2, criterionRow, formatGeneral(coefficient, ','));
    const Evaluation evaluation = evaluate(document, "Essai");
    const auto& entries = evaluation.blocks[static_cast<int>(strategy)].entries;
    return entries.empty() ? "" : entries.front().name;
}

int criterionRowOf(const Document& document, const std::string& name) {
    for (int row = 1; row <= criterionRows; ++row) {
        if (document.criteria.cell(1, row) == name) {
            return row;
        }
    }
    return 0;
}

// Checks every end of every interval against real runs: the leader is first
// just inside, the rival just outside; an absent end holds at 0 and far up.
void expectEndsHoldInRealRuns(const Document& document, const RunAnalysis& analysis) {
    for (int s = 0; s < strategyCount; ++s) {
        const Strategy strategy = static_cast<Strategy>(s);
        const StrategyStability& stability = analysis.stability[s];
        if (stability.lead != Lead::Ahead) {
            continue;
        }
        for (const CoefficientStability& criterion : stability.criteria) {
            const int row = criterionRowOf(document, criterion.criterion);
            const std::string what = criterion.criterion + " in strategy " + std::to_string(s);
            auto firstAt = [&](double coefficient) {
                return firstListedWith(document, row, coefficient, strategy);
            };
            EXPECT_EQ(firstAt(criterion.coefficient), stability.leader) << what;
            if (criterion.low) {
                const double at = criterion.low->coefficient;
                const double step = 1e-9 * std::max(1.0, at);
                EXPECT_LT(at, criterion.coefficient) << what;
                EXPECT_EQ(firstAt(at + step), stability.leader) << what;
                if (at > 0) {
                    EXPECT_EQ(firstAt(at - step), criterion.low->rival) << what;
                }
            } else {
                EXPECT_EQ(firstAt(0), stability.leader) << what;
            }
            if (criterion.high) {
                const double at = criterion.high->coefficient;
                const double step = 1e-9 * std::max(1.0, at);
                EXPECT_GT(at, criterion.coefficient) << what;
                EXPECT_EQ(firstAt(at - step), stability.leader) << what;
                EXPECT_EQ(firstAt(at + step), criterion.high->rival) << what;
            } else {
                EXPECT_EQ(firstAt(criterion.coefficient * 1000 + 1000), stability.leader) << what;
            }
        }
    }
}

// Two alternatives, A ahead of B everywhere at the weights X = 2, Y = 1, and
// a criterion Z on which they are level. In every strategy A's lead grows
// with X and shrinks with Y:
//   ratings      A 6, 1, 5   B 2, 5, 5
//   comparisons  A 7, 1, 5   B 2, 9, 5   (one comparison each: the mean is the note)
//   ranks        A 1, 4, 2   B 2, 1, 2   (10 / rank: A 10, 2.5, 5; B 5, 10, 5)
Document twoAlternatives() {
    Document document = withInputs({"A", "B"}, {{"X", "2"}, {"Y", "1"}, {"Z", "3"}});
    layOut(document, table({{"6", "2"}, {"1", "5"}, {"5", "5"}}),
           onePair({{"7", "2"}, {"1", "9"}, {"5", "5"}}),
           table({{"1", "2"}, {"4", "1"}, {"2", "2"}}));
    return document;
}

}  // namespace

TEST(WeightStability, TwoAlternativesFlipWhereTheirLinesCross) {
    Document document = twoAlternatives();
    const RunAnalysis analysis = analysed(document);

    // Where A's score equals B's as X (or Y) moves, the others staying:
    //   ratings      6x + 1 = 2x + 5            x = 1     12 + y = 4 + 5y      y = 2
    //   comparisons  7x + 1 = 2x + 9            x = 1.6   14 + y = 4 + 9y      y = 1.25
    //   ranks        10x + 2.5 = 5x + 10        x = 1.5   20 + 2.5y = 10 + 10y y = 4/3
    //   total        23x + 4.5 = 9x + 24        x = 19.5 / 14
    //                46 + 4.5y = 18 + 24y       y = 28 / 19.5
    struct Case {
        Strategy strategy;
        double xFrom;
        double yTo;
    };
    const Case cases[] = {
        {Strategy::Ratings, 1, 2},
        {Strategy::Comparisons, 1.6, 1.25},
        {Strategy::Ranks, 1.5, 4.0 / 3},
        {Strategy::Total, 19.5 / 14, 28 / 19.5},
    };
    for (const Case& c : cases) {
        const StrategyStability& stability = analysis.stability[static_cast<int>(c.strategy)];
        const std::string what = "strategy " + std::to_string(static_cast<int>(c.strategy));
        ASSERT_EQ(stability.lead, Lead::Ahead) << what;
        EXPECT_EQ(stability.leader, "A") << what;
        ASSERT_EQ(stability.criteria.size(), 3u) << what;

        const CoefficientStability& x = stability.criteria[0];
        EXPECT_EQ(x.criterion, "X");
        EXPECT_EQ(x.coefficient, 2);
        ASSERT_TRUE(x.low) << what;
        EXPECT_NEAR(x.low->coefficient, c.xFrom, 1e-12) << what;
        EXPECT_EQ(x.low->rival, "B") << what;
        EXPECT_FALSE(x.high) << what;

        const CoefficientStability& y = stability.criteria[1];
        EXPECT_FALSE(y.low) << what;
        ASSERT_TRUE(y.high) << what;
        EXPECT_NEAR(y.high->coefficient, c.yTo, 1e-12) << what;
        EXPECT_EQ(y.high->rival, "B") << what;

        EXPECT_TRUE(stability.criteria[2].stableEverywhere()) << what;
    }
    expectEndsHoldInRealRuns(document, analysis);
}

TEST(WeightStability, AtTheFlipPointTheLeadIsATieAndTheIntervalIsOpen) {
    Document document = twoAlternatives();
    document.criteria.setCell(2, 1, "1");  // the ratings' flip point for X

    const RunAnalysis analysis = analysed(document);

    const StrategyStability& ratings = analysis.stability[0];
    EXPECT_EQ(ratings.lead, Lead::Tied);
    EXPECT_EQ(ratings.tiedWith, ratings.leader == "A" ? "B" : "A");
    EXPECT_TRUE(ratings.criteria.empty());

    const Evaluation evaluation = evaluate(document, "Essai");
    EXPECT_EQ(evaluation.blocks[0].entries[0].score, evaluation.blocks[0].entries[1].score);
    EXPECT_EQ(ratings.leader, evaluation.blocks[0].entries[0].name);
}

TEST(WeightStability, ALeadThatOnlyVanishesAtZeroEndsAtZero) {
    // B has nothing on X; A's lead is X's whole weight.
    Document document = withInputs({"A", "B"}, {{"X", "2"}, {"Y", "1"}});
    layOut(document, table({{"5", "0"}, {"3", "3"}}), noNotes(), noValues());

    const RunAnalysis analysis = analysed(document);

    const CoefficientStability& x = analysis.stability[0].criteria[0];
    ASSERT_TRUE(x.low);
    EXPECT_EQ(x.low->coefficient, 0);
    EXPECT_EQ(x.low->rival, "B");
    EXPECT_FALSE(x.high);
    EXPECT_EQ(firstListedWith(document, 1, 1e-9, Strategy::Ratings), "A");
    EXPECT_TRUE(analysis.stability[0].criteria[1].stableEverywhere());
}

TEST(WeightStability, OfTwoRivalsLevelAtOneEndTheSteeperTakesOver) {
    // With Y = 1 and X = w: L = 5w, R1 = 10, R2 = 2.5w + 5. Both reach L at
    // w = 2; below it R1, which L gains on faster, is ahead of R2.
    Document document = withInputs({"R2", "L", "R1"}, {{"X", "4"}, {"Y", "1"}});
    layOut(document, table({{"2,5", "5", "0"}, {"5", "0", "10"}}), noNotes(), noValues());

    const RunAnalysis analysis = analysed(document);

    const CoefficientStability& x = analysis.stability[0].criteria[0];
    EXPECT_EQ(analysis.stability[0].leader, "L");
    ASSERT_TRUE(x.low);
    EXPECT_DOUBLE_EQ(x.low->coefficient, 2);
    EXPECT_EQ(x.low->rival, "R1");
    expectEndsHoldInRealRuns(document, analysis);
}

TEST(WeightStability, NoAlternativeOneAlternativeAndNoCriterion) {
    Document empty = withInputs({}, {{"X", "2"}});
    layOut(empty, noValues(), noNotes(), noValues());
    for (const StrategyStability& stability : analysed(empty).stability) {
        EXPECT_EQ(stability.lead, Lead::NoAlternative);
        EXPECT_TRUE(stability.criteria.empty());
    }

    Document alone = withInputs({"Seul"}, {{"X", "2"}, {"Y", "0"}});
    layOut(alone, table({{"3"}, {"4"}}), noNotes(), noValues());
    for (const StrategyStability& stability : analysed(alone).stability) {
        EXPECT_EQ(stability.lead, Lead::Ahead);
        EXPECT_EQ(stability.leader, "Seul");
        ASSERT_EQ(stability.criteria.size(), 2u);
        EXPECT_TRUE(stability.criteria[0].stableEverywhere());
        EXPECT_TRUE(stability.criteria[1].stableEverywhere());
    }

    // Without criteria every score is 0: all level.
    Document noCriterion = withInputs({"A", "B"}, {});
    EXPECT_EQ(analysed(noCriterion).stability[3].lead, Lead::Tied);
}

TEST(WeightStability, DuplicateNamesAndACriterionWithoutBlock) {
    // Two rows named "Lyon": each keeps its own values, so the first listed
    // (rated 9 on Prix) can lose to the other one (rated 1). "Emploi" was
    // added after the layout: it has no block and moves nothing.
    Document document = withInputs({"Lyon", "Nantes", "Lyon"}, {{"Prix", "2"}, {"Calme", "1"}});
    layOut(document, table({{"1", "5", "9"}, {"8", "1", "1"}}), noNotes(), noValues());
    document.criteria.setCell(1, 3, "Emploi");
    document.criteria.setCell(2, 3, "4");

    const RunAnalysis analysis = analysed(document);

    // Scores 10, 11 and 19; on Prix the leader gains 8 a unit on the other
    // Lyon and 4 on Nantes: level with them at 2 - 9 / 8 and at 0.
    const StrategyStability& ratings = analysis.stability[0];
    EXPECT_EQ(ratings.leader, "Lyon");
    ASSERT_EQ(ratings.criteria.size(), 3u);
    ASSERT_TRUE(ratings.criteria[0].low);
    EXPECT_DOUBLE_EQ(ratings.criteria[0].low->coefficient, 0.875);
    EXPECT_EQ(ratings.criteria[0].low->rival, "Lyon");
    EXPECT_TRUE(ratings.criteria[2].stableEverywhere());
    expectEndsHoldInRealRuns(document, analysis);
}

// The chart of the same document tells the two "Lyon" apart by place: the
// first leads at 0, the second takes over from it.
TEST(Sensitivity, EachLeaderIsGivenByItsPlaceAsNamesMayRepeat) {
    Document document = withInputs({"Lyon", "Nantes", "Lyon"}, {{"Prix", "2"}, {"Calme", "1"}});
    layOut(document, table({{"1", "5", "9"}, {"8", "1", "1"}}), noNotes(), noValues());
    const Decision decision = readDecision(document);
    const Sensitivity chart = sensitivity(decision, decision.weights(), Strategy::Ratings, 0, 10);

    ASSERT_EQ(chart.lines.size(), 3u);
    EXPECT_EQ(chart.leaderLineAtZero, 0);
    ASSERT_EQ(chart.changes.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.changes[0].coefficient, 0.875);
    EXPECT_EQ(chart.changes[0].line, 2);
    EXPECT_EQ(chart.changes[0].leader, "Lyon");
}

// Real runs confirm every end on the example document and on a few made-up
// documents of several alternatives and criteria with decimal weights.
TEST(WeightStability, EndsHoldInRealRuns) {
    const Result<LoadedFile> example = loadVmbFile(VALEMBRA_EXAMPLES "/Demenagement.vmb");
    ASSERT_EQ(messageOf(example), "");
    Document document = example.value().document;
    expectEndsHoldInRealRuns(document, analysed(document));

    for (std::uint32_t seed : {1u, 7u, 42u, 2026u}) {
        std::uint32_t state = seed;
        auto next = [&](int below) {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
        };
        Document made =
            withInputs({"Lyon", "Nantes", "Brest", "Lille", "Pau", "Metz"},
                       {{"Prix", "1,5"}, {"Climat", "2"}, {"Emploi", "0,75"}, {"Écoles", "3"}});
        layOut(
            made, [&](int, int) { return std::to_string(next(10)); },
            [&](int, int, int) {
                const int note = next(10);
                return std::pair(std::to_string(note), std::to_string(9 - note));
            },
            [&](int, int) { return std::to_string(1 + next(6)); });
        const RunAnalysis analysis = analysed(made);
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectEndsHoldInRealRuns(made, analysis);
    }
}

TEST(KendallTau, TableOfRankings) {
    struct Case {
        std::vector<double> first;
        std::vector<double> second;
        std::optional<double> tau;
    };
    const Case cases[] = {
        {{4, 3, 2, 1}, {4, 3, 2, 1}, 1.0},
        {{4, 3, 2, 1}, {1, 2, 3, 4}, -1.0},
        {{4, 3, 2, 1}, {4, 2, 3, 1}, 4.0 / 6},  // one neighbouring swap: 5 - 1 of 6 pairs
        {{3, 2, 1}, {30, 20, 10}, 1.0},         // only the order counts
        {{1, 1, 2}, {1, 2, 3}, 2 / std::sqrt(6.0)},
        {{1, 1, 1}, {1, 2, 3}, std::nullopt},
        {{5}, {5}, std::nullopt},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto tau = kendallTau(c.first, c.second);
        ASSERT_EQ(tau.has_value(), c.tau.has_value()) << ::testing::PrintToString(c.second);
        if (tau) {
            EXPECT_NEAR(*tau, *c.tau, 1e-12) << ::testing::PrintToString(c.second);
        }
    }
}

namespace {

// On "Prix", four alternatives rated A > B > C > D and ranked in the same
// order; the comparisons say the opposite in every pair. On "Calme", A is
// rated above C but ranked below it, D above B but ranked below it; C and D
// are rated level and every note is level, which says nothing.
Document contradicting() {
    Document document = withInputs({"A", "B", "C", "D"}, {{"Prix", "1"}, {"Calme", "0,5"}});
    layOut(
        document, table({{"9", "7", "5", "3"}, {"8", "3", "5", "5"}}),
        [](int c, int, int) {
            return c == 0 ? std::pair<std::string, std::string>("1", "8")
                          : std::pair<std::string, std::string>("5", "5");
        },
        table({{"1", "2", "3", "4"}, {"2", "3", "1", "4"}}));
    return document;
}

}  // namespace

TEST(Agreement, OppositeStrategiesAndPlacesFarApart) {
    Document document = contradicting();
    const Agreement agreement = analysed(document).agreement;

    ASSERT_TRUE(agreement.pairs[0].tau);
    EXPECT_EQ(agreement.pairs[0].first, Strategy::Ratings);
    EXPECT_EQ(agreement.pairs[0].second, Strategy::Comparisons);
    // Places: ratings A B C D, comparisons D C B A, ranks A C B D.
    EXPECT_NEAR(*agreement.pairs[0].tau, -1, 1e-12);
    EXPECT_NEAR(*agreement.pairs[1].tau, 4.0 / 6, 1e-12);
    EXPECT_NEAR(*agreement.pairs[2].tau, -4.0 / 6, 1e-12);

    // B and C move by one place only.
    ASSERT_EQ(agreement.apart.size(), 2u);
    EXPECT_EQ(agreement.apart[0].name, "A");
    EXPECT_EQ(agreement.apart[0].places, (std::array<int, 3>{1, 4, 1}));
    EXPECT_EQ(agreement.apart[1].name, "D");
    EXPECT_EQ(agreement.apart[1].places, (std::array<int, 3>{4, 1, 4}));
}

TEST(Agreement, LevelScoresShareAPlaceAndLeaveTauUndefined) {
    // Nobody ranked: every rank became 1, all level in the rankings.
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "1"}});
    layOut(document, table({{"9", "5", "1"}}), noNotes(), noValues());

    const Agreement agreement = analysed(document).agreement;

    EXPECT_FALSE(agreement.pairs[1].tau);
    EXPECT_FALSE(agreement.pairs[2].tau);
    ASSERT_EQ(agreement.apart.size(), 1u);
    EXPECT_EQ(agreement.apart[0].name, "C");
    EXPECT_EQ(agreement.apart[0].places, (std::array<int, 3>{3, 1, 1}));
}

TEST(Contradictions, RatingsAgainstRanksAndNotesWorstFirst) {
    Document document = contradicting();
    const RunAnalysis analysis = analysed(document);
    ASSERT_EQ(analysis.contradictions.size(), 2u);

    auto name = [&](int entry) { return analysis.names[entry]; };
    const CriterionContradictions& prix = analysis.contradictions[0];
    EXPECT_EQ(prix.criterion, "Prix");
    ASSERT_EQ(prix.found.size(), 6u);  // every pair's comparison, no rank
    for (const Contradiction& found : prix.found) {
        EXPECT_EQ(found.kind, ContradictionKind::Comparison);
    }
    // The widest rating gap first: A (9) over D (3), noted 1 against 8.
    EXPECT_EQ(name(prix.found[0].higher), "A");
    EXPECT_EQ(name(prix.found[0].lower), "D");
    EXPECT_EQ(prix.found[0].higherRating, 9);
    EXPECT_EQ(prix.found[0].lowerRating, 3);
    EXPECT_EQ(prix.found[0].higherValue, 1);
    EXPECT_EQ(prix.found[0].lowerValue, 8);
    EXPECT_EQ(prix.found[5].higherRating - prix.found[5].lowerRating, 2);

    const CriterionContradictions& calme = analysis.contradictions[1];
    ASSERT_EQ(calme.found.size(), 2u);
    EXPECT_EQ(calme.found[0].kind, ContradictionKind::Rank);
    EXPECT_EQ(name(calme.found[0].higher), "A");
    EXPECT_EQ(name(calme.found[0].lower), "C");
    EXPECT_EQ(calme.found[0].higherValue, 2);
    EXPECT_EQ(calme.found[0].lowerValue, 1);
    EXPECT_EQ(name(calme.found[1].higher), "D");
    EXPECT_EQ(name(calme.found[1].lower), "B");
    EXPECT_EQ(calme.found[1].higherRating, 5);
    EXPECT_EQ(calme.found[1].lowerRating, 3);
}

TEST(Contradictions, ConsistentInputsHaveNone) {
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "1"}, {"Calme", "2"}});
    // Ranks of 0 rank no one and are left out.
    layOut(
        document, table({{"9", "5", "1"}, {"2", "2", "7"}}),
        [](int c, int, int) {
            return c == 0 ? std::pair<std::string, std::string>("6", "3")
                          : std::pair<std::string, std::string>("3", "6");
        },
        table({{"1", "2", "3"}, {"0", "0", "1"}}));

    for (const CriterionContradictions& criterion : analysed(document).contradictions) {
        EXPECT_TRUE(criterion.found.empty()) << criterion.criterion;
    }
}

TEST(WeightStability, AnOverflowingScoreGivesNoInterval) {
    // No coefficient read from a document goes beyond 1E8 (see below); weights
    // given to the scoring itself may: 9 x 1E308 is no number.
    Document document = withInputs({"A", "B"}, {{"X", "1"}});
    layOut(document, table({{"9", "8"}}), noNotes(), table({{"10", "20"}}));
    const Decision decision = readDecision(document);
    const std::vector<double> weights = {1e308};
    const RunAnalysis analysis =
        analyse(decision, weights,
                firstListed(rankAlternatives(decision, scoreDecision(decision, weights))));

    EXPECT_EQ(analysis.stability[0].lead, Lead::NotANumber);
    EXPECT_TRUE(analysis.stability[0].criteria.empty());
    EXPECT_EQ(analysis.stability[3].lead, Lead::NotANumber);
    // Ranks 10 and 20 earn 1E308 and 5E307: still numbers.
    EXPECT_EQ(analysis.stability[2].lead, Lead::Ahead);
    EXPECT_EQ(analysis.stability[2].leader, "A");
}

TEST(WeightStability, ACoefficientBeyondTheLargestFromAFileCountsAsTheLargest) {
    // Written into the file by hand: it weighs 1E8, and every score is a number.
    Document document = withInputs({"A", "B"}, {{"X", "1E308"}, {"Y", "1"}});
    layOut(document, table({{"9", "8"}, {"1", "9"}}), onePair({{"6", "3"}, {"4", "5"}}),
           table({{"10", "20"}, {"2", "1"}}));

    const RunAnalysis analysis = analysed(document);

    for (int s = 0; s < strategyCount; ++s) {
        ASSERT_EQ(analysis.stability[s].lead, Lead::Ahead) << s;
        EXPECT_EQ(analysis.stability[s].leader, "A") << s;
        const CoefficientStability& x = analysis.stability[s].criteria[0];
        EXPECT_EQ(x.coefficient, 1e8) << s;
        ASSERT_TRUE(x.low.has_value()) << s;
        EXPECT_TRUE(std::isfinite(x.low->coefficient)) << s;
    }
}
