/*
 * Checks an index from texts to the owners added under them. A lookup takes two steps: slotOf()
 * turns a text into a slot, or -1 if it was never added, and owner() then walks that slot's owners
 * by position.
 */
#include "document/ItemIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace valembra;

namespace {

// The owners of the rows of one text, in the order the index hands them out.
std::vector<int> ownersOf(const ItemIndex<int>& index, const std::string& text) {
    std::vector<int> owners;
    const int slot = index.slotOf(text);
    if (slot < 0) {
        return owners;
    }
    // owner() returns null past the last owner, which ends the loop.
    for (int k = 0; const int* owner = index.owner(slot, k); ++k) {
        owners.push_back(*owner);
    }
    return owners;
}

}  // namespace

TEST(ItemIndex, HandsOutTheOwnersOfEachTextInTheOrderAdded) {
    ItemIndex<int> index;
    index.add("Lyon", 0);
    index.add("Nantes", 1);
    index.add("Lyon", 2);
    index.add("Lyon / Nantes", 3);
    // The empty text is a key like the others.
    index.add("", 4);

    struct Case {
        std::string text;
        std::vector<int> owners;
    };
    const std::vector<Case> cases = {
        {"Lyon", {0, 2}}, {"Nantes", {1}}, {"Lyon / Nantes", {3}}, {"", {4}},
        {"lyon", {}},     {"Lyon ", {}},   {"Nantes / Lyon", {}},  {"Lyo", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ownersOf(index, c.text), c.owners) << '"' << c.text << '"';
    }
    // Five additions but four distinct texts: both Lyon rows share a slot.
    EXPECT_EQ(index.slotCount(), 4);
}

TEST(ItemIndex, FindsEveryTextAcrossGrowth) {
    // Enough texts to grow the table several times; every pair text of sixty
    // alternatives, as on the largest Comparaisons page.
    ItemIndex<int> index;
    // A lookup must also work before anything has been added.
    EXPECT_EQ(index.slotOf("anything"), -1);
    std::vector<std::string> texts;
    for (int a = 0; a < 60; ++a) {
        for (int b = 0; b < 60; ++b) {
            if (a != b) {
                texts.push_back("Choix " + std::to_string(a) + " / Choix " + std::to_string(b));
            }
        }
    }
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
        index.add(texts[k], k);
    }
    // 60 * 59 = 3540 ordered pairs, all distinct, so each needs its own slot.
    ASSERT_EQ(index.slotCount(), static_cast<int>(texts.size()));
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
        ASSERT_EQ(ownersOf(index, texts[k]), std::vector<int>{k}) << texts[k];
    }
    // Neither text was added: a equals b in the first, and 60 is past the last number, 59.
    EXPECT_EQ(index.slotOf("Choix 0 / Choix 0"), -1);
    EXPECT_EQ(index.slotOf("Choix 60 / Choix 1"), -1);
}
