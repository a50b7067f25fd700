// The certainty of the winner on documents whose answer is known.

#include "engine/Certainty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "engine/Scoring.h"

using namespace valembra;
using namespace testing_documents;

namespace {

std::string text(double value) {
    std::string written = std::to_string(value);
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.') {
        written.pop_back();
    }
    return written;
}

// Ratings by [alternative][criterion] typed; notes and ranks as given.
Decision decisionOf(const std::vector<std::string>& alternatives,
                    const std::vector<std::pair<std::string, std::string>>& criteria,
                    const std::vector<std::vector<double>>& ratings, const PairNotes& notes,
                    const ItemValue& ranks) {
    Document document = withInputs(alternatives, criteria);
    // A negative rating leaves its cell open.
    layOut(
        document,
        [&](int c, int a) { return ratings[a][c] < 0 ? std::string() : text(ratings[a][c]); },
        notes, ranks);
    return readDecision(document);
}

// Notes and ranks as the ratings say them, the pair's notes splitting 9
// points by the ratings' difference and the rank counting those rated higher.
PairNotes notesFromRatings(const std::vector<std::vector<double>>& ratings) {
    return [ratings](int c, int a, int b) {
        const double noteA = (9 + ratings[a][c] - ratings[b][c]) / 2;
        return std::pair(text(noteA), text(9 - noteA));
    };
}
ItemValue ranksFromRatings(const std::vector<std::vector<double>>& ratings) {
    return [ratings](int c, int a) {
        int rank = 1;
        for (const auto& other : ratings) {
            rank += other[c] > ratings[a][c];
        }
        return std::to_string(rank);
    };
}

int indexOf(const Decision& decision, const std::string& name) {
    for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
        if (decision.alternatives[a].name == name) {
            return static_cast<int>(a);
        }
    }
    return -1;
}

double shareOf(const Certainty& certainty, int alternative) {
    for (const Contender& contender : certainty.contenders) {
        if (contender.alternative == alternative) {
            return contender.share;
        }
    }
    return 0;
}

const std::vector<std::pair<std::string, std::string>> threeCriteria = {
    {"Prix", "3"}, {"Confort", "2"}, {"Coffre", "1"}};

}  // namespace

TEST(Certainty, NothingOpenIsCompleteWithTheRunsWinnerAtOneHundredPercent) {
    const std::vector<std::vector<double>> ratings = {{3, 4, 5}, {7, 2, 6}, {5, 5, 5}};
    const Decision decision = decisionOf({"A", "B", "C"}, threeCriteria, ratings,
                                         notesFromRatings(ratings), ranksFromRatings(ratings));
    const Certainty certainty = assessCertainty(decision);
    EXPECT_EQ(certainty.status, CertaintyStatus::Complete);
    EXPECT_EQ(certainty.open, 0);
    EXPECT_FALSE(certainty.next);
    const Scores total = scoreDecision(decision, decision.weights())[3];
    const int winner =
        static_cast<int>(std::max_element(total.begin(), total.end()) - total.begin());
    EXPECT_EQ(certainty.leader, winner);
    EXPECT_DOUBLE_EQ(certainty.certainty, 1.0);
    // Every other alternative at 0 %: none of them is a contender.
    ASSERT_EQ(certainty.contenders.size(), 1u);
    EXPECT_EQ(certainty.contenders[0].alternative, winner);
}

TEST(Certainty, OpenQuestionsCountAPairOnceAndSkipCellsNoRunCounts) {
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "1"}, {"Confort", "1"}});
    layOut(
        document,
        [](int c, int a) {
            return c == 0 && a == 1 ? std::string() : c == 1 && a == 2 ? "x" : "4";
        },
        [](int c, int a, int b) {
            // On Prix: A-B both open, A-C one note open, B-C typed; Confort
            // all typed.
            if (c == 0 && a == 0 && b == 1) {
                return std::pair<std::string, std::string>("", "");
            }
            if (c == 0 && a == 0 && b == 2) {
                return std::pair<std::string, std::string>("5", "");
            }
            return std::pair<std::string, std::string>("4", "5");
        },
        [](int c, int a) { return c == 1 && a == 0 ? std::string() : std::to_string(a + 1); });
    const Decision decision = readDecision(document);
    const std::vector<OpenQuestion> questions = openQuestions(decision);
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].page, Page::Ratings);
    EXPECT_EQ(questions[0].alternative, 1);
    EXPECT_EQ(questions[1].page, Page::Comparisons);
    EXPECT_EQ(questions[1].alternative, 0);
    EXPECT_EQ(questions[1].other, 1);
    EXPECT_EQ(questions[2].page, Page::Comparisons);
    EXPECT_EQ(questions[2].other, 2);
    EXPECT_EQ(questions[3].page, Page::Ranks);
    EXPECT_EQ(questions[3].criterion, 1);
    EXPECT_EQ(assessCertainty(decision).open, 4);
}

// Proposals fill the cells as the ratings say them, but nobody has answered
// them yet: they stay questions, and the figures are drawn around them.
TEST(Certainty, ProposalsNotYetConfirmedAreStillOpen) {
    const std::vector<std::vector<double>> ratings = {{3, 4, 5}, {7, 2, 6}, {5, 5, 5}};
    Document document = withInputs({"A", "B", "C"}, threeCriteria);
    layOut(
        document, [&](int c, int a) { return text(ratings[a][c]); }, notesFromRatings(ratings),
        ranksFromRatings(ratings));
    const Certainty typed = assessCertainty(readDecision(document));
    for (const Page page : {Page::Comparisons, Page::Ranks}) {
        const Table& table = *document.table(page);
        for (int row = 1; row < table.rowCount(); ++row) {
            for (int column = 2; column <= (page == Page::Comparisons ? 3 : 2); ++column) {
                if (!table.cell(column, row).empty() && table.cell(column, row)[0] != '/') {
                    document.proposals(page)->set(column, row, true);
                }
            }
        }
    }
    const Certainty proposed = assessCertainty(readDecision(document));
    EXPECT_EQ(typed.status, CertaintyStatus::Complete);
    EXPECT_NE(proposed.status, CertaintyStatus::Complete);
    EXPECT_EQ(proposed.open, 3 * (3 + 3));  // per criterion three pairs and three ranks
    EXPECT_EQ(proposed.leader, typed.leader);
}

TEST(Certainty, ADominatedAlternativeNeverLeads) {
    // B is rated below A everywhere; every pair and rank is open.
    const std::vector<std::vector<double>> ratings = {{7, 6, 8}, {3, 2, 4}, {6, 7, 5}};
    const Decision decision =
        decisionOf({"A", "B", "C"}, threeCriteria, ratings, noNotes(), noValues());
    const Certainty certainty = assessCertainty(decision);
    EXPECT_EQ(certainty.open, 3 * 3 + 3 * 3);
    EXPECT_EQ(shareOf(certainty, indexOf(decision, "B")), 0.0);
    EXPECT_NE(certainty.leader, indexOf(decision, "B"));
    double sum = 0;
    for (const Contender& contender : certainty.contenders) {
        sum += contender.share;
    }
    EXPECT_NEAR(sum, 1.0, 1e-9);
}

// A and B level in every completion: their pair split evenly, both ranked
// first everywhere, and their pairs with C typed alike; only C's rating of
// Coffre and C's ranks are open, which move C alone, far behind.
Decision levelPair(const std::vector<std::vector<double>>& ratings) {
    return decisionOf(
        {"A", "B", "C"}, threeCriteria, ratings,
        [](int, int, int b) {
            return b == 2 ? std::pair<std::string, std::string>("8", "1")
                          : std::pair<std::string, std::string>("4.5", "4.5");
        },
        [](int, int a) { return a == 2 ? std::string() : std::string("1"); });
}

TEST(Certainty, TwoAlternativesLevelInEveryCompletionAreATieAtFiftyPercent) {
    struct Case {
        std::vector<std::vector<double>> ratings;
        int separating;  // the criterion where A and B differ most, or -1
    };
    const std::vector<Case> cases = {
        // Alike in every cell: nothing tells them apart.
        {{{6, 6, 6}, {6, 6, 6}, {1, 1, -1}}, -1},
        // A ahead by 6 on Prix, behind by 4 on Confort and 2 on Coffre.
        {{{8, 3, 4}, {6, 5, 6}, {1, 1, -1}}, 0},
    };
    for (const Case& c : cases) {
        const Decision decision = levelPair(c.ratings);
        const Certainty certainty = assessCertainty(decision);
        EXPECT_EQ(certainty.open, 4);
        EXPECT_EQ(certainty.status, CertaintyStatus::Tie);
        EXPECT_NEAR(certainty.certainty, 0.5, 1e-9);
        EXPECT_FALSE(certainty.next);
        EXPECT_FALSE(certainty.remaining);
        EXPECT_EQ(certainty.leader + certainty.tiedWith, 1);  // A and B
        EXPECT_EQ(certainty.separatingCriterion, c.separating);
    }
}

TEST(Certainty, TheNextQuestionIsTheOneThatCanChangeTheLeader) {
    // A and B level on the heavy criterion but for their open pair; the open
    // pair of B and C on the light one matters far less.
    const std::vector<std::vector<double>> ratings = {{6, 5}, {6, 5}, {2, 3}};
    const std::vector<std::pair<std::string, std::string>> criteria = {{"Prix", "10"},
                                                                       {"Confort", "1"}};
    const PairNotes typed = notesFromRatings(ratings);
    const Decision decision = decisionOf(
        {"A", "B", "C"}, criteria, ratings,
        [&](int c, int a, int b) {
            if ((c == 0 && a == 0 && b == 1) || (c == 1 && a == 1 && b == 2)) {
                return std::pair<std::string, std::string>();
            }
            return typed(c, a, b);
        },
        ranksFromRatings(ratings));
    const Certainty certainty = assessCertainty(decision);
    ASSERT_EQ(certainty.status, CertaintyStatus::Ask);
    ASSERT_TRUE(certainty.next);
    EXPECT_EQ(certainty.next->page, Page::Comparisons);
    EXPECT_EQ(certainty.next->criterion, 0);
    EXPECT_EQ(certainty.next->alternative, 0);
    EXPECT_EQ(certainty.next->other, 1);
    ASSERT_TRUE(certainty.remaining);
    EXPECT_GE(*certainty.remaining, 1);
    EXPECT_LE(*certainty.remaining, 2);
    EXPECT_LT(certainty.certainty, 0.95);
}

TEST(Certainty, TheSameDocumentAndSeedGiveTheSameFigures) {
    const std::vector<std::vector<double>> ratings = {{6, 5, 7}, {6, 6, 5}, {5, 7, 6}};
    const Decision decision =
        decisionOf({"A", "B", "C"}, threeCriteria, ratings, noNotes(), noValues());
    const Certainty first = assessCertainty(decision);
    const Certainty second = assessCertainty(decision);
    EXPECT_EQ(first.certainty, second.certainty);
    EXPECT_EQ(first.leader, second.leader);
    EXPECT_EQ(first.next, second.next);
    EXPECT_EQ(first.remaining, second.remaining);
    EXPECT_EQ(winnerCertainty(decision).certainty, first.certainty);
    // The target decides the status, not the figure.
    const Certainty lenient = assessCertainty(decision, {.target = 0.5});
    EXPECT_EQ(lenient.certainty, first.certainty);
    EXPECT_EQ(lenient.status,
              first.certainty >= 0.5 ? CertaintyStatus::Certain : CertaintyStatus::Ask);
}

// Twelve alternatives and nothing typed: nobody is near the target, and it
// takes more than one answer to get there. (The leader's margin, reliably
// below zero while another is first, once passed for settled: "4 % -- encore
// environ 1 réponse".)
TEST(Certainty, AWeakLeaderIsMoreThanOneAnswerFromTheTarget) {
    std::vector<std::string> names;
    std::vector<std::vector<double>> ratings;
    for (int a = 0; a < 12; ++a) {
        names.push_back("Choix " + std::to_string(a + 1));
        ratings.push_back({-1, -1, -1});
    }
    const Certainty certainty =
        assessCertainty(decisionOf(names, threeCriteria, ratings, noNotes(), noValues()));
    ASSERT_EQ(certainty.status, CertaintyStatus::Ask);
    EXPECT_LT(certainty.certainty, 0.5);
    ASSERT_TRUE(certainty.remaining);
    EXPECT_GT(*certainty.remaining, 1);
}

TEST(Certainty, ARatingOfNineIsReadAsAtLeastNine) {
    // A at 9 on the only criterion, B at 8: with "at least", A's open rank
    // and pair notes lean its way more than exactly 9 would make them.
    const std::vector<std::vector<double>> nine = {{9}, {8}, {0}};
    const std::vector<std::vector<double>> eight = {{8}, {7}, {0}};
    const std::vector<std::pair<std::string, std::string>> criteria = {{"Prix", "1"}};
    const double atNine =
        assessCertainty(decisionOf({"A", "B", "C"}, criteria, nine, noNotes(), noValues()))
            .certainty;
    const double atEight =
        assessCertainty(decisionOf({"A", "B", "C"}, criteria, eight, noNotes(), noValues()))
            .certainty;
    EXPECT_GT(atNine, atEight);
}

TEST(Certainty, NoAlternativeIsCompleteWithoutLeader) {
    const Certainty certainty = assessCertainty(Decision{});
    EXPECT_EQ(certainty.status, CertaintyStatus::Complete);
    EXPECT_EQ(certainty.leader, -1);
    EXPECT_TRUE(certainty.contenders.empty());
}
