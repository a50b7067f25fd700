/*
 * Checks the CSV made from an evaluation and from robustness figures, the quoting of single
 * fields, and the relative lengths of the score bars. Evaluations are either loaded and computed
 * from an example file, or filled by hand so that the expected text is known to the byte. The CSV
 * is compared whole or cut into lines by csvLines, which relies on the byte order mark in front
 * and a CRLF after each row. Bar lengths run parallel to the rows of the results grid, so the grid
 * tells which block a length belongs to.
 */
#include "presentation/BarLengths.h"
#include "serialization/ResultsCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "document/VmbFile.h"
#include "presentation/ResultsListing.h"
#include "presentation/RobustnessTable.h"
#include "support/ResultMessage.h"

using namespace valembra;

namespace {

Evaluation evaluateExample(const std::string& name) {
    Result<LoadedFile> loaded = loadVmbFile(std::string(VALEMBRA_EXAMPLES) + "/" + name);
    // EXPECT rather than ASSERT, since the fatal macros return without a value and cannot stand in
    // a function that returns one.
    EXPECT_EQ(messageOf(loaded), "");
    return evaluate(loaded.value().document, name);
}

std::vector<std::string> csvLines(const std::string& csv) {
    std::vector<std::string> lines;
    // Drops the three bytes of the UTF-8 byte order mark, so that the first line compares equal to
    // the plain header; substr throws on a text shorter than that. getline cuts at the line feed
    // and leaves the carriage return, which the loop checks and removes. A line break inside a
    // quoted field would split its row in two.
    std::istringstream text(csv.substr(3));
    for (std::string line; std::getline(text, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Numbers the entries by position, without sorting them or sharing a place between ties: {2, 2}
// gets the places 1 and 2. The headings must not be empty, as the bar test tells a heading row by
// its text.
Evaluation withScores(const std::vector<std::vector<double>>& blocks) {
    Evaluation evaluation;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        evaluation.blocks[b].heading = "Bloc " + std::to_string(b + 1);
        int number = 1;
        for (const double score : blocks[b]) {
            evaluation.blocks[b].entries.push_back({number++, "x", score});
        }
    }
    return evaluation;
}

TEST(ResultsCsv, AnExampleUnderBothSettings) {
    const Evaluation evaluation = evaluateExample("Voiture.vmb");
    struct Case {
        RegionalSettings settings;
        std::string header;
        std::string firstEntry;
        std::string firstTotal;
    };
    const Case cases[] = {
        {RegionalSettings::french(), "Stratégie;Place;Choix;Score",
         "Stratégie des Notations;1;SUV électrique;70,00", "Total des Stratégies;1;"},
        {RegionalSettings::pointDecimal(), "Stratégie,Place,Choix,Score",
         "Stratégie des Notations,1,SUV électrique,70.00", "Total des Stratégies,1,"},
    };
    for (const Case& c : cases) {
        const std::string csv = resultsCsv(evaluation, c.settings);
        // Fatal, because csvLines cuts off three bytes without looking at them.
        ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
        const std::vector<std::string> lines = csvLines(csv);
        // The header, then the entries of the four blocks: no heading or blank row.
        ASSERT_EQ(lines.size(), 1u + 4 * 4);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], c.firstEntry);
        EXPECT_TRUE(lines[13].starts_with(c.firstTotal)) << lines[13];
        // Three separators make four fields. The plain count works because no field of this
        // example holds the separator; a decimal comma in the comma-separated form would raise it
        // to four.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), csvSeparator(c.settings)), 3)
                << lines[i];
        }
    }
}

TEST(ResultsCsv, QuotesOnlyTheFieldsThatNeedIt) {
    struct Case {
        std::string name;
        char separator;
        std::string field;
    };
    // The same name is quoted or not depending on the separator: "Dupont; fils" needs quotes
    // between semicolons but not between commas. A quote inside a name is doubled and makes the
    // whole field quoted.
    const Case cases[] = {
        {"Dupont; fils", ';', "\"Dupont; fils\""},
        {"Dupont; fils", ',', "Dupont; fils"},
        {"Martin, Durand", ',', "\"Martin, Durand\""},
        {"Le \"Grand\" café", ';', "\"Le \"\"Grand\"\" café\""},
        {"Sans souci", ';', "Sans souci"},
        {"          Retrait", ';', "          Retrait"},  // the name as typed, spaces and all
    };
    for (const Case& c : cases) {
        Evaluation evaluation;
        evaluation.blocks[0] = {"Bloc", {{1, c.name, 2}}};
        // A string and not a char, so that + joins texts; a literal plus a char would move a
        // pointer instead.
        const std::string sep(1, c.separator);
        const RegionalSettings settings =
            c.separator == ',' ? RegionalSettings::pointDecimal() : RegionalSettings::french();
        const std::string scoreField = c.separator == ',' ? "2.00" : "2,00";
        EXPECT_EQ(resultsCsv(evaluation, settings),
                  "\xEF\xBB\xBF"
                  "Stratégie" +
                      sep + "Place" + sep + "Choix" + sep + "Score\r\nBloc" + sep + "1" + sep +
                      c.field + sep + scoreField + "\r\n")
            << c.name;
    }
}

TEST(CsvField, TextsThatSpreadsheetsWouldRunAsFormulasStayTexts) {
    struct Case {
        std::string text;
        CsvCell kind;
        std::string field;
    };
    // A text that starts with =, +, -, @, a tab or a carriage return gets an apostrophe in front
    // and quotes around it, even when it holds no separator. The kind decides for "-1,5": as a
    // Text it is guarded, as a Figure it stays a bare number.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x.test\";\"ici\")", CsvCell::Text,
         "\"'=HYPERLINK(\"\"http://x.test\"\";\"\"ici\"\")\""},
        {"+33 1 23", CsvCell::Text, "\"'+33 1 23\""},
        {"-1,5", CsvCell::Text, "\"'-1,5\""},
        {"@SUM(A1)", CsvCell::Text, "\"'@SUM(A1)\""},
        {"\t=1+1", CsvCell::Text, "\"'\t=1+1\""},
        {"\r=1+1", CsvCell::Text, "\"'\r=1+1\""},
        // Only the first character makes a formula.
        {"Prix = 2", CsvCell::Text, "Prix = 2"},
        {"", CsvCell::Text, ""},
        // Figures stay numbers, with their sign.
        {"-1,5", CsvCell::Figure, "-1,5"},
        {"12,50", CsvCell::Figure, "12,50"},
        {"0.5", CsvCell::Figure, "0.5"},
        {"", CsvCell::Figure, ""},
        // A figure that is no number is a text.
        {"-INF", CsvCell::Figure, "\"'-INF\""},
        {"=1", CsvCell::Figure, "\"'=1\""},
        {"-", CsvCell::Figure, "\"'-\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.text, ';', c.kind), c.field) << c.text;
    }
}

TEST(ResultsCsv, NamesAndHeadingsAreTextsAndScoresNumbers) {
    Evaluation evaluation;
    // The heading is repeated on every row, so it needs the same guard as the names. The score
    // -1.5 is written as the number -1,50, while minus infinity becomes -INF, which is no number
    // and is therefore guarded like a text.
    evaluation.blocks[0] = {"=Bloc",
                            {{1, "=HYPERLINK(\"http://x.test\")", -1.5},
                             {2, "@moi", -std::numeric_limits<double>::infinity()}}};
    EXPECT_EQ(resultsCsv(evaluation, RegionalSettings::french()),
              "\xEF\xBB\xBF"
              "Stratégie;Place;Choix;Score\r\n"
              "\"'=Bloc\";1;\"'=HYPERLINK(\"\"http://x.test\"\")\";-1,50\r\n"
              "\"'=Bloc\";2;\"'@moi\";\"'-INF\"\r\n");
}

TEST(RobustnessCsv, NamesAndCriteriaAreTextsAndSharesNumbers) {
    RobustnessFigures figures;
    figures.settings.draws = 100;
    figures.alternatives = {"=1+1", "-Sud"};
    figures.criteria = {"+Prix"};
    // Every block gets the same figures, so the expected lines hold whichever block the strategy
    // selects. Acceptability has one row per alternative and one column per place; central
    // coefficients hold one value per criterion, or nothing at all.
    for (RobustnessBlock& block : figures.blocks) {
        block.documentOrder = {0, 1};
        block.acceptability = {{0.75, 0.25}, {0.25, 0.75}};
        block.centralCoefficients = {std::vector<double>{2}, std::nullopt};
        block.confidence = {1, 0};
        block.pairwiseWinning = {{0, 0.75}, {0.25, 0}};
    }
    const std::vector<std::string> lines =
        csvLines(robustnessCsv(figures, Strategy::Total, ';', ','));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Choix;1re;2e;Marge à 95 % de la 1re place;Confiance;"
              "Coefficient central : +Prix");
    // The margin agrees with 1.96 * sqrt(0.75 * 0.25 / 100), about 0.085, which is why the number
    // of draws is set above.
    EXPECT_TRUE(lines[1].starts_with("\"'=1+1\";0,75;0,25;0,08")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(";1;2")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("\"'-Sud\";0,25;0,75;")) << lines[2];
    // Confidence 0 is written as a figure, while the missing central coefficient leaves its field
    // empty after the last separator.
    EXPECT_TRUE(lines[2].ends_with(";0;")) << lines[2];
}

TEST(ScoreBarLengths, RelativeToTheBestOfEachBlock) {
    struct Case {
        std::vector<std::vector<double>> blocks;
        std::vector<std::vector<double>> lengths;
    };
    const Case cases[] = {
        {{{10, 5, 0}, {3}, {}, {2, 2}}, {{1, 0.5, 0}, {1}, {}, {1, 1}}},
        // A block whose best is 0 has no bar at all; a negative score counts as 0.
        {{{0, 0}, {4, -2}, {}, {}}, {{0, 0}, {1, 0}, {}, {}}},
    };
    for (const Case& c : cases) {
        const Evaluation evaluation = withScores(c.blocks);
        const std::vector<std::optional<double>> bars = scoreBarLengths(evaluation);
        const ResultsGrid grid = layoutResults(evaluation, RegionalSettings::french());
        ASSERT_EQ(bars.size(), grid.rows.size());
        std::vector<std::vector<double>> lengths;
        for (std::size_t row = 0; row < bars.size(); ++row) {
            // A heading row has an empty first column and a text in the second. Blank rows fail
            // this test and have no bar, so they add nothing. The branch below asks whether a
            // length is present, not whether it is above 0, so a score of 0 still adds its 0. An
            // empty block keeps its empty list because its heading opens one.
            if (grid.rows[row][0].empty() && !grid.rows[row][1].empty()) {
                lengths.emplace_back();  // a heading opens the next block
            } else if (bars[row]) {
                lengths.back().push_back(*bars[row]);
            }
        }
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST(ScoreBarLengths, OneForEveryRowOfTheGridAndABarForEveryScore) {
    const Evaluation evaluation = evaluateExample("Fournisseur.vmb");
    const ResultsGrid grid = layoutResults(evaluation, RegionalSettings::french());
    const std::vector<std::optional<double>> bars = scoreBarLengths(evaluation);
    ASSERT_EQ(bars.size(), grid.rows.size());
    for (std::size_t row = 0; row < bars.size(); ++row) {
        // The third column holds the score, so headings and blank rows must come without a bar.
        // Row 0 is the first heading, which puts the first entry at row 1.
        EXPECT_EQ(bars[row].has_value(), !grid.rows[row][2].empty()) << row;
    }
    EXPECT_EQ(bars[1], 1.0);  // the best of block 1 comes first
}

}  // namespace
