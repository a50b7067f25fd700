/*
 * Checks the text a run shows its user: scores, the run's title, the results grid, warnings on
 * rows left out, and strings made fit for a terminal. The grid tests build a document, mostly
 * through withInputs and layOut, and pass it to evaluate. The Evaluation that comes back holds
 * title, blocks and warnings but no layout; layoutResults turns it into rows of three cells,
 * number, name and score. A document has to be filled and laid out before evaluate, as the
 * expected scores come from those ratings.
 */
#include "presentation/ResultsListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "engine/LaidOutDocument.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// The indent before each entry's name in the grid; headings have none, which is how headingRows
// tells them apart.
const std::string tenSpaces(10, ' ');

// Rows whose middle cell starts with something other than a space. The empty test matters: on a
// blank separator row, [0] would give the null character, which is no space, and the row would
// count as a heading.
std::vector<int> headingRows(const ResultsGrid& grid) {
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        if (!grid.rows[row][1].empty() && grid.rows[row][1][0] != ' ') {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace

TEST(FormatScore, TwoDecimalsRoundedHalfAwayFromZero) {
    struct Case {
        double score;
        const char* comma;
        const char* point;
    };
    // 2.675 and -1.005 lie just under the half as doubles, so rounding the binary value would give
    // 2.67 and -1.00; the decimal as written decides. 0.125 is an exact half and goes up, not to
    // the even 0.12. 9.995 carries into the whole part, -0.001 loses its sign with its digits, and
    // 1e20 is beyond a 64-bit integer.
    const Case cases[] = {
        {12.5, "12,50", "12.50"},
        {0, "0,00", "0.00"},
        {0.125, "0,13", "0.13"},
        {2.675, "2,68", "2.68"},
        {0.004999, "0,00", "0.00"},
        {9.995, "10,00", "10.00"},
        {-1.005, "-1,01", "-1.01"},
        {-0.001, "0,00", "0.00"},
        {1234567.891, "1234567,89", "1234567.89"},
        {1e20, "100000000000000000000,00", "100000000000000000000.00"},
        {10.0 / 3.0, "3,33", "3.33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatScore(c.score, ','), c.comma) << c.score;
        EXPECT_EQ(formatScore(c.score, '.'), c.point) << c.score;
    }
}

TEST(RunTitle, FirstCommentLineElseCaption) {
    EXPECT_EQ(runTitle({}, "Sansnom1"), "Sansnom1");
    EXPECT_EQ(runTitle({""}, "Sansnom1"), "Sansnom1");
    // An empty first line gives way to the caption only when it is the sole line; with more lines
    // after it, the title stays empty.
    EXPECT_EQ(runTitle({"", "Suite"}, "Sansnom1"), "");
    EXPECT_EQ(runTitle({"Vacances", "Suite"}, "Sansnom1"), "Vacances");
}

TEST(Listing, ThreeAlternativesFillTheGridFromRowZero) {
    Document document = withInputs({"A", "B", "C"}, {{"P", "2"}});
    // The second argument counts alternatives from 0, so A, B and C are rated 0, 2 and 4; with P
    // at 2, C scores 8,00 in the first block.
    layOut(
        document, [](int, int a) { return std::to_string(a * 2); }, noNotes(), noValues());
    document.comments = {"Choisir une ville", "détails"};
    const Evaluation evaluation = evaluate(document, "Villes.vmb");
    const ResultsGrid grid = layoutResults(evaluation, RegionalSettings::french());

    EXPECT_EQ(evaluation.title, "Choisir une ville");
    EXPECT_EQ(grid.rowCount, 32);
    // Three blocks of heading, three entries and a blank row take 15 rows, and the last has no
    // blank after it: 15 + 4 = 19. The assertion stops the test before rows up to 18 are read.
    ASSERT_EQ(grid.rows.size(), 19u);
    EXPECT_EQ(headingRows(grid), (std::vector<int>{0, 5, 10, 15}));
    EXPECT_EQ(grid.rows[0], (std::array<std::string, 3>{"", "Stratégie des Notations", ""}));
    EXPECT_EQ(grid.rows[1], (std::array<std::string, 3>{"1", tenSpaces + "C", "8,00"}));
    EXPECT_EQ(grid.rows[3], (std::array<std::string, 3>{"3", tenSpaces + "A", "0,00"}));
    EXPECT_EQ(grid.rows[4], (std::array<std::string, 3>{}));
    EXPECT_EQ(grid.rows[5][1], "Stratégie des Comparaisons");
    EXPECT_EQ(grid.rows[10][1], "Stratégie des Classements");
    EXPECT_EQ(grid.rows[15][1], "Total des Stratégies");
    EXPECT_EQ(grid.rows[16], (std::array<std::string, 3>{"1", tenSpaces + "C", "30,00"}));
    EXPECT_EQ(grid.rows[18][0], "3");
    // The decimal mark is chosen at layout, so one evaluation serves both settings.
    EXPECT_EQ(layoutResults(evaluation, RegionalSettings::pointDecimal()).rows[16][2], "30.00");
}

TEST(Listing, NoAlternativeGivesFourHeadings) {
    Document document;
    const Evaluation evaluation = evaluate(document, "Sansnom1");
    const ResultsGrid grid = layoutResults(evaluation, RegionalSettings::french());
    EXPECT_EQ(evaluation.title, "Sansnom1");
    EXPECT_EQ(grid.rowCount, 20);
    // Four headings with three blank rows between them. rowCount is 13 above the filled rows here,
    // as it is with three alternatives (32 and 19).
    ASSERT_EQ(grid.rows.size(), 7u);
    EXPECT_EQ(headingRows(grid), (std::vector<int>{0, 2, 4, 6}));
}

TEST(Listing, NumbersAreSortedPositionsAndSkipEmptyEntries) {
    struct Case {
        const char* first;  // rating of the alternative in row 1
        const char* third;  // rating of the alternative in row 3
        std::vector<std::pair<int, std::string>> listed;
    };
    // The nameless row 2 takes part in the sort and uses up a number, but is not listed. In the
    // second case it comes out ahead of Un, which gets 3, so equal scores need not keep the order
    // of the table.
    const Case cases[] = {
        {"0", "0", {{1, "Un"}, {3, "Trois"}}},
        {"0", "5", {{1, "Trois"}, {3, "Un"}}},
        {"2", "5", {{1, "Trois"}, {2, "Un"}}},
    };
    for (const Case& c : cases) {
        Document document = withInputs({"Un", "", "Trois"}, {{"P", "1"}});
        layOut(
            document, [&](int, int a) { return std::string(a == 0 ? c.first : c.third); },
            noNotes(), noValues());
        const Evaluation evaluation = evaluate(document, "x");
        std::vector<std::pair<int, std::string>> listed;
        for (const ListedEntry& entry : evaluation.blocks[0].entries) {
            listed.emplace_back(entry.number, entry.name);
        }
        EXPECT_EQ(listed, c.listed) << c.first << " " << c.third;
    }
}

TEST(RunWarnings, NamedRowsPastSixtyAreLeftOutAndSaidSo) {
    struct Case {
        std::vector<std::pair<int, std::string>> pastSixty;  // row, name
        std::vector<LeftOutAlternative> leftOut;
        std::string text;
    };
    // An empty row past 60 brings no warning, and the row told is the one in the table: Écho alone
    // is still row 62. One name or two also changes the wording from singular to plural.
    const Case cases[] = {
        {{}, {}, ""},
        {{{61, ""}, {62, "Écho"}},
         {{62, "Écho"}},
         "Le choix « Écho » (ligne 62) n'est pas évalué : l'évaluation ne prend que les 60 "
         "premières lignes de « Choix », celles que les pages Comparaisons et Classements "
         "tiennent."},
        {{{61, "Delta"}, {62, "Écho"}},
         {{61, "Delta"}, {62, "Écho"}},
         "Les choix « Delta » (ligne 61) et « Écho » (ligne 62) ne sont pas évalués : "
         "l'évaluation ne prend que les 60 premières lignes de « Choix », celles que les pages "
         "Comparaisons et Classements tiennent."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (int k = 1; k <= 60; ++k) {
            names.push_back("Choix " + std::to_string(k));
        }
        Document document = withInputs(names, {{"P", "1"}});
        for (const auto& [row, name] : c.pastSixty) {
            // These rows go in before the derived pages are laid out, so that layout too meets a
            // table longer than 60 rows.
            document.choices.setCell(1, row, name);
        }
        layOutDerivedPages(document);
        // The run tells it, whichever way it is given the decision.
        for (const bool fromDecision : {false, true}) {
            const Evaluation evaluation =
                fromDecision ? evaluate(readDecision(document), document.comments, "x")
                             : evaluate(document, "x");
            // The totals block stays at 60 entries even when rows 61 and 62 have names.
            EXPECT_EQ(evaluation.blocks[3].entries.size(), 60u);
            if (c.leftOut.empty()) {
                EXPECT_TRUE(evaluation.warnings.empty());
                continue;
            }
            ASSERT_EQ(evaluation.warnings.size(), 1u);
            EXPECT_EQ(evaluation.warnings[0].kind, RunWarningKind::AlternativesLeftOut);
            EXPECT_EQ(evaluation.warnings[0].alternatives, c.leftOut);
            EXPECT_EQ(evaluation.warnings[0].text, c.text);
        }
    }
}

TEST(TerminalText, ControlsAndStrayBytesAreEscapedTextStaysAsItIs) {
    struct Case {
        std::string text;
        TerminalLayout layout;
        std::string shown;
    };
    const Case cases[] = {
        {"Lyon été ✓ 𝄞 \\ x", TerminalLayout::Escaped, "Lyon été ✓ 𝄞 \\ x"},
        {"\x1b[31mRouge\x1b[0m", TerminalLayout::Escaped, "\\x1b[31mRouge\\x1b[0m"},
        {"\x1b]0;titre\x07", TerminalLayout::Escaped, "\\x1b]0;titre\\x07"},
        {"a\rb\x08\x7f", TerminalLayout::Escaped, "a\\x0db\\x08\\x7f"},
        {"a\tb\n", TerminalLayout::Escaped, "a\\x09b\\x0a"},
        {"a\tb\n\x1b", TerminalLayout::Kept, "a\tb\n\\x1b"},
        // C1 controls (the 8-bit CSI among them) and bytes of no UTF-8 sequence.
        {"\xc2\x9b"
         "2J\xc2\x85\xc2\xa0",
         TerminalLayout::Escaped, "\\u009b2J\\u0085\xc2\xa0"},
        {"a\xff\xc3", TerminalLayout::Escaped, "a\\xff\\xc3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminalText(c.text, c.layout), c.shown) << c.text;
    }
}
