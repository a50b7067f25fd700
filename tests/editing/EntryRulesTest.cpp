/*
 * Checks which typed characters a cell lets in and how values are corrected when a key is handled.
 * Most tests run a table of cases through one rule and compare the character or cell text that
 * comes out. The first ones need only an empty document; the derived-page ones share a small
 * document with its pages laid out, set the current cell and then send a key. Both the row
 * returned and the rewritten cells are checked, since one key can affect the two together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "editing/EntryRules.h"

using namespace valembra;

namespace {

const RegionalSettings french = RegionalSettings::french();
const RegionalSettings english = RegionalSettings::pointDecimal();

struct CharacterCase {
    Page page;
    int column;
    char32_t typed;
    char32_t french;   // what is inserted under French settings (0: discarded)
    char32_t english;  // and under point-decimal settings
};

TEST(EntryRules, CharactersPerColumn) {
    // Criteria and Ratings turn either decimal mark into the one in force. Comparisons refuse the
    // foreign mark but accept a semicolon for the right one: under French settings a point gives 0
    // and a semicolon gives a comma. Ranks take neither mark.
    const CharacterCase cases[] = {
        {Page::Choices, 1, U'x', U'x', U'x'},
        {Page::Choices, 1, U'é', U'é', U'é'},
        {Page::Criteria, 1, U';', U';', U';'},
        {Page::Criteria, 2, U'a', 0, 0},
        {Page::Criteria, 2, U'7', U'7', U'7'},
        {Page::Criteria, 2, U',', U',', U'.'},
        {Page::Criteria, 2, U'.', U',', U'.'},
        {Page::Ratings, 2, U'.', U',', U'.'},
        {Page::Ratings, 2, U',', U',', U'.'},
        {Page::Ratings, 2, U'-', 0, 0},
        {Page::Ratings, 1, U'-', U'-', U'-'},
        {Page::Comparisons, 2, U';', U',', U'.'},
        {Page::Comparisons, 2, U'.', 0, U'.'},
        {Page::Comparisons, 2, U',', U',', 0},
        {Page::Comparisons, 3, U'x', U'x', U'x'},
        {Page::Ranks, 2, U',', 0, 0},
        {Page::Ranks, 2, U'.', 0, 0},
        {Page::Ranks, 2, U'3', U'3', U'3'},
        {Page::Ranks, 2, U'\r', 0, 0},
        {Page::Ranks, 2, U'\x1b', 0, 0},
        {Page::Ratings, 2, U'\x16', 0, 0},  // Ctrl+V in a value cell
        {Page::Choices, 1, U'\x16', U'\x16', U'\x16'},
        {Page::Choices, 1, U'\t', 0, 0},
        {Page::Criteria, 1, U'\t', 0, 0},
    };
    for (const CharacterCase& c : cases) {
        // The character is printed as its code, so control characters stay readable in a failure
        // message.
        EXPECT_EQ(filterCharacter(c.page, c.column, c.typed, french), c.french)
            << static_cast<int>(c.page) << " col " << c.column << " char " << int(c.typed);
        EXPECT_EQ(filterCharacter(c.page, c.column, c.typed, english), c.english)
            << static_cast<int>(c.page) << " col " << c.column << " char " << int(c.typed);
    }
    for (Page page : tablePages) {
        EXPECT_EQ(filterCharacter(page, 2, 8, french), 8u);  // backspace passes everywhere
    }
}

TEST(EntryRules, ARefusedCharacterLeavesTheDocumentUnmodified) {
    for (char32_t typed : {U'a', U'\x03', U'x'}) {
        Document document;
        // keyPress reports a refusal by writing 0 through its reference, so it is given a copy.
        char32_t c = typed;
        keyPress(document, Page::Ranks, 2, c, french, {});
        EXPECT_EQ(c, 0u);
    }
}

// Typed digit by digit, "9" and 307 zeros made a coefficient whose scores
// were no numbers; a coefficient cell takes no key past the largest
// coefficient, wherever the cursor stands.
TEST(EntryRules, ACoefficientCellTakesNoKeyBeyondTheLargestCoefficient) {
    struct Case {
        Page page;
        int column;
        // The text before and after the cursor, with the key going in between. Before "1" and
        // after "0000000", a typed 1 makes 110000000, which is above 100000000 and refused.
        EditorText around;
        char32_t typed;
        bool kept;
    };
    const Case cases[] = {
        {Page::Criteria, 2, {"10000000", ""}, U'0', true},  // 100000000 is the largest
        {Page::Criteria, 2, {"100000000", ""}, U'0', false},
        {Page::Criteria, 2, {"90000000", ""}, U'0', false},
        {Page::Criteria, 2, {"", "00000000"}, U'1', true},
        {Page::Criteria, 2, {"", "00000000"}, U'2', false},
        {Page::Criteria, 2, {"1", "0000000"}, U'1', false},  // the cursor in the middle
        {Page::Criteria, 2, {"100000000", ""}, U',', true},
        {Page::Criteria, 2, {"100000000,", ""}, U'0', true},
        {Page::Criteria, 2, {"100000000,", ""}, U'1', false},
        {Page::Criteria, 2, {"99999999,", ""}, U'9', true},
        {Page::Criteria, 2, {"0,", "00000000001"}, U'5', true},
        // A selection the key replaces is in neither text.
        {Page::Criteria, 2, {"", "0000000"}, U'9', true},
        // Text that is no number reads 0: typing goes on through it.
        {Page::Criteria, 2, {"1000000000,,", ""}, U'5', true},
        {Page::Criteria, 2, {"1000000000", ""}, U'\b', true},
        // Names, ratings and ranks have rules of their own.
        {Page::Criteria, 1, {"1000000000", ""}, U'0', true},
        {Page::Ratings, 2, {"1000000000", ""}, U'0', true},
        {Page::Ranks, 2, {"1000000000", ""}, U'0', true},
    };
    for (const Case& c : cases) {
        // The answer must be the same under both settings although the texts use a comma. If
        // point-decimal settings did not read it as a decimal mark, "100000000,1" would be no
        // number, count as 0 and be let through.
        for (const RegionalSettings& settings : {french, english}) {
            Document document;
            char32_t typed = c.typed;
            keyPress(document, c.page, c.column, typed, settings, c.around);
            EXPECT_EQ(typed != 0, c.kept)
                << static_cast<int>(c.page) << " col " << c.column << " '" << c.around.before
                << "' " << static_cast<char>(c.typed) << " '" << c.around.after << "'";
        }
    }
}

TEST(EntryRules, DefaultCoefficientOnUpAndDown) {
    struct Case {
        const char* name;
        const char* coefficient;
        GridKey key;
        const char* after;
    };
    // The default of 1 is filled in only for a named row with an empty coefficient, and only on Up
    // or Down. A typed 0 is a value and stays, and Enter fills in nothing.
    const Case cases[] = {
        {"Prix", "", GridKey::Down, "1"},  {"Prix", "", GridKey::Up, "1"},
        {"Prix", "0", GridKey::Down, "0"}, {"Prix", "", GridKey::Enter, ""},
        {"", "", GridKey::Down, ""},       {"Prix", "2,5", GridKey::Up, "2,5"},
    };
    for (const Case& c : cases) {
        Document document;
        document.criteria.setCell(1, 4, c.name);
        document.criteria.setCell(2, 4, c.coefficient);
        // The rule takes its row from the table's current cell, so this must be set before the
        // call.
        document.criteria.setCurrentCell(1, 4);
        defaultCoefficient(document.criteria, c.key);
        EXPECT_EQ(document.criteria.cell(2, 4), c.after) << c.name << "/" << c.coefficient;
    }
}

class DerivedKeysTest : public ::testing::Test {
protected:
    // Two criteria, three alternatives: titles on rows 1 and 5 of Notations.
    DerivedKeysTest() {
        for (const char* name : {"A", "B", "C", "D"}) {
            // The letter gives the row: A goes to 1 and D to 4.
            document.choices.setCell(1, name[0] - 'A' + 1, name);
        }
        // D is emptied again, which leaves three alternatives followed by a row that was used and
        // cleared.
        document.choices.setCell(1, 4, "");
        document.criteria.setCell(1, 1, "Prix");
        document.criteria.setCell(1, 2, "Climat");
        // The layouts build their rows from the names, so they come after all names are set. Three
        // alternatives under one title make blocks of four rows, which puts the second title on
        // row 5.
        layOutRatings(document);
        layOutComparisons(document);
        layOutRanks(document);
    }
    int keyDown(Page page, int row, GridKey key) {
        // The key function gets no row of its own but reads the current cell, here in the value
        // column.
        document.table(page)->setCurrentCell(2, row);
        return derivedPageKeyDown(document, page, key, french);
    }
    Document document;
};

TEST_F(DerivedKeysTest, UpAndDownPassTitleRows) {
    // The returned row is where the grid's own move starts from.
    EXPECT_EQ(keyDown(Page::Ratings, 4, GridKey::Down), 5);  // then the grid goes to 6
    EXPECT_EQ(keyDown(Page::Ratings, 6, GridKey::Up), 5);    // then 4
    EXPECT_EQ(keyDown(Page::Ratings, 2, GridKey::Up), 3);    // then back to 2
    // No title lies next to row 3 on the way down, so the row comes back unchanged and the grid
    // moves on to 4 by itself.
    EXPECT_EQ(keyDown(Page::Ratings, 3, GridKey::Down), 3);
    EXPECT_EQ(keyDown(Page::Ratings, 1, GridKey::Other), 3);
    EXPECT_EQ(keyDown(Page::Ratings, 1, GridKey::Down), 3);  // then 4
    EXPECT_EQ(keyDown(Page::Comparisons, 4, GridKey::Down), 5);
}

TEST_F(DerivedKeysTest, TypingLeavesTheValueAloneUntilAnotherKey) {
    document.ratings.setCell(2, 3, "3,");
    keyDown(Page::Ratings, 3, GridKey::Character);
    // Correcting the value here would turn "3," into "3" and lose the comma before its decimals
    // could be typed. Enter, further down, does make that correction.
    EXPECT_EQ(document.ratings.cell(2, 3), "3,");
    document.comparisons.setCell(2, 3, "12");
    keyDown(Page::Comparisons, 3, GridKey::Delete);
    EXPECT_EQ(document.comparisons.cell(2, 3), "12");
    EXPECT_EQ(keyDown(Page::Ratings, 1, GridKey::Character), 3);  // row 1 is still left
    keyDown(Page::Ratings, 3, GridKey::Enter);
    EXPECT_EQ(document.ratings.cell(2, 3), "3");
}

TEST_F(DerivedKeysTest, RatingsAreBroughtIntoZeroToNine) {
    // Numbers are limited to 9 and rewritten in their shortest French form, so "4,50" and "4.5"
    // both become "4,5". Text that is no number, such as a lone comma or "/x", is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "9"}, {"0", "0"}, {"007", "7"}, {"4,50", "4,5"}, {"4.5", "4,5"},
        {",", ","},  {"", ""},   {"/x", "/x"}, {"3,", "3"},
    };
    for (const auto& [typed, kept] : cases) {
        document.ratings.setCell(2, 3, typed);
        keyDown(Page::Ratings, 3, GridKey::Other);
        EXPECT_EQ(document.ratings.cell(2, 3), kept) << typed;
    }
}

TEST_F(DerivedKeysTest, NotationsClampTheRowReachedButComparaisonsTheRowLeft) {
    document.ratings.setCell(2, 4, "12");
    // Down from 4 reaches title row 5. Ratings correct the row reached, so the 12 left behind
    // stays and the title marker must survive. Comparisons correct the row left, so there 12
    // becomes 9 with a complement of 0.
    keyDown(Page::Ratings, 4, GridKey::Down);  // passes the title: the value waits
    EXPECT_EQ(document.ratings.cell(2, 4), "12");
    EXPECT_EQ(document.ratings.cell(2, 5), ratingTitleMarker);

    document.comparisons.setCell(2, 4, "12");
    keyDown(Page::Comparisons, 4, GridKey::Down);
    EXPECT_EQ(document.comparisons.cell(2, 4), "9");
    EXPECT_EQ(document.comparisons.cell(3, 4), "0");
    EXPECT_EQ(document.comparisons.cell(2, 5), comparisonTitleMarker);
}

TEST_F(DerivedKeysTest, ComparisonsKeepTheirComplement) {
    // The two values add up to 9, and the note is limited first: 12 becomes 9 and leaves 0. The
    // cases share one document, and the check after the loop relies on the last of them leaving
    // "6,5" in column 3.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"3", "3", "6"},
        {"0", "0", "9"},
        {"12", "9", "0"},
        {"2,5", "2,5", "6,5"},
    };
    for (const auto& [typed, note, complement] : cases) {
        document.comparisons.setCell(2, 2, typed);
        keyDown(Page::Comparisons, 2, GridKey::Other);
        EXPECT_EQ(document.comparisons.cell(2, 2), note);
        EXPECT_EQ(document.comparisons.cell(3, 2), complement);
    }
    document.comparisons.setCell(2, 2, "");  // emptied: the complement stays
    keyDown(Page::Comparisons, 2, GridKey::Other);
    EXPECT_EQ(document.comparisons.cell(3, 2), "6,5");
}

TEST_F(DerivedKeysTest, RanksAreBroughtIntoOneToTheNumberOfAlternatives) {
    // With three alternatives 7 comes down to 3 and 0 goes up to 1, while "02" is in range and
    // only loses its zero.
    const std::pair<const char*, const char*> cases[] = {{"7", "3"}, {"0", "1"}, {"02", "2"}};
    for (const auto& [typed, kept] : cases) {
        document.ranks.setCell(2, 3, typed);
        keyDown(Page::Ranks, 3, GridKey::Other);
        EXPECT_EQ(document.ranks.cell(2, 3), kept) << typed;
    }
    document.choices.setCell(1, 61, "Hors rang");  // past row 60: not counted
    EXPECT_EQ(rankedAlternativeCount(document), 3);

    // Without alternatives the upper limit is 0 and wins over the lower limit of 1, so 5 becomes
    // 0.
    Document none;
    none.ranks.setCell(2, 3, "5");
    none.ranks.setCurrentCell(2, 3);
    derivedPageKeyDown(none, Page::Ranks, GridKey::Other, french);
    EXPECT_EQ(none.ranks.cell(2, 3), "0");
}

TEST(EntryRules, OnlyValueColumnsOfDerivedPagesTakeTheCursor) {
    EXPECT_FALSE(maySelect(Page::Ratings, 1));
    EXPECT_TRUE(maySelect(Page::Ratings, 2));
    // Column 3 holds the complement worked out from column 2, so the cursor is kept out of it.
    // Criteria and Choices are not derived, and their name column can be edited.
    EXPECT_FALSE(maySelect(Page::Comparisons, 3));
    EXPECT_FALSE(maySelect(Page::Ranks, 1));
    EXPECT_TRUE(maySelect(Page::Criteria, 1));
    EXPECT_TRUE(maySelect(Page::Choices, 1));
}

}  // namespace
