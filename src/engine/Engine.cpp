#include "engine/Engine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/NumberText.h"

namespace {

constexpr std::string_view itemIndent = "          ";  // ten spaces before an item's name
constexpr std::string_view ratingMarker = "////////////";
constexpr std::string_view comparisonMarker = "////////";
constexpr std::string_view pairSeparator = " / ";

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Maps an item text (the part of column 1 after the indent) to a slot, and
// each slot to what the k-th row of that text in a block belongs to. The
// lookup runs once per row of a page of some 110,000 rows, so the texts sit in
// a flat open-addressed table rather than in linked hash nodes.
template <typename Owner>
class ItemIndex {
public:
    void add(std::string text, Owner owner) {
        int slot = find(text);
        if (slot < 0) {
            slot = static_cast<int>(texts_.size());
            texts_.push_back(std::move(text));
            owners_.emplace_back();
            if (texts_.size() * 2 > cells_.size()) {
                rebuild(std::max<std::size_t>(64, cells_.size() * 2));
            } else {
                place(slot);
            }
        }
        owners_[slot].push_back(owner);
    }

    int slotCount() const { return static_cast<int>(owners_.size()); }

    // The slot of an item row's column 1, or -1 when it is no item of ours.
    int slotOf(const std::string& column1) const {
        if (!std::string_view(column1).starts_with(itemIndent)) {
            return -1;
        }
        return find(std::string_view(column1).substr(itemIndent.size()));
    }

    // The owner of the k-th row (from 0) of a slot in one block, if any.
    const Owner* owner(int slot, int k) const {
        const std::vector<Owner>& owners = owners_[slot];
        return k < static_cast<int>(owners.size()) ? &owners[k] : nullptr;
    }

private:
    struct Cell {
        std::size_t hash = 0;
        int slot = -1;  // -1: free
    };

    int find(std::string_view text) const {
        if (cells_.empty()) {
            return -1;
        }
        const std::size_t hash = TextHash{}(text);
        const std::size_t mask = cells_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Cell& cell = cells_[at];
            if (cell.slot < 0) {
                return -1;
            }
            if (cell.hash == hash && texts_[cell.slot] == text) {
                return cell.slot;
            }
        }
    }

    void place(int slot) {
        const std::size_t hash = TextHash{}(texts_[slot]);
        const std::size_t mask = cells_.size() - 1;
        std::size_t at = hash & mask;
        while (cells_[at].slot >= 0) {
            at = (at + 1) & mask;
        }
        cells_[at] = {hash, slot};
    }

    void rebuild(std::size_t size) {
        cells_.assign(size, Cell{});
        for (int slot = 0; slot < static_cast<int>(texts_.size()); ++slot) {
            place(slot);
        }
    }

    std::vector<Cell> cells_;  // a power of two, at most half full
    std::vector<std::string> texts_;
    std::vector<std::vector<Owner>> owners_;
};

// The entries (from 0) of the named alternatives of "Choix", in row order.
std::vector<std::pair<int, const std::string*>> alternatives(const Document& document) {
    std::vector<std::pair<int, const std::string*>> named;
    const int last = document.choix.lastStoredRow(alternativeRows);
    for (int row = 1; row <= last; ++row) {
        const std::string& name = document.choix.cell(1, row);
        if (!name.empty()) {
            named.emplace_back(row - 1, &name);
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

    std::optional<Block> forTitle(const std::string& title) {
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
                const Engine& engine, Score score, EndBlock endBlock) {
    BlockWeights weights(engine.CriterionWeights);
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
        const int slot = items.slotOf(page.cell(1, row));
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
                const Engine& engine, Score score) {
    walkBlocks(page, marker, items, engine, score, [](const Block&) {});
}

// The single-item pages: one row per alternative in each block.
ItemIndex<int> alternativeItems(const std::vector<std::pair<int, const std::string*>>& named) {
    ItemIndex<int> items;
    for (const auto& [entry, name] : named) {
        items.add(*name, entry);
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

ItemIndex<Pair> pairItems(const std::vector<std::pair<int, const std::string*>>& named) {
    ItemIndex<Pair> items;
    const std::size_t count = named.size();
    auto addPair = [&](std::size_t a, std::size_t b) {
        std::string text = *named[a].second;
        text += pairSeparator;
        text += *named[b].second;
        items.add(std::move(text), Pair{named[a].first, named[b].first});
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

// Reads a value cell. Most hold a few plain digits, read here directly; the
// rest goes through the general reading, which gives the same value.
std::optional<double> readValue(const std::string& text) {
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                return parseDecimal(text);
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return parseDecimal(text);
}

void fillDefault(Table& table, int column, int row) {
    if (table.cell(column, row).empty()) {
        table.setCell(column, row, "1");
    }
}

// Rows 1 to (row count - 2) whose column 1 holds text get "1" in each empty
// value column.
void fillDefaults(Table& table, std::initializer_list<int> valueColumns) {
    const int last = table.lastStoredRow(table.rowCount() - 2);
    for (int row = 1; row <= last; ++row) {
        if (table.cell(1, row).empty()) {
            continue;
        }
        for (int column : valueColumns) {
            fillDefault(table, column, row);
        }
    }
}

// An alternative's total is the sum of its three strategy scores, each
// added whole once its strategy is done.
void addToTotal(const ScoreList& strategy, ScoreList& total) {
    for (std::size_t entry = 0; entry < strategy.size(); ++entry) {
        total[entry] += strategy[entry];
    }
}

void writeNames(NameList& names, const std::vector<std::pair<int, const std::string*>>& named) {
    for (const auto& [entry, name] : named) {
        names[entry] = *name;
    }
}

}  // namespace

void sortList(NameList& names, ScoreList& scores) {
    for (std::size_t i = 0; i + 1 < scores.size(); ++i) {
        for (std::size_t j = i + 1; j < scores.size(); ++j) {
            if (scores[i] < scores[j]) {
                std::swap(scores[i], scores[j]);
                std::swap(names[i], names[j]);
            }
        }
    }
}

int countAlternatives(const Document& document) {
    return static_cast<int>(alternatives(document).size());
}

void Raz(Document& document, Engine& engine) {
    for (NameList* names : {&engine.NotationNames, &engine.ComparisonNames, &engine.RankingNames,
                            &engine.TotalNames}) {
        names->fill(std::string());
    }
    for (ScoreList* scores : {&engine.NotationScores, &engine.ComparisonScores,
                              &engine.RankingScores, &engine.TotalScores}) {
        scores->fill(0);
    }
    fillDefaults(document.criteres, {2});
    fillDefaults(document.notations, {2});
    fillDefaults(document.comparaisons, {2, 3});
    fillDefaults(document.classements, {2});
}

void Coeffs(const Document& document, Engine& engine) {
    engine.CriterionWeights.clear();
    const int last = document.criteres.lastStoredRow(criterionRows);
    for (int row = 1; row <= last; ++row) {
        const std::string& name = document.criteres.cell(1, row);
        if (!name.empty()) {
            const double weight = parseDecimal(document.criteres.cell(2, row)).value_or(0);
            engine.CriterionWeights.push_back({name, weight});
        }
    }
}

void Calcul1(const Document& document, Engine& engine) {
    const auto named = alternatives(document);
    writeNames(engine.NotationNames, named);
    writeNames(engine.TotalNames, named);
    const Table& page = document.notations;
    walkBlocks(page, ratingMarker, alternativeItems(named), engine,
               [&](int entry, int row, const Block& block) {
                   if (const auto rating = readValue(page.cell(2, row))) {
                       engine.NotationScores[entry] += *rating * block.weight;
                   }
               });
    addToTotal(engine.NotationScores, engine.TotalScores);
    sortList(engine.NotationNames, engine.NotationScores);
}

void Calcul2(const Document& document, Engine& engine) {
    const auto named = alternatives(document);
    writeNames(engine.ComparisonNames, named);
    const int others = static_cast<int>(named.size()) - 1;
    if (others > 0) {
        // A block adds the sum of an alternative's notes in it, times the
        // weight, divided by the number of other alternatives.
        const Table& page = document.comparaisons;
        ScoreList notesInBlock{};
        auto addNote = [&](int entry, int column, int row) {
            if (const auto note = readValue(page.cell(column, row))) {
                notesInBlock[entry] += *note;
            }
        };
        walkBlocks(
            page, comparisonMarker, pairItems(named), engine,
            [&](const Pair& pair, int row, const Block&) {
                addNote(pair.left, 2, row);
                addNote(pair.right, 3, row);
            },
            [&](const Block& block) {
                for (const auto& [entry, name] : named) {
                    engine.ComparisonScores[entry] += notesInBlock[entry] * block.weight / others;
                }
                notesInBlock.fill(0);
            });
    }
    addToTotal(engine.ComparisonScores, engine.TotalScores);
    sortList(engine.ComparisonNames, engine.ComparisonScores);
}

void Calcul3(const Document& document, Engine& engine) {
    const auto named = alternatives(document);
    writeNames(engine.RankingNames, named);
    const Table& page = document.classements;
    walkBlocks(page, ratingMarker, alternativeItems(named), engine,
               [&](int entry, int row, const Block& block) {
                   const auto rank = readValue(page.cell(2, row));
                   if (rank && *rank != 0) {
                       engine.RankingScores[entry] += 10.0 / *rank * block.weight;
                   }
               });
    addToTotal(engine.RankingScores, engine.TotalScores);
    sortList(engine.RankingNames, engine.RankingScores);
}

void Total(Engine& engine) {
    sortList(engine.TotalNames, engine.TotalScores);
}

RunReading readRun(const Document& document, const Engine& engine) {
    RunReading reading;
    const auto named = alternatives(document);
    for (const auto& [entry, name] : named) {
        reading.alternatives.push_back({entry, *name});
    }
    reading.criteria.resize(engine.CriterionWeights.size());
    auto readItems = [&](const Table& page, ValueList CriterionReading::*values) {
        walkBlocks(page, ratingMarker, alternativeItems(named), engine,
                   [&](int entry, int row, const Block& block) {
                       (reading.criteria[block.criterion].*values)[entry] =
                           readValue(page.cell(2, row));
                   });
    };
    readItems(document.notations, &CriterionReading::ratings);
    readItems(document.classements, &CriterionReading::ranks);
    const Table& page = document.comparaisons;
    walkBlocks(page, comparisonMarker, pairItems(named), engine,
               [&](const Pair& pair, int row, const Block& block) {
                   reading.criteria[block.criterion].pairs.push_back(
                       {pair.left, pair.right, readValue(page.cell(2, row)),
                        readValue(page.cell(3, row))});
               });
    return reading;
}
