/*
 * Checks drawRobustness, which scores a decision again and again under drawn coefficients and, on
 * request, noisy ratings, then reports shares of places, pairwise wins, central coefficients and
 * confidence. Small decisions come straight from a matrix of ratings; fuller ones are laid out as
 * a document and go through readDecision, or are loaded from the example files. The figures are
 * held against shares worked out by hand within a sampling tolerance, against sums and ties that
 * must hold exactly, and against counts pinned for a fixed seed. The scoring under the draws is
 * compared with a plain second computation and with the order of a normal run. Cancelling,
 * progress and the French wording of the results are covered as well.
 */
#include "engine/Robustness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "document/VmbFile.h"
#include "engine/Evaluation.h"
#include "presentation/RobustnessTable.h"
#include "support/ResultMessage.h"
#include "support/RunLists.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// The tolerance of a share measured over `draws` draws: five standard
// errors, p (1 - p) being at most 1/4.
double shareTolerance(int draws) {
    // For 40000 draws one standard error is at most sqrt(0.25 / 40000) = 0.0025, so the tolerance
    // is 0.0125. Four times the draws halve it.
    return 5 * std::sqrt(0.25 / draws);
}

// A run of ratings only: [alternative][criterion], every coefficient 1.
struct RatingsRun {
    // The weights are indexed like decision.criteria, and both must be handed to drawRobustness
    // together.
    Decision decision;
    std::vector<double> weights;
};

// Rows are alternatives and columns criteria. The first row fixes the number of criteria, so every
// other row must be at least as long; an empty matrix or empty rows give a decision without
// criteria.
RatingsRun ratingsRun(const std::vector<std::vector<double>>& ratings) {
    RatingsRun run;
    const std::size_t criteria = ratings.empty() ? 0 : ratings[0].size();
    run.decision.criteria.resize(criteria);
    for (std::size_t c = 0; c < criteria; ++c) {
        // Only the first of the three block orders is filled. Comparisons and ranks therefore add
        // nothing, and the total equals the ratings score, which lets tests check either one
        // against the same expected share.
        run.decision.blockOrder[0].push_back(static_cast<int>(c));
        run.decision.criteria[c].name = "K" + std::to_string(c + 1);
        run.weights.push_back(1);
    }
    for (std::size_t a = 0; a < ratings.size(); ++a) {
        // The entry equals the position here, so the ratings below can be stored under a. The
        // names run A, B, C and so on, which limits the letters to 26 alternatives.
        run.decision.alternatives.push_back(
            {static_cast<int>(a), std::string(1, static_cast<char>('A' + a))});
        for (std::size_t c = 0; c < criteria; ++c) {
            run.decision.criteria[c].ratings[a] =
                ValueCell(CellState::Number, ratings[a][c], static_cast<int>(a) + 1);
        }
    }
    return run;
}

// The four scores written out plainly from the decision's cells, each
// strategy adding its blocks in page order and the total the three in turn.
StrategyScores handSums(const Decision& decision, const std::vector<double>& weights) {
    // Results are indexed by strategy, then by position in decision.alternatives, while the cells
    // are looked up by the alternative's entry. The two indexes can differ, so they must not be
    // swapped. The sums are compared bit for bit with scoreDecision, and floating-point addition
    // depends on order: regrouping a sum or product here can break that equality.
    const std::size_t count = decision.alternatives.size();
    StrategyScores scores;
    for (Scores& strategy : scores) {
        strategy.assign(count, 0.0);
    }
    for (const int c : decision.blockOrder[0]) {
        for (std::size_t a = 0; a < count; ++a) {
            const int entry = decision.alternatives[a].entry;
            // A cell without a counted value adds nothing, and the other alternatives keep their
            // points for that criterion.
            if (const auto rating = decision.criteria[c].ratings[entry].counted()) {
                scores[0][a] += *rating * weights[c];
            }
        }
    }
    // A lone alternative has no opponent: the guard keeps count - 1 from being a zero divisor, and
    // its comparison score stays 0.
    if (count > 1) {
        for (const int c : decision.blockOrder[1]) {
            // Fresh zeros for each criterion, indexed by entry because the pairs name their two
            // sides that way. An alternative is on the left in some pairs and on the right in
            // others, so both sides are gathered before weighting.
            std::array<double, alternativeRows> notes{};
            for (const PairCells& pair : decision.pairsOf(decision.criteria[c])) {
                notes[pair.left] += pair.leftNote().counted().value_or(0);
                notes[pair.right] += pair.rightNote().counted().value_or(0);
            }
            for (std::size_t a = 0; a < count; ++a) {
                // The notes are averaged over the opponents. With three alternatives, notes 6 and
                // 9 and a weight of 2, this adds 15 * 2 / 2 = 15. The product comes before the
                // division, since the other order may round differently.
                scores[1][a] += notes[decision.alternatives[a].entry] * weights[c] /
                                static_cast<int>(count - 1);
            }
        }
    }
    for (const int c : decision.blockOrder[2]) {
        for (std::size_t a = 0; a < count; ++a) {
            const int entry = decision.alternatives[a].entry;
            const auto rank = decision.criteria[c].ranks[entry].counted();
            // A rank of 0 would divide by zero, so it is skipped like an uncounted one. Otherwise
            // rank 1 is worth 10, rank 2 is worth 5 and rank 4 is worth 2.5, each times the
            // weight.
            if (rank && *rank != 0) {
                scores[2][a] += 10.0 / *rank * weights[c];
            }
        }
    }
    for (std::size_t a = 0; a < count; ++a) {
        scores[3][a] = scores[0][a] + scores[1][a] + scores[2][a];
    }
    return scores;
}

// The seed keeps its default, which the table test below reads back as 1. The percentage is passed
// on for both kinds of spread.
RobustnessSettings settingsOf(int draws, CoefficientSpread spread = CoefficientSpread::Free,
                              bool noise = false, double percent = 50) {
    RobustnessSettings settings;
    settings.draws = draws;
    settings.spread = spread;
    settings.spreadPercent = percent;
    settings.ratingsNoise = noise;
    return settings;
}

// The enumerator's value is the index into the blocks, with Total at 3. The reference points into
// the figures, which must outlive it.
const RobustnessBlock& block(const RobustnessFigures& figures, Strategy strategy) {
    return figures.blocks[static_cast<int>(strategy)];
}

}  // namespace

// A = (1, 0, 1), B = (0, 1, 0), weights uniform over the simplex: A leads
// while w2 < 1/2, three times in four; the mean weights where each leads are
// (7/18, 2/9, 7/18) and (1/6, 2/3, 1/6), with which each surely leads.
TEST(Robustness, FreeCoefficientsGiveTheKnownShareAndCentralWeights) {
    const RatingsRun run = ratingsRun({{1, 0, 1}, {0, 1, 0}});
    const int draws = 40000;
    const auto figures = drawRobustness(run.decision, run.weights, settingsOf(draws));
    ASSERT_TRUE(figures);
    for (const Strategy strategy : {Strategy::Ratings, Strategy::Total}) {
        const RobustnessBlock& figuresOf = block(*figures, strategy);
        const double shareA = figuresOf.acceptability[0][0];
        EXPECT_NEAR(shareA, 0.75, shareTolerance(draws));
        // With two alternatives the first-place shares must complement each other, a tied draw
        // giving half to each.
        EXPECT_DOUBLE_EQ(figuresOf.acceptability[1][0], 1 - shareA);
        const std::vector<std::vector<double>> expected = {{7.0 / 18, 2.0 / 9, 7.0 / 18},
                                                           {1.0 / 6, 2.0 / 3, 1.0 / 6}};
        // The mean weights are taken only over the draws an alternative leads, so their precision
        // depends on that number: about 30000 draws for A and 10000 for B.
        const std::vector<double> leads = {shareA * draws, (1 - shareA) * draws};
        for (int a = 0; a < 2; ++a) {
            ASSERT_TRUE(figuresOf.centralCoefficients[a]);
            double sum = 0;
            for (int c = 0; c < 3; ++c) {
                // A weight over the sum lies in [0, 1]: its mean's standard
                // error is at most 1 / (2 sqrt(draws where it leads)).
                const double fraction = (*figuresOf.centralCoefficients[a])[c] / 3;
                // The central coefficients add up to 3 here, hence the division by 3 before
                // comparing with fractions of the simplex. The tolerance is about 0.014 for A and
                // 0.025 for B.
                EXPECT_NEAR(fraction, expected[a][c], 5 * 0.5 / std::sqrt(leads[a]));
                sum += (*figuresOf.centralCoefficients[a])[c];
            }
            EXPECT_NEAR(sum, 3, 1e-9);
            // At its own central weights A scores 7/9 against 2/9, and B scores 2/3 against 1/3.
            // Without noise nothing else varies, so the confidence is exactly 1.
            EXPECT_EQ(figuresOf.confidence[a], 1);
        }
        EXPECT_DOUBLE_EQ(figuresOf.pairwiseWinning[0][1], shareA);
    }
}

// A minus B is w1 + 4 w3, which is positive as soon as either weight is. The expectations are
// therefore exact zeros and ones rather than shares within a tolerance, for both kinds of spread.
TEST(Robustness, ADominatedAlternativeIsNeverFirst) {
    // B is nowhere better than A and worse on two criteria.
    const RatingsRun run = ratingsRun({{5, 5, 7}, {4, 5, 3}, {1, 9, 2}});
    for (const CoefficientSpread spread :
         {CoefficientSpread::Free, CoefficientSpread::AroundDocument}) {
        const auto figures = drawRobustness(run.decision, run.weights, settingsOf(5000, spread));
        ASSERT_TRUE(figures);
        const RobustnessBlock& total = block(*figures, Strategy::Total);
        EXPECT_EQ(total.acceptability[1][0], 0);
        // There is no draw led by B to average over, so its central coefficients are absent rather
        // than zero, and its confidence is 0.
        EXPECT_FALSE(total.centralCoefficients[1]);
        EXPECT_EQ(total.confidence[1], 0);
        EXPECT_EQ(total.pairwiseWinning[0][1], 1);
    }
}

// A and C carry the same ratings, while B differs so that the tied pair moves between the places.
// When A and C tie for first, each gets half of the first place and half of the second.
TEST(Robustness, IdenticalAlternativesShareEqually) {
    const RatingsRun run = ratingsRun({{3, 7}, {6, 2}, {3, 7}});
    // Level in every draw, they share the places they hold exactly.
    const auto exact = drawRobustness(run.decision, run.weights, settingsOf(5000));
    ASSERT_TRUE(exact);
    const RobustnessBlock& total = block(*exact, Strategy::Total);
    EXPECT_EQ(total.acceptability[0], total.acceptability[2]);
    EXPECT_EQ(total.pairwiseWinning[0][2], 0.5);
    EXPECT_EQ(total.confidence[0], total.confidence[2]);
    // Rated apart by the noise, they share alike within the sampling error
    // (the difference of two shares, each with its error).
    const int draws = 20000;
    const auto noisy =
        drawRobustness(run.decision, run.weights, settingsOf(draws, CoefficientSpread::Free, true));
    ASSERT_TRUE(noisy);
    const RobustnessBlock& noisyTotal = block(*noisy, Strategy::Total);
    for (int place = 0; place < 3; ++place) {
        // For 20000 draws this allows 0.025 between the two shares: one tolerance is about 0.0177,
        // and the difference of two shares widens it by sqrt(2).
        EXPECT_NEAR(noisyTotal.acceptability[0][place], noisyTotal.acceptability[2][place],
                    std::sqrt(2.0) * shareTolerance(draws));
    }
    EXPECT_NEAR(noisyTotal.pairwiseWinning[0][2], 0.5, shareTolerance(draws));
}

// With no criterion every alternative scores 0 in every draw: all share the
// first place, and there are no central coefficients to give.
TEST(Robustness, ADecisionWithoutCriteriaLeavesEveryAlternativeLevel) {
    // Two empty rows make two alternatives and no criterion.
    const RatingsRun run = ratingsRun({{}, {}});
    const auto figures = drawRobustness(run.decision, run.weights, settingsOf(100));
    ASSERT_TRUE(figures);
    const RobustnessBlock& total = block(*figures, Strategy::Total);
    EXPECT_EQ(total.acceptability[0][0], 0.5);
    EXPECT_EQ(total.acceptability[1][0], 0.5);
    EXPECT_TRUE(figures->criteria.empty());
}

// Rating 0 moves to 0 or 1, rating 1 to 0, 1 or 2: A is ahead in 1/6 of the
// draws and level in 2/6, so first in a third of them, with one coefficient
// as with its central one.
TEST(Robustness, RatingsNoiseStaysWithinTheScale) {
    // The six pairs of noisy ratings are equally likely: A leads in (1, 0) and is level in (0, 0)
    // and (1, 1), so its share is 1/6 + 2/6 / 2 = 1/3. Were the 0 allowed to fall to -1, the share
    // would be 2/9, well outside the tolerance of 0.0125.
    const RatingsRun run = ratingsRun({{0}, {1}});
    const int draws = 40000;
    const auto figures =
        drawRobustness(run.decision, run.weights, settingsOf(draws, CoefficientSpread::Free, true));
    ASSERT_TRUE(figures);
    const RobustnessBlock& ratings = block(*figures, Strategy::Ratings);
    EXPECT_NEAR(ratings.acceptability[0][0], 1.0 / 3, shareTolerance(draws));
    EXPECT_NEAR(ratings.confidence[0], 1.0 / 3, shareTolerance(draws));
    EXPECT_NEAR(ratings.confidence[1], 2.0 / 3, shareTolerance(draws));
}

// A spread of 0 percent around the document leaves the coefficients at 1 and 1, so each place is
// held by one alternative in all draws and can be compared exactly.
TEST(Robustness, WithoutSpreadEveryDrawIsTheDocument) {
    const RatingsRun run = ratingsRun({{2, 9}, {8, 1}, {5, 5}});
    const auto figures = drawRobustness(
        run.decision, run.weights, settingsOf(100, CoefficientSpread::AroundDocument, false, 0));
    ASSERT_TRUE(figures);
    const RobustnessBlock& total = block(*figures, Strategy::Total);
    // B 9, A 11, C 10: A, C, B every time.
    EXPECT_EQ(total.documentOrder, (std::vector<int>{0, 2, 1}));
    // The first index is the alternative and the second the place, both from 0: C, at index 2,
    // holds place 1, the second.
    EXPECT_EQ(total.acceptability[0][0], 1);
    EXPECT_EQ(total.acceptability[2][1], 1);
    EXPECT_EQ(total.acceptability[1][2], 1);
    ASSERT_TRUE(total.centralCoefficients[0]);
    // Each draw led by A used the document's coefficients, so their mean is those coefficients
    // again.
    EXPECT_EQ(*total.centralCoefficients[0], (std::vector<double>{1, 1}));
}

// Every alternative takes one place per draw and every place is taken once,
// whatever the ties, the noise and the values read.
TEST(Robustness, EveryRowAndColumnOfTheAcceptabilitySumsToOne) {
    // The inputs gather awkward cases: a name used twice, a coefficient of 0 and one with a
    // decimal comma.
    Document document = withInputs({"Lyon", "Nantes", "Brest", "Lyon", "Caen"},
                                   {{"Prix", "3"}, {"Climat", "0"}, {"Emploi", "1,5"}});
    layOut(
        document,
        [](int c, int a) {
            // Shifting the list by the criterion moves the empty cell and the tie from one
            // alternative to another: for the first criterion Nantes and Caen both have 9 and
            // Brest has none.
            return std::vector<std::string>{"0", "9", "", "4,5", "9"}[(a + c) % 5];
        },
        [](int c, int a, int b) {
            // The two notes of a pair add up to 9: the second and third alternatives on the second
            // criterion give (1 + 2 + 1) % 10 = 4 and 5.
            return std::pair(std::to_string((a + b + c) % 10),
                             std::to_string(9 - (a + b + c) % 10));
        },
        [](int c, int a) { return std::to_string((a * 2 + c) % 5 + 1); });
    const Decision decision = readDecision(document);
    for (const bool noise : {false, true}) {
        for (const CoefficientSpread spread :
             {CoefficientSpread::Free, CoefficientSpread::AroundDocument}) {
            const auto figures =
                drawRobustness(decision, decision.weights(), settingsOf(3000, spread, noise));
            ASSERT_TRUE(figures);
            for (const RobustnessBlock& figuresOf : figures->blocks) {
                const std::size_t count = figuresOf.acceptability.size();
                // Both rows named Lyon must count as alternatives of their own, giving 5 and not
                // 4. The loops below also rely on there being as many places as alternatives.
                ASSERT_EQ(count, 5u);
                for (std::size_t i = 0; i < count; ++i) {
                    double row = 0;
                    double column = 0;
                    for (std::size_t j = 0; j < count; ++j) {
                        row += figuresOf.acceptability[i][j];
                        // The swapped indexes sum one place over all alternatives, while the row
                        // sums one alternative over all places.
                        column += figuresOf.acceptability[j][i];
                        if (i != j) {
                            // Each draw gives a pair one win in all, or a half to each side when
                            // they are level.
                            EXPECT_DOUBLE_EQ(
                                figuresOf.pairwiseWinning[i][j] + figuresOf.pairwiseWinning[j][i],
                                1);
                        }
                    }
                    EXPECT_NEAR(row, 1, 1e-12);
                    EXPECT_NEAR(column, 1, 1e-12);
                }
            }
        }
    }
}

// The draws score any coefficients as the run does: with the document's own,
// the scores of every example to the bit, and the run's order.
TEST(Robustness, TheDocumentsCoefficientsGiveTheRunItself) {
    for (const char* name : {"Voiture", "Demenagement", "Fournisseur", "OffreEmploi"}) {
        Result<LoadedFile> loaded =
            loadVmbFile(std::string(VALEMBRA_EXAMPLES) + "/" + name + ".vmb");
        ASSERT_TRUE(messageOf(loaded).empty()) << name;
        const Decision decision = readDecision(loaded.value().document);
        const std::vector<double> coefficients = decision.weights();
        const auto drawn = scoreDecision(decision, coefficients);
        const auto run = handSums(decision, coefficients);
        for (int s = 0; s < strategyCount; ++s) {
            for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
                // Equality is exact on purpose: a tolerance would hide a different order of
                // operations, which can be enough to break or create a tie.
                EXPECT_EQ(drawn[s][a], run[s][a]) << name;
            }
        }
        const RunLists lists =
            runLists(evaluate(decision, loaded.value().document.comments, "Essai"));
        // Only the document's order is read from these figures, not the shares, so ten draws are
        // enough.
        const auto figures = drawRobustness(decision, coefficients, settingsOf(10));
        ASSERT_TRUE(figures);
        std::vector<std::string> order;
        // The order holds indexes into figures->alternatives, turned into names here because the
        // run's list gives names.
        for (const int a : block(*figures, Strategy::Total).documentOrder) {
            order.push_back(figures->alternatives[a]);
        }
        std::vector<std::string> listed;
        for (const std::string& entry : lists.totalNames) {
            // The list may hold empty entries, which would otherwise make the two lists differ in
            // length.
            if (!entry.empty()) {
                listed.push_back(entry);
            }
        }
        EXPECT_EQ(order, listed) << name;
    }
}

// Noise is switched on so that both the drawn coefficients and the drawn ratings have to repeat.
// All figures are compared without tolerance.
TEST(Robustness, TheSameSeedGivesTheSameFigures) {
    const RatingsRun run = ratingsRun({{1, 0, 1}, {0, 1, 0}, {1, 1, 0}});
    RobustnessSettings settings = settingsOf(2000, CoefficientSpread::Free, true);
    const auto first = drawRobustness(run.decision, run.weights, settings);
    const auto again = drawRobustness(run.decision, run.weights, settings);
    ASSERT_TRUE(first && again);
    for (int s = 0; s < strategyCount; ++s) {
        EXPECT_EQ(first->blocks[s].acceptability, again->blocks[s].acceptability);
        EXPECT_EQ(first->blocks[s].centralCoefficients, again->blocks[s].centralCoefficients);
        EXPECT_EQ(first->blocks[s].confidence, again->blocks[s].confidence);
        EXPECT_EQ(first->blocks[s].pairwiseWinning, again->blocks[s].pairwiseWinning);
    }
    // The draws are the program's own: these counts hold on every machine.
    const RobustnessBlock& total = block(*first, Strategy::Total);
    // The half comes from a tie for first place. A and C take 780.5 and 759.5 of the 2000 draws,
    // which leaves 460 for B. A change in how random numbers are consumed can move these counts
    // even if the shares stay statistically right.
    EXPECT_EQ(total.acceptability[0][0] * 2000, 780.5);
    EXPECT_EQ(total.acceptability[2][0] * 2000, 759.5);
    settings.seed = 2;
    const auto other = drawRobustness(run.decision, run.weights, settings);
    ASSERT_TRUE(other);
    // Without this check, a seed that was ignored would still pass the comparisons above.
    EXPECT_NE(other->blocks[3].acceptability, total.acceptability);
}

// The progress callback raises the cancel flag itself at its first call, so the test needs no
// second thread or timing. The flag is held by pointer and must outlive the call.
TEST(Robustness, ACancelStopsTheDraws) {
    const RatingsRun run = ratingsRun({{1, 0, 1}, {0, 1, 0}});
    std::atomic<bool> cancel = false;
    long long reported = 0;
    RobustnessControl control;
    control.cancel = &cancel;
    control.progress = [&](long long done, long long total) {
        // Reports must strictly increase, and the first must be above 0.
        EXPECT_GT(done, reported);
        EXPECT_EQ(total, 100000);
        reported = done;
        cancel = true;
    };
    // A cancelled call gives no figures at all, not partial ones, and its last report must fall
    // short of the full count.
    EXPECT_FALSE(drawRobustness(run.decision, run.weights, settingsOf(100000), control));
    EXPECT_LT(reported, 100000);

    // Left alone, it reports all the draws at the end.
    cancel = false;
    // The new callback no longer raises the flag, which was lowered just before; a flag left
    // raised would stop this run too.
    control.progress = [&](long long done, long long) { reported = done; };
    EXPECT_TRUE(drawRobustness(run.decision, run.weights, settingsOf(1000), control));
    EXPECT_EQ(reported, 1000);
}

TEST(Robustness, TheTableReadsInFrench) {
    const RatingsRun run = ratingsRun({{1, 0, 1}, {0, 1, 0}});
    const auto figures = drawRobustness(run.decision, run.weights, settingsOf(10000));
    ASSERT_TRUE(figures);
    const RobustnessTable table = robustnessTable(*figures, Strategy::Total, ',');
    EXPECT_EQ(table.settings,
              "10\u00a0000\u00a0tirages, graine 1, coefficients libres, notes telles quelles");
    EXPECT_EQ(table.placeHeadings, (std::vector<std::string>{"1re", "2e"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].name, "A");
    // B leads about a quarter of the draws, so it has central coefficients and the cell must not
    // show the dash.
    EXPECT_NE(table.rows[1].central[1], "—");
    // The expected sentence is built with shareText from the same figures, so it tests the wording
    // without fixing the drawn percentages.
    const std::string share = shareText(figures->blocks[3].acceptability[0][0], ',');
    EXPECT_EQ(table.verdict, "A est premier dans " + share + " des tirages\u00a0; B dans " +
                                 shareText(figures->blocks[3].acceptability[1][0], ',') + ".");

    struct Case {
        double share;
        const char* text;
    };
    // Shares are rounded to whole percents, but to one decimal near either end. 0.0004 is 0.04 %,
    // which would round to zero, and 0.9996 is 99.96 %, which would round to 100; both are shown
    // as bounds, so that 0 % and 100 % stand for the exact values.
    for (const Case& c : std::vector<Case>{{0, "0\u00a0%"},
                                           {1, "100\u00a0%"},
                                           {0.7449, "74\u00a0%"},
                                           {0.0042, "0,4\u00a0%"},
                                           {0.0004, "<\u00a00,1\u00a0%"},
                                           {0.9996, ">\u00a099,9\u00a0%"},
                                           {0.993, "99,3\u00a0%"}}) {
        EXPECT_EQ(shareText(c.share, ','), c.text) << c.share;
    }
}

// The figures of a small document that every strategy scores, drawn with a
// fixed seed, as counts of draws (a tie counts a half; the share times the
// draws is that count up to rounding): they hold on every machine, and a
// change in how any strategy scores a cell moves them.
TEST(Robustness, ASmallDocumentGivesItsKnownCounts) {
    Document document = withInputs({"Maison", "Appartement", "Studio"},
                                   {{"Prix", "3"}, {"Surface", "2"}, {"Trajet", "1"}});
    layOut(
        document, [](int c, int a) { return std::to_string((c * 3 + a * 5) % 10); },
        [](int c, int a, int b) {
            // The first pair on the first criterion gives 3 * 1 = 3, so the notes are 3 and 6.
            const int left = (7 * c + 2 * a + 3 * b) % 10;
            return std::pair(std::to_string(left), std::to_string(9 - left));
        },
        [](int c, int a) { return std::to_string((c + a) % 3 + 1); });
    const Decision decision = readDecision(document);
    // [spread][strategy][alternative]: draws in first place, in second place.
    const double expected[2][strategyCount][3][2] = {
        {{{140, 505.5}, {716, 56}, {144, 438.5}},
         {{0, 223}, {583, 338}, {417, 439}},
         {{323, 309}, {329, 340}, {348, 351}},
         {{1, 321}, {641, 344}, {358, 335}}},
        {{{0, 491}, {1000, 0}, {0, 509}},
         {{0, 114}, {1000, 0}, {0, 886}},
         {{888, 112}, {0, 249}, {112, 639}},
         {{0, 647}, {1000, 0}, {0, 353}}},
    };
    // It must match the table above: over the three alternatives, the first-place counts of a
    // strategy add up to 1000, and so do the second-place ones, such as 505.5 + 56 + 438.5.
    const int draws = 1000;
    const CoefficientSpread spreads[] = {CoefficientSpread::Free,
                                         CoefficientSpread::AroundDocument};
    for (int spread = 0; spread < 2; ++spread) {
        // Noise stays on for both spreads, so the pinned counts also depend on how the ratings are
        // moved.
        const auto figures =
            drawRobustness(decision, decision.weights(), settingsOf(draws, spreads[spread], true));
        ASSERT_TRUE(figures);
        for (int s = 0; s < strategyCount; ++s) {
            for (int a = 0; a < 3; ++a) {
                // The loops share the same two expectations, so a failure needs the spread,
                // strategy and alternative to be located in the table.
                SCOPED_TRACE(testing::Message()
                             << "spread " << spread << " strategy " << s << " alternative " << a);
                EXPECT_NEAR(figures->blocks[s].acceptability[a][0] * draws,
                            expected[spread][s][a][0], 1e-9);
                EXPECT_NEAR(figures->blocks[s].acceptability[a][1] * draws,
                            expected[spread][s][a][1], 1e-9);
            }
        }
    }
}
