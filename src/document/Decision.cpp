#include "document/Decision.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/NumberText.h"
#include "document/EmptyValueCells.h"
#include "document/ItemIndex.h"
#include "document/ValueBounds.h"

namespace valembra {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The criterion of each title row: the k-th title of a name is the block of
// the k-th criterion of that name; a title that names none has no criterion.
class BlockCriteria {
public:
    explicit BlockCriteria(const std::vector<DecisionCriterion>& criteria) {
        for (int index = 0; index < static_cast<int>(criteria.size()); ++index) {
            byName_[criteria[index].name].criteria.push_back(index);
        }
    }

    std::optional<int> forTitle(std::string_view title) {
        const auto at = byName_.find(title);
        if (at == byName_.end()) {
            return std::nullopt;
        }
        Titles& titles = at->second;
        const std::size_t k = titles.seen++;
        if (k >= titles.criteria.size()) {
            return std::nullopt;
        }
        return titles.criteria[k];
    }

private:
    struct Titles {
        std::vector<int> criteria;
        std::size_t seen = 0;
    };
    std::unordered_map<std::string, Titles, TextHash, std::equal_to<>> byName_;
};

// The slot of an item row's column 1, or -1 when it is no item of ours.
template <typename Owner>
int itemSlot(const ItemIndex<Owner>& items, std::string_view column1) {
    if (!column1.starts_with(itemIndent)) {
        return -1;
    }
    return items.slotOf(column1.substr(itemIndent.size()));
}

// Walks the rows 1 to (row count - 1) of a derived page block by block:
// `read(owner, row, criterion)` for each item row that belongs to a block of
// a criterion and to an owner of its text, `open(criterion)` at each such
// block's title.
template <typename Owner, typename Open, typename Read>
void walkBlocks(const Table& page, Page kind, const std::vector<DecisionCriterion>& criteria,
                const ItemIndex<Owner>& items, Open open, Read read) {
    BlockCriteria titles(criteria);
    std::optional<int> criterion;
    std::vector<int> seenInBlock(items.slotCount(), 0);
    const int last = page.lastStoredRow(page.rowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        if (isTitleRow(page, kind, row)) {
            criterion = titles.forTitle(page.cell(1, row));
            if (criterion) {
                open(*criterion);
            }
            std::fill(seenInBlock.begin(), seenInBlock.end(), 0);
            continue;
        }
        if (!criterion) {
            continue;
        }
        const int slot = itemSlot(items, page.cell(1, row));
        if (slot < 0) {
            continue;
        }
        if (const Owner* owner = items.owner(slot, seenInBlock[slot]++)) {
            read(*owner, row, *criterion);
        }
    }
}

ItemIndex<int> alternativeItems(const std::vector<DecisionAlternative>& alternatives) {
    ItemIndex<int> items;
    for (const DecisionAlternative& alternative : alternatives) {
        items.add(alternative.name, alternative.entry);
    }
    return items;
}

// The pair rows: "A / B" for every ordered pair of distinct alternatives. For
// one text, the pairs the layout writes (A above B, by A then B) come first,
// so that the k-th row of a text in a block is the k-th pair of the layout.
struct Pair {
    int left;
    int right;
};

ItemIndex<Pair> pairItems(const std::vector<DecisionAlternative>& alternatives) {
    ItemIndex<Pair> items;
    const std::size_t count = alternatives.size();
    auto addPair = [&](std::size_t a, std::size_t b) {
        items.add(pairText(alternatives[a].name, alternatives[b].name),
                  Pair{alternatives[a].entry, alternatives[b].entry});
    };
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = a + 1; b < count; ++b) {
            addPair(a, b);
        }
    }
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            addPair(a, b);
        }
    }
    return items;
}

// The number of a value cell's text, brought into the values' bounds. Most
// cells hold a few plain digits, read here directly: up to eight of them are
// within the bounds already, and the general reading would give the same.
std::optional<double> readNumber(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!text.empty() && text.size() <= 8 && std::all_of(text.begin(), text.end(), isDigit)) {
        int value = 0;
        for (const char c : text) {
            value = value * 10 + (c - '0');
        }
        return value;
    }
    if (const auto value = parseDecimal(text)) {
        return countedValue(*value);
    }
    return std::nullopt;
}

// Reads the value cells of one page, counting the open ones and the
// proposals, and keeping the texts of those no run counts.
class CellReader {
public:
    CellReader(const Table& page, Page kind, Decision& decision, int& openCount,
               const CellMarks* proposals = nullptr, int* proposedCount = nullptr)
        : page_(page),
          kind_(kind),
          lastCounted_(lastDefaultedRow(page)),
          decision_(decision),
          openCount_(openCount),
          proposals_(proposals && !proposals->empty() ? proposals : nullptr),
          proposedCount_(proposedCount) {}

    ValueCell read(int column, int row) const {
        ValueCell cell = readCell(column, row);
        if (proposals_ && cell.state() == CellState::Number && proposals_->has(column, row)) {
            ++*proposedCount_;
            return {CellState::Number, cell.number(), row, true};
        }
        return cell;
    }

private:
    ValueCell readCell(int column, int row) const {
        const std::string_view text = page_.cell(column, row);
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            return {CellState::Number, static_cast<double>(text[0] - '0'), row};  // most cells
        }
        if (text.empty() && row <= lastCounted_) {
            ++openCount_;
            return {CellState::Open, 0, row};
        }
        if (const auto number = readNumber(text)) {
            return {CellState::Number, *number, row};
        }
        if (!text.empty()) {
            decision_.otherTexts.push_back({kind_, column, row, std::string(text)});
        }
        return {CellState::Other, 0, row};
    }

    const Table& page_;
    Page kind_;
    int lastCounted_;
    Decision& decision_;
    int& openCount_;
    const CellMarks* proposals_;  // none when the page holds no proposal
    int* proposedCount_;
};

void readLists(const Document& document, Decision& decision) {
    const int lastChoice = document.choices.lastStoredRow(lastEditableRow);
    for (int row = 1; row <= lastChoice; ++row) {
        const std::string_view name = document.choices.cell(1, row);
        if (name.empty()) {
            continue;
        }
        if (row <= alternativeRows) {
            decision.alternatives.push_back({row - 1, std::string(name)});
        } else {
            decision.leftOut.push_back({row, std::string(name)});
        }
    }
    decision.criteria = readCriteria(document.criteria);
}

// Ratings or ranks: one cell per alternative in each block.
void readItemPage(const Table& page, Page kind, ValueCells DecisionCriterion::*cells,
                  std::vector<int>& order, int& openCount, Decision& decision,
                  const CellMarks* proposals = nullptr, int* proposedCount = nullptr) {
    const CellReader reader(page, kind, decision, openCount, proposals, proposedCount);
    walkBlocks(
        page, kind, decision.criteria, alternativeItems(decision.alternatives),
        [&](int criterion) { order.push_back(criterion); },
        [&](int entry, int row, int criterion) {
            (decision.criteria[criterion].*cells)[entry] = reader.read(2, row);
        });
}

void readPairPage(const Table& page, const CellMarks& proposals, Decision& decision) {
    const CellReader reader(page, Page::Comparisons, decision, decision.emptyCells.comparisons,
                            &proposals, &decision.proposedCells.comparisons);
    // A laid-out page holds a block of one row per pair for each criterion:
    // room for them all is made at once. A block's rows come one after the
    // other, so each criterion's stand together.
    const std::size_t count = decision.alternatives.size();
    const std::size_t pairCount = count * (count - std::min<std::size_t>(count, 1)) / 2;
    decision.pairCells.reserve(pairCount * decision.criteria.size());
    walkBlocks(
        page, Page::Comparisons, decision.criteria, pairItems(decision.alternatives),
        [&](int criterion) {
            decision.blockOrder[1].push_back(criterion);
            decision.criteria[criterion].pairs.first = decision.pairCells.size();
        },
        [&](const Pair& pair, int row, int criterion) {
            decision.pairCells.emplace_back(row, pair.left, pair.right, reader.read(2, row),
                                            reader.read(3, row));
            ++decision.criteria[criterion].pairs.count;
        });
}

}  // namespace

ValueCell readCoefficient(const Table& criteria, int row) {
    const std::string_view text = criteria.cell(2, row);
    if (text.empty() && row <= lastDefaultedRow(criteria)) {
        return {CellState::Open, 0, row};
    }
    if (const auto number = parseDecimal(text)) {
        return {CellState::Number, countedCoefficient(*number), row};
    }
    return {CellState::Other, 0, row};
}

double coefficientWeight(const ValueCell& coefficient) {
    switch (coefficient.state()) {
        case CellState::Number:
            return coefficient.number();
        case CellState::Open:
            return emptyCellValue;
        case CellState::Missing:
        case CellState::Other:
            break;
    }
    return 0;
}

double DecisionCriterion::weight() const {
    return coefficientWeight(coefficient);
}

std::vector<double> Decision::weights() const {
    std::vector<double> weights;
    weights.reserve(criteria.size());
    for (const DecisionCriterion& criterion : criteria) {
        weights.push_back(criterion.weight());
    }
    return weights;
}

const std::string& Decision::otherText(Page page, int column, int row) const {
    static const std::string none;
    const auto place = [](const OtherText& other) {
        return std::tuple(other.page, other.row, other.column);
    };
    const auto at = std::lower_bound(
        otherTexts.begin(), otherTexts.end(), std::tuple(page, row, column),
        [&](const OtherText& other, const auto& key) { return place(other) < key; });
    return at != otherTexts.end() && place(*at) == std::tuple(page, row, column) ? at->text : none;
}

std::vector<DecisionCriterion> readCriteria(const Table& page) {
    const int last = page.lastStoredRow(criterionRows);
    // A criterion holds its ratings and ranks in place (some 2 kB): the vector
    // is sized once rather than grown and moved.
    std::size_t named = 0;
    for (int row = 1; row <= last; ++row) {
        named += page.cell(1, row).empty() ? 0 : 1;
    }
    std::vector<DecisionCriterion> criteria;
    criteria.reserve(named);
    for (int row = 1; row <= last; ++row) {
        const std::string_view name = page.cell(1, row);
        if (!name.empty()) {
            DecisionCriterion& criterion = criteria.emplace_back();
            criterion.name = name;
            criterion.row = row;
            criterion.coefficient = readCoefficient(page, row);
        }
    }
    return criteria;
}

Decision readDecision(const Document& document) {
    Decision decision;
    readLists(document, decision);
    readItemPage(document.ratings, Page::Ratings, &DecisionCriterion::ratings,
                 decision.blockOrder[0], decision.emptyCells.ratings, decision);
    readPairPage(document.comparisons, document.proposedComparisons, decision);
    readItemPage(document.ranks, Page::Ranks, &DecisionCriterion::ranks, decision.blockOrder[2],
                 decision.emptyCells.ranks, decision, &document.proposedRanks,
                 &decision.proposedCells.ranks);
    for (CriterionValues& values : criterionValueLines(document.extensionLines)) {
        if (std::any_of(decision.criteria.begin(), decision.criteria.end(),
                        [&](const DecisionCriterion& criterion) {
                            return criterion.name == values.criterion;
                        })) {
            decision.criterionValues.push_back(std::move(values));
        }
    }
    return decision;
}

}  // namespace valembra
