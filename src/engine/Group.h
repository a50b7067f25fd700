#pragma once
// A decision made by several people, each with a copy of the document: the
// members' values and scores lined up by name, the two ways to combine them
// ("Moyenne des résultats" and "Avis combinés"), how far the members agree,
// the cells where they differ most, and the members who tip the decision.
// Reading the files is the caller's; showing or writing the figures is the
// group window's, GroupText.h's and GroupJson.h's.

#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"
#include "document/Document.h"
#include "engine/Evaluation.h"

namespace valembra {

// The largest weight a member may have, in the window and on the command
// line. Each weight multiplies scores and values before they are summed;
// far beyond the others' it only leaves them out, and near the largest
// numbers the sums lose their figures.
inline constexpr double largestMemberWeight = 1000;

// One member as given: a name (memberNamesOf, as the caller chooses), a
// weight from 0 (left out) to largestMemberWeight and the document as it
// was read, before any run.
struct GroupMember {
    std::string name;
    double weight = 1;
    Document document;
};

// A member's name from its file: the file's name without the folder and the
// last extension.
std::string memberNameOf(const std::string& path);
// The names of the members whose files are `paths`, in that order, each
// told apart from the others: a file's name without its folder and its last
// extension; files of the same name get as many of their folders in front
// as it takes ("dir1/anne" and "dir2/anne"), and a file given again a
// number after its name ("anne (2)").
std::vector<std::string> memberNamesOf(const std::vector<std::string>& paths);

// What the figures need of one member, read once: the member's values of
// every cell of the group, each member's own run, and its scores by the
// group's alternatives. Names and weights may change afterwards.
struct PreparedMember {
    std::string name;
    double weight = 1;
    Evaluation evaluation;  // the member's own run, titled with its name
    // Notations, Comparaisons, Classements and Total by the group's alternatives.
    std::vector<std::vector<double>> scores;
    // By cell of the group (see GroupCell); NaN where the member's cell is empty.
    std::vector<double> values;
    int firstChoice = -1;  // the alternative the member's own total puts first
};

// The alternatives and criteria every member has, in the first member's
// order, and the members read against them.
struct PreparedGroup {
    std::vector<std::string> alternatives;
    std::vector<std::string> criteria;
    std::vector<PreparedMember> members;
    Document pattern;  // the first member's document, which the combined one copies
};

// Why members make no group: there is none, or a member's alternatives or
// criteria are not the first member's.
enum class GroupMismatchKind { NoMember, OtherAlternatives, OtherCriteria };
struct GroupMismatch {
    GroupMismatchKind kind = GroupMismatchKind::NoMember;
    std::string member;       // the first member that differs from the first one
    std::string firstMember;  // the first one
    std::string name;         // the first name the two do not hold as often
};

// Reads the members; at least one. Their alternatives and criteria must be the
// same names (the order may differ, a name repeated must be repeated as
// often); otherwise the mismatch names the first member that differs from the
// first one and the first name that differs.
Result<PreparedGroup, GroupMismatch> prepareGroup(std::vector<GroupMember> members);

// The sentence that tells `mismatch`, as the window and the command say it.
std::string groupMismatchMessage(const GroupMismatch& mismatch);

// A value cell of the group: a coefficient of "Critères", or a cell of a
// derived page for a criterion and an alternative, or one side of a pair.
enum class GroupPage { Criteria, Ratings, Comparisons, Ranks };
struct GroupCell {
    GroupPage page = GroupPage::Criteria;
    int criterion = 0;
    int alternative = -1;  // Notations, Classements; on Comparaisons, the upper of the pair
    int other = -1;        // Comparaisons: the lower of the pair
    int noteOf = -1;       // Comparaisons: the alternative whose note the cell holds
};

struct CellDifference {
    int cell = 0;  // its number among the group's cells, in page order
    GroupCell where;
    std::vector<std::optional<double>> values;  // by member; none where empty or left out
    double spread = 0;                          // largest value less smallest
};

struct MemberAgreement {
    int first = 0;  // members, by index
    int second = 0;
    std::optional<double> tau;  // Kendall's tau-b of their totals; none when undefined
};

struct TippingMember {
    int member = 0;
    bool leavingOutChangesLeader = false;
    int leaderWithout = -1;  // the leader with the member left out; -1 for none
    // The smallest weight, to two decimals, at which the leader of the
    // "Moyenne des résultats" is the member's own first choice; none: never.
    std::optional<double> smallestWeight;
};

inline constexpr int largestDifferenceCount = 50;

struct GroupFigures {
    Evaluation meanOfResults;   // "Moyenne des résultats", scores unrounded
    Document combinedDocument;  // "Avis combinés": unnamed, not yet run
    Evaluation combinedInputs;  // the combined document's run
    int leader = -1;            // of meanOfResults' total, by alternative; -1: none
    std::optional<double> kendallW;
    std::vector<MemberAgreement> pairwiseTau;
    std::vector<CellDifference> differences;  // widest first, at most largestDifferenceCount
    int differingCellCount = 0;
    std::vector<TippingMember> tippingMembers;  // one per member
};

// Every figure of the group with the members' present names and weights.
// Members of weight 0 are left out of everything but their own runs.
GroupFigures groupFigures(const PreparedGroup& group);

// Whether there is a group to speak of: a member of a weight above 0. With
// every weight at 0 the figures hold no one's views, and are not shown.
bool hasIncludedMember(const PreparedGroup& group);

// The words for a concordance: "accord faible" below 0.3, "accord moyen"
// below 0.6, "accord fort" below 0.8, "accord très fort" from there;
// "accord non défini" for none.
std::string agreementWords(std::optional<double> kendallW);

// Kendall's coefficient of concordance, with the correction for ties, of
// rankings given as scores (higher is better), one list per judge; none
// when fewer than two judges, or it is not defined.
std::optional<double> concordance(const std::vector<std::vector<double>>& scores);
// Kendall's tau-b of two lists of scores; none when not defined.
std::optional<double> tauB(const std::vector<double>& first, const std::vector<double>& second);

// The name of a page as its tab shows it, and the text of a cell's item:
// the alternative, or the pair "A / B" in the group's order.
std::string groupPageName(GroupPage page);
std::string cellItemText(const PreparedGroup& group, const GroupCell& cell);

}  // namespace valembra
