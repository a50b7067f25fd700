/*
 * Checks how a sheet becomes a decision document: which cells are question, criteria,
 * coefficients, directions, scales, alternatives and ratings, and which cell a refusal names.
 * Small tables are spelled as rows of text and turned into a workbook; shapes too large for that
 * are put together cell by cell. Both go through the same reader, and the tests then look at the
 * pages of the resulting document or at the exact message. Later tests bound the time for sparse,
 * far-reaching sheets and follow values typed in their own units into the saved file and back.
 */
#include "exchange/DecisionTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "document/PageFormat.h"
#include "document/ValueLinks.h"
#include "document/VmbFormat.h"
#include "support/ResultMessage.h"
#include "support/Watchdog.h"

using namespace valembra;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A workbook of one sheet "Notes" holding `rows` from A1 on, every cell a
// text; "#n" is the number n instead.
Workbook sheetOf(const Rows& rows) {
    Workbook workbook;
    workbook.sheets.emplace_back("Notes");
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const std::string& text = rows[row][column];
            // An empty string stores no cell at all, so "" in a row means an absent cell. A cell
            // holding a blank needs " ".
            if (text.empty()) {
                continue;
            }
            // The character "#" is cut off before the conversion, so "#2.5" becomes the number
            // 2.5, always written with a point. A text that itself begins with "#" cannot be made
            // this way.
            const SheetCell cell =
                text.front() == '#'
                    ? SheetCell{SheetCell::Kind::Number, 0, std::stod(text.substr(1))}
                    : SheetCell{SheetCell::Kind::Text, workbook.addText(text), 0};
            // Sheet rows and columns count from 1, the vectors from 0.
            workbook.sheets.back().set(static_cast<int>(row) + 1, static_cast<int>(column) + 1,
                                       cell);
        }
    }
    return workbook;
}

// The mark is the decimal separator the document is to use; most tests keep the comma.
ImportResult read(const Rows& rows, char mark = ',') {
    const Workbook workbook = sheetOf(rows);
    return readDecisionTable(workbook, workbook.sheets.front(), mark);
}

// The rating of an alternative on a criterion as the page "Notations" holds it.
std::string rating(const Document& document, const std::string& criterion,
                   const std::string& alternative) {
    // The page is a run of blocks, each opened by a title row with the marker in column 2 and the
    // criterion in column 1. `under` follows the current block, so an alternative, which appears
    // in several blocks, is matched only below the criterion asked for.
    const Table& ratings = document.ratings;
    bool under = false;
    for (int row = 1; row < ratings.storedRowCount(); ++row) {
        if (ratings.cell(2, row) == ratingTitleMarker) {
            under = ratings.cell(1, row) == criterion;
        } else if (under && ratings.cell(1, row) == itemIndent + alternative) {
            return std::string(ratings.cell(2, row));
        }
    }
    // Differs from the empty string, which stands for a rating that has its row but no value.
    return "(absent)";
}

// Alternative n lies in row n + 1 below the header, so the 61st is refused in row 62.
Rows manyAlternatives(int count) {
    Rows rows = {{"", "Prix"}};
    for (int at = 1; at <= count; ++at) {
        rows.push_back({"Possibilité " + std::to_string(at), "5"});
    }
    return rows;
}

// Criterion n lies in column n + 1, so the 63rd is in column 64, which is BL. The row "Voiture"
// gives the table one alternative without ratings.
Rows manyCriteria(int count) {
    Rows rows = {{"Question"}, {"Voiture"}};
    for (int at = 1; at <= count; ++at) {
        rows[0].push_back("Critère " + std::to_string(at));
    }
    return rows;
}

}  // namespace

TEST(DecisionTable, ReadsTheQuestionCriteriaCoefficientsAndRatings) {
    // The label of row 2 has blanks around it, a coefficient is a text with a point, one row is
    // empty and a name is padded. None of these may show in the document: "2.5" is held as "2,5",
    // and "Break" from the fifth row becomes the second choice.
    const ImportResult result = read({
        {"Quelle voiture ?", "Prix", "Confort", "Coffre"},
        {" coefficients ", "3", "2.5", ""},
        {"Citadine", "8", "#5", ""},
        {},
        {"  Break  ", "4,5", "", "9"},
    });
    ASSERT_EQ(refusalOf(result), "");
    const Document& document = result.value();
    EXPECT_EQ(document.comments, (std::vector<std::string>{"Quelle voiture ?", ""}));
    EXPECT_EQ(document.choices.cell(1, 1), "Citadine");
    EXPECT_EQ(document.choices.cell(1, 2), "Break");
    EXPECT_EQ(document.choices.cell(1, 3), "");
    EXPECT_EQ(document.criteria.cell(1, 1), "Prix");
    EXPECT_EQ(document.criteria.cell(2, 1), "3");
    EXPECT_EQ(document.criteria.cell(2, 2), "2,5");
    // A criterion without a coefficient gets 1, as typed into "Critères".
    EXPECT_EQ(document.criteria.cell(2, 3), "1");
    EXPECT_EQ(rating(document, "Prix", "Citadine"), "8");
    EXPECT_EQ(rating(document, "Confort", "Citadine"), "5");
    // Empty, not "(absent)": the alternative has its place under the criterion even where the
    // sheet holds no rating.
    EXPECT_EQ(rating(document, "Coffre", "Citadine"), "");
    EXPECT_EQ(rating(document, "Prix", "Break"), "4,5");
    EXPECT_EQ(rating(document, "Coffre", "Break"), "9");
    // The other pages are laid out, ready to be filled.
    EXPECT_EQ(document.comparisons.cell(1, 2), itemIndent + "Citadine / Break");
    EXPECT_EQ(document.ranks.cell(1, 3), itemIndent + "Break");
    EXPECT_EQ(document.fileName, "");
}

// The whole label must match, apart from case and surrounding blanks, so "Coef" and "Poids total"
// are no labels. Such a row is then an ordinary alternative: its 7 is a rating, and the criterion
// keeps the default coefficient 1.
TEST(DecisionTable, RowTwoHoldsCoefficientsOnlyUnderItsLabel) {
    struct Case {
        std::string label;
        bool coefficients;
    };
    const Case cases[] = {{"Coefficient", true}, {"COEFFICIENTS", true}, {"poids", true},
                          {" Poids ", true},     {"Coef", false},        {"Poids total", false}};
    for (const Case& test : cases) {
        const ImportResult result = read({{"", "Prix"}, {test.label, "7"}});
        ASSERT_EQ(refusalOf(result), "") << test.label;
        EXPECT_EQ(result.value().criteria.cell(2, 1), test.coefficients ? "7" : "1") << test.label;
        EXPECT_EQ(result.value().choices.cell(1, 1), test.coefficients ? "" : test.label);
    }
}

// What a page cell holds as a space (tabs, line breaks, the Ctrl-Z that
// would end a .vmb file) is a blank of the name: trimmed around, one space
// inside, so the page holds the name the check for twins saw.
TEST(DecisionTable, NamesAreTrimmedOfWhatThePageHoldsAsSpaces) {
    // CR LF inside a name becomes a single space, while Ctrl-Z followed by a tab becomes two, as
    // the expected "Co  fort" shows.
    const ImportResult result = read({{"Quelle\r\nvoiture ?\x1A", "Prix\x1A", "Co\x1A\tfort"},
                                      {"\tLyon\r\n", "1"},
                                      {"\x1ANantes\x1A", "2"}});
    ASSERT_EQ(refusalOf(result), "");
    EXPECT_EQ(result.value().comments.front(), "Quelle voiture ?");
    EXPECT_EQ(result.value().criteria.cell(1, 1), "Prix");
    EXPECT_EQ(result.value().criteria.cell(1, 2), "Co  fort");
    EXPECT_EQ(result.value().choices.cell(1, 1), "Lyon");
    EXPECT_EQ(result.value().choices.cell(1, 2), "Nantes");
    // The two names differ in the sheet but not once trimmed, so they count as twins, and the
    // message quotes the trimmed name.
    EXPECT_EQ(
        refusalOf(read({{"", "Prix"}, {"Lyon", "1"}, {"Lyon\x1A", "2"}})),
        "feuille « Notes », ligne 3, colonne A : la possibilité « Lyon » est déjà en ligne 2");
}

TEST(DecisionTable, NumbersTakeTheRegionalMark) {
    // Mixes number cells with a text that uses a point. Both kinds must come out with the mark
    // passed to the reader, whichever way the sheet held them.
    const Rows rows = {{"", "Prix"}, {"Poids", "#1.5"}, {"A", "2.5"}, {"B", "#0.5"}};
    const ImportResult comma = read(rows, ',');
    EXPECT_EQ(comma.value().criteria.cell(2, 1), "1,5");
    EXPECT_EQ(rating(comma.value(), "Prix", "A"), "2,5");
    EXPECT_EQ(rating(comma.value(), "Prix", "B"), "0,5");
    const ImportResult point = read(rows, '.');
    EXPECT_EQ(point.value().criteria.cell(2, 1), "1.5");
    EXPECT_EQ(rating(point.value(), "Prix", "A"), "2.5");
}

// Values in their units are placed on 0..9: between the scale's ends, or
// between the column's worst (0) and best (9); "moins" reverses.
TEST(DecisionTable, ValuesArePlacedOnTheRatings) {
    // One criterion is tested per case. `extra` goes between the header and the alternatives, and
    // `ratings` gives the expected text for the value at the same index.
    struct Case {
        std::string what;
        Rows extra;  // the rows "Sens" and "Échelle" after the criteria
        std::vector<std::string> values;
        std::vector<std::string> ratings;
        char mark = ',';
    };
    // A value v becomes 9 * (v - worst) / (best - worst), rounded to two decimals. With 10 as
    // worst and 20 as best, 12 gives 1.8, or 7.2 when less is better; 1.4 between 1.1 and 2.4
    // gives 2.08. Equal values all get 9, which avoids a division by zero. Plain numbers within
    // 0..9 stay as typed if no direction or scale is set, but a unit such as "kg" makes the column
    // one of values even when its numbers are that small.
    const Case cases[] = {
        {"more is better, from the worst to the best", {}, {"10", "12", "20"}, {"0", "1,8", "9"}},
        {"less is better", {{"Sens", "moins"}}, {"10", "12", "20"}, {"9", "7,2", "0"}},
        {"a direction in any case and word", {{"sens", "MIN"}}, {"1", "3"}, {"9", "0"}},
        {"a scale a-b", {{"Échelle", "0-20"}}, {"10", "15", "#20"}, {"4,5", "6,75", "9"}},
        {"a single maximum", {{"ÉCHELLE", "20"}}, {"10", "13"}, {"4,5", "5,85"}},
        {"a scale reversed by its direction",
         {{"Echelle", "0 - 20"}, {"Sens", "-"}},
         {"5", "20"},
         {"6,75", "0"}},
        {"all equal values", {}, {"12", "12"}, {"9", "9"}},
        {"all equal values, less is better", {{"Sens", "moins"}}, {"3", "3"}, {"9", "9"}},
        {"decimal commas and units", {}, {"1,4 kg", "1.1kg", "2,4"}, {"2,08", "0", "9"}},
        {"grouped digits and a currency",
         {{"Sens", "moins"}},
         {"1 299 €", "999 €", "1\u00A0599 €"},
         {"4,5", "9", "0"}},
        {"negative values", {{"Échelle", "-10-10"}}, {"-10", "-5", "#2.5"}, {"0", "2,25", "5,63"}},
        {"a point under a point locale", {}, {"10", "12.5", "20"}, {"0", "2.25", "9"}, '.'},
        {"an empty value stays empty", {}, {"10", "", "20"}, {"0", "", "9"}},
        {"whole ratings 0..9 stay as typed", {}, {"3", "7"}, {"3", "7"}},
        {"ratings 0..9 with decimals stay as typed", {}, {"3,5", "7"}, {"3,5", "7"}},
    };
    for (const Case& test : cases) {
        Rows rows = {{"", "Prix"}};
        // The direction and scale rows must come before the alternatives.
        rows.insert(rows.end(), test.extra.begin(), test.extra.end());
        for (std::size_t at = 0; at < test.values.size(); ++at) {
            rows.push_back({"Choix " + std::to_string(at + 1), test.values[at]});
        }
        const ImportResult result = read(rows, test.mark);
        ASSERT_EQ(refusalOf(result), "") << test.what;
        for (std::size_t at = 0; at < test.ratings.size(); ++at) {
            EXPECT_EQ(rating(result.value(), "Prix", "Choix " + std::to_string(at + 1)),
                      test.ratings[at])
                << test.what << ", value " << test.values[at];
        }
    }
}

TEST(DecisionTable, DirectionAndScaleRowsFollowTheCoefficientsInEitherOrder) {
    // "Échelle" stands before "Sens" here, the reverse of the other table below the coefficients.
    // An empty cell in such a row leaves its criterion without that setting: "Prix" is placed
    // between its own worst and best, "Autonomie" on 0-20, where 12 gives 5.4 and 8 gives 3.6.
    const ImportResult result = read({
        {"Quel portable ?", "Prix", "Autonomie"},
        {"Poids", "3", "2"},
        {"Échelle", "", "0-20"},
        {"Sens", "moins", ""},
        {"Léger", "1299", "12"},
        {"Costaud", "999", "8"},
    });
    ASSERT_EQ(refusalOf(result), "");
    EXPECT_EQ(result.value().choices.cell(1, 1), "Léger");
    // Two alternatives only: the rows "Échelle" and "Sens" must not be taken for choices.
    EXPECT_EQ(result.value().choices.cell(1, 3), "");
    EXPECT_EQ(result.value().criteria.cell(2, 1), "3");
    EXPECT_EQ(rating(result.value(), "Prix", "Léger"), "0");
    EXPECT_EQ(rating(result.value(), "Prix", "Costaud"), "9");
    EXPECT_EQ(rating(result.value(), "Autonomie", "Léger"), "5,4");
    EXPECT_EQ(rating(result.value(), "Autonomie", "Costaud"), "3,6");
    // Without coefficients the rows follow the criteria.
    const ImportResult bare = read({{"", "Note"}, {"Sens", "moins"}, {"A", "2"}, {"B", "4"}});
    ASSERT_EQ(refusalOf(bare), "");
    EXPECT_EQ(bare.value().choices.cell(1, 3), "");
    EXPECT_EQ(rating(bare.value(), "Note", "A"), "9");
}

TEST(DecisionTable, AnEmptyQuestionLeavesTheCommentsEmpty) {
    const ImportResult result = read({{"", "Prix"}, {"A", "1"}});
    ASSERT_EQ(refusalOf(result), "");
    // No line at all, whereas a question is followed by an empty line in the comments.
    EXPECT_TRUE(result.value().comments.empty());
}

// Fills the document to both limits, 62 criteria and 60 alternatives, one short of what the
// refusal test goes to.
TEST(DecisionTable, TheLargestTableIsRead) {
    Rows rows = manyCriteria(lastInputRow);
    // Drops the row "Voiture" that manyCriteria adds, so the alternatives begin right under the
    // header.
    rows.pop_back();
    for (int at = 1; at <= lastPairedRow; ++at) {
        rows.push_back({"Possibilité " + std::to_string(at)});
        for (int criterion = 1; criterion <= lastInputRow; ++criterion) {
            // A single digit stays within 0..9, so each rating is kept as typed. The last one
            // checked below is (60 + 62) % 10 = 2.
            rows.back().push_back(std::to_string((at + criterion) % 10));
        }
    }
    const ImportResult result = read(rows);
    ASSERT_EQ(refusalOf(result), "");
    EXPECT_EQ(result.value().choices.cell(1, 60), "Possibilité 60");
    EXPECT_EQ(result.value().criteria.cell(1, 62), "Critère 62");
    EXPECT_EQ(rating(result.value(), "Critère 62", "Possibilité 60"), "2");
}

TEST(DecisionTable, RefusesTheFirstCellThatBreaksARule) {
    struct Case {
        std::string what;
        Rows rows;
        std::string refusal;
    };
    // The place named is where the rule is broken: a duplicate is reported at its second
    // occurrence, pointing back to the first, and a rating without a criterion at the empty header
    // cell in row 1. The wording depends on what the column is: next to "1 299 €" the column holds
    // values, so "cher" is not a number, while "bon" alone is judged as a rating from 0 to 9.
    const Case cases[] = {
        {"61 alternatives", manyAlternatives(61),
         "feuille « Notes », ligne 62, colonne A : un document compte au plus 60 possibilités"},
        {"63 criteria", manyCriteria(63),
         "feuille « Notes », ligne 1, colonne BL : un document compte au plus 62 critères"},
        {"a text among values",
         {{"", "Prix", "Confort"}, {"A", "1 299 €", "4"}, {"B", "cher", "5"}},
         "feuille « Notes », ligne 3, colonne B : « cher » n'est pas un nombre"},
        {"a text among values placed by their direction",
         {{"", "Prix"}, {"Sens", "moins"}, {"A", "3"}, {"B", "bon"}},
         "feuille « Notes », ligne 4, colonne B : « bon » n'est pas un nombre"},
        {"a value outside its scale",
         {{"", "Note"}, {"Échelle", "20"}, {"A", "12"}, {"B", "#21"}},
         "feuille « Notes », ligne 4, colonne B : « 21 » sort de l'échelle « 20 »"},
        {"a direction that is neither",
         {{"", "Prix", "Poids"}, {"Sens", "plus", "léger"}},
         "feuille « Notes », ligne 2, colonne C : « léger » n'est pas un sens : « plus » ou "
         "« moins »"},
        {"a scale upside down",
         {{"", "Note"}, {"Poids", "1"}, {"Echelle", "20-10"}},
         "feuille « Notes », ligne 3, colonne B : « 20-10 » n'est pas une échelle : « 0-20 » ou "
         "un maximum « 20 »"},
        {"a scale of nothing",
         {{"", "Note"}, {"ECHELLE", "0"}},
         "feuille « Notes », ligne 2, colonne B : « 0 » n'est pas une échelle : « 0-20 » ou un "
         "maximum « 20 »"},
        {"a rating that is no number",
         {{"", "Prix"}, {"A", "bon"}},
         "feuille « Notes », ligne 2, colonne B : « bon » n'est pas une note de 0 à 9"},
        {"a coefficient abc",
         {{"", "Prix", "Confort"}, {"Coefficients", "2", "abc"}},
         "feuille « Notes », ligne 2, colonne C : « abc » n'est pas un coefficient de 0 à "
         "100000000"},
        {"a negative coefficient",
         {{"", "Prix"}, {"Poids", "-2"}},
         "feuille « Notes », ligne 2, colonne B : « -2 » n'est pas un coefficient de 0 à "
         "100000000"},
        {"a coefficient too large",
         {{"", "Prix"}, {"Poids", "1e9"}},
         "feuille « Notes », ligne 2, colonne B : « 1e9 » n'est pas un coefficient de 0 à "
         "100000000"},
        {"a duplicate criterion",
         {{"", "Prix", "Confort", " Prix"}},
         "feuille « Notes », ligne 1, colonne D : le critère « Prix » est déjà en colonne B"},
        {"a duplicate alternative",
         {{"", "Prix"}, {"A", "1"}, {"B", "2"}, {"A", "3"}},
         "feuille « Notes », ligne 4, colonne A : la possibilité « A » est déjà en ligne 2"},
        {"names that a page holds alike, a tab being a blank there",
         {{"", "Prix"}, {"A B", "1"}, {"A\tB", "2"}},
         "feuille « Notes », ligne 3, colonne A : la possibilité « A B » est déjà en ligne 2"},
        {"ratings without a name",
         {{"", "Prix"}, {"A", "1"}, {"", "2"}},
         "feuille « Notes », ligne 3, colonne A : une ligne de notes doit porter en colonne A "
         "le nom de sa possibilité"},
        {"ratings under no criterion",
         {{"", "Prix", "", "Confort"}, {"A", "1", "5", "2"}},
         "feuille « Notes », ligne 1, colonne C : une colonne de notes doit porter en ligne 1 le "
         "nom de son critère"},
        {"an empty sheet", {}, "feuille « Notes » : la feuille est vide"},
    };
    for (const Case& test : cases) {
        const ImportResult result = read(test.rows);
        EXPECT_EQ(refusalOf(result), test.refusal) << test.what;
        // Nothing of a refused table is kept.
        EXPECT_FALSE(result.ok()) << test.what;
    }
}

namespace {

// The last row and column a sheet may have; column 16384 is XFD.
constexpr int lastSheetRow = 1048576;
constexpr int lastSheetColumn = 16384;

// A sheet made cell by cell, for shapes too large to spell as rows.
struct CraftedSheet {
    // Owns the cells and the texts they refer to, so it must outlive the reading of its sheet.
    Workbook workbook;

    // Adds the single sheet at once, because put writes to the last sheet of the workbook and
    // needs one to exist.
    CraftedSheet() { workbook.sheets.emplace_back("Notes"); }
    // Stores any text, even a lone blank, which some shapes below depend on. Returns the sheet
    // itself so that calls can be chained.
    CraftedSheet& put(int row, int column, const std::string& text) {
        workbook.sheets.back().set(row, column, {SheetCell::Kind::Text, workbook.addText(text), 0});
        return *this;
    }
    // A full table: 62 criteria in B1:BK1 and 60 alternatives in A2:A61, rated.
    CraftedSheet& fullTable() {
        // The first column holds the names, so criterion n goes into column n + 1 and the loop
        // ends at 63, which is BK.
        for (int column = 2; column <= lastInputRow + 1; ++column) {
            put(1, column, "Critère " + std::to_string(column - 1));
        }
        for (int row = 2; row <= lastPairedRow + 1; ++row) {
            put(row, 1, "Possibilité " + std::to_string(row - 1));
            for (int column = 2; column <= lastInputRow + 1; ++column) {
                // One digit per cell keeps each rating within 0..9.
                put(row, column, std::to_string((row + column) % 10));
            }
        }
        return *this;
    }
};

}  // namespace

// A sheet's cells may lie anywhere in its 1,048,576 rows and 16,384 columns:
// the table is read in the time its cells take, not its rows times its
// columns, and what breaks a rule far away is named there.
TEST(DecisionTable, FarAndWideShapesAnswerAtOnce) {
    struct Case {
        std::string what;
        // Run on a fresh sheet for each case, so no shape sees the cells of another.
        std::function<void(CraftedSheet&)> craft;
        std::string refusal;  // empty when the table is read
    };
    // Two cases start from a table filled to its limits and add one name at the far edge, which
    // must be refused by count and named at its real place, XFD1 or A1048576. The cases with
    // blanks must be read: a cell holding only a blank is no rating and needs neither a criterion
    // above it nor an alternative beside it.
    const Case cases[] = {
        {"A1, XFD1 and A1048576",
         [](CraftedSheet& sheet) {
             // One criterion and one alternative at opposite ends, with no rating where they meet;
             // an unrated table is still accepted.
             sheet.put(1, 1, "Q").put(1, lastSheetColumn, "Prix").put(lastSheetRow, 1, "Loin");
         },
         ""},
        {"a value in the last cell under no criterion",
         [](CraftedSheet& sheet) {
             sheet.put(1, 2, "Prix").put(2, 1, "A").put(2, 2, "5");
             // The cell lacks both a criterion above and an alternative beside it; the refusal
             // expected is the one about the criterion.
             sheet.put(lastSheetRow, lastSheetColumn, "1");
         },
         "feuille « Notes », ligne 1, colonne XFD : une colonne de notes doit porter en ligne 1 "
         "le nom de son critère"},
        {"a 63rd criterion in XFD1",
         [](CraftedSheet& sheet) { sheet.fullTable().put(1, lastSheetColumn, "Loin"); },
         "feuille « Notes », ligne 1, colonne XFD : un document compte au plus 62 critères"},
        {"a 61st alternative in the last row",
         [](CraftedSheet& sheet) { sheet.fullTable().put(lastSheetRow, 1, "Loin"); },
         "feuille « Notes », ligne 1048576, colonne A : un document compte au plus 60 "
         "possibilités"},
        {"a row of blanks as wide as the sheet",
         [](CraftedSheet& sheet) {
             sheet.fullTable();
             // Begins at column 64, the first one past the criteria, and fills the last row of
             // alternatives with blanks up to the edge.
             for (int column = lastInputRow + 2; column <= lastSheetColumn; ++column) {
                 sheet.put(lastPairedRow + 1, column, " ");
             }
         },
         ""},
        {"a row of ratings as wide as the sheet",
         [](CraftedSheet& sheet) {
             sheet.put(1, 2, "Prix").put(2, 1, "A");
             // Column 2 lies under "Prix" and is valid, so the first rating without a criterion is
             // in column C, the one named.
             for (int column = 2; column <= lastSheetColumn; ++column) {
                 sheet.put(2, column, "5");
             }
         },
         "feuille « Notes », ligne 1, colonne C : une colonne de notes doit porter en ligne 1 le "
         "nom de son critère"},
        {"a million rows of blanks before the alternative",
         [](CraftedSheet& sheet) {
             sheet.put(1, 2, "Prix").put(1, 3, "Confort");
             // Stops before the last row, which then gets the only alternative, with a rating
             // under "Confort" in the same column as the blanks.
             for (int row = 2; row < lastSheetRow; ++row) {
                 sheet.put(row, 3, " ");
             }
             sheet.put(lastSheetRow, 1, "Loin").put(lastSheetRow, 3, "7");
         },
         ""},
    };
    for (const Case& test : cases) {
        // The sheet is crafted before the clock starts, so the time measured is that of the reader
        // and not of the million cells put in.
        CraftedSheet sheet;
        test.craft(sheet);
        const Watchdog watchdog(std::chrono::seconds(30), test.what);
        const auto start = std::chrono::steady_clock::now();
        const ImportResult result =
            readDecisionTable(sheet.workbook, sheet.workbook.sheets.front(), ',');
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(refusalOf(result), test.refusal) << test.what;
        // Milliseconds in a release build, where a walk over every row and
        // column took minutes; the bound leaves room for sanitized builds.
        EXPECT_LT(took.count(), 10.0) << test.what;
    }
}

// Position in the sheet does not carry over: the criterion from XFD and the alternative from the
// last row become the first of their pages, with no gap for the empty cells between.
TEST(DecisionTable, FarCellsMakeTheTableTheyHold) {
    CraftedSheet sheet;
    sheet.put(1, 1, "Q").put(1, lastSheetColumn, "Prix").put(lastSheetRow, 1, "Loin");
    sheet.put(lastSheetRow, lastSheetColumn, "4");
    const ImportResult result =
        readDecisionTable(sheet.workbook, sheet.workbook.sheets.front(), ',');
    ASSERT_EQ(refusalOf(result), "");
    EXPECT_EQ(result.value().criteria.cell(1, 1), "Prix");
    EXPECT_EQ(result.value().choices.cell(1, 1), "Loin");
    EXPECT_EQ(rating(result.value(), "Prix", "Loin"), "4");
}

// The values as typed, the directions and the scales go into lines that a
// reader of the pages alone skips, and come back from a file to the byte.
TEST(DecisionTable, ValuesAreKeptAsTypedBesideTheirRatings) {
    // Three kinds of column: "Prix" has a direction, "Test" a scale with one value missing, and
    // "Confort" plain ratings.
    const ImportResult result = read({
        {"Quel portable ?", "Prix", "Test", "Confort"},
        {"Sens", "moins"},
        {"Échelle", "", "20"},
        {"Léger", "1 299 €", "15", "7"},
        {"Costaud", "999 €", "", "4"},
    });
    ASSERT_EQ(refusalOf(result), "");
    const Document& document = result.value();
    // A criterion line holds name, direction and scale: an unset direction is written as "plus",
    // an unset scale as an empty field after the last tab. A value line holds criterion,
    // alternative, rating and the typed text. "Confort" has no lines, nor has the empty value of
    // "Costaud", and 15 on a scale of 20 gives 6.75.
    EXPECT_EQ(document.extensionLines, (std::vector<std::string>{
                                           "VALCTR\tPrix\tmoins\t",
                                           "VALCTR\tTest\tplus\t20",
                                           "VALNTN\tPrix\tLéger\t0\t1 299 €",
                                           "VALNTN\tPrix\tCostaud\t9\t999 €",
                                           "VALNTN\tTest\tLéger\t6,75\t15",
                                       }));
    const ValueLinks links = valueLinks(document);
    ASSERT_EQ(links.criteria.size(), 2u);
    // Stops the test on a missing value, because the next line reads through the pointer.
    ASSERT_NE(links.valueOf("Prix", "Léger"), nullptr);
    EXPECT_EQ(links.valueOf("Prix", "Léger")->typed, "1 299 €");
    EXPECT_EQ(links.valueOf("Confort", "Léger"), nullptr);
    const std::string bytes = writeVmb(document);
    // In the file é is the single byte E9 and each line ends in CR LF.
    EXPECT_NE(bytes.find("VALNTN\tTest\tL\xE9ger\t6,75\t15\r\n"), std::string::npos);
    // Reading and writing again must give the same bytes, so lines not belonging to any page
    // survive a save.
    EXPECT_EQ(writeVmb(readVmb(bytes)), bytes);
    EXPECT_EQ(valueLinks(readVmb(bytes)).values, links.values);
    // Ratings alone keep the document as it always was.
    EXPECT_TRUE(read({{"", "Prix"}, {"A", "3"}}).value().extensionLines.empty());
}
