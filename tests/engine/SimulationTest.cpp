/*
 * Checks a simulation of changed coefficients against full runs of the same document. Documents
 * are built in memory, some drawn at random from a fixed seed, then read into a decision,
 * evaluated into ranked lists and handed with their weights to a simulation. A simulated step is
 * turned back into the list form of a run, so both can be compared, and its analysis is held
 * against one computed from an edited copy of the document. Other tests cover the leader changes
 * of the chart, the bounds on coefficients and slider, and the text written into the criteria
 * page.
 */
#include "engine/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "engine/Evaluation.h"
#include "support/RunLists.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// The lambda captures the values by copy, so it stays usable after the argument is gone. The outer
// index is the criterion and the inner one the alternative; at() throws on an index outside the
// table instead of reading past it.
ItemValue table(std::vector<std::vector<std::string>> values) {
    return [values](int c, int a) { return values.at(c).at(a); };
}

// A run of the document as "Afficher" makes it, and the simulation of it.
struct SimulatedRun {
    // Lists of the evaluation made before any step, the reference for a step at unchanged weights.
    RunLists lists;
    // One weight per criterion, as the decision read them, so a test can size its own coefficients
    // by this vector.
    std::vector<double> weights;
    Simulation simulation;
};

SimulatedRun runAndSimulate(Document& document) {
    const Decision decision = readDecision(document);
    const RunLists lists = runLists(evaluate(decision, document.comments, "Essai"));
    return {lists, decision.weights(), Simulation(decision, decision.weights())};
}

// A step's lists by place, as runLists gives a run's.
RunLists stepLists(const SimulationStep& step) {
    // Only number, name and score are carried over. The place change has no counterpart in a run,
    // so comparisons made through these lists do not see it.
    Evaluation evaluation;
    for (int s = 0; s < strategyCount; ++s) {
        for (const RankedEntry& entry : step.ranked[s]) {
            evaluation.blocks[s].entries.push_back({entry.number, entry.name, entry.score});
        }
    }
    return runLists(evaluation);
}

// Reads, evaluates and analyses the document without any Simulation, which makes the result an
// independent reference for a step's analysis and for the chart.
RunAnalysis analysed(const Document& document) {
    const Decision decision = readDecision(document);
    const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
    return analyse(decision, decision.weights(), firstListed(evaluation.blocks));
}

// The vectors are compared with ==, with no tolerance, so a score that differs in its last bit
// fails. `what` names the round in the failure message, since the same check runs for hundreds of
// documents.
void expectSameLists(const RunLists& simulated, const RunLists& run, const std::string& what) {
    EXPECT_EQ(simulated.ratingNames, run.ratingNames) << what;
    EXPECT_EQ(simulated.comparisonNames, run.comparisonNames) << what;
    EXPECT_EQ(simulated.rankNames, run.rankNames) << what;
    EXPECT_EQ(simulated.totalNames, run.totalNames) << what;
    // Bit for bit: the same additions in the same order.
    EXPECT_EQ(simulated.ratingScores, run.ratingScores) << what;
    EXPECT_EQ(simulated.comparisonScores, run.comparisonScores) << what;
    EXPECT_EQ(simulated.rankScores, run.rankScores) << what;
    EXPECT_EQ(simulated.totalScores, run.totalScores) << what;
}

// Random documents: up to 7 alternatives and 5 criteria, with repeated
// names, empty, zero, decimal and unreadable values, and now and then the
// criteria reordered after the pages were laid out, so that the blocks no
// longer follow "Critères".
Document randomDocument(std::mt19937& random) {
    // Both ends are included, so an upper bound used as an index must be the size of the list less
    // one.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const std::vector<std::string> names = {"Lyon",  "Nantes", "Lyon", "Brest",
                                            "Paris", "Nice",   "Caen"};
    // Takes the first one to seven names. From three names on, "Lyon" is there twice, which puts
    // alternatives of equal name into the ranking.
    std::vector<std::string> alternatives(names.begin(), names.begin() + pick(1, 7));
    std::vector<std::pair<std::string, std::string>> criteria;
    const std::vector<std::string> criterionNames = {"Prix", "Climat", "Prix", "Emploi", "Mer"};
    const std::vector<std::string> coefficients = {"1", "2", "0", "1,5", "", "3.25", "x", "10"};
    // The bound is drawn again before each pass, so short lists come up more often than long ones.
    // It is at least 1, which guarantees one criterion, and at most 5, which keeps c inside
    // criterionNames.
    for (int c = 0; c < pick(1, 5); ++c) {
        criteria.push_back({criterionNames[c], coefficients[pick(0, 7)]});
    }
    Document document = withInputs(alternatives, criteria);
    const std::vector<std::string> values = {"", "0", "1", "2", "5", "9", "2,5", "abc", "7"};
    auto value = [&](int, int) { return values[pick(0, 8)]; };
    layOut(
        document, value,
        [&](int, int, int) {
            // The second text of the pair completes the first to 9, for example "3" and "6", and
            // is left empty about one time in six.
            const int note = pick(0, 9);
            return std::pair(std::to_string(note), pick(0, 5) ? std::to_string(9 - note) : "");
        },
        value);
    // About one document in three is reordered. Name and coefficient move together as a pair, and
    // the number of rows is unchanged, so the loop overwrites every row it filled before and
    // leaves none behind.
    if (pick(0, 2) == 0) {
        std::shuffle(criteria.begin(), criteria.end(), random);
        int row = 1;
        for (const auto& [name, coefficient] : criteria) {
            document.criteria.setCell(1, row, name);
            document.criteria.setCell(2, row++, coefficient);
        }
    }
    return document;
}

}  // namespace

TEST(Simulation, ScoresEqualTheRunOfTheDocumentEditedToTheSameCoefficients) {
    // The fixed seed makes a failing round repeatable with the same standard library. The
    // distributions are not specified bit for bit, so another library may draw other documents
    // from it.
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        Document document = randomDocument(random);
        SimulatedRun run = runAndSimulate(document);
        std::vector<double> coefficients;
        for (std::size_t c = 0; c < run.weights.size(); ++c) {
            // Draws tenths from 0 to 20. Dividing a whole number by 10.0 gives the double nearest
            // to that decimal, 123 giving 12.3, which is also what a correct reading of the text
            // "12,3" gives; the trip through the page therefore need not cost a bit.
            coefficients.push_back(std::uniform_int_distribution(0, 200)(random) / 10.0);
        }
        const SimulationStep step = run.simulation.step(coefficients);

        // The coefficients go into a copy, because the original document's run is still compared
        // at the end of the round.
        Document edited = document;
        writeCoefficients(edited, coefficients, ',');
        const RunLists editedLists = runLists(evaluate(edited, "Essai"));
        const std::string what = "round " + std::to_string(round);
        expectSameLists(stepLists(step), editedLists, what);
        const RunAnalysis analysis = analysed(edited);
        for (int s = 0; s < strategyCount; ++s) {
            const StrategyStability& simulated = step.analysis.stability[s];
            const StrategyStability& expected = analysis.stability[s];
            EXPECT_EQ(simulated.lead, expected.lead) << what;
            EXPECT_EQ(simulated.leader, expected.leader) << what;
            // Stops the test on a different count, as the loop below indexes both lists by the
            // same c.
            ASSERT_EQ(simulated.criteria.size(), expected.criteria.size()) << what;
            for (std::size_t c = 0; c < expected.criteria.size(); ++c) {
                EXPECT_EQ(simulated.criteria[c].low.has_value(),
                          expected.criteria[c].low.has_value());
                EXPECT_EQ(simulated.criteria[c].high.has_value(),
                          expected.criteria[c].high.has_value());
                if (expected.criteria[c].high) {
                    EXPECT_EQ(simulated.criteria[c].high->coefficient,
                              expected.criteria[c].high->coefficient)
                        << what;
                }
            }
        }
        // With the document's own coefficients, the step is the run itself.
        expectSameLists(stepLists(run.simulation.step(run.weights)), run.lists,
                        what + " unchanged");
    }
}

TEST(Simulation, PlaceChangesCountAgainstTheDocumentsCoefficients) {
    // Prix: A 9, B 5, C 1; Climat: A 1, B 5, C 9. With Prix at 2 and Climat
    // at 1 the ratings put A, B, C; Climat at 3 turns it round.
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "2"}, {"Climat", "1"}});
    layOut(document, table({{"9", "5", "1"}, {"1", "5", "9"}}), noNotes(), noValues());
    SimulatedRun run = runAndSimulate(document);

    struct Case {
        std::vector<double> coefficients;
        std::vector<std::pair<std::string, int>> ratings;  // name, place change
    };
    const std::vector<Case> cases = {
        {{2, 1}, {{"A", 0}, {"B", 0}, {"C", 0}}},
        {{2, 3}, {{"C", 2}, {"B", 0}, {"A", -2}}},
        {{0, 0}, {{"A", 0}, {"B", 0}, {"C", 0}}},  // all level: the run's order stays
    };
    for (const Case& c : cases) {
        const SimulationStep step = run.simulation.step(c.coefficients);
        // The lists of a step are indexed by the numeric value of the strategy.
        const auto& ranked = step.ranked[static_cast<int>(Strategy::Ratings)];
        ASSERT_EQ(ranked.size(), c.ratings.size());
        for (std::size_t k = 0; k < ranked.size(); ++k) {
            // Places run 1, 2, 3 without a gap or a shared number, even in the case {0, 0} where
            // all the scores are level.
            EXPECT_EQ(ranked[k].number, static_cast<int>(k) + 1);
            EXPECT_EQ(ranked[k].name, c.ratings[k].first);
            // A positive change is a move up. As weighted sums, {2, 1} gives A 19, B 15, C 11, and
            // {2, 3} gives A 21, B 25, C 29, so C climbs from third to first (+2), B stays and A
            // drops by 2.
            EXPECT_EQ(ranked[k].placeChange, c.ratings[k].second) << ranked[k].name;
        }
    }

    // Once written into "Critères", the new coefficients are the reference.
    run.simulation.setDocumentCoefficients({2, 3});
    const SimulationStep step = run.simulation.step({2, 3});
    // The same coefficients gave changes of +2 and -2 in the loop above. Only the reference has
    // moved since, so now each entry must show 0.
    for (const RankedEntry& entry : step.ranked[static_cast<int>(Strategy::Ratings)]) {
        EXPECT_EQ(entry.placeChange, 0) << entry.name;
    }
}

// The maximum is twice the largest coefficient, held between 10 and 1e8: 7.5 gives 15, 4 would
// give 8 and is raised to 10, and 90000000 would give 1.8e8 and is cut to 1e8. At that limit the
// slider counts 1,000,000,000 tenths, which a 32-bit int still holds. A document without criteria
// gets 10.
TEST(Simulation, SliderRangeReachesTwiceTheLargestCoefficientAndAtLeastTen) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> criteria;
        double maximum;
    };
    // Never beyond the largest coefficient: a slider counts tenths in an int.
    const std::vector<Case> cases = {{{{"P", "2"}, {"Q", "4"}}, 10},
                                     {{{"P", "7,5"}}, 15},
                                     {{{"P", "-30"}}, 10},
                                     {{}, 10},
                                     {{{"P", "40000000"}}, 8e7},
                                     {{{"P", "90000000"}}, 1e8},
                                     {{{"P", "1E308"}, {"Q", "1"}}, 1e8}};
    for (const Case& c : cases) {
        Document document = withInputs({"A"}, c.criteria);
        SimulatedRun run = runAndSimulate(document);
        EXPECT_EQ(run.simulation.sliderMaximum(), c.maximum);
    }
}

// Whoever gives the coefficients, a step counts them as a run reads a
// coefficient cell: from 0 to the largest coefficient.
TEST(Simulation, StepsCountEveryCoefficientWithinItsBounds) {
    Document document = withInputs({"A", "B"}, {{"P", "1E308"}, {"Q", "1"}, {"R", "1"}});
    layOut(document, table({{"9", "8"}, {"1", "9"}, {"2", "3"}}), noNotes(), noValues());
    SimulatedRun run = runAndSimulate(document);
    // The bound already applies when the cell is read: 1E308 in the page counts as 1e8 before any
    // step is made.
    EXPECT_EQ(run.simulation.documentWeights()[0], 1e8);

    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> given = {
        {1e308, -1e308, 1}, {infinity, -infinity, std::nan("")}, {1e300, 1e300, 1e300}};
    for (const std::vector<double>& coefficients : given) {
        const SimulationStep step = run.simulation.step(coefficients);
        for (const double weight : step.weights) {
            // A comparison with NaN is false, so this pair of checks also fails for a NaN weight,
            // which the std::nan entry would otherwise let through.
            EXPECT_GE(weight, 0);
            EXPECT_LE(weight, 1e8);
        }
        for (const auto& ranked : step.ranked) {
            for (const RankedEntry& entry : ranked) {
                // Nine times 1e308 is beyond the range of a double, so an unbounded weight would
                // turn a score infinite, and the difference of two infinite scores is NaN.
                EXPECT_TRUE(std::isfinite(entry.score)) << entry.name;
            }
        }
        EXPECT_NE(step.analysis.stability[static_cast<int>(Strategy::Total)].lead,
                  Lead::NotANumber);
    }
}

TEST(Simulation, ChartChangesAreTheEndsOfTheAnalysisIntervals) {
    std::mt19937 random(5);
    // Counts the interval ends really compared, since many rounds may be skipped by the conditions
    // below and a loop that checks nothing would pass.
    int checkedEnds = 0;
    for (int round = 0; round < 200; ++round) {
        Document document = randomDocument(random);
        SimulatedRun run = runAndSimulate(document);
        const RunAnalysis analysis = analysed(document);
        const double upTo = run.simulation.sliderMaximum();
        for (int s = 0; s < strategyCount; ++s) {
            const StrategyStability& stability = analysis.stability[s];
            // Intervals are compared just for strategies with a clear leader; the other kinds of
            // lead are passed over.
            if (stability.lead != Lead::Ahead) {
                continue;
            }
            for (std::size_t c = 0; c < stability.criteria.size(); ++c) {
                const CoefficientStability& interval = stability.criteria[c];
                const Sensitivity chart =
                    sensitivity(run.simulation.decision(), run.weights, static_cast<Strategy>(s),
                                static_cast<int>(c), upTo);
                const double w = interval.coefficient;
                // The chart runs from 0 to upTo, so a coefficient outside that range has no point
                // on it to search from.
                if (w < 0 || w > upTo) {
                    continue;
                }
                // Finds the first change strictly above the current coefficient. With the changes
                // in ascending order, the element before it is the nearest change at or below that
                // coefficient.
                const auto above = std::find_if(
                    chart.changes.begin(), chart.changes.end(),
                    [&](const LeaderChange& change) { return change.coefficient > w; });
                // The upper end of the interval is where the rival takes the lead, so the next
                // change on the chart must lie at the same coefficient and name that rival. With
                // no end, or one beyond the chart, no change may follow.
                if (interval.high && interval.high->coefficient <= upTo) {
                    ASSERT_NE(above, chart.changes.end());
                    EXPECT_EQ(above->coefficient, interval.high->coefficient);
                    EXPECT_EQ(above->leader, interval.high->rival);
                    ++checkedEnds;
                } else {
                    EXPECT_EQ(above, chart.changes.end());
                }
                if (interval.low && interval.low->coefficient > 0) {
                    // Stepping back from the first element would be undefined, so the test stops
                    // here if no change precedes.
                    ASSERT_NE(above, chart.changes.begin());
                    const LeaderChange& below = *(above - 1);
                    EXPECT_EQ(below.coefficient, interval.low->coefficient);
                    // A change names the leader from that coefficient upwards, so the one at the
                    // lower end names the present leader, not the rival below it.
                    EXPECT_EQ(below.leader, stability.leader);
                    ++checkedEnds;
                } else if (!interval.low) {
                    // Without a lower end the present leader leads all the way down to 0, so no
                    // change comes before and the chart already starts with that leader.
                    EXPECT_EQ(above, chart.changes.begin());
                    EXPECT_EQ(chart.leaderAtZero, stability.leader);
                }
            }
        }
    }
    EXPECT_GT(checkedEnds, 50);  // the random documents do reach interval ends
}

// Each row is compared by the weight it counts for, and its text is replaced only if that weight
// differs. So "x" stays for 0, an empty cell stays for 1, and "1,5" keeps its comma even when the
// mark asked for is a point. The empty second row takes no coefficient, hence four values for five
// rows.
TEST(WriteCoefficients, WritesOnlyWhatChangedWithTheRegionalMark) {
    struct Case {
        std::vector<double> coefficients;
        char separator;
        std::vector<std::string> column2;  // rows 1 to 5
        bool modified;
    };
    // Rows: Prix 2, (empty row), Climat "x" (weight 0), Emploi 1,5, Bruit
    // empty (weight 1, as the run counts it).
    const std::vector<Case> cases = {
        {{2, 0, 1.5, 1}, ',', {"2", "", "x", "1,5", ""}, false},
        {{2.5, 0, 1.5, 1}, ',', {"2,5", "", "x", "1,5", ""}, true},
        {{0.3, 1, 1.5, 0}, '.', {"0.3", "", "1", "1,5", "0"}, true},
    };
    for (const Case& c : cases) {
        Document document = withInputs(
            {"A"}, {{"Prix", "2"}, {"", ""}, {"Climat", "x"}, {"Emploi", "1,5"}, {"Bruit", ""}});
        // The result tells whether any cell was rewritten.
        EXPECT_EQ(writeCoefficients(document, c.coefficients, c.separator), c.modified);
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(document.criteria.cell(2, row), c.column2[row - 1]) << row;
        }
    }
}

// The result is the number of rows replaced. Names must match in case, the given text goes in as
// it is, and an empty name matches nothing, although the page has unnamed rows.
TEST(ReplaceCoefficient, ReplacesEveryCriterionOfThatName) {
    Document document = withInputs({"A"}, {{"Prix", "2"}, {"Climat", "1"}, {"Prix", "3"}});
    EXPECT_EQ(replaceCoefficient(document, "Prix", "0.5"), 2);
    EXPECT_EQ(document.criteria.cell(2, 1), "0.5");
    EXPECT_EQ(document.criteria.cell(2, 2), "1");
    EXPECT_EQ(document.criteria.cell(2, 3), "0.5");
    EXPECT_EQ(replaceCoefficient(document, "prix", "4"), 0);
    EXPECT_EQ(replaceCoefficient(document, "", "4"), 0);
}
