/*
 * Checks that a Document written out as workbook sheets has the expected layout and can be read
 * back without loss, including its number texts, comments and proposal marks. A small two-by-two
 * document is built by one helper and written into an in-memory collector by another; the tests
 * then inspect the collected cells or hand the workbook to readDocumentSheets. Page cells are
 * addressed column first, then row, while sheet cells are addressed row first. Row 1 of a page's
 * sheet holds titles, so page row n lands on sheet row n + 1.
 */
#include "exchange/DocumentSheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetCollector.h"
#include "document/DerivedPages.h"
#include "document/VmbFormat.h"
#include "reliability/DocumentChecks.h"
#include "support/ResultMessage.h"

using namespace valembra;

namespace {

// Two alternatives and two criteria, laid out and rated.
Document ratedDocument() {
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.choices.setCell(1, 2, "Nantes");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "2,5");
    document.criteria.setCell(1, 2, "Climat");
    document.criteria.setCell(2, 2, "1");
    // Must come after the names and before the ratings: the rows of the derived pages are made
    // from the choices and criteria. Notations then has Prix in row 1, Lyon in row 2 and Nantes in
    // row 3, so the two ratings set next belong to Prix, and Climat stays unrated.
    layOutDerivedPages(document);
    document.ratings.setCell(2, 2, "7");
    document.ratings.setCell(2, 3, "4,5");
    // The first comment also serves as the question in the corner of the decision table. The empty
    // line in the middle and the two at the end check that blank lines keep their place and
    // number.
    document.comments = {"Où vivre ?", "", "Fin", "", ""};
    return document;
}

SheetCollector collected(const Document& document, char mark) {
    SheetCollector collector;
    writeDocumentSheets(document, mark, collector);
    return collector;
}

}  // namespace

TEST(DocumentSheets, OneSheetPerPageLaidOutAsShown) {
    const SheetCollector sheets = collected(ratedDocument(), ',');
    std::vector<std::string> names;
    for (const Sheet& sheet : sheets.workbook.sheets) {
        names.push_back(sheet.name);
    }
    // Compares the order as well as the names, so moving a sheet breaks this test.
    EXPECT_EQ(names, (std::vector<std::string>{"Tableau de décision", "Choix", "Critères",
                                               "Notations", "Comparaisons", "Classements",
                                               "Commentaires", "Valembra"}));
    EXPECT_EQ(sheets.hiddenSheets, std::vector<std::string>{"Valembra"});

    // First the table the import reads: the question, the criteria, their
    // weights, an alternative a row with its ratings, numbers as numbers.
    const std::string table = "Tableau de décision";
    EXPECT_EQ(sheets.shown(table, 1, 1), "Où vivre ?");
    EXPECT_EQ(sheets.shown(table, 1, 2), "Prix");
    EXPECT_EQ(sheets.shown(table, 1, 3), "Climat");
    EXPECT_EQ(sheets.shown(table, 2, 1), "Poids");
    // The collector shows a number cell as # followed by the value with a point, whatever the
    // document's mark. The text "2,5" therefore appears as "#2.5", while a text cell appears
    // without the #.
    EXPECT_EQ(sheets.shown(table, 2, 2), "#2.5");
    EXPECT_EQ(sheets.shown(table, 3, 1), "Lyon");
    EXPECT_EQ(sheets.shown(table, 3, 2), "#7");
    EXPECT_EQ(sheets.shown(table, 4, 1), "Nantes");
    EXPECT_EQ(sheets.shown(table, 4, 2), "#4.5");
    // Nantes has no rating for Climat, and the gap stays an empty cell, not a zero.
    EXPECT_EQ(sheets.shown(table, 4, 3), "");

    // Column titles in row 1, names in column A, values as numbers.
    EXPECT_EQ(sheets.shown("Choix", 1, 1), "Choisir entre");
    EXPECT_EQ(sheets.shown("Choix", 3, 1), "Nantes");
    EXPECT_EQ(sheets.shown("Critères", 1, 2), "Coefficients");
    EXPECT_EQ(sheets.shown("Critères", 2, 1), "Prix");
    EXPECT_EQ(sheets.shown("Critères", 2, 2), "#2.5");
    EXPECT_EQ(sheets.shown("Notations", 2, 1), "Prix");
    // The row of a criterion title carries this filler in its value column, and it is written as
    // plain text. The alternatives below it are indented by ten spaces.
    EXPECT_EQ(sheets.shown("Notations", 2, 2), "////////////");
    EXPECT_EQ(sheets.shown("Notations", 3, 1), "          Lyon");
    EXPECT_EQ(sheets.shown("Notations", 3, 2), "#7");
    EXPECT_EQ(sheets.shown("Notations", 4, 2), "#4.5");
    // Two alternatives give a single pair, in the row just under the title Prix.
    EXPECT_EQ(sheets.shown("Comparaisons", 3, 1), "          Lyon / Nantes");
    EXPECT_EQ(sheets.shown("Commentaires", 1, 1), "Commentaires");
    EXPECT_EQ(sheets.shown("Commentaires", 2, 1), "Où vivre ?");
    EXPECT_EQ(sheets.shown("Commentaires", 4, 1), "Fin");
    // The mark and the comment lines, the last one empty.
    EXPECT_EQ(sheets.shown("Valembra", 1, 2), ",");
    // The document has five comment entries; the final empty one is not counted, which leaves 4.
    EXPECT_EQ(sheets.shown("Valembra", 2, 2), "#4");
}

TEST(DocumentSheets, OnlyTheProgramsOwnWayOfWritingANumberMakesANumberCell) {
    struct Case {
        std::string text;
        char mark;
        bool number;
    };
    // A text becomes a number only if writing that number again would give the same text. "2,50"
    // and "02" would lose a zero and "1e3" its small e. Fifteen digits pass but sixteen do not, as
    // a double cannot hold every sixteen-digit number exactly. "1E400" exceeds the range of a
    // double and "1E-320" falls below its normal range.
    const Case cases[] = {
        {"3", ',', true},       {"2,5", ',', true},     {"2.5", '.', true},
        {"-4", ',', true},      {"1E15", ',', true},    {"1,5E20", ',', true},
        {"0,0001", ',', true},  {"5E-5", ',', true},    {"123456789012345", ',', true},
        {"2.5", ',', false},    {"2,5", '.', false},    {"02", ',', false},
        {"1e3", ',', false},    {"1000,0", ',', false}, {"2,50", ',', false},
        {"-0", ',', false},     {" 3", ',', false},     {"3 ", ',', false},
        {"+3", ',', false},     {",5", ',', false},     {"1E400", ',', false},
        {"1E-320", ',', false}, {"abc", ',', false},    {"1234567890123456", ',', false},
    };
    for (const Case& test : cases) {
        Document document;
        document.criteria.setCell(1, 1, "Prix");
        document.criteria.setCell(2, 1, test.text);
        const SheetCollector sheets = collected(document, test.mark);
        const SheetCell cell = sheets.workbook.sheet("Critères")->cell(2, 2);
        EXPECT_EQ(cell.kind == SheetCell::Kind::Number, test.number) << test.text;
        // Either way the text comes back as it was typed.
        const ImportResult back = readDocumentSheets(sheets.workbook, test.mark == ',' ? '.' : ',');
        // The reader is given the opposite mark on purpose: "2,5" stored as 2.5 comes back with
        // its comma only if the mark recorded in the workbook wins over the argument.
        EXPECT_EQ(back.value().criteria.cell(2, 1), test.text) << test.text;
    }
}

// The column decides here, not the text: "3" would become a number cell as a coefficient, but
// stays text as a comment.
TEST(DocumentSheets, NamesAndCommentsAreNeverNumbers) {
    Document document;
    document.choices.setCell(1, 1, "2024");
    document.criteria.setCell(1, 1, "12");
    document.comments = {"3", ""};
    const SheetCollector sheets = collected(document, ',');
    EXPECT_EQ(sheets.shown("Choix", 2, 1), "2024");
    EXPECT_EQ(sheets.shown("Critères", 2, 1), "12");
    EXPECT_EQ(sheets.shown("Commentaires", 2, 1), "3");
}

TEST(DocumentSheets, NumbersTakeTheMarkMostDecimalValuesUse) {
    struct Case {
        std::vector<std::string> coefficients;
        char preferred;
        char mark;
    };
    // The first case has two commas against one point, so the comma wins over the preferred point.
    // One against one is a tie, and whole numbers give no vote, so both fall back on the preferred
    // mark. In the last case "1,50" and "2,50" are discarded, leaving one point against none.
    const Case cases[] = {
        {{"1,5", "2,5", "0.5"}, '.', ','},
        {{"1.5", "2.5", "0,5"}, ',', '.'},
        {{"1,5", "0.5"}, '.', '.'},
        {{"1,5", "0.5"}, ',', ','},
        {{"1", "2"}, '.', '.'},
        // Texts that are no number cell with either mark do not count.
        {{"1,50", "2,50", "0.5"}, ',', '.'},
    };
    for (const Case& test : cases) {
        Document document;
        for (std::size_t at = 0; at < test.coefficients.size(); ++at) {
            document.criteria.setCell(2, static_cast<int>(at) + 1, test.coefficients[at]);
        }
        EXPECT_EQ(workbookDecimalMark(document, test.preferred), test.mark)
            << test.coefficients.front();
    }
}

TEST(DocumentSheets, ReadBackGivesTheSameDocument) {
    // Saved and read back first, as a document opened from its file is.
    const Document original = readVmb(writeVmb(ratedDocument()));
    const ImportResult back = readDocumentSheets(collected(original, ',').workbook, '.');
    // Stops the test on a refusal, before the document is taken out of the result.
    ASSERT_EQ(refusalOf(back), "");
    for (Page page : tablePages) {
        EXPECT_TRUE(sameTable(*back.value().table(page), *original.table(page))) << pageName(page);
    }
    EXPECT_EQ(back.value().comments, original.comments);
    // The file name is not part of what the sheets bring back.
    EXPECT_EQ(back.value().fileName, "");
}

TEST(DocumentSheets, ProposalsAreReadBackWithTheLinesOfALaterVersion) {
    Document proposed = ratedDocument();
    // Comparaisons: title Prix (1), Lyon / Nantes (2); Classements: title
    // Prix (1), Lyon (2), Nantes (3).
    proposed.comparisons.setCell(2, 2, "5,5");
    proposed.comparisons.setCell(3, 2, "3,5");
    proposed.ranks.setCell(2, 3, "2");
    // Marks use the same column and row as the cells they belong to, so these two cover the values
    // "5,5" and "3,5" set above.
    proposed.proposedComparisons.set(2, 2, true);
    proposed.proposedComparisons.set(3, 2, true);
    proposed.proposedRanks.set(2, 3, true);
    proposed.extensionLines = {"SCNdeux"};
    const Document original = readVmb(writeVmb(proposed));
    const ImportResult back = readDocumentSheets(collected(original, ',').workbook, ',');
    ASSERT_EQ(refusalOf(back), "");
    EXPECT_EQ(back.value().proposedComparisons, original.proposedComparisons);
    EXPECT_EQ(back.value().proposedRanks, original.proposedRanks);
    // Naming the expected cell guards against both sides having lost their marks, which the
    // comparison of the two documents alone would accept.
    EXPECT_EQ(back.value().proposedRanks.cells(), (std::vector<MarkedCell>{{2, 3}}));
    EXPECT_EQ(back.value().extensionLines, std::vector<std::string>{"SCNdeux"});
    EXPECT_EQ(writeVmb(back.value()), writeVmb(original));
}

// With no Valembra sheet there is no recorded mark, so the argument decides how 2.5 is spelled:
// "2,5" here.
TEST(DocumentSheets, AWorkbookMadeElsewhereTakesTheGivenMark) {
    SheetCollector sheets;
    sheets.beginSheet("Choix", false, {});
    sheets.beginRow(2);
    sheets.textCell(1, "Lyon", false);
    sheets.beginSheet("Critères", false, {});
    sheets.beginRow(2);
    sheets.textCell(1, "Prix", false);
    sheets.numberCell(2, 2.5, "");
    sheets.beginSheet("Commentaires", false, {});
    // Row 2 is skipped, so the text is the second comment line: the reader fills the gap with an
    // empty line and adds an empty one at the end.
    sheets.beginRow(3);
    sheets.textCell(1, "deux", false);
    const ImportResult back = readDocumentSheets(sheets.workbook, ',');
    ASSERT_EQ(refusalOf(back), "");
    EXPECT_EQ(back.value().choices.cell(1, 1), "Lyon");
    EXPECT_EQ(back.value().criteria.cell(2, 1), "2,5");
    EXPECT_EQ(back.value().comments, (std::vector<std::string>{"", "deux", ""}));
}

TEST(DocumentSheets, RefusesWhatThePagesCannotHold) {
    struct Case {
        std::string sheet;
        int row;
        int column;
        std::string refusal;
    };
    // Messages name columns by letters, and column 27 is the first with two, AA. Row 64 is the
    // first one too many, since 62 lines starting at row 2 end at row 63.
    const Case cases[] = {
        {"Choix", 2, 2, "feuille « Choix », ligne 2, colonne B : cette page n'a pas de colonne B"},
        {"Critères", 5, 3,
         "feuille « Critères », ligne 5, colonne C : cette page n'a pas de colonne C"},
        {"Notations", 7, 4,
         "feuille « Notations », ligne 7, colonne D : cette page n'a pas de colonne D"},
        {"Comparaisons", 2, 27,
         "feuille « Comparaisons », ligne 2, colonne AA : cette page n'a pas de colonne AA"},
        {"Commentaires", 3, 2,
         "feuille « Commentaires », ligne 3, colonne B : cette page n'a pas de colonne B"},
        {"Choix", 64, 1,
         "feuille « Choix », ligne 64, colonne A : cette page garde au plus 62 lignes, de la "
         "ligne 2 à la ligne 63"},
        {"Critères", 64, 2,
         "feuille « Critères », ligne 64, colonne B : cette page garde au plus 62 lignes, de la "
         "ligne 2 à la ligne 63"},
    };
    for (const Case& test : cases) {
        SheetCollector sheets = collected(ratedDocument(), ',');
        Workbook& workbook = sheets.workbook;
        for (Sheet& sheet : workbook.sheets) {
            if (sheet.name == test.sheet) {
                // The text is added to the same workbook that receives the cell, because the cell
                // keeps only what addText returns.
                sheet.set(test.row, test.column,
                          {SheetCell::Kind::Text, workbook.addText("en trop"), 0});
            }
        }
        EXPECT_EQ(refusalOf(readDocumentSheets(workbook, ',')), test.refusal);
    }
}

TEST(DocumentSheets, LongerPagesThanAFreshDocumentGrowTheirRowCount) {
    Document document;
    for (int row = 1; row <= 200; ++row) {
        document.comparisons.setCell(1, row, "x" + std::to_string(row));
    }
    // Rows count from 0, so 202 rows end at row 201, one past the last filled row. That empty row
    // must survive too.
    document.comparisons.setRowCount(202);
    const ImportResult back = readDocumentSheets(collected(document, ',').workbook, ',');
    EXPECT_EQ(back.value().comparisons.rowCount(), 202);
    // Column 0 holds the row's own number, also for rows added while reading.
    EXPECT_EQ(back.value().comparisons.cell(0, 201), "201");
    EXPECT_EQ(writeVmb(back.value()), writeVmb(document));
}
