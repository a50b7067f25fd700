#include "engine/Group.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/NumberText.h"
#include "document/Decision.h"
#include "document/FileName.h"
#include "engine/Engine.h"
#include "engine/Scoring.h"

namespace valembra {

namespace {

// Marks a cell that holds no value. NaN compares unequal even to itself, so it has to be tested
// with std::isnan.
constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> alternativeNames(const Decision& decision) {
    std::vector<std::string> names;
    names.reserve(decision.alternatives.size());
    for (const DecisionAlternative& alternative : decision.alternatives) {
        names.push_back(alternative.name);
    }
    return names;
}

std::vector<std::string> criterionNames(const Decision& decision) {
    std::vector<std::string> names;
    names.reserve(decision.criteria.size());
    for (const DecisionCriterion& criterion : decision.criteria) {
        names.push_back(criterion.name);
    }
    return names;
}

using NamePositions = std::unordered_map<std::string, std::vector<int>>;

// The positions of each name come out in ascending order, which groupPositions relies on: A, B, A
// gives 0 and 2 for A.
NamePositions positionsByName(const std::vector<std::string>& names) {
    NamePositions positions;
    for (int at = 0; at < static_cast<int>(names.size()); ++at) {
        positions[names[at]].push_back(at);
    }
    return positions;
}

// The first name that one list holds more often than the other, in the
// order of the list that holds it; empty when both hold the same names.
std::string firstDifferingName(const std::vector<std::string>& group,
                               const std::vector<std::string>& member) {
    const NamePositions inGroup = positionsByName(group);
    const NamePositions inMember = positionsByName(member);
    // A name that is absent counts as 0, so the comparison needs no separate test for missing
    // names.
    const auto countIn = [](const NamePositions& positions, const std::string& name) {
        const auto at = positions.find(name);
        return at == positions.end() ? std::size_t{0} : at->second.size();
    };
    // Counts are compared rather than mere presence: A, A, B against A, B, B returns A although
    // both lists hold the same two names.
    for (const std::string& name : group) {
        if (countIn(inMember, name) != countIn(inGroup, name)) {
            return name;
        }
    }
    // A difference found here is a name the group does not hold at all, since the first loop has
    // already compared the count of each of the group's names.
    for (const std::string& name : member) {
        if (countIn(inMember, name) != countIn(inGroup, name)) {
            return name;
        }
    }
    return {};
}

// The group's position of each of a member's names: the k-th time a name
// comes in the member's list, it is the k-th time it comes in the group's.
std::vector<int> groupPositions(const std::vector<std::string>& memberNames,
                                const NamePositions& group) {
    // The keys are views into memberNames, which outlives the map.
    std::unordered_map<std::string_view, std::size_t> seen;
    std::vector<int> positions;
    positions.reserve(memberNames.size());
    for (const std::string& name : memberNames) {
        // Needs lists that firstDifferingName found equal: at() throws on an unknown name, and one
        // occurrence too many would index past the positions. With the group A, B, A, a member's
        // A, A, B becomes 0, 2, 1.
        positions.push_back(group.at(name)[seen[name]++]);
    }
    return positions;
}

// The numbering of the group's cells in page order: the coefficients, then
// per criterion the ratings by alternative, the two notes of each pair (the
// pairs of the group's order, the upper alternative's note first) and the
// ranks by alternative.
class CellNumbers {
public:
    // Lists the pairs in the order in which note() numbers them; cell() looks a pair up here by
    // that number. Four alternatives give (0,1), (0,2), (0,3), (1,2), (1,3), (2,3).
    CellNumbers(int criteria, int alternatives)
        : criteria_(criteria),
          alternatives_(alternatives),
          pairs_(alternatives * (alternatives - 1) / 2) {
        for (int a = 0; a < alternatives; ++a) {
            for (int b = a + 1; b < alternatives; ++b) {
                pairSides_.push_back({a, b});
            }
        }
    }

    // With 2 criteria and 3 alternatives the coefficients take 0 to 1, the ratings 2 to 7, the
    // notes 8 to 19 and the ranks 20 to 25, so the count is 26.
    int count() const { return rankStart() + criteria_ * alternatives_; }
    int coefficient(int c) const { return c; }
    int rating(int c, int a) const { return criteria_ + c * alternatives_ + a; }
    // The note of `noteOf` in the pair of alternatives a and b, in either order.
    int note(int c, int a, int b, int noteOf) const {
        // Sorting the two sides first gives a pair the same number whichever way a member's page
        // names it. The pairs of the earlier upper alternatives are skipped, then those of this
        // one up to lower: with 4 alternatives, a = 3 and b = 1 give 1 * 4 - 1 + 1 = 4, the pair
        // (1,3).
        const int upper = std::min(a, b);
        const int lower = std::max(a, b);
        const int pair = upper * alternatives_ - upper * (upper + 1) / 2 + (lower - upper - 1);
        return noteStart() + (c * pairs_ + pair) * 2 + (noteOf == upper ? 0 : 1);
    }
    int rank(int c, int a) const { return rankStart() + c * alternatives_ + a; }

    // The inverse of the numbering above; the ranges are tested in ascending order so that each
    // subtraction starts from the right block. With 2 criteria and 3 alternatives, 15 is the
    // eighth note (at = 7): pair 3 % 3 = 0, so (0,1), criterion 7 / 2 / 3 = 1, and an odd
    // position, so the note of alternative 1.
    GroupCell cell(int number) const {
        if (number < criteria_) {
            return {GroupPage::Criteria, number};
        }
        if (number < noteStart()) {
            const int at = number - criteria_;
            return {GroupPage::Ratings, at / alternatives_, at % alternatives_};
        }
        if (number < rankStart()) {
            const int at = number - noteStart();
            // With a single alternative pairs_ is 0, but the notes then take no numbers and this
            // division is not reached.
            const auto [upper, lower] = pairSides_[(at / 2) % pairs_];
            return {GroupPage::Comparisons, at / 2 / pairs_, upper, lower,
                    at % 2 == 0 ? upper : lower};
        }
        const int at = number - rankStart();
        return {GroupPage::Ranks, at / alternatives_, at % alternatives_};
    }

private:
    // The start of each block follows from the sizes of those before it, so a change to the page
    // order has to be made here, in the accessors and in cell() together.
    int noteStart() const { return criteria_ + criteria_ * alternatives_; }
    int rankStart() const { return noteStart() + criteria_ * pairs_ * 2; }

    int criteria_;
    int alternatives_;
    // Pairs per criterion; each takes two numbers, one per note.
    int pairs_;
    std::vector<std::pair<int, int>> pairSides_;
};

// Where a decision's alternatives and criteria stand among the group's: the
// group's alternative of each of its alternatives (and of each entry), and
// the group's criterion of each of its criteria.
struct GroupPlaces {
    std::vector<int> alternatives;
    std::array<int, alternativeRows> ofEntry{};
    std::vector<int> criteria;
};

GroupPlaces groupPlaces(const Decision& decision, const NamePositions& alternatives,
                        const NamePositions& criteria) {
    GroupPlaces places;
    places.alternatives = groupPositions(alternativeNames(decision), alternatives);
    places.criteria = groupPositions(criterionNames(decision), criteria);
    places.ofEntry.fill(-1);
    for (std::size_t k = 0; k < decision.alternatives.size(); ++k) {
        places.ofEntry[decision.alternatives[k].entry] = places.alternatives[k];
    }
    return places;
}

// Visits every value cell of a decision that a row of its document holds, as
// `visit(number, page, column, cell)` with the cell's number among the
// group's: the coefficients, then per criterion its ratings, the two notes of
// each of its pair rows in page order and its ranks.
template <typename Visit>
void visitValueCells(const Decision& decision, const GroupPlaces& places,
                     const CellNumbers& numbers, Visit visit) {
    for (std::size_t k = 0; k < decision.criteria.size(); ++k) {
        visit(numbers.coefficient(places.criteria[k]), Page::Criteria, 2,
              decision.criteria[k].coefficient);
    }
    for (std::size_t k = 0; k < decision.criteria.size(); ++k) {
        const DecisionCriterion& criterion = decision.criteria[k];
        const int c = places.criteria[k];
        const auto visitItems = [&](const ValueCells& cells, Page page, auto numberOf) {
            for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
                const ValueCell& cell = cells[decision.alternatives[a].entry];
                if (cell.state() != CellState::Missing) {
                    visit(numberOf(places.alternatives[a]), page, 2, cell);
                }
            }
        };
        visitItems(criterion.ratings, Page::Ratings, [&](int a) { return numbers.rating(c, a); });
        for (const PairCells& pair : decision.pairsOf(criterion)) {
            const int left = places.ofEntry[pair.left];
            const int right = places.ofEntry[pair.right];
            visit(numbers.note(c, left, right, left), Page::Comparisons, 2, pair.leftNote());
            visit(numbers.note(c, left, right, right), Page::Comparisons, 3, pair.rightNote());
        }
        visitItems(criterion.ranks, Page::Ranks, [&](int a) { return numbers.rank(c, a); });
    }
}

// A member's values by cell of the group: each number the member's run
// counts, NaN where the cell is empty or holds no number.
std::vector<double> memberValues(const Decision& decision, const GroupPlaces& places,
                                 const CellNumbers& numbers) {
    std::vector<double> values(numbers.count(), noValue);
    visitValueCells(decision, places, numbers, [&](int number, Page, int, const ValueCell& cell) {
        values[number] = cell.state() == CellState::Number ? cell.number() : noValue;
    });
    return values;
}

// The weighted mean of the values `valueOf(m)` of the members of positive
// weight that hold one (not NaN); NaN when none does. Values that are all
// the same give that value exactly, so that a member alone, or members who
// agree, give their own figures to the last digit.
template <typename ValueOf>
double weightedMean(const std::vector<double>& weights, ValueOf valueOf) {
    // Weights 2 and 1 with values 3 and 6 give (6 + 6) / 3 = 4. A member without a value drops out
    // of both sums, so the others' weights are not diluted.
    double sum = 0;
    double weightSum = 0;
    double first = noValue;
    bool allSame = true;
    for (std::size_t m = 0; m < weights.size(); ++m) {
        const double value = valueOf(m);
        if (weights[m] > 0 && !std::isnan(value)) {
            // The first value counted is compared with itself just below, so allSame turns false
            // only at a later, different value.
            if (std::isnan(first)) {
                first = value;
            }
            allSame = allSame && value == first;
            sum += weights[m] * value;
            weightSum += weights[m];
        }
    }
    // Dividing could change the last digit of a value all members share, so that value is returned
    // directly. When nothing was counted, first is still NaN, which is the answer wanted.
    if (weightSum <= 0 || allSame) {
        return first;
    }
    return sum / weightSum;
}

// A weight of 0 keeps the member in the group but out of the agreement figures.
bool isIncluded(const PreparedMember& member) {
    return member.weight > 0;
}

// The scores of the "Moyenne des résultats" by alternative, with `weights`
// in place of the members': per strategy the weighted mean of the members'
// scores, and the total the sum of the three, added as a run adds them.
std::vector<std::vector<double>> meanScores(const PreparedGroup& group,
                                            const std::vector<double>& weights) {
    const std::size_t count = group.alternatives.size();
    std::vector<std::vector<double>> scores(4, std::vector<double>(count, 0.0));
    // Without a positive weight each mean would be NaN, which cannot be sorted or compared; the
    // scores stay 0 instead.
    if (std::none_of(weights.begin(), weights.end(), [](double w) { return w > 0; })) {
        return scores;
    }
    for (std::size_t s = 0; s < 3; ++s) {
        for (std::size_t a = 0; a < count; ++a) {
            scores[s][a] =
                weightedMean(weights, [&](std::size_t m) { return group.members[m].scores[s][a]; });
        }
    }
    for (std::size_t a = 0; a < count; ++a) {
        // Floating-point addition depends on its order, so the sum starts from 0 and goes strategy
        // by strategy as in a run. Otherwise ties could fall differently from a member's own
        // results.
        scores[3][a] = ((0.0 + scores[0][a]) + scores[1][a]) + scores[2][a];
    }
    return scores;
}

// The alternative a sorted list puts first (sortList keeps the first of
// equal best scores in front); -1 for none.
int leaderOf(const std::vector<double>& total) {
    // The strict comparison keeps the earliest of equal scores: 5, 7, 7 gives 1.
    int leader = -1;
    for (int a = 0; a < static_cast<int>(total.size()); ++a) {
        if (leader < 0 || total[leader] < total[a]) {
            leader = a;
        }
    }
    return leader;
}

// One weight per member, in the order of group.members. Callers change entries of their own copy
// to try out other weights.
std::vector<double> presentWeights(const PreparedGroup& group) {
    std::vector<double> weights;
    for (const PreparedMember& member : group.members) {
        weights.push_back(member.weight);
    }
    return weights;
}

int meanLeader(const PreparedGroup& group, const std::vector<double>& weights) {
    // Tested here as well because meanScores returns zeros in this case, from which leaderOf would
    // name alternative 0.
    if (std::none_of(weights.begin(), weights.end(), [](double w) { return w > 0; })) {
        return -1;
    }
    return leaderOf(meanScores(group, weights)[3]);
}

Evaluation listedEvaluation(const std::string& title, const std::vector<std::string>& names,
                            const std::vector<std::vector<double>>& scores) {
    Evaluation evaluation;
    evaluation.title = title;
    evaluation.alternativeCount = static_cast<int>(names.size());
    for (std::size_t s = 0; s < 4; ++s) {
        NameList sortedNames;
        ScoreList sortedScores{};
        for (std::size_t a = 0; a < names.size(); ++a) {
            sortedNames[a] = names[a];
            sortedScores[a] = scores[s][a];
        }
        sortList(sortedNames, sortedScores);
        ResultBlock& block = evaluation.blocks[s];
        block.heading = strategyHeading(static_cast<Strategy>(s));
        for (std::size_t place = 0; place < sortedNames.size(); ++place) {
            if (!sortedNames[place].empty()) {
                block.entries.push_back(
                    {static_cast<int>(place) + 1, sortedNames[place], sortedScores[place]});
            }
        }
    }
    return evaluation;
}

// The smallest weight, to two decimals, that puts the member's own first
// choice in front. With the others' weights fixed, each alternative's
// total, times the sum of the weights, is linear in the member's weight, so
// the weights at which the first choice leads form one interval: its lower
// end is found from the lines, then the grid points about it are checked
// with the scores as the mean adds them up, ties and all.
std::optional<double> smallestLeadingWeight(const PreparedGroup& group, int member) {
    // Also answers for a member whose weight is 0 at present, since only the others' weights are
    // taken as fixed. An empty result means that no weight was found to put the choice in front.
    const PreparedMember& self = group.members[member];
    const int choice = self.firstChoice;
    if (choice < 0) {
        return std::nullopt;
    }
    std::vector<double> weights = presentWeights(group);
    // Weights are tried in whole hundredths so that stepping adds up no rounding error. Only this
    // member's entry of the copied weights changes.
    const auto leadsAt = [&](long long hundredths) {
        weights[member] = static_cast<double>(hundredths) / 100;
        return meanLeader(group, weights) == choice;
    };
    // The weights still possible, narrowed by each other alternative in turn.
    double lower = 0;
    double upper = std::numeric_limits<double>::infinity();
    const std::vector<double>& own = self.scores[3];
    for (int other = 0; other < static_cast<int>(group.alternatives.size()); ++other) {
        if (other == choice) {
            continue;
        }
        // The choice is ahead of the other when fixed + weight * slope is positive, or 0 where a
        // tie is enough.
        double fixed = 0;  // the others' share of (choice - other)
        for (std::size_t m = 0; m < group.members.size(); ++m) {
            if (static_cast<int>(m) != member && group.members[m].weight > 0) {
                const auto& total = group.members[m].scores[3];
                fixed += group.members[m].weight * (total[choice] - total[other]);
            }
        }
        const double slope = own[choice] - own[other];
        // An alternative above the choice in the group's order wins a tie.
        const bool strict = other < choice;
        // The member scores both alike, so its weight cannot change the gap: the others must
        // already have the choice ahead, or level where it wins the tie.
        if (slope == 0) {
            if (fixed < 0 || (strict && fixed == 0)) {
                return std::nullopt;
            }
        } else if (slope > 0) {
            // With fixed = -6 and slope = 3 the choice catches up at a weight of 2.
            lower = std::max(lower, -fixed / slope);
        } else {
            // With fixed = 6 and slope = -3 the choice is overtaken beyond a weight of 2.
            upper = std::min(upper, fixed / -slope);
        }
    }
    // An empty interval has no answer. The limit on lower also keeps the conversion to long long
    // below within its range.
    if (lower > upper || lower > 1e12) {
        return std::nullopt;
    }
    // Starts one hundredth early in case rounding pushed the bound up: a lower end of 1.234 has
    // 1.24 as its next grid point, and 1.23 to 1.26 are tried.
    const long long first = std::max(0LL, static_cast<long long>(std::ceil(lower * 100)) - 1);
    for (long long hundredths = first; hundredths <= first + 3; ++hundredths) {
        // One hundredth of leeway for rounding in upper; beyond it no later point can lead.
        if (static_cast<double>(hundredths) / 100 > upper + 0.01) {
            break;
        }
        // When no other member has a positive weight, 0 fails because meanLeader then gives -1, so
        // the answer is 0.01 at the earliest.
        if (leadsAt(hundredths)) {
            return static_cast<double>(hundredths) / 100;
        }
    }
    return std::nullopt;
}

// Gives the best score rank 1 and tied scores the mean of the ranks they cover: 9, 7, 7, 5 become
// 1, 2.5, 2.5, 4. Each group of t tied scores adds t^3 - t to tieSum, here 6 for the two sevens; a
// score without a tie adds 0. The caller sets tieSum to 0 once and lets it grow over all the
// lists.
std::vector<double> averageRanks(const std::vector<double>& scores, double& tieSum) {
    const std::size_t count = scores.size();
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    std::vector<double> ranks(count);
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && scores[order[end]] == scores[order[start]]) {
            ++end;
        }
        const double tied = static_cast<double>(end - start);
        for (std::size_t at = start; at < end; ++at) {
            // Positions start to end - 1 are the ranks start + 1 to end, whose mean is (start +
            // end + 1) / 2: for 1 and 3, 2.5.
            ranks[order[at]] = (static_cast<double>(start + end) + 1) / 2;
        }
        tieSum += tied * tied * tied - tied;
        start = end;
    }
    return ranks;
}

}  // namespace

// Only the last extension goes, so "a.b.txt" gives "a.b". A name that merely begins with a dot is
// kept whole, since cutting there would leave it empty.
std::string memberNameOf(const std::string& path) {
    std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

namespace {

// The folders of a path, outermost first, then the member's name.
std::vector<std::string> nameParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos;
         start = slash + 1) {
        if (slash > start) {
            parts.push_back(path.substr(start, slash - start));
        }
    }
    parts.push_back(memberNameOf(path));
    return parts;
}

// The last `count` parts (all when there are fewer), joined as a path.
std::string lastParts(const std::vector<std::string>& parts, std::size_t count) {
    std::string joined;
    for (std::size_t at = parts.size() - std::min(count, parts.size()); at < parts.size(); ++at) {
        joined += (joined.empty() ? "" : "/") + parts[at];
    }
    return joined;
}

bool holds(std::vector<std::string>::const_iterator begin,
           std::vector<std::string>::const_iterator end, const std::string& name) {
    return std::find(begin, end, name) != end;
}

}  // namespace

std::vector<std::string> memberNamesOf(const std::vector<std::string>& paths) {
    std::vector<std::vector<std::string>> parts;
    std::size_t mostParts = 0;
    for (const std::string& path : paths) {
        parts.push_back(nameParts(path));
        mostParts = std::max(mostParts, parts.back().size());
    }
    // Each name takes the fewest last parts that no other path ends with:
    // two names never come out alike unless their paths are.
    std::vector<std::string> names;
    for (std::size_t m = 0; m < parts.size(); ++m) {
        std::size_t count = 1;
        const auto shared = [&] {
            for (std::size_t other = 0; other < parts.size(); ++other) {
                if (parts[other] != parts[m] &&
                    lastParts(parts[other], count) == lastParts(parts[m], count)) {
                    return true;
                }
            }
            return false;
        };
        while (count < mostParts && shared()) {
            ++count;
        }
        names.push_back(lastParts(parts[m], count));
    }
    // A file given again takes a number that no other name has.
    for (auto name = names.begin(); name != names.end(); ++name) {
        if (!holds(names.begin(), name, *name)) {
            continue;
        }
        for (int number = 2;; ++number) {
            std::string numbered = *name + " (" + std::to_string(number) + ")";
            if (!holds(names.begin(), name, numbered) && !holds(name + 1, names.end(), numbered)) {
                *name = std::move(numbered);
                break;
            }
        }
    }
    return names;
}

// Kendall's W with the correction for ties, one inner list of scores per judge, all of the same
// length. Two judges with the same order of three alternatives have rank sums 2, 4, 6 about a mean
// of 4, so 12 * 8 / (4 * 24) = 1; with opposite orders the sums are all 4 and W is 0.
std::optional<double> concordance(const std::vector<std::vector<double>>& scores) {
    const double judges = static_cast<double>(scores.size());
    if (scores.size() < 2) {
        return std::nullopt;
    }
    const std::size_t count = scores.front().size();
    const double n = static_cast<double>(count);
    std::vector<double> rankSums(count, 0.0);
    double tieSum = 0;
    for (const auto& list : scores) {
        const std::vector<double> ranks = averageRanks(list, tieSum);
        for (std::size_t a = 0; a < count; ++a) {
            rankSums[a] += ranks[a];
        }
    }
    const double denominator = judges * judges * (n * n * n - n) - judges * tieSum;
    // Reached with fewer than two alternatives, or when each judge ties them all: there is then no
    // order to agree on.
    if (denominator <= 0) {
        return std::nullopt;
    }
    const double meanSum = judges * (n + 1) / 2;
    double squares = 0;
    for (const double sum : rankSums) {
        squares += (sum - meanSum) * (sum - meanSum);
    }
    // Rounding could carry the quotient slightly outside 0 to 1.
    return std::clamp(12 * squares / denominator, 0.0, 1.0);
}

// Kendall's tau-b over all pairs of entries; second must be at least as long as first. Scores 3,
// 2, 1 against 3, 1, 2 agree on two pairs and differ on one, so the result is (2 - 1) / 3.
std::optional<double> tauB(const std::vector<double>& first, const std::vector<double>& second) {
    const auto sign = [](double d) { return (d > 0) - (d < 0); };
    long long concordance = 0;
    long long pairs = 0;
    long long tiedFirst = 0;
    long long tiedSecond = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = i + 1; j < first.size(); ++j) {
            const int a = sign(first[i] - first[j]);
            const int b = sign(second[i] - second[j]);
            ++pairs;
            tiedFirst += a == 0;
            tiedSecond += b == 0;
            // Adds 1 for a pair in the same order in both lists, -1 for opposite orders and 0 when
            // either list ties it.
            concordance += a * b;
        }
    }
    const double denominator =
        std::sqrt(static_cast<double>(pairs - tiedFirst) * static_cast<double>(pairs - tiedSecond));
    // Zero when one of the lists ties all its pairs or there are fewer than two entries. The
    // factors are whole numbers, so the exact comparison holds.
    if (denominator == 0) {
        return std::nullopt;
    }
    return static_cast<double>(concordance) / denominator;
}

// A value on a limit belongs to the higher class: 0.3 is "accord moyen" and 0.8 is "accord très
// fort".
std::string agreementWords(std::optional<double> kendallW) {
    if (!kendallW) {
        return "accord non défini";
    }
    if (*kendallW < 0.3) {
        return "accord faible";
    }
    if (*kendallW < 0.6) {
        return "accord moyen";
    }
    if (*kendallW < 0.8) {
        return "accord fort";
    }
    return "accord très fort";
}

std::string groupPageName(GroupPage page) {
    switch (page) {
        case GroupPage::Criteria:
            return std::string(pageName(Page::Criteria));
        case GroupPage::Ratings:
            return std::string(pageName(Page::Ratings));
        case GroupPage::Comparisons:
            return std::string(pageName(Page::Comparisons));
        case GroupPage::Ranks:
            return std::string(pageName(Page::Ranks));
    }
    return {};
}

// A coefficient belongs to no alternative, so its text is empty. A pair is written in the group's
// order, which may be the reverse of the row on a member's own page.
std::string cellItemText(const PreparedGroup& group, const GroupCell& cell) {
    switch (cell.page) {
        case GroupPage::Criteria:
            return {};
        case GroupPage::Ratings:
        case GroupPage::Ranks:
            return group.alternatives[cell.alternative];
        case GroupPage::Comparisons:
            return pairText(group.alternatives[cell.alternative], group.alternatives[cell.other]);
    }
    return {};
}

Result<PreparedGroup, GroupMismatch> prepareGroup(std::vector<GroupMember> members) {
    if (members.empty()) {
        return GroupMismatch{};
    }
    std::vector<Decision> decisions;
    decisions.reserve(members.size());
    for (const GroupMember& member : members) {
        decisions.push_back(readDecision(member.document));
    }
    PreparedGroup group;
    group.alternatives = alternativeNames(decisions.front());
    group.criteria = criterionNames(decisions.front());
    for (std::size_t m = 1; m < members.size(); ++m) {
        const auto mismatch = [&](GroupMismatchKind kind, std::string name) {
            return GroupMismatch{kind, members[m].name, members.front().name, std::move(name)};
        };
        if (std::string name =
                firstDifferingName(group.alternatives, alternativeNames(decisions[m]));
            !name.empty()) {
            return mismatch(GroupMismatchKind::OtherAlternatives, std::move(name));
        }
        if (std::string name = firstDifferingName(group.criteria, criterionNames(decisions[m]));
            !name.empty()) {
            return mismatch(GroupMismatchKind::OtherCriteria, std::move(name));
        }
    }
    const NamePositions alternatives = positionsByName(group.alternatives);
    const NamePositions criteria = positionsByName(group.criteria);
    const CellNumbers numbers(static_cast<int>(group.criteria.size()),
                              static_cast<int>(group.alternatives.size()));
    group.pattern = members.front().document;
    for (std::size_t m = 0; m < members.size(); ++m) {
        GroupMember& given = members[m];
        const Decision& decision = decisions[m];
        PreparedMember member;
        member.name = given.name;
        member.weight = given.weight;
        const GroupPlaces places = groupPlaces(decision, alternatives, criteria);
        member.values = memberValues(decision, places, numbers);
        member.evaluation = evaluate(decision, given.document.comments, given.name);
        member.evaluation.title = given.name;
        const StrategyScores scores = scoreDecision(decision, decision.weights());
        member.scores.assign(4, std::vector<double>(group.alternatives.size(), 0.0));
        for (std::size_t k = 0; k < decision.alternatives.size(); ++k) {
            for (std::size_t s = 0; s < 4; ++s) {
                member.scores[s][places.alternatives[k]] = scores[s][k];
            }
        }
        // The member's first choice as its own run sorts it, in its own order:
        // the alternative in the first place of its total, if one stands there.
        const std::vector<ListedEntry>& totalList = member.evaluation.blocks[3].entries;
        if (!totalList.empty() && totalList.front().number == 1) {
            for (std::size_t k = 0; k < decision.alternatives.size(); ++k) {
                if (decision.alternatives[k].name == totalList.front().name) {
                    member.firstChoice = places.alternatives[k];
                    break;
                }
            }
        }
        given.document = Document();
        decisions[m] = Decision();
        group.members.push_back(std::move(member));
    }
    return group;
}

std::string groupMismatchMessage(const GroupMismatch& mismatch) {
    const auto differs = [&](const char* what) {
        return "Le document de « " + mismatch.member + " » n'a pas les mêmes " + what +
               " que celui de « " + mismatch.firstMember + " » : « " + mismatch.name +
               " » ne figure pas autant de fois dans les deux.";
    };
    switch (mismatch.kind) {
        case GroupMismatchKind::NoMember:
            return "Une décision à plusieurs demande au moins un document.";
        case GroupMismatchKind::OtherAlternatives:
            return differs("choix");
        case GroupMismatchKind::OtherCriteria:
            return differs("critères");
    }
    return differs("choix");
}

bool hasIncludedMember(const PreparedGroup& group) {
    return std::any_of(group.members.begin(), group.members.end(), isIncluded);
}

GroupFigures groupFigures(const PreparedGroup& group) {
    GroupFigures figures;
    const std::vector<double> weights = presentWeights(group);
    const std::size_t memberCount = group.members.size();
    const CellNumbers numbers(static_cast<int>(group.criteria.size()),
                              static_cast<int>(group.alternatives.size()));

    const auto mean = meanScores(group, weights);
    figures.meanOfResults = listedEvaluation("Moyenne des résultats", group.alternatives, mean);
    figures.leader = meanLeader(group, weights);

    // "Avis combinés": the weighted mean of the values each cell holds.
    std::vector<double> combined(numbers.count(), noValue);
    for (int cell = 0; cell < numbers.count(); ++cell) {
        combined[cell] =
            weightedMean(weights, [&](std::size_t m) { return group.members[m].values[cell]; });
    }
    figures.combinedDocument = group.pattern;
    Document& document = figures.combinedDocument;
    document.fileName.clear();
    const NamePositions alternatives = positionsByName(group.alternatives);
    const NamePositions criteria = positionsByName(group.criteria);
    // Each value cell of the pattern that a run reads takes the combined value.
    const Decision pattern = readDecision(document);
    visitValueCells(pattern, groupPlaces(pattern, alternatives, criteria), numbers,
                    [&](int number, Page page, int column, const ValueCell& cell) {
                        const double value = combined[number];
                        document.table(page)->setCell(
                            column, cell.row(),
                            std::isnan(value) ? std::string() : formatGeneral(value, ','));
                    });
    figures.combinedInputs = evaluate(document, "Avis combinés");
    figures.combinedInputs.title = "Avis combinés";

    // Agreement, over the members taken into account.
    std::vector<std::vector<double>> totals;
    for (std::size_t m = 0; m < memberCount; ++m) {
        if (isIncluded(group.members[m])) {
            totals.push_back(group.members[m].scores[3]);
        }
    }
    figures.kendallW = concordance(totals);
    for (std::size_t first = 0; first < memberCount; ++first) {
        for (std::size_t second = first + 1; second < memberCount; ++second) {
            if (isIncluded(group.members[first]) && isIncluded(group.members[second])) {
                figures.pairwiseTau.push_back(
                    {static_cast<int>(first), static_cast<int>(second),
                     tauB(group.members[first].scores[3], group.members[second].scores[3])});
            }
        }
    }

    // The cells where the members differ, widest first, then in page order.
    std::vector<std::pair<double, int>> spreads;
    for (int cell = 0; cell < numbers.count(); ++cell) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (std::size_t m = 0; m < memberCount; ++m) {
            const double value = group.members[m].values[cell];
            if (weights[m] > 0 && !std::isnan(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        if (high > low) {
            spreads.emplace_back(high - low, cell);
        }
    }
    figures.differingCellCount = static_cast<int>(spreads.size());
    const std::size_t shown =
        std::min(spreads.size(), static_cast<std::size_t>(largestDifferenceCount));
    std::partial_sort(spreads.begin(), spreads.begin() + static_cast<std::ptrdiff_t>(shown),
                      spreads.end(), [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first > b.first : a.second < b.second;
                      });
    for (std::size_t k = 0; k < shown; ++k) {
        CellDifference difference;
        difference.cell = spreads[k].second;
        difference.where = numbers.cell(difference.cell);
        difference.spread = spreads[k].first;
        for (std::size_t m = 0; m < memberCount; ++m) {
            const double value = group.members[m].values[difference.cell];
            difference.values.push_back(
                weights[m] > 0 && !std::isnan(value) ? std::optional<double>(value) : std::nullopt);
        }
        figures.differences.push_back(std::move(difference));
    }

    // Who tips it.
    for (std::size_t m = 0; m < memberCount; ++m) {
        TippingMember tipping;
        tipping.member = static_cast<int>(m);
        if (weights[m] > 0) {
            std::vector<double> without = weights;
            without[m] = 0;
            tipping.leaderWithout = meanLeader(group, without);
            tipping.leavingOutChangesLeader = tipping.leaderWithout != figures.leader;
        } else {
            tipping.leaderWithout = figures.leader;
        }
        tipping.smallestWeight = smallestLeadingWeight(group, static_cast<int>(m));
        figures.tippingMembers.push_back(tipping);
    }
    return figures;
}

}  // namespace valembra
