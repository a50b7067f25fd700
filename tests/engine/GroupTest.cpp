// The figures of a group decision on small documents whose expectations are
// worked out by hand: the two ways to combine, the agreement, the differences
// and the members who tip the decision.
#include "engine/Group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LaidOutDocument.h"
#include "presentation/GroupText.h"

using namespace valembra;

using namespace testing_documents;

namespace {

using Values = std::vector<std::vector<std::string>>;  // by criterion, then alternative

// The values are copied into the lambda. at() throws when the layout asks for a criterion or
// alternative the test did not give.
ItemValue table(Values values) {
    return [values](int c, int a) { return values.at(c).at(a); };
}

// A member whose ratings are given; notes and ranks empty (each counts 1).
GroupMember member(const std::string& name, const std::vector<std::string>& alternatives,
                   const std::vector<std::pair<std::string, std::string>>& criteria,
                   const Values& ratings, double weight = 1) {
    // With notes and ranks left empty, every alternative gets the coefficient times 1 from the
    // comparisons and times 10 from the ranks. Under a coefficient of 1 that is 11 for each, so
    // the ratings alone decide who leads.
    GroupMember given{name, weight, withInputs(alternatives, criteria)};
    layOut(given.document, table(ratings), noNotes(), noValues());
    return given;
}

PreparedGroup prepared(std::vector<GroupMember> members) {
    Result<PreparedGroup, GroupMismatch> preparation = prepareGroup(std::move(members));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one. The groups passed here must therefore hold matching names.
    EXPECT_TRUE(preparation.ok());
    return std::move(preparation).value();
}

// The entries of a block as (name, score), in listed order.
std::vector<std::pair<std::string, double>> entries(const Evaluation& run, int block) {
    // Blocks follow the order of the result lists: 0 is the ratings and 3 the total. The scores
    // are compared as doubles without tolerance by the tests that compare whole lists.
    std::vector<std::pair<std::string, double>> listed;
    for (const ListedEntry& entry : run.blocks[block].entries) {
        listed.emplace_back(entry.name, entry.score);
    }
    return listed;
}

std::string leaderName(const PreparedGroup& group, int leader) {
    return alternativeOrNone(group, leader);
}

// The usual three alternatives and single criterion. X comes first, which matters wherever a tie
// is expected to go to the first one.
const std::vector<std::string> xyz = {"X", "Y", "Z"};
const std::vector<std::pair<std::string, std::string>> price = {{"Prix", "1"}};

}  // namespace

// Names are compared by how often they occur, not by position, and coefficients may differ. In the
// second case both Z and W differ, but the message names Z, from the first member's list. In the
// fourth, Y occurs once for Anne and twice for Paul and is reported before the missing Z. A name
// that only the other member has, like W in the third, is reported too.
TEST(GroupNames, MembersMustHoldTheSameNamesInAnyOrder) {
    struct Case {
        std::vector<std::string> alternatives;
        std::vector<std::pair<std::string, std::string>> criteria;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {{"Z", "X", "Y"}, {{"Prix", "2"}}, ""},
        {{"X", "Y", "W"},
         price,
         "Le document de « Paul » n'a pas les mêmes choix que celui de « Anne » : « Z » ne figure "
         "pas autant de fois dans les deux."},
        {{"X", "Y", "Z", "W"},
         price,
         "Le document de « Paul » n'a pas les mêmes choix que celui de « Anne » : « W » ne figure "
         "pas autant de fois dans les deux."},
        {{"X", "Y", "Y"},
         price,
         "Le document de « Paul » n'a pas les mêmes choix que celui de « Anne » : « Y » ne figure "
         "pas autant de fois dans les deux."},
        {xyz,
         {{"Coût", "1"}},
         "Le document de « Paul » n'a pas les mêmes critères que celui de « Anne » : « Prix » ne "
         "figure pas autant de fois dans les deux."},
    };
    for (const Case& given : cases) {
        std::vector<GroupMember> members;
        members.push_back(member("Anne", xyz, price, {{"1", "2", "3"}}));
        // One rating per alternative of this case, since the lists differ in length and the layout
        // asks for a value for each.
        members.push_back(member("Paul", given.alternatives, given.criteria,
                                 {std::vector<std::string>(given.alternatives.size(), "1")}));
        const Result<PreparedGroup, GroupMismatch> preparation = prepareGroup(std::move(members));
        EXPECT_EQ(preparation ? "" : groupMismatchMessage(preparation.reason()), given.message);
        EXPECT_EQ(preparation.ok(), given.message.empty()) << given.message;
        if (preparation) {
            // Paul gave Z, X, Y in the accepted case, and the group still uses Anne's order. Ties
            // are settled by that order, so the first member's place in the list matters.
            EXPECT_EQ(preparation.value().alternatives, xyz);  // the first member's order
        }
    }
}

// Equal ratings give equal rankings: the rank sums are 2, 4 and 6, the widest spread possible for
// two members, hence W = 1. Two members make a single pair for tau.
TEST(GroupFigures, TwoMembersWhoAgree) {
    const PreparedGroup group = prepared({member("Anne", xyz, price, {{"9", "5", "1"}}),
                                          member("Paul", xyz, price, {{"9", "5", "1"}})});
    const GroupFigures figures = groupFigures(group);
    EXPECT_EQ(figures.kendallW, 1.0);
    EXPECT_EQ(agreementWords(figures.kendallW), "accord très fort");
    ASSERT_EQ(figures.pairwiseTau.size(), 1u);
    EXPECT_EQ(figures.pairwiseTau[0].tau, 1.0);
    EXPECT_EQ(figures.differingCellCount, 0);
    EXPECT_EQ(leaderName(group, figures.leader), "X");
    for (const TippingMember& tipping : figures.tippingMembers) {
        EXPECT_FALSE(tipping.leavingOutChangesLeader);
        EXPECT_EQ(tipping.smallestWeight, 0.0);  // the others put X first already
    }
}

TEST(GroupFigures, TwoMembersWhoDisagreeCompletely) {
    const PreparedGroup group = prepared({member("Anne", xyz, price, {{"9", "5", "1"}}),
                                          member("Paul", xyz, price, {{"1", "5", "9"}})});
    const GroupFigures figures = groupFigures(group);
    // Each alternative's ranks add up to 4, so there is no spread around the mean and W is 0,
    // while all three pairs are in opposite order and tau is -1. W does not go below 0, unlike
    // tau.
    EXPECT_EQ(figures.kendallW, 0.0);
    EXPECT_EQ(agreementWords(figures.kendallW), "accord faible");
    EXPECT_EQ(figures.pairwiseTau[0].tau, -1.0);
    // The ratings X and Z differ by 8, each in page order; Y is the same.
    EXPECT_EQ(figures.differingCellCount, 2);
    ASSERT_EQ(figures.differences.size(), 2u);
    // X and Z have the same spread of 8, so page order decides and X comes first.
    EXPECT_EQ(differenceWhere(group, figures.differences[0].where), "Notations, Prix, X");
    EXPECT_EQ(figures.differences[0].spread, 8);
    EXPECT_EQ(figures.differences[0].values, (std::vector<std::optional<double>>{9.0, 1.0}));
    EXPECT_EQ(differenceWhere(group, figures.differences[1].where), "Notations, Prix, Z");
    // All three tie at 5 + 10 + 1: the first in the group's order leads.
    EXPECT_EQ(leaderName(group, figures.leader), "X");
    EXPECT_EQ(entries(figures.meanOfResults, 3)[0], std::pair(std::string("X"), 16.0));
}

TEST(GroupFigures, LeavingOneMemberOutChangesTheLeader) {
    const PreparedGroup group = prepared({member("Anne", xyz, price, {{"9", "5", "1"}}),
                                          member("Paul", xyz, price, {{"5", "9", "1"}}),
                                          member("Zoé", xyz, price, {{"7", "8", "1"}})});
    const GroupFigures figures = groupFigures(group);
    // Mean ratings: X 7, Y 7.33, Z 1.
    EXPECT_EQ(leaderName(group, figures.leader), "Y");
    // Rank sums 5, 4, 9 around 6: S = 14, W = 12 * 14 / (9 * 24).
    EXPECT_NEAR(*figures.kendallW, 168.0 / 216.0, 1e-12);
    EXPECT_EQ(agreementWords(figures.kendallW), "accord fort");
    ASSERT_EQ(figures.pairwiseTau.size(), 3u);
    // Anne and Paul disagree on X and Y only: two pairs in the same order less one reversed, over
    // three pairs, is 1/3. The pairs come in member order: first with second, first with third,
    // second with third.
    EXPECT_NEAR(*figures.pairwiseTau[0].tau, 1.0 / 3, 1e-12);  // Anne and Paul
    EXPECT_NEAR(*figures.pairwiseTau[1].tau, 1.0 / 3, 1e-12);  // Anne and Zoé
    EXPECT_EQ(figures.pairwiseTau[2].tau, 1.0);                // Paul and Zoé

    struct Expected {
        bool changes;
        std::string leaderWithout;
        std::optional<double> smallestWeight;
    };
    // Anne puts X first: 9w + 12 >= 5w + 17 from w = 1.25, where X wins the
    // tie by coming first. Paul puts Y first: 13 + 9w > 16 + 5w past 0.75.
    // Zoé puts Y first: 14 + 8w > 14 + 7w for any weight above 0.
    const Expected expected[] = {
        {false, "Y", 1.25},
        {true, "X", 0.76},
        {true, "X", 0.01},
    };
    ASSERT_EQ(figures.tippingMembers.size(), 3u);
    for (int m = 0; m < 3; ++m) {
        const TippingMember& tipping = figures.tippingMembers[m];
        EXPECT_EQ(tipping.leavingOutChangesLeader, expected[m].changes) << m;
        EXPECT_EQ(leaderName(group, tipping.leaderWithout), expected[m].leaderWithout) << m;
        // Checked before the value is read, since reading an empty optional with * is undefined.
        ASSERT_TRUE(tipping.smallestWeight.has_value()) << m;
        EXPECT_NEAR(*tipping.smallestWeight, *expected[m].smallestWeight, 1e-9) << m;
    }

    // Anne's smallest weight is where she tips it: from 1.25 X leads, below not.
    for (const auto& [weight, leader] : {std::pair(1.25, "X"), std::pair(1.24, "Y")}) {
        // Changes the weight on a copy of the prepared group, without preparing it again. At 1.25
        // X and Y both reach 23.25 and X leads; at 1.24 they have 23.16 and 23.20, and Y does.
        PreparedGroup weighted = group;
        weighted.members[0].weight = weight;
        EXPECT_EQ(leaderName(weighted, groupFigures(weighted).leader), leader) << weight;
    }
}

TEST(GroupFigures, AMemberWhoseFirstChoiceNeverLeads) {
    // Anne rates X and Y alike and lists X first; Paul prefers Y. Whatever
    // Anne's weight, Y stays ahead.
    const PreparedGroup group = prepared({member("Anne", xyz, price, {{"5", "5", "1"}}),
                                          member("Paul", xyz, price, {{"1", "9", "1"}})});
    const GroupFigures figures = groupFigures(group);
    // Anne's own totals for X and Y are equal, so her first choice is settled by order and is X.
    // In the group the ratings are 5w + 1 for X and 5w + 9 for Y: the gap of 8 does not depend on
    // w, so no weight is found.
    EXPECT_EQ(group.members[0].firstChoice, 0);
    EXPECT_FALSE(figures.tippingMembers[0].smallestWeight.has_value());
    // An absent weight is shown as a word, not as a number; the second argument is the decimal
    // mark.
    EXPECT_EQ(smallestWeightText(figures.tippingMembers[0].smallestWeight, ','), "jamais");
}

// Shows that the two ways to combine can differ. Combining the inputs puts X ahead with 21 against
// 15, while the mean of the results has them level at 18, since (3 * 16 + 24) / 4 = (3 * 8 + 48) /
// 4. Léo's coefficient of 100 and rating of 100 for Z would upset both if he counted at all.
TEST(GroupFigures, UnequalWeightsAndAMemberLeftOut) {
    const auto criteria = [](const std::string& coefficient) {
        return std::vector<std::pair<std::string, std::string>>{{"Prix", coefficient}};
    };
    const PreparedGroup group =
        prepared({member("Anne", xyz, criteria("2"), {{"8", "4", "1"}}, 3),
                  member("Paul", xyz, criteria("6"), {{"4", "8", "1"}}, 1),
                  member("Léo", xyz, criteria("100"), {{"0", "0", "100"}}, 0)});
    const GroupFigures figures = groupFigures(group);
    // Combined: coefficient (3 * 2 + 6) / 4 = 3, ratings X 7, Y 5, Z 1;
    // Léo, of weight 0, counts nowhere.
    const Document& combined = figures.combinedDocument;
    EXPECT_EQ(combined.criteria.cell(2, 1), "3");
    EXPECT_EQ(combined.ratings.cell(2, 2), "7");
    EXPECT_EQ(combined.ratings.cell(2, 3), "5");
    EXPECT_EQ(combined.ratings.cell(2, 4), "1");
    EXPECT_EQ(entries(figures.combinedInputs, 0),
              (std::vector<std::pair<std::string, double>>{{"X", 21}, {"Y", 15}, {"Z", 3}}));
    // Mean of results: Anne's ratings score 16, 8, 2 and Paul's 24, 48, 6.
    EXPECT_EQ(entries(figures.meanOfResults, 0),
              (std::vector<std::pair<std::string, double>>{{"X", 18}, {"Y", 18}, {"Z", 3}}));
    // Only Anne and Paul are compared: three members would make three pairs, but Léo's weight of 0
    // leaves him out. Leaving him out altogether changes nothing either.
    EXPECT_EQ(figures.pairwiseTau.size(), 1u);
    EXPECT_FALSE(figures.tippingMembers[2].leavingOutChangesLeader);
    // Léo keeps his place among the values, so they can still be matched to members by index, but
    // it is empty even though he filled the cell.
    EXPECT_EQ(figures.differences[0].values[2], std::nullopt);
}

TEST(GroupFigures, EmptyCellsCountOnlyWhereSomeoneFilledThem) {
    // Anne left X's rating empty, both left Z's empty.
    const PreparedGroup group = prepared({member("Anne", xyz, price, {{"", "2", ""}}),
                                          member("Paul", xyz, price, {{"6", "4", ""}})});
    const GroupFigures figures = groupFigures(group);
    const Document& combined = figures.combinedDocument;
    // The mean is taken over the members who filled the cell: X keeps Paul's 6, where counting
    // Anne's empty cell as 1 would give 3.5. Z stays empty in the combined document, and the run
    // then counts it as 1.
    EXPECT_EQ(combined.ratings.cell(2, 2), "6");
    EXPECT_EQ(combined.ratings.cell(2, 3), "3");
    EXPECT_EQ(combined.ratings.cell(2, 4), "");
    EXPECT_EQ(combined.comparisons.cell(2, 2), "");  // empty for everyone
    // A difference needs at least two filled values, so X, rated by Paul alone, is not one.
    EXPECT_EQ(figures.differingCellCount, 1);        // only Y's rating
    EXPECT_EQ(differenceWhere(group, figures.differences[0].where), "Notations, Prix, Y");
}

// A pair's two notes belong to alternatives, not to columns. Paul's row Y / X holds 2 and 8, which
// turned round is 8 for X and 2 for Y, just like Anne's.
TEST(GroupFigures, PairsAreMatchedByNameEitherWayRound) {
    // Paul lists the alternatives the other way round, so his pair row reads
    // "Y / X"; he agrees with Anne on every note.
    GroupMember anne{"Anne", 1, withInputs({"X", "Y"}, price)};
    layOut(
        anne.document, noValues(),
        [](int, int, int) { return std::pair<std::string, std::string>("8", "2"); }, noValues());
    GroupMember paul{"Paul", 1, withInputs({"Y", "X"}, price)};
    layOut(
        paul.document, noValues(),
        [](int, int, int) { return std::pair<std::string, std::string>("2", "8"); }, noValues());
    GroupMember bruno{"Bruno", 1, withInputs({"X", "Y"}, price)};
    layOut(
        bruno.document, noValues(),
        [](int, int, int) { return std::pair<std::string, std::string>("4", "6"); }, noValues());
    const PreparedGroup group = prepared({anne, paul, bruno});
    const GroupFigures figures = groupFigures(group);
    EXPECT_EQ(figures.combinedDocument.comparisons.cell(1, 2), itemIndent + "X / Y");
    // The mean (8 + 8 + 4) / 3 is written as text with a decimal comma and 15 significant digits;
    // the other note is (2 + 2 + 6) / 3.
    EXPECT_EQ(figures.combinedDocument.comparisons.cell(2, 2), "6,66666666666667");
    EXPECT_EQ(figures.combinedDocument.comparisons.cell(3, 2), "3,33333333333333");
    ASSERT_EQ(figures.differingCellCount, 2);
    EXPECT_EQ(differenceWhere(group, figures.differences[0].where),
              "Comparaisons, Prix, X / Y (note de X)");
    // The values follow the members' order and are already turned round for Paul, so his first
    // value is 8 and not the 2 in his left column. The note of X comes before that of Y because
    // both spreads are 4.
    EXPECT_EQ(figures.differences[0].values, (std::vector<std::optional<double>>{8.0, 8.0, 4.0}));
    EXPECT_EQ(differenceWhere(group, figures.differences[1].where),
              "Comparaisons, Prix, X / Y (note de Y)");
}

TEST(GroupFigures, DifferencesWidestFirstThenInPageOrderAtMostFifty) {
    // Sixty alternatives: Paul's ratings exceed Anne's by 1, his ranks by 3
    // and his coefficient by 2: the fifty widest are the first fifty ranks.
    std::vector<std::string> alternatives;
    for (int a = 0; a < 60; ++a) {
        alternatives.push_back("C" + std::to_string(a));
    }
    const auto values = [](int value) {
        return [value](int, int) { return std::to_string(value); };
    };
    GroupMember anne{"Anne", 1, withInputs(alternatives, {{"Prix", "1"}})};
    layOut(anne.document, values(1), noNotes(), values(1));
    GroupMember paul{"Paul", 1, withInputs(alternatives, {{"Prix", "3"}})};
    layOut(paul.document, values(2), noNotes(), values(4));
    const GroupFigures figures = groupFigures(prepared({anne, paul}));
    // 60 ratings, 60 ranks and 1 coefficient. The count covers all of them, while the list below
    // it stops at 50. The notes are empty for both members and add none.
    EXPECT_EQ(figures.differingCellCount, 121);
    ASSERT_EQ(figures.differences.size(), 50u);
    EXPECT_EQ(figures.differences[0].where.page, GroupPage::Ranks);
    EXPECT_EQ(figures.differences[0].where.alternative, 0);
    EXPECT_EQ(figures.differences[49].where.page, GroupPage::Ranks);
    EXPECT_EQ(figures.differences[49].where.alternative, 49);
    for (std::size_t k = 1; k < figures.differences.size(); ++k) {
        // Strictly increasing cells among equal spreads show both that page order settles ties and
        // that no cell is listed twice.
        EXPECT_LT(figures.differences[k - 1].cell, figures.differences[k].cell);
    }
}

// The weights 2, 1 and 0.5 must cancel out: a weighted mean of three equal values has to give back
// the same text, such as 2,5, and cells left empty by everyone must stay empty. The cells are
// compared as text, so a rounding error in the last digit would fail.
TEST(GroupFigures, IdenticalMembersCombineIntoTheSameDocument) {
    Document document = withInputs(xyz, {{"Prix", "2"}, {"Confort", "0,5"}});
    layOut(
        document, table({{"7", "3", ""}, {"2,5", "8", "6"}}),
        [](int c, int a, int b) {
            return std::pair(std::to_string(c + a + 1), std::to_string(b + 3));
        },
        table({{"1", "2", "3"}, {"3", "", "1"}}));
    const PreparedGroup group =
        prepared({{"Anne", 2, document}, {"Paul", 1, document}, {"Zoé", 0.5, document}});
    const GroupFigures figures = groupFigures(group);
    for (const Page page : tablePages) {
        const Table& combined = *figures.combinedDocument.table(page);
        const Table& own = *document.table(page);
        for (int row = 0; row < own.storedRowCount(); ++row) {
            for (int column = 0; column < own.columnCount(); ++column) {
                EXPECT_EQ(combined.cell(column, row), own.cell(column, row))
                    << pageName(page) << " " << column << " " << row;
            }
        }
    }
    // The combined document is not any member's file and must not carry over a file name.
    EXPECT_EQ(figures.combinedDocument.fileName, "");
    for (int block = 0; block < 4; ++block) {
        EXPECT_EQ(entries(figures.combinedInputs, block),
                  entries(group.members[0].evaluation, block));
    }
}

// The scores are compared exactly, so multiplying by the weight 0.3 and dividing by it again must
// not leave a trace in any of the four blocks.
TEST(GroupFigures, TheMeanOfOneMembersResultsIsItsOwnRun) {
    Document document = withInputs(xyz, {{"Prix", "3"}, {"Confort", "1,5"}});
    layOut(
        document, table({{"7", "3", "2"}, {"2,5", "8", "6"}}),
        [](int, int a, int b) { return std::pair(std::to_string(a + 2), std::to_string(b)); },
        table({{"1", "2", "3"}, {"3", "2", "1"}}));
    const PreparedGroup group = prepared({{"Anne", 0.3, document}});
    const GroupFigures figures = groupFigures(group);
    for (int block = 0; block < 4; ++block) {
        EXPECT_EQ(entries(figures.meanOfResults, block),
                  entries(group.members[0].evaluation, block))
            << block;
    }
    EXPECT_EQ(figures.kendallW, std::nullopt);  // agreement needs two members
}

TEST(Concordance, TiesAreCorrected) {
    // Ranks (1, 2.5, 2.5) and (1, 2, 3): sums 2, 4.5, 5.5 around 4, S = 6.5;
    // the first judge's tie of two takes 2^3 - 2 = 6 off the denominator:
    // W = 12 * 6.5 / (2^2 * (3^3 - 3) - 2 * 6) = 78 / 84.
    EXPECT_NEAR(*concordance({{3, 1, 1}, {3, 2, 1}}), 78.0 / 84.0, 1e-12);
    // When both judges tie everything, the denominator is 2^2 * 24 - 2 * (24 + 24) = 0, so there
    // is no W to give. The last line is the same for tau: a list of equal scores leaves no pair to
    // order.
    EXPECT_EQ(concordance({{1, 1, 1}, {1, 1, 1}}), std::nullopt);
    // tau-b with one tie in the first list: C - D = 2 over sqrt(2 * 3).
    EXPECT_NEAR(*tauB({3, 1, 1}, {3, 2, 1}), 2 / std::sqrt(6.0), 1e-12);
    EXPECT_EQ(tauB({1, 1}, {1, 2}), std::nullopt);
}

// Each band includes its lower limit: 0.3, 0.6 and 0.8 already take the higher wording, while
// 0.29, 0.59 and 0.79 keep the lower one.
TEST(GroupWords, AgreementBands) {
    const std::pair<std::optional<double>, std::string> cases[] = {
        {0.0, "accord faible"},    {0.29, "accord faible"},   {0.3, "accord moyen"},
        {0.59, "accord moyen"},    {0.6, "accord fort"},      {0.79, "accord fort"},
        {0.8, "accord très fort"}, {1.0, "accord très fort"}, {std::nullopt, "accord non défini"},
    };
    for (const auto& [w, words] : cases) {
        EXPECT_EQ(agreementWords(w), words);
    }
}

TEST(GroupFigures, CriteriaAreMatchedByNameInAnyOrder) {
    // Paul lists the criteria the other way round; his blocks follow his order.
    const PreparedGroup group = prepared(
        {member("Anne", xyz, {{"Prix", "1"}, {"Confort", "3"}}, {{"2", "4", "6"}, {"1", "1", "1"}}),
         member("Paul", xyz, {{"Confort", "5"}, {"Prix", "1"}},
                {{"3", "3", "3"}, {"4", "6", "8"}})});
    const GroupFigures figures = groupFigures(group);
    // The first member's order holds for the criteria too, so the combined pages start with Prix
    // in row 1 and Confort's title comes in row 5, after three alternatives.
    EXPECT_EQ(group.criteria, (std::vector<std::string>{"Prix", "Confort"}));
    const Document& combined = figures.combinedDocument;
    EXPECT_EQ(combined.criteria.cell(2, 2), "4");  // Confort: (3 + 5) / 2
    EXPECT_EQ(combined.ratings.cell(1, 1), "Prix");
    EXPECT_EQ(combined.ratings.cell(2, 2), "3");  // Prix, X: (2 + 4) / 2
    EXPECT_EQ(combined.ratings.cell(2, 4), "7");  // Prix, Z: (6 + 8) / 2
    EXPECT_EQ(combined.ratings.cell(2, 6), "2");  // Confort, X: (1 + 3) / 2
    // Prix's ratings differ by 2 for each alternative, Confort's by 2, 2, 2;
    // the coefficient of Confort by 2: seven cells, the coefficient first.
    EXPECT_EQ(figures.differingCellCount, 7);
    // All seven spreads are 2, so page order alone decides, and the page of the coefficients comes
    // before the ratings.
    EXPECT_EQ(differenceWhere(group, figures.differences[0].where),
              "Critères, Confort, coefficient");
}

TEST(GroupFigures, TheSmallestWeightIsTheFirstOfAScanInHundredths) {
    // Small groups of made-up ratings: the weight found from the lines is the
    // first weight of a scan from 0 up that puts the member's choice in front.
    const std::vector<std::string> four = {"A", "B", "C", "D"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        unsigned state = seed;
        const auto next = [&state] {
            // A fixed sequence from the seed, so each run of the tests sees the same ratings from
            // 0 to 9. The state is unsigned, so the multiplication wraps round without undefined
            // behaviour.
            state = state * 1103515245u + 12345u;
            return std::to_string((state >> 16) % 10);
        };
        std::vector<GroupMember> members;
        for (const char* name : {"Anne", "Paul", "Zoé"}) {
            Values ratings(2);
            for (auto& criterion : ratings) {
                for (int a = 0; a < 4; ++a) {
                    criterion.push_back(next());
                }
            }
            members.push_back(member(name, four, {{"Prix", "1"}, {"Confort", "2"}}, ratings));
        }
        const PreparedGroup group = prepared(members);
        const GroupFigures figures = groupFigures(group);
        for (int m = 0; m < 3; ++m) {
            std::optional<double> scanned;
            // Stops at the first weight that works, up to 15. Every step recomputes the whole
            // group's figures, which is why the groups are few and small.
            for (int hundredths = 0; hundredths <= 1500 && !scanned; ++hundredths) {
                PreparedGroup weighted = group;
                weighted.members[m].weight = hundredths / 100.0;
                if (groupFigures(weighted).leader == group.members[m].firstChoice) {
                    scanned = hundredths / 100.0;
                }
            }
            const std::optional<double> found = figures.tippingMembers[m].smallestWeight;
            if (scanned) {
                ASSERT_TRUE(found.has_value()) << seed << " " << m;
                EXPECT_NEAR(*found, *scanned, 1e-9) << seed << " " << m;
            } else {
                // The scan covers only weights up to 15, so finding nothing there still allows a
                // larger smallest weight, as well as none at all.
                EXPECT_TRUE(!found || *found > 15) << seed << " " << m;
            }
        }
    }
}

// Folders are added only to names that clash, and only as many as it takes to tell them apart:
// a/x/anne needs two, c/anne one and paul none. Paths that are identical get a number from 2 on,
// and when folders are needed as well the number comes after them. Only the last extension is
// dropped, so anne.old.vmb gives anne.old.
TEST(Group, MemberNamesTellTheFilesApart) {
    struct Case {
        std::vector<std::string> paths;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{"/m/Anne.vmb", "Paul.vmb"}, {"Anne", "Paul"}},
        {{"dir1/anne.vmb", "dir2/anne.vmb"}, {"dir1/anne", "dir2/anne"}},
        {{"/h/a/x/anne.vmb", "/h/b/x/anne.vmb", "/h/c/anne.vmb", "/h/paul.vmb"},
         {"a/x/anne", "b/x/anne", "c/anne", "paul"}},
        {{"anne.vmb", "dir/anne.vmb"}, {"anne", "dir/anne"}},
        {{"a/anne.vmb", "a/anne.vmb", "a/anne.vmb"}, {"anne", "anne (2)", "anne (3)"}},
        {{"a/anne.vmb", "a/anne.vmb", "b/anne.vmb"}, {"a/anne", "a/anne (2)", "b/anne"}},
        // A number no other member's name has.
        {{"anne.vmb", "anne.vmb", "anne (2).vmb"}, {"anne", "anne (3)", "anne (2)"}},
        {{"v1.2/anne.old.vmb", "v1.3/anne.old.vmb"}, {"v1.2/anne.old", "v1.3/anne.old"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(memberNamesOf(test.paths), test.names) << test.paths.front();
    }
}
