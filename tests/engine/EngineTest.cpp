/*
 * Evaluates small hand-built documents and compares the scores with figures that can be worked out
 * on paper. The scoring tests share one path: withInputs sets the names and coefficients, layOut
 * or a PageWriter fills the value pages, and run evaluates the document and regroups the sorted
 * lists by name. Names and criteria must be in place before layOut, because the pages are laid out
 * from them. The weight tests stop earlier, at readDecision, and look only at the coefficients.
 * Every test builds its own documents, so no test depends on the order in which they run.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "engine/Analysis.h"
#include "presentation/ResultsListing.h"
#include "support/ResultMessage.h"
#include "support/RunLists.h"
#include "support/TempFolder.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// Scores by name after a whole run (every name must be unique).
struct NamedScores {
    // One map for each result list. The tests read them with at(), which throws on an absent name,
    // so an alternative missing from a run fails its test instead of reading as 0.
    std::map<std::string, double> rating, comparison, ranking, total;
};

// Names and scores are matched by index. Slots without a name are skipped, so the map's size is
// the number of distinct names listed. A repeated name keeps its last score: a sorted list with X
// 6 and then X 1.5 would give 1.5, which is why the tests on duplicate names read the lists
// themselves.
std::map<std::string, double> byName(const NameList& names, const ScoreList& scores) {
    std::map<std::string, double> result;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) {
            result[names[i]] = scores[i];
        }
    }
    return result;
}

// Replaces whatever the caller's lists held before reading them, so the same lists can serve for
// several runs. Callers pass lists when they need the sorted order or the separate scores of
// duplicate names, both of which the maps lose.
NamedScores run(const Document& document, RunLists& lists) {
    lists = runLists(evaluate(document, "Essai"));
    return {byName(lists.ratingNames, lists.ratingScores),
            byName(lists.comparisonNames, lists.comparisonScores),
            byName(lists.rankNames, lists.rankScores), byName(lists.totalNames, lists.totalScores)};
}

NamedScores run(const Document& document) {
    RunLists lists;
    return run(document, lists);
}

// The lambda keeps its own copy of the values, so it outlives the argument. c and a are positions
// from 0, and at() throws when the layout asks for a cell the test did not give, so a page with
// more blocks or items than expected is noticed.
ItemValue table(std::vector<std::vector<std::string>> values) {
    return [values](int c, int a) { return values.at(c).at(a); };
}

}  // namespace

// The expected order shows that ties are not stable. A (2) meets B (2) and stays, then meets C (3)
// and they change places, giving C, B, A. B and A are equal, so they stay as they are and A ends
// behind B although it was entered first.
TEST(ListSort, ExchangesOnlyOnStrictlyGreaterScores) {
    NameList names;
    ScoreList scores{};
    names[0] = "A";
    names[1] = "B";
    names[2] = "C";
    scores[0] = 2;
    scores[1] = 2;
    scores[2] = 3;
    sortList(names, scores);
    EXPECT_EQ(names[0], "C");
    EXPECT_EQ(names[1], "B");
    EXPECT_EQ(names[2], "A");
    EXPECT_EQ(scores[0], 3);
    // The unused slots hold a score of 0, which is not greater than any score here, so they stay
    // behind the named ones.
    EXPECT_EQ(names[3], "");
}

// Empty cells count as 1 wherever the run reads them, and stay empty: the
// document's bytes and state are what they were, whichever way it is run.
TEST(Run, CountsEmptyCellsAsOneAndWritesNothing) {
    // Row 2 of the criteria has neither name nor coefficient. It gets no block, so the rank table
    // below needs two rows only, and its second row belongs to Qualité.
    Document document = withInputs({"A", "B"}, {{"Prix", ""}, {"", ""}, {"Qualité", "3"}});
    layOut(document, noValues(), noNotes(), table({{"7", ""}, {"", ""}}));
    // Taken before the first run and compared again after the evaluation and the analysis, so a
    // single cell filled in by either would show up as changed bytes.
    const std::string bytes = writeVmb(document);
    RunLists lists;
    const NamedScores scores = run(document, lists);
    // Prix weighs 1 and Qualité 3; every rating and note counts 1, A's rank
    // 7 on Prix and every other rank 1.
    EXPECT_EQ(scores.rating, (std::map<std::string, double>{{"A", 4}, {"B", 4}}));
    EXPECT_EQ(scores.comparison, (std::map<std::string, double>{{"A", 4}, {"B", 4}}));
    // A rank gives its criterion's weight times 10 divided by the rank. A gets 1 * 10 / 7 on Prix
    // and 3 * 10 / 1 on Qualité; B gets 10 + 30.
    EXPECT_DOUBLE_EQ(scores.ranking.at("A"), 10.0 / 7 + 30);
    EXPECT_DOUBLE_EQ(scores.ranking.at("B"), 40);
    const Decision decision = readDecision(document);
    // The counts are ratings, comparison notes and ranks. Two alternatives under two named
    // criteria make 4 ratings; one pair under each criterion has two notes, so 4; of the 4 ranks
    // only A's 7 is filled, leaving 3.
    EXPECT_EQ(decision.emptyCells, (EmptyCellCounts{4, 4, 3}));
    const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
    // The result is dropped on purpose: the call is here so that the byte comparison below covers
    // the analysis too.
    analyse(decision, decision.weights(), firstListed(evaluation.blocks));

    EXPECT_EQ(writeVmb(document), bytes);
    // Cells are addressed by column and then row, with row 1 the first below the header. This one
    // is Prix's coefficient; the next two are A's rating and the right-hand note of the pair A /
    // B, both in row 2 because row 1 holds the block's title.
    EXPECT_EQ(document.criteria.cell(2, 1), "");
    EXPECT_EQ(document.ratings.cell(2, 2), "");
    EXPECT_EQ(document.comparisons.cell(3, 2), "");
    EXPECT_EQ(decision.weights()[0], 1);
}

TEST(RunWeights, AnEmptyCoefficientCountsOneUpToTheLastCountedRow) {
    Document document = withInputs({}, {{"Prix", ""}});
    // Row 62 is the last row of criteria a run reads, so Délai gets a weight and Bruit does not:
    // two weights, not three.
    document.criteria.setCell(1, 62, "Délai");
    document.criteria.setCell(1, 63, "Bruit");  // past the rows a run reads
    const std::vector<double> weights = readDecision(document).weights();
    // An ASSERT, because the lines below index the vector and must not run when it is shorter.
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_EQ(weights[0], 1);
    EXPECT_EQ(weights[1], 1);
}

TEST(RunWeights, OneWeightPerNamedCriterionReadAfresh) {
    Document first = withInputs({}, {{"Prix", "4"}, {"Qualité", "2,5"}});
    Decision decision = readDecision(first);
    ASSERT_EQ(decision.criteria.size(), 2u);
    EXPECT_EQ(decision.criteria[1].name, "Qualité");
    EXPECT_EQ(decision.weights()[1], 2.5);

    // An unnamed row's coefficient takes no weight; an unreadable one weighs 0,
    // whatever an earlier run left; "." reads like ",".
    Document second = withInputs({}, {{"Prix", "x"}, {"", "5"}, {"Qualité", "1.5"}});
    second.criteria.setCell(1, 62, "Délai");
    second.criteria.setCell(2, 62, "7");
    // Read into the same variable, so weights kept from the first document, 4 and 2.5, would be
    // caught here.
    decision = readDecision(second);
    ASSERT_EQ(decision.criteria.size(), 3u);
    EXPECT_EQ(decision.weights()[0], 0);
    EXPECT_EQ(decision.criteria[1].name, "Qualité");
    EXPECT_EQ(decision.weights()[1], 1.5);
    // Weights are numbered by named criteria, not by rows: Délai stands in row 62 but is the third
    // named one, so its 7 is at index 2.
    EXPECT_EQ(decision.weights()[2], 7);
}

// A coefficient that reads as a number is brought into the range from 0 to 1e8, and one that does
// not read weighs 0. Hence the gap between two very large texts: 1E308 still fits a double and
// counts 1e8, while 1e999 does not fit and counts 0.
TEST(RunWeights, ACoefficientCountsFromZeroToTheLargest) {
    const std::pair<std::string, double> cases[] = {
        {"100000000", 1e8},
        {"100000000,5", 1e8},
        {"9" + std::string(307, '0'), 1e8},
        {"1E308", 1e8},
        {"-1E308", 0},
        {"-2", 0},
        {"-0", 0},
        {"1e999", 0},  // beyond any double: no number
        {"0,00000001", 1e-8},
    };
    for (const auto& [text, weight] : cases) {
        Document document = withInputs({}, {{"Prix", text}});
        const std::vector<double> weights = readDecision(document).weights();
        ASSERT_EQ(weights.size(), 1u);
        EXPECT_EQ(weights[0], weight) << text;
        // Needed beside the equality above, since -0.0 == 0.0 holds. It makes sure that "-0" and
        // the negative coefficients give a plain 0, whose sign cannot surface later in a product.
        EXPECT_FALSE(std::signbit(weights[0])) << text;
    }
}

// Numbers written into a file by hand, far beyond what the window lets anyone
// type, count at the bounds: the results are those of the document written at
// the bounds, and no score is infinite or no number.
TEST(Strategies, NumbersFromAFileBeyondTheBoundsCountAtTheBounds) {
    // 9e307 still fits a double, but doubling it, as the weight of Prix would, already gives
    // infinity. The bounds therefore have to apply before any multiplication.
    const std::string huge = "9" + std::string(307, '0');
    auto document = [](const std::string& large, const std::string& negative,
                       const std::string& tinyRank) {
        // The same document is built from two sets of texts, once extreme and once at the bounds.
        // The large and negative texts stand among the coefficients, ratings and notes, and the
        // tiny one among the ranks, so each page the strategies read is covered.
        Document written =
            withInputs({"A", "B", "C"}, {{"Coffre", large}, {"Prix", "2"}, {"Bruit", negative}});
        layOut(
            written, table({{large, negative, "5"}, {"9", tinyRank, "2"}, {"3", large, negative}}),
            [=](int c, int, int) {
                return c == 1 ? std::pair(negative, large) : std::pair(large, std::string("4"));
            },
            table({{tinyRank, "-" + tinyRank, "2"}, {"1", "3", tinyRank}, {"2", "1", "3"}}));
        return written;
    };
    const TempFolder folder;
    const std::string path = folder.file("Voiture.vmb");
    // Saved and loaded again so that the numbers reach the run through the file reader, as they
    // would in a file edited by hand.
    ASSERT_TRUE(saveVmbFile(document(huge, "-1E308", "1E-300"), path).ok());
    Result<LoadedFile> loaded = loadVmbFile(path);
    ASSERT_EQ(messageOf(loaded), "");
    // The tiny rank becomes 0 here, so 1E-300 has to score like rank 0, which adds nothing.
    // Dividing by it would give 10 / 1E-300 = 1e301, and a weight of 1e8 would then push the score
    // to infinity.
    Document atTheBounds = document("100000000", "-100000000", "0");
    atTheBounds.criteria.setCell(2, 3, "0");  // a negative coefficient counts 0

    for (const RegionalSettings& settings :
         {RegionalSettings::french(), RegionalSettings::pointDecimal()}) {
        const Evaluation evaluation = evaluate(loaded.value().document, "Essai");
        const RunLists lists = runLists(evaluation);
        const ResultsGrid grid = layoutResults(evaluation, settings);
        for (const ScoreList* scores : {&lists.ratingScores, &lists.comparisonScores,
                                        &lists.rankScores, &lists.totalScores}) {
            for (const double score : *scores) {
                EXPECT_TRUE(std::isfinite(score)) << score;
            }
        }
        // Checks the text as well as the numbers, since the grid is what gets shown: column 1
        // labels the failure and column 2 is searched.
        for (const auto& row : grid.rows) {
            EXPECT_EQ(row[2].find("INF"), std::string::npos) << row[1];
            EXPECT_EQ(row[2].find("NAN"), std::string::npos) << row[1];
        }
        // Guards against passing by dropping the large values. A's rating on Coffre alone gives
        // 1e8 * 1e8 = 1e16, so a leading total below 1e15 means they were not counted at the
        // bound.
        EXPECT_GT(lists.totalScores[0], 1e15);
        EXPECT_EQ(grid.rows, layoutResults(evaluate(atTheBounds, "Essai"), settings).rows);
    }
}

// One row of the table of cases. The value lists are indexed by named criterion and then
// alternative, and must have a text for each cell the layout asks for. Comparison scores are not
// part of it, as the test leaves the notes empty.
struct StrategyCase {
    const char* what;
    std::vector<std::string> alternatives;
    std::vector<std::pair<std::string, std::string>> criteria;
    std::vector<std::vector<std::string>> ratings;  // [criterion][alternative]
    std::vector<std::vector<std::string>> ranks;
    std::map<std::string, double> rating;
    std::map<std::string, double> ranking;
};

class ItemStrategies : public ::testing::TestWithParam<StrategyCase> {};

// Loops over the expected names only, so a case may leave out alternatives it has no figures for.
// what goes into the message because the generated test names carry only the case's index.
TEST_P(ItemStrategies, ScoreEachAlternative) {
    const StrategyCase& c = GetParam();
    Document document = withInputs(c.alternatives, c.criteria);
    layOut(document, table(c.ratings), noNotes(), table(c.ranks));
    const NamedScores scores = run(document);
    for (const auto& [name, expected] : c.rating) {
        EXPECT_DOUBLE_EQ(scores.rating.at(name), expected) << c.what << ": " << name;
    }
    for (const auto& [name, expected] : c.ranking) {
        EXPECT_DOUBLE_EQ(scores.ranking.at(name), expected) << c.what << ": " << name;
    }
}

// Maison in the first case: ratings 4 * 2 + 3 * 1 = 11, ranks 2 * 10 / 1 + 1 * 10 / 4 = 22.5. In
// the third, A's rank 0 on P adds nothing and leaves 10 from Q, while B's rank 20 among two
// alternatives still gives 3 * 10 / 20 = 1.5. In the fourth, Q's coefficient x weighs 0, so only P
// counts: A gets 2.5 * 1.5 = 3.75, and B's unreadable rating gives 0.
INSTANTIATE_TEST_SUITE_P(
    Engine, ItemStrategies,
    ::testing::Values(StrategyCase{"weighted sums",
                                   {"Maison", "Appartement"},
                                   {{"Prix", "2"}, {"Surface", "1"}},
                                   {{"4", "9"}, {"3", "0"}},
                                   {{"1", "2"}, {"4", "1"}},
                                   {{"Maison", 11}, {"Appartement", 18}},
                                   {{"Maison", 22.5}, {"Appartement", 20}}},
                      StrategyCase{"empty values count as 1, empty coefficients as 1",
                                   {"A"},
                                   {{"P", "2"}, {"Q", ""}},
                                   {{""}, {""}},
                                   {{""}, {""}},
                                   {{"A", 3}},
                                   {{"A", 30}}},
                      StrategyCase{"rank 0 adds nothing, ranks are not bounded by the count",
                                   {"A", "B"},
                                   {{"P", "3"}, {"Q", "1"}},
                                   {{"0", "9"}, {"5", "5"}},
                                   {{"0", "20"}, {"1", "1"}},
                                   {{"A", 5}, {"B", 32}},
                                   {{"A", 10}, {"B", 11.5}}},
                      StrategyCase{"decimal values with either mark, unreadable values skipped",
                                   {"A", "B"},
                                   {{"P", "1,5"}, {"Q", "x"}},
                                   {{"2.5", "abc"}, {"4", "4"}},
                                   {{"4", "2,5"}, {"1", "1"}},
                                   {{"A", 3.75}, {"B", 0}},
                                   {{"A", 3.75}, {"B", 6}}},
                      StrategyCase{
                          "a name inside another name, a criterion named like an alternative",
                          {"Lyon", "Lyon Part-Dieu", "Paris"},
                          {{"Lyon", "2"}, {"Paris", "1"}},
                          {{"3", "7", "1"}, {"5", "2", "4"}},
                          {{"2", "1", "3"}, {"1", "2", "3"}},
                          {{"Lyon", 11}, {"Lyon Part-Dieu", 16}, {"Paris", 6}},
                          {{"Lyon", 20}, {"Lyon Part-Dieu", 25}, {"Paris", 10}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// In each block an alternative's notes are averaged over its pairs and then weighted. A has 6 and
// 8, mean 7, times 2 gives 14; B has 3 as the right side of A / B and 5 as the left of B / C, mean
// 4, so 8; C has 1 and 4, mean 2.5, so 5.
TEST(scoreComparisons, ComparisonNotesAveragedPerBlock) {
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "2"}});
    layOut(
        document, noValues(),
        [](int, int a, int b) {
            static const std::map<std::pair<int, int>, std::pair<std::string, std::string>> notes =
                {{{0, 1}, {"6", "3"}}, {{0, 2}, {"8", "1"}}, {{1, 2}, {"5", "4"}}};
            // Pairs are asked for with the lower position first; at() would throw for any other
            // order.
            return notes.at({a, b});
        },
        noValues());
    const NamedScores scores = run(document);
    EXPECT_DOUBLE_EQ(scores.comparison.at("A"), 14);
    EXPECT_DOUBLE_EQ(scores.comparison.at("B"), 8);
    EXPECT_DOUBLE_EQ(scores.comparison.at("C"), 5);
}

// A's means are 7, 3 and 5 under weights 1, 1 and 10: 7 + 3 + 50 = 60. Averaging across the blocks
// before weighting would give another figure, 5 * 12 = 60 being avoided for B, whose empty notes
// give 1 + 1 + 10 = 12.
TEST(scoreComparisons, EachBlockTakesItsOwnWeight) {
    Document document = withInputs({"A", "B", "C"}, {{"P", "1"}, {"Q", "1"}, {"R", "10"}});
    const std::vector<std::pair<std::string, std::string>> notesOfA = {
        {"6", "8"}, {"2", "4"}, {"5", "5"}};
    layOut(
        document, noValues(),
        [&](int c, int a, int b) {
            if (a != 0) {
                return std::pair<std::string, std::string>();
            }
            return std::pair<std::string, std::string>(
                b == 1 ? notesOfA[c].first : notesOfA[c].second, "");
        },
        noValues());
    const NamedScores scores = run(document);
    EXPECT_DOUBLE_EQ(scores.comparison.at("A"), 60);
    EXPECT_DOUBLE_EQ(scores.comparison.at("B"), 12);  // every note left empty counts as 1
}

// One alternative makes no pair, so there is nothing to average and the score must be 0 rather
// than the result of a division by zero. The total then holds the empty rating, 1 * 3, and the
// empty rank, 3 * 10 / 1.
TEST(scoreComparisons, SingleAlternativeScoresNothing) {
    Document document = withInputs({"Seul"}, {{"P", "3"}});
    layOut(document, noValues(), noNotes(), noValues());
    const NamedScores scores = run(document);
    EXPECT_EQ(scores.comparison.at("Seul"), 0);
    EXPECT_EQ(scores.total.at("Seul"), 3 + 30);
}

TEST(scoreComparisons, NamesEndingLikeOthersTakeTheirOwnColumn) {
    // "B" is the end of "AB": the row "AB / C" is none of B's.
    Document document = withInputs({"AB", "B", "C"}, {{"P", "1"}});
    layOut(
        document, noValues(),
        [](int, int a, int b) {
            static const std::map<std::pair<int, int>, std::pair<std::string, std::string>> notes =
                {{{0, 1}, {"9", "0"}}, {{0, 2}, {"7", "2"}}, {{1, 2}, {"3", "6"}}};
            return notes.at({a, b});
        },
        noValues());
    const NamedScores scores = run(document);
    // AB has 9 and 7. B has the 0 of AB / B and the 3 of B / C, mean 1.5; taking the 2 or the 7 of
    // AB / C as well would change it.
    EXPECT_DOUBLE_EQ(scores.comparison.at("AB"), 8);
    EXPECT_DOUBLE_EQ(scores.comparison.at("B"), 1.5);
    EXPECT_DOUBLE_EQ(scores.comparison.at("C"), 4);
}

TEST(scoreComparisons, NamesHoldingTheSeparatorStillPairExactly) {
    // "X / Y" and "Z" make the row "X / Y / Z"; only that pair may claim it.
    Document document = withInputs({"X / Y", "Z", "Y / Z"}, {{"P", "2"}});
    layOut(
        document, noValues(),
        [](int, int a, int b) {
            // The left notes are 1, 2 and 3 for the three pairs and the right ones are all 9, so a
            // note read from the wrong side or the wrong row changes a mean.
            return std::pair<std::string, std::string>(std::to_string(a + b), std::to_string(9));
        },
        noValues());
    const NamedScores scores = run(document);
    EXPECT_DOUBLE_EQ(scores.comparison.at("X / Y"), (1 + 2) * 2 / 2.0);
    EXPECT_DOUBLE_EQ(scores.comparison.at("Z"), (9 + 3) * 2 / 2.0);
    EXPECT_DOUBLE_EQ(scores.comparison.at("Y / Z"), (9 + 9) * 2 / 2.0);
}

TEST(scoreComparisons, DuplicateNamesFollowTheLayoutOrder) {
    Document document = withInputs({"X", "X", "Y"}, {{"P", "1"}});
    layOut(
        document, noValues(),
        [](int, int a, int b) {
            // pairs (0,1), (0,2), (1,2): left notes 1, 2, 4; right notes 8, 16, 32
            const int bit = a + b - 1;
            // Powers of two make every sum of notes unique, so a wrong score shows exactly which
            // notes went into it.
            return std::pair<std::string, std::string>(std::to_string(1 << bit),
                                                       std::to_string(8 << bit));
        },
        noValues());
    RunLists lists;
    run(document, lists);
    // Sorted: second X (8 + 4) / 2 = 6, Y (16 + 32) / 2 = 24, first X (1 + 2) / 2 = 1.5.
    EXPECT_EQ(lists.comparisonNames[0], "Y");
    EXPECT_DOUBLE_EQ(lists.comparisonScores[0], 24);
    EXPECT_DOUBLE_EQ(lists.comparisonScores[1], 6);
    EXPECT_DOUBLE_EQ(lists.comparisonScores[2], 1.5);
}

// Items of the same name are told apart by their order within a block. The first X gets 3 * 1 + 1
// * 2 = 5 and the second 5 * 1 + 4 * 2 = 13, which leads. For the ranks the first gets 10 + 4 = 14
// and the second 5 + 20 = 25.
TEST(Strategies, DuplicateNamesTakeTheirOwnRowOfEachBlock) {
    Document document = withInputs({"X", "X"}, {{"P", "1"}, {"Q", "2"}});
    layOut(document, table({{"3", "5"}, {"1", "4"}}), noNotes(), table({{"1", "2"}, {"5", "1"}}));
    RunLists lists;
    run(document, lists);
    EXPECT_DOUBLE_EQ(lists.ratingScores[0], 13);
    EXPECT_DOUBLE_EQ(lists.ratingScores[1], 5);
    EXPECT_DOUBLE_EQ(lists.rankScores[0], 25);
    EXPECT_DOUBLE_EQ(lists.rankScores[1], 14);
}

// Ratings of 1 make the score the sum of the weights, 2 + 3. If the unnamed row's 5 slipped to
// Qualité, the scores would be 7 and 70.
TEST(Strategies, UnnamedCoefficientRowShiftsNoWeight) {
    Document document = withInputs({"A"}, {{"Prix", "2"}, {"", "5"}, {"Qualité", "3"}});
    layOut(document, table({{"1"}, {"1"}}), noNotes(), table({{"1"}, {"1"}}));
    const NamedScores scores = run(document);
    EXPECT_DOUBLE_EQ(scores.rating.at("A"), 5);
    EXPECT_DOUBLE_EQ(scores.ranking.at("A"), 50);
}

TEST(Strategies, BlocksAreWeightedByTheirTitle) {
    // Titles in another order than "Critères", one repeated name, a title of
    // no criterion left from an earlier layout, and rows above the first title.
    Document document = withInputs({"A"}, {{"P", "1"}, {"Q", "10"}, {"P", "100"}});
    PageWriter ratings(document.ratings);
    ratings.item("A", "9");
    ratings.title("Q");
    ratings.item("A", "1");
    ratings.title("P");
    ratings.item("A", "2");
    ratings.title("Ancien");
    ratings.item("A", "5");
    ratings.title("P");
    ratings.item("A", "3");
    const NamedScores scores = run(document);
    // Q's block gives 1 * 10. The first block titled P takes the first P's weight, 2 * 1, and the
    // second takes the second's, 3 * 100. The 9 above any title and the 5 under Ancien add
    // nothing.
    EXPECT_DOUBLE_EQ(scores.rating.at("A"), 10 + 2 + 300);
}

TEST(Strategies, AlternativesBelowRow40AreScoredAndItemsOfOthersIgnored) {
    Document document = withInputs({"A"}, {{"P", "2"}});
    // Row 45 is read and row 61 is not. Both names are set before layOut, and the value tables
    // have two columns, for A and Tardif.
    document.choices.setCell(1, 45, "Tardif");
    document.choices.setCell(1, 61, "Hors liste");
    layOut(document, table({{"3", "4"}}), noNotes(), table({{"2", "1"}}));
    PageWriter extra(document.ratings);  // rewrite with an item of no alternative
    extra.title("P");
    extra.item("A", "3");
    extra.item("Inconnu", "9");
    extra.item("Tardif", "4");
    RunLists lists;
    const NamedScores scores = run(document, lists);
    EXPECT_DOUBLE_EQ(scores.rating.at("Tardif"), 8);
    EXPECT_DOUBLE_EQ(scores.ranking.at("Tardif"), 20);
    EXPECT_EQ(scores.rating.count("Hors liste"), 0u);
    // Tardif leads with 8 + 2 + 20 = 30 against A's 6 + 2 + 10 = 18, the 2 being the empty
    // comparison notes under weight 2.
    EXPECT_EQ(lists.totalNames[0], "Tardif");
}

TEST(Strategies, TotalIsTheSumOfTheThreeAndRunsForget) {
    Document first = withInputs({"A", "B"}, {{"P", "1,5"}, {"Q", "2"}});
    layOut(
        first, table({{"3", "7"}, {"2", "5"}}),
        [](int c, int, int) { return std::pair<std::string, std::string>(c ? "3" : "1", "6"); },
        table({{"3", "1"}, {"2", "2"}}));
    RunLists lists;
    const NamedScores scores = run(first, lists);
    for (const char* name : {"A", "B"}) {
        EXPECT_DOUBLE_EQ(
            scores.total.at(name),
            scores.rating.at(name) + scores.comparison.at(name) + scores.ranking.at(name));
    }

    Document second = withInputs({"C"}, {{"P", "x"}});
    layOut(second, noValues(), noNotes(), noValues());
    // Uses the same lists as the first run: had A or B stayed in them, the total would hold more
    // than one name.
    const NamedScores again = run(second, lists);
    EXPECT_EQ(again.total.size(), 1u);
    EXPECT_EQ(again.total.at("C"), 0);  // its coefficient weighs 0, not 1,5
}

// The value cells a run finds empty are those the strategies read as 1:
// counted per page, scoring as the run's own steps score them, and left
// empty for the next run to count again.
TEST(EmptyCells, CountedPerPageAndLeftEmpty) {
    // The document is a function rather than a value, so each case can be built twice and the two
    // ways of running it start from separate, equal documents.
    struct Case {
        const char* what;
        std::function<Document()> document;
        EmptyCellCounts expected;
    };
    const auto everyPage = [] {
        Document document = withInputs({"A", "B", "C"}, {{"P", "2"}, {"Q", "1"}});
        layOut(
            document, table({{"3", "", "5"}, {"4", "4", "4"}}),
            [](int c, int a, int b) {
                // Both notes of A / B under P are empty, and so is the right-hand note of B / C
                // under Q: 3 notes in all, counted one by one and not by row.
                if (c == 0 && a == 0 && b == 1) {
                    return std::pair<std::string, std::string>("", "");
                }
                return std::pair<std::string, std::string>("4", c == 1 && a == 1 ? "" : "5");
            },
            table({{"1", "2", "3"}, {"", "1", "2"}}));
        return document;
    };
    const Case cases[] = {
        {"rows of every page, either note of a pair", everyPage, {1, 3, 1}},
        {"nothing empty",
         [] {
             Document document = withInputs({"A", "B"}, {{"P", "1"}});
             layOut(
                 document, table({{"3", "4"}}),
                 [](int, int, int) { return std::pair<std::string, std::string>("4", "5"); },
                 table({{"1", "2"}}));
             return document;
         },
         {0, 0, 0}},
        {"every cell empty, titles left out",
         [] {
             Document document = withInputs({"A", "B", "C"}, {{"P", "1"}, {"Q", ""}});
             layOut(document, noValues(), noNotes(), noValues());
             return document;
         },
         {6, 12, 6}},
        {"items of no alternative of rows 1 to 60, and a block of no criterion",
         [] {
             Document document = withInputs({"A"}, {{"P", "1"}});
             document.choices.setCell(1, 61, "Hors liste");
             PageWriter ratings(document.ratings);
             ratings.title("P");
             ratings.item("A", "");
             ratings.item("Hors liste", "");
             ratings.item("Inconnu", "");
             ratings.title("Ancien");
             ratings.item("A", "");
             return document;
         },
         {1, 0, 0}},
        {"the last row, which no run counts",
         [] {
             Document document = withInputs({"A", "B", "C"}, {{"P", "1"}});
             layOut(
                 document, table({{"1", "1", "1"}}),
                 [](int, int, int) { return std::pair<std::string, std::string>("4", "5"); },
                 noValues());
             // With five rows the last is row 4, after the header, the title, A and B. The run
             // stops before it, so only the empty ranks of A and B are counted.
             document.ranks.setRowCount(5);  // C stands in row 4
             return document;
         },
         {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document document = c.document();
        Document stepByStep = c.document();
        const Decision decision = readDecision(document);
        EXPECT_EQ(decision.emptyCells, c.expected);
        const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
        EXPECT_EQ(analyse(decision, decision.weights(), firstListed(evaluation.blocks)).emptyCells,
                  c.expected);

        const RunLists lists = runLists(evaluation);
        RunLists expected;
        // The other way to run: evaluate reads the document itself here, while above it was handed
        // a decision already read. Both must give the same scores in the same slots.
        run(stepByStep, expected);
        for (const auto& [scores, want] :
             {std::pair(&lists.ratingScores, &expected.ratingScores),
              std::pair(&lists.comparisonScores, &expected.comparisonScores),
              std::pair(&lists.rankScores, &expected.rankScores),
              std::pair(&lists.totalScores, &expected.totalScores)}) {
            EXPECT_EQ(*scores, *want);
        }
        // Reading again after the runs finds the same counts, so none of the empty cells was
        // filled with the 1 it stands for.
        EXPECT_EQ(readDecision(document).emptyCells, c.expected);
    }
}

// Eight digits are read directly and lie within the bounds; from nine on a
// value can pass them and must count at the bound, however it is read.
TEST(Strategies, ValuesOfEightDigitsAndMoreCountWithinTheBounds) {
    // The length of the text does not decide the value: 000000007 has nine digits but counts 7,
    // and 0099999999 has ten but stays below the bound, whereas 999999999 is brought down to 1e8.
    const std::vector<std::pair<std::string, double>> values = {
        {"99999999", 99999999}, {"999999999", 1e8},       {"123456789", 1e8},
        {"100000000", 1e8},     {"9999999999", 1e8},      {"00000007", 7},
        {"000000007", 7},       {"0099999999", 99999999}, {"12345678901234567890", 1e8},
    };
    std::vector<std::string> names;
    std::vector<std::string> texts;
    for (const auto& [text, counted] : values) {
        names.push_back("v" + text);
        texts.push_back(text);
    }
    Document document = withInputs(names, {{"Prix", "1"}});
    // The same texts serve as ratings and as ranks. Under weight 1 the rating score is the counted
    // value itself and the ranking score is 10 divided by it.
    layOut(document, table({texts}), noNotes(), table({texts}));
    const NamedScores scores = run(document);
    for (const auto& [text, counted] : values) {
        EXPECT_EQ(scores.rating.at("v" + text), counted) << text;
        EXPECT_DOUBLE_EQ(scores.ranking.at("v" + text), 10 / counted) << text;
    }
}
