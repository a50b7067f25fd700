#include "engine/Engine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/NumberText.h"
#include "document/EmptyValueCells.h"
#include "document/ItemIndex.h"
#include "document/ValueBounds.h"
#include "engine/StrategyShares.h"

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The slot of an item row's column 1, or -1 when it is no item of ours.
template <typename Owner>
int itemSlot(const ItemIndex<Owner>& items, std::string_view column1) {
    if (!column1.starts_with(itemIndent)) {
        return -1;
    }
    return items.slotOf(column1.substr(itemIndent.size()));
}

// The entries (from 0) of the named alternatives of "Choix", in row order.
std::vector<std::pair<int, std::string_view>> alternatives(const Document& document) {
    std::vector<std::pair<int, std::string_view>> named;
    const int last = document.choices.lastStoredRow(alternativeRows);
    for (int row = 1; row <= last; ++row) {
        const std::string_view name = document.choices.cell(1, row);
        if (!name.empty()) {
            named.emplace_back(row - 1, name);
        }
    }
    return named;
}

// A block of a derived page: the criterion its title names (its index in
// the engine's weights) and that criterion's weight.
struct Block {
    int criterion = 0;
    double weight = 0;
};

// The k-th title row of a name takes the weight of the k-th criterion of that
// name; a title that names no criterion has no weight.
class BlockWeights {
public:
    explicit BlockWeights(const std::vector<CriterionWeight>& criteria) : criteria_(criteria) {
        for (int index = 0; index < static_cast<int>(criteria.size()); ++index) {
            byName_[criteria[index].name].criteria.push_back(index);
        }
    }

    std::optional<Block> forTitle(std::string_view title) {
        const auto at = byName_.find(title);
        if (at == byName_.end()) {
            return std::nullopt;
        }
        Titles& titles = at->second;
        const std::size_t k = titles.seen++;
        if (k >= titles.criteria.size()) {
            return std::nullopt;
        }
        const int criterion = titles.criteria[k];
        return Block{criterion, criteria_[criterion].weight};
    }

private:
    struct Titles {
        std::vector<int> criteria;
        std::size_t seen = 0;
    };
    const std::vector<CriterionWeight>& criteria_;
    std::unordered_map<std::string, Titles, TextHash, std::equal_to<>> byName_;
};

// Walks the rows 1 to (row count - 1) of a derived page block by block. A row
// belongs to the block of the nearest title row above it; rows above the first
// title, and blocks without a weight, are skipped. Within a block, the k-th
// row of an item text goes to the k-th owner of that text: `score(owner, row,
// block)` is called for it, and `endBlock(block)` once the block is over.
template <typename Owner, typename Score, typename EndBlock>
void walkBlocks(const Table& page, std::string_view marker, const ItemIndex<Owner>& items,
                const ScoreLists& lists, Score score, EndBlock endBlock) {
    BlockWeights weights(lists.criterionWeights);
    std::optional<Block> block;
    std::vector<int> seenInBlock(items.slotCount(), 0);
    const int last = page.lastStoredRow(page.rowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        if (page.cell(2, row) == marker) {
            if (block) {
                endBlock(*block);
            }
            block = weights.forTitle(page.cell(1, row));
            std::fill(seenInBlock.begin(), seenInBlock.end(), 0);
            continue;
        }
        if (!block) {
            continue;
        }
        const int slot = itemSlot(items, page.cell(1, row));
        if (slot < 0) {
            continue;
        }
        if (const Owner* owner = items.owner(slot, seenInBlock[slot]++)) {
            score(*owner, row, *block);
        }
    }
    if (block) {
        endBlock(*block);
    }
}

template <typename Owner, typename Score>
void walkBlocks(const Table& page, std::string_view marker, const ItemIndex<Owner>& items,
                const ScoreLists& lists, Score score) {
    walkBlocks(page, marker, items, lists, score, [](const Block&) {});
}

// The single-item pages: one row per alternative in each block.
ItemIndex<int> alternativeItems(const std::vector<std::pair<int, std::string_view>>& named) {
    ItemIndex<int> items;
    for (const auto& [entry, name] : named) {
        items.add(std::string(name), entry);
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

ItemIndex<Pair> pairItems(const std::vector<std::pair<int, std::string_view>>& named) {
    ItemIndex<Pair> items;
    const std::size_t count = named.size();
    auto addPair = [&](std::size_t a, std::size_t b) {
        items.add(pairText(named[a].second, named[b].second), Pair{named[a].first, named[b].first});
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

// The general reading of a value cell, brought into the values' bounds.
std::optional<double> readBoundedValue(std::string_view text) {
    if (const auto value = parseDecimal(text)) {
        return countedValue(*value);
    }
    return std::nullopt;
}

// Reads a value cell as the strategies count it (ValueBounds.h). Most hold a
// few plain digits, read here directly: up to eight of them are within the
// bounds already, and the general reading would give the same value.
std::optional<double> readValue(std::string_view text) {
    if (!text.empty() && text.size() <= 8) {
        int value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                return readBoundedValue(text);
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return readBoundedValue(text);
}

// A value cell as every strategy counts it: an empty one within the rows a
// run counts reads as emptyCellValue and is counted in `empties`. The walk
// of each strategy and readRun read every cell through here, so that the
// run, the analysis, the simulation and the robustness draws count alike.
std::optional<double> readCountedValue(const Table& page, int column, int row, int& empties) {
    const std::string_view text = page.cell(column, row);
    if (text.empty() && row <= lastDefaultedRow(page)) {
        ++empties;
        return emptyCellValue;
    }
    return readValue(text);
}

// An alternative's total is the sum of its three strategy scores, each
// added whole once its strategy is done.
void addToTotal(const ScoreList& strategy, ScoreList& total) {
    for (std::size_t entry = 0; entry < strategy.size(); ++entry) {
        total[entry] += strategy[entry];
    }
}

void writeNames(NameList& names, const std::vector<std::pair<int, std::string_view>>& named) {
    for (const auto& [entry, name] : named) {
        names[entry] = name;
    }
}

}  // namespace

int countAlternatives(const Document& document) {
    return static_cast<int>(alternatives(document).size());
}

std::vector<LeftOutAlternative> leftOutAlternatives(const Document& document) {
    std::vector<LeftOutAlternative> leftOut;
    const int last = document.choices.lastStoredRow(lastEditableRow);
    for (int row = alternativeRows + 1; row <= last; ++row) {
        if (const std::string_view name = document.choices.cell(1, row); !name.empty()) {
            leftOut.push_back({row, std::string(name)});
        }
    }
    return leftOut;
}

void prepareRun(ScoreLists& lists) {
    for (NameList* names :
         {&lists.ratingNames, &lists.comparisonNames, &lists.rankNames, &lists.totalNames}) {
        names->fill(std::string());
    }
    for (ScoreList* scores :
         {&lists.ratingScores, &lists.comparisonScores, &lists.rankScores, &lists.totalScores}) {
        scores->fill(0);
    }
}

double criterionWeight(const Table& criteria, int row) {
    const std::string_view coefficient = criteria.cell(2, row);
    if (coefficient.empty() && row <= lastDefaultedRow(criteria)) {
        return emptyCellValue;
    }
    return coefficientWeight(coefficient);
}

void readWeights(const Document& document, ScoreLists& lists) {
    lists.criterionWeights.clear();
    const int last = document.criteria.lastStoredRow(criterionRows);
    for (int row = 1; row <= last; ++row) {
        const std::string_view name = document.criteria.cell(1, row);
        if (!name.empty()) {
            lists.criterionWeights.push_back(
                {std::string(name), criterionWeight(document.criteria, row)});
        }
    }
}

void scoreRatings(const Document& document, ScoreLists& lists) {
    const auto named = alternatives(document);
    writeNames(lists.ratingNames, named);
    writeNames(lists.totalNames, named);
    const Table& page = document.ratings;
    int empties = 0;
    walkBlocks(page, ratingTitleMarker, alternativeItems(named), lists,
               [&](int entry, int row, const Block& block) {
                   if (const auto rating = readCountedValue(page, 2, row, empties)) {
                       lists.ratingScores[entry] += ratingShare(*rating, block.weight);
                   }
               });
    addToTotal(lists.ratingScores, lists.totalScores);
    sortList(lists.ratingNames, lists.ratingScores);
}

void scoreComparisons(const Document& document, ScoreLists& lists) {
    const auto named = alternatives(document);
    writeNames(lists.comparisonNames, named);
    const int others = static_cast<int>(named.size()) - 1;
    if (others > 0) {
        // A block adds its share of the sum of an alternative's notes in it.
        const Table& page = document.comparisons;
        ScoreList notesInBlock{};
        int empties = 0;
        auto addNote = [&](int entry, int column, int row) {
            if (const auto note = readCountedValue(page, column, row, empties)) {
                notesInBlock[entry] += *note;
            }
        };
        walkBlocks(
            page, comparisonTitleMarker, pairItems(named), lists,
            [&](const Pair& pair, int row, const Block&) {
                addNote(pair.left, 2, row);
                addNote(pair.right, 3, row);
            },
            [&](const Block& block) {
                for (const auto& [entry, name] : named) {
                    lists.comparisonScores[entry] +=
                        comparisonShare(notesInBlock[entry], block.weight, others);
                }
                notesInBlock.fill(0);
            });
    }
    addToTotal(lists.comparisonScores, lists.totalScores);
    sortList(lists.comparisonNames, lists.comparisonScores);
}

void scoreRanks(const Document& document, ScoreLists& lists) {
    const auto named = alternatives(document);
    writeNames(lists.rankNames, named);
    const Table& page = document.ranks;
    int empties = 0;
    walkBlocks(page, ratingTitleMarker, alternativeItems(named), lists,
               [&](int entry, int row, const Block& block) {
                   if (const auto rank = readCountedValue(page, 2, row, empties)) {
                       lists.rankScores[entry] += rankingShare(*rank, block.weight);
                   }
               });
    addToTotal(lists.rankScores, lists.totalScores);
    sortList(lists.rankNames, lists.rankScores);
}

void scoreTotal(ScoreLists& lists) {
    sortList(lists.totalNames, lists.totalScores);
}

RunReading readRun(const Document& document, const ScoreLists& lists) {
    RunReading reading;
    const auto named = alternatives(document);
    for (const auto& [entry, name] : named) {
        reading.alternatives.push_back({entry, std::string(name)});
    }
    reading.criteria.resize(lists.criterionWeights.size());
    auto inOrder = [&](std::vector<int>& order) {
        return [&order](const Block& block) { order.push_back(block.criterion); };
    };
    EmptyCellCounts& empties = reading.emptyCells;
    auto readItems = [&](const Table& page, ValueList CriterionReading::*values,
                         std::vector<int>& order, int& emptyCount) {
        walkBlocks(
            page, ratingTitleMarker, alternativeItems(named), lists,
            [&](int entry, int row, const Block& block) {
                (reading.criteria[block.criterion].*values)[entry] =
                    readCountedValue(page, 2, row, emptyCount);
            },
            inOrder(order));
    };
    readItems(document.ratings, &CriterionReading::ratings, reading.blockOrder[0], empties.ratings);
    readItems(document.ranks, &CriterionReading::ranks, reading.blockOrder[2], empties.ranks);
    const Table& page = document.comparisons;
    // A block holds one row per pair of alternatives; the largest documents
    // have thousands, read straight into a vector of that size.
    const std::size_t pairCount = named.size() * (named.size() - 1) / 2;
    walkBlocks(
        page, comparisonTitleMarker, pairItems(named), lists,
        [&](const Pair& pair, int row, const Block& block) {
            std::vector<PairReading>& pairs = reading.criteria[block.criterion].pairs;
            if (pairs.empty()) {
                pairs.reserve(pairCount);
            }
            pairs.emplace_back(pair.left, pair.right,
                               readCountedValue(page, 2, row, empties.comparisons),
                               readCountedValue(page, 3, row, empties.comparisons));
        },
        inOrder(reading.blockOrder[1]));
    return reading;
}

ScoreList receivedNotes(const CriterionReading& criterion) {
    ScoreList notes{};
    for (const PairReading& pair : criterion.pairs) {
        if (const auto note = pair.leftNote()) {
            notes[pair.left] += *note;
        }
        if (const auto note = pair.rightNote()) {
            notes[pair.right] += *note;
        }
    }
    return notes;
}

std::array<ScoreList, 4> readingScores(const RunReading& reading,
                                       const std::vector<CriterionWeight>& weights) {
    std::array<ScoreList, 4> scores{};
    auto& [ratings, comparisons, rankings, total] = scores;
    // Each strategy adds its blocks in page order, as its step does.
    for (const int c : reading.blockOrder[0]) {
        for (const NamedAlternative& alternative : reading.alternatives) {
            if (const auto& rating = reading.criteria[c].ratings[alternative.entry]) {
                ratings[alternative.entry] += ratingShare(*rating, weights[c].weight);
            }
        }
    }
    addToTotal(ratings, total);

    const int others = static_cast<int>(reading.alternatives.size()) - 1;
    if (others > 0) {
        for (const int c : reading.blockOrder[1]) {
            const ScoreList notes = receivedNotes(reading.criteria[c]);
            for (const NamedAlternative& alternative : reading.alternatives) {
                comparisons[alternative.entry] +=
                    comparisonShare(notes[alternative.entry], weights[c].weight, others);
            }
        }
    }
    addToTotal(comparisons, total);

    for (const int c : reading.blockOrder[2]) {
        for (const NamedAlternative& alternative : reading.alternatives) {
            if (const auto& rank = reading.criteria[c].ranks[alternative.entry]) {
                rankings[alternative.entry] += rankingShare(*rank, weights[c].weight);
            }
        }
    }
    addToTotal(rankings, total);
    return scores;
}

ScoreLists scoreReading(const RunReading& reading, const std::vector<CriterionWeight>& weights) {
    ScoreLists lists;
    lists.criterionWeights = weights;
    const std::array<NameList*, 4> names = {&lists.ratingNames, &lists.comparisonNames,
                                            &lists.rankNames, &lists.totalNames};
    const std::array<ScoreList*, 4> scores = {&lists.ratingScores, &lists.comparisonScores,
                                              &lists.rankScores, &lists.totalScores};
    const std::array<ScoreList, 4> byEntry = readingScores(reading, weights);
    for (std::size_t s = 0; s < names.size(); ++s) {
        for (const NamedAlternative& alternative : reading.alternatives) {
            (*names[s])[alternative.entry] = alternative.name;
        }
        *scores[s] = byEntry[s];
        sortList(*names[s], *scores[s]);
    }
    return lists;
}
