// The questions asked of a user who answers from a hidden true document:
// 8 alternatives on 6 criteria, the ratings typed, every pair and rank open
// (216 questions). Each session asks the next question until the program
// stops, answering from the truth, and the counts say how often it stops
// certain, how often it is then right, how many questions it asked, and how
// many a random order of the same questions needs to reach the same
// certainty. VALEMBRA_ORACLE_SESSIONS sets the sessions (12 by default).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "engine/Certainty.h"
#include "engine/DrawGenerator.h"
#include "engine/Scoring.h"

using namespace valembra;
using namespace testing_documents;

namespace {

constexpr int alternativeCount = 8;
constexpr int criterionCount = 6;
constexpr double target = 0.95;

int sessionCount() {
    const char* given = std::getenv("VALEMBRA_ORACLE_SESSIONS");
    const int count = given ? std::atoi(given) : 0;
    return count > 0 ? count : 12;
}

double normal(DrawGenerator& generator) {
    // Box and Muller: the truth does not share the program's own draws.
    const double u = (static_cast<double>(generator.next() >> 11) + 0.5) * 0x1.0p-53;
    const double v = generator.unit();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
}

std::string number(double value) {
    return std::to_string(static_cast<int>(value));
}

// A true document and the same document with only its ratings typed.
struct Session {
    Decision truth;
    Decision asked;
    std::vector<int> winners;  // first in the truth's total (more than one when level)
};

// Each alternative has a value per criterion in the user's mind; the ratings,
// notes and ranks the user types are that value seen each time with some
// noise, rounded as people type them.
Session makeSession(std::uint64_t seed, bool twoAlike) {
    DrawGenerator generator(seed);
    std::vector<std::vector<double>> value(criterionCount, std::vector<double>(alternativeCount));
    for (auto& criterion : value) {
        for (double& v : criterion) {
            v = 1 + 7 * generator.unit();
        }
        if (twoAlike) {
            criterion[1] = criterion[0];
        }
    }
    std::vector<std::string> names;
    for (int a = 0; a < alternativeCount; ++a) {
        names.push_back("Choix " + std::to_string(a + 1));
    }
    std::vector<std::pair<std::string, std::string>> criteria;
    for (int c = 0; c < criterionCount; ++c) {
        criteria.push_back({"Critère " + std::to_string(c + 1), number(1 + generator.below(5))});
    }
    std::vector<std::vector<std::string>> ratings(criterionCount), ranks(criterionCount);
    std::vector<std::vector<std::vector<std::pair<std::string, std::string>>>> notes(
        criterionCount,
        std::vector<std::vector<std::pair<std::string, std::string>>>(
            alternativeCount, std::vector<std::pair<std::string, std::string>>(alternativeCount)));
    for (int c = 0; c < criterionCount; ++c) {
        std::vector<double> seen(alternativeCount);
        for (int a = 0; a < alternativeCount; ++a) {
            ratings[c].push_back(
                number(std::clamp(std::round(value[c][a] + 0.5 * normal(generator)), 0.0, 9.0)));
            seen[a] = value[c][a] + 0.3 * normal(generator);
        }
        if (twoAlike) {
            // Rated alike too: only their notes and ranks can part them.
            ratings[c][1] = ratings[c][0];
        }
        for (int a = 0; a < alternativeCount; ++a) {
            int rank = 1;
            for (int b = 0; b < alternativeCount; ++b) {
                rank += seen[b] > seen[a];
            }
            ranks[c].push_back(number(rank));
            for (int b = a + 1; b < alternativeCount; ++b) {
                const double note = std::clamp(
                    std::round((9 + value[c][a] - value[c][b]) / 2 + 0.7 * normal(generator)), 0.0,
                    9.0);
                notes[c][a][b] = {number(note), number(9 - note)};
            }
        }
    }
    Session session;
    Document truth = withInputs(names, criteria);
    layOut(
        truth, [&](int c, int a) { return ratings[c][a]; },
        [&](int c, int a, int b) { return notes[c][a][b]; },
        [&](int c, int a) { return ranks[c][a]; });
    session.truth = readDecision(truth);
    Document asked = withInputs(names, criteria);
    layOut(
        asked, [&](int c, int a) { return ratings[c][a]; }, noNotes(), noValues());
    session.asked = readDecision(asked);
    const Scores total = scoreDecision(session.truth, session.truth.weights())[3];
    const double top = *std::max_element(total.begin(), total.end());
    for (int a = 0; a < alternativeCount; ++a) {
        if (total[a] == top) {
            session.winners.push_back(a);
        }
    }
    return session;
}

// Types the truth's answer to one question into `decision`: both laid out
// alike, each cell stands at the same place in both.
void answer(Decision& decision, const Decision& truth, const OpenQuestion& question) {
    const int entry = decision.alternatives[question.alternative].entry;
    switch (question.page) {
        case Page::Ratings:
            decision.criteria[question.criterion].ratings[entry] =
                truth.criteria[question.criterion].ratings[entry];
            break;
        case Page::Comparisons:
            decision.pairCells[question.pair] = truth.pairCells[question.pair];
            break;
        default:
            decision.criteria[question.criterion].ranks[entry] =
                truth.criteria[question.criterion].ranks[entry];
            break;
    }
}

struct Outcome {
    Certainty last;
    int asked = 0;
    int firstEstimate = 0;  // the answers still needed, as said before the first question
};

Outcome askUntilDone(Decision decision, const Decision& truth) {
    Outcome outcome;
    for (;;) {
        outcome.last = assessCertainty(decision, {.target = target});
        if (outcome.last.status != CertaintyStatus::Ask) {
            return outcome;
        }
        if (outcome.asked == 0) {
            outcome.firstEstimate = *outcome.last.remaining;
        }
        answer(decision, truth, *outcome.last.next);
        ++outcome.asked;
    }
}

// The fewest answers, in one random order of the open questions, after
// which the certainty is at least `reached`: the certainty rises as the
// answers come, so a bisection finds where it crosses.
int randomOrderNeeds(const Session& session, double reached, std::uint64_t seed) {
    std::vector<OpenQuestion> questions = openQuestions(session.asked);
    DrawGenerator generator(seed);
    for (std::size_t k = questions.size(); k > 1; --k) {
        std::swap(questions[k - 1], questions[generator.below(static_cast<int>(k))]);
    }
    const auto reachedAfter = [&](int count) {
        Decision decision = session.asked;
        for (int k = 0; k < count; ++k) {
            answer(decision, session.truth, questions[k]);
        }
        return winnerCertainty(decision, {.target = target}).certainty >= reached;
    };
    int low = 0;
    int high = static_cast<int>(questions.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (reachedAfter(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

bool among(const std::vector<int>& winners, int alternative) {
    return std::find(winners.begin(), winners.end(), alternative) != winners.end();
}

}  // namespace

TEST(CertaintyOracle, AsksFewQuestionsAndIsRightWhenItSaysCertain) {
    const int sessions = sessionCount();
    int certain = 0, right = 0, tie = 0, asked = 0, programOnCertain = 0, randomOnCertain = 0;
    int estimated = 0;
    for (int s = 0; s < sessions; ++s) {
        const Session session = makeSession(1000 + s, false);
        ASSERT_EQ(openQuestions(session.asked).size(), 216u);
        const Outcome outcome = askUntilDone(session.asked, session.truth);
        asked += outcome.asked;
        estimated += outcome.firstEstimate;
        tie += outcome.last.status == CertaintyStatus::Tie;
        if (outcome.last.status == CertaintyStatus::Certain) {
            ++certain;
            right += among(session.winners, outcome.last.leader);
            programOnCertain += outcome.asked;
            randomOnCertain += randomOrderNeeds(session, outcome.last.certainty, 77 + s);
        }
    }
    const double meanAsked = static_cast<double>(asked) / sessions;
    const double rightShare = certain > 0 ? static_cast<double>(right) / certain : 0;
    const double ratio =
        randomOnCertain > 0 ? static_cast<double>(programOnCertain) / randomOnCertain : 0;
    std::cout << "sessions " << sessions << ", certain " << certain << ", tie " << tie
              << ", right when certain " << rightShare << ", mean questions " << meanAsked
              << " of 216, against a random order " << ratio << " (" << programOnCertain << " / "
              << randomOnCertain << "); answers said to be needed before the first question "
              << static_cast<double>(estimated) / sessions << " on average\n";
    EXPECT_GT(certain * 2, sessions);
    EXPECT_GE(rightShare, 0.9);
    EXPECT_LE(meanAsked, 216.0 / 5);
    EXPECT_LE(ratio, 0.3);
}

TEST(CertaintyOracle, TwoAlternativesAlikeOnEveryCriterionEndAsATieOrRight) {
    const int sessions = std::max(4, sessionCount() / 3);
    int ties = 0, right = 0, asked = 0;
    for (int s = 0; s < sessions; ++s) {
        const Session session = makeSession(5000 + s, true);
        const Outcome outcome = askUntilDone(session.asked, session.truth);
        asked += outcome.asked;
        if (outcome.last.status == CertaintyStatus::Tie) {
            ++ties;
        } else {
            EXPECT_TRUE(among(session.winners, outcome.last.leader)) << "session " << s;
            right += among(session.winners, outcome.last.leader);
        }
    }
    std::cout << "sessions " << sessions << " with two alike, tie " << ties << ", right " << right
              << ", mean questions " << static_cast<double>(asked) / sessions << "\n";
}
