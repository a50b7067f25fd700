#pragma once
// An index from the item texts of a derived page to what their rows belong
// to: each text has a slot, and each slot lists its owners in order, the k-th
// row of that text in a block going to the k-th owner. Finding the item texts
// on a page is the decision reader's job (Decision.h).
//
// The lookup runs once per row of a page of some 110,000 rows, so the texts
// sit in a flat open-addressed table rather than in linked hash nodes.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace valembra {

template <typename Owner>
class ItemIndex {
public:
    // Gives `owner` the next row of `text`.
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
        owners_[slot].push_back(std::move(owner));
    }

    int slotCount() const { return static_cast<int>(owners_.size()); }

    // The slot of a text, or -1 when no owner was added for it.
    int slotOf(std::string_view text) const { return find(text); }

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

    static std::size_t hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

    int find(std::string_view text) const {
        if (cells_.empty()) {
            return -1;
        }
        const std::size_t hash = hashOf(text);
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
        const std::size_t hash = hashOf(texts_[slot]);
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

}  // namespace valembra
