/*
 * Covers the way between the document's pages and the clipboard. A paste takes a block, a page and
 * a cursor and gives back the list of cells to write, a count of refused cells and a message for
 * the first of them; the document itself is not touched, so the caller writes the cells. In the
 * other direction a range or a page becomes cells or text, with numbers in the decimal mark of the
 * settings. The tests share one small laid-out document, whose row numbers the expected results
 * rely on, and compare cells as short strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "editing/CellClipboard.h"

using namespace valembra;

namespace {

// PasteCase keeps a reference to one of these, so they have to outlive the case tables; at
// namespace scope they do.
const RegionalSettings french = RegionalSettings::french();
const RegionalSettings english = RegionalSettings::pointDecimal();

using Texts = std::vector<std::string>;

// "column:row=text" for each cell, in order.
Texts described(const std::vector<CellText>& cells) {
    // The order is kept, so an expected list also fixes the order in which a paste gives its
    // cells.
    Texts texts;
    for (const CellText& cell : cells) {
        texts.push_back(std::to_string(cell.column) + ":" + std::to_string(cell.row) + "=" +
                        cell.text);
    }
    return texts;
}

// Three alternatives and two criteria, laid out: on Notations and
// Classements the titles are rows 1 and 5, the alternatives rows 2-4 and
// 6-8; on Comparaisons the pairs are rows 2-4 and 6-8.
Document smallDocument() {
    Document document;
    const char* const alternatives[] = {"Citadine", "Break", "SUV"};
    for (int row = 1; row <= 3; ++row) {
        document.choices.setCell(1, row, alternatives[row - 1]);
    }
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "3");
    document.criteria.setCell(1, 2, "Confort");
    document.criteria.setCell(2, 2, "2");
    // The lists have to be filled before this call, because the titles and names of the derived
    // pages come from them. Three alternatives also make three pairs, which is why the pages share
    // their row numbers: a title on 1, items on 2 to 4, the next title on 5.
    layOutDerivedPages(document);
    return document;
}

// One paste and its expected result. The column and row are those of the cursor, and the text goes
// through readTabText first. The refused count covers the whole paste, while firstRefusal is the
// message for the first refused cell alone and stays empty when there is none.
struct PasteCase {
    const char* what;
    Page page;
    int column;
    int row;
    std::string text;
    const RegionalSettings& settings;
    Texts written;
    int refused;
    std::string firstRefusal;
};

// A value is checked, then written in the user's form: 7,50 becomes 7,5 in French and 7.5 with a
// decimal point. On Comparaisons the two notes of a pair add up to 9, so a 6 alone also writes a
// 3, and a 2 followed by a 6 writes 2 and 7 and refuses the 6. On Critères a new name whose
// coefficient is missing or refused gets 1.
TEST(CellClipboard, EachPastedCellPassesThePageRules) {
    // Sixty characters, longer than the 40 a message quotes before the ellipsis.
    const std::string longText(60, 'x');
    // These blocks are placed from the cursor, and a title row is passed over unless the pasted
    // row repeats that title. Four values from row 3 land on rows 3, 4, 6 and 7; a pasted Confort
    // row that reaches row 5 lies on it. A refused cell does not stop its neighbours: Bruit is
    // refused on a name, and the 3 beside it is still written.
    const PasteCase cases[] = {
        {"a rating out of range",
         Page::Ratings,
         2,
         2,
         "7\n12\n3",
         french,
         {"2:2=7", "2:4=3"},
         1,
         "Notations, ligne 3 : « 12 » n'est pas une note de 0 à 9"},
        {"ratings in the form leaving the row gives",
         Page::Ratings,
         2,
         2,
         "7,50\n4.5\n 8 \n",
         french,
         {"2:2=7,5", "2:3=4,5", "2:4=8"},
         0,
         ""},
        {"either mark, written the user's way",
         Page::Ratings,
         2,
         2,
         "7,50\n4.5",
         english,
         {"2:2=7.5", "2:3=4.5"},
         0,
         ""},
        {"no number",
         Page::Ratings,
         2,
         2,
         "abc\n-1\n1e2",
         french,
         {},
         3,
         "Notations, ligne 2 : « abc » n'est pas une note de 0 à 9"},
        {"a long text is named by its start",
         Page::Ratings,
         2,
         2,
         longText,
         french,
         {},
         1,
         "Notations, ligne 2 : « " + longText.substr(0, 40) + "… » n'est pas une note de 0 à 9"},
        {"a column passes over a title row",
         Page::Ratings,
         2,
         3,
         "1\n2\n3\n4",
         french,
         {"2:3=1", "2:4=2", "2:6=3", "2:7=4"},
         0,
         ""},
        {"from the title row, the rows under it",
         Page::Ranks,
         2,
         5,
         "1\n2\n3",
         french,
         {"2:6=1", "2:7=2", "2:8=3"},
         0,
         ""},
        {"notes and partners pass over a title row",
         Page::Comparisons,
         2,
         4,
         "6\t3\n4\n2",
         french,
         {"2:4=6", "3:4=3", "2:6=4", "3:6=5", "2:7=2", "3:7=7"},
         0,
         ""},
        {"a row repeating a title lies on it",
         Page::Ratings,
         1,
         4,
         "          SUV\t2\nConfort\t////////////\nBruit\t3",
         french,
         {"2:4=2", "2:6=3"},
         1,
         "Notations, ligne 6 : « Bruit » tombe sur un nom, qui vient des pages Choix et "
         "Critères"},
        {"past the last column",
         Page::Ratings,
         2,
         2,
         "5\t6\t",
         french,
         {"2:2=5"},
         1,
         "Notations, ligne 2 : « 6 » tombe à droite de la dernière colonne"},
        {"names are the lists'",
         Page::Ratings,
         1,
         2,
         "          Citadine\t5\nAutre\t6",
         french,
         {"2:2=5", "2:3=6"},
         1,
         "Notations, ligne 3 : « Autre » tombe sur un nom, qui vient des pages Choix et "
         "Critères"},
        {"below the layout",
         Page::Ratings,
         2,
         8,
         "5\n6\n\t\n",
         french,
         {"2:8=5"},
         1,
         "Notations, ligne 9 : « 6 » tombe sous la dernière ligne à remplir"},
        {"a note writes its partner, which must agree",
         Page::Comparisons,
         2,
         2,
         "6\n4.5\t4,5\n2\t6",
         french,
         {"2:2=6", "3:2=3", "2:3=4,5", "3:3=4,5", "2:4=2", "3:4=7"},
         1,
         "Comparaisons, ligne 4 : « 6 » n'est pas 9 moins la note à sa gauche"},
        {"ranks go from 1 to the alternatives",
         Page::Ranks,
         2,
         2,
         "2\n0\n2,0\n",
         french,
         {"2:2=2"},
         2,
         "Classements, ligne 3 : « 0 » n'est pas un rang de 1 à 3"},
        {"a named criterion without a coefficient gets 1",
         Page::Criteria,
         1,
         3,
         "Poids\t2.5\nBruit\nAir\t\nEau\tabc",
         french,
         {"1:3=Poids", "2:3=2,5", "1:4=Bruit", "2:4=1", "1:5=Air", "2:5=1", "1:6=Eau", "2:6=1"},
         1,
         "Critères, ligne 6 : « abc » n'est pas un coefficient de 0 à 100 000 000"},
        {"coefficients up to the largest",
         Page::Criteria,
         2,
         1,
         "100000000\n100000000,5\n1e5\n-2",
         french,
         {"2:1=100000000"},
         3,
         "Critères, ligne 2 : « 100000000,5 » n'est pas un coefficient de 0 à 100 000 000"},
        {"a list ends at the last row a save keeps",
         Page::Choices,
         1,
         61,
         "A\nB\nC\n",
         french,
         {"1:61=A", "1:62=B"},
         1,
         "Choix, ligne 63 : « C » tombe après la ligne 62, la dernière de la liste"},
        {"a row of names across Choix",
         Page::Choices,
         1,
         1,
         "Modèle A\tModèle B\tModèle C",
         french,
         {"1:1=Modèle A"},
         2,
         "Choix, ligne 1 : « Modèle B » tombe à droite de la dernière colonne"},
        {"a name's tabs and line breaks",
         Page::Choices,
         1,
         4,
         "\"Grand\tbreak\r\nfamilial\"",
         french,
         {"1:4=Grand break familial"},
         0,
         ""},
        {"the same text changes nothing",
         Page::Choices,
         1,
         1,
         "Citadine\nBreak",
         french,
         {},
         0,
         ""},
    };
    // One document serves all the cases, since a paste only lists its changes and none of them is
    // written here.
    const Document document = smallDocument();
    for (const PasteCase& c : cases) {
        const CellPaste paste =
            pasteCells(document, c.page, c.column, c.row, readTabText(c.text), c.settings);
        // The whole list is compared, so a cell that already holds the pasted text must be absent:
        // Citadine and Break pasted over themselves give an empty list.
        EXPECT_EQ(described(paste.cells), c.written) << c.what;
        EXPECT_EQ(paste.refused, c.refused) << c.what;
        EXPECT_EQ(paste.firstRefusal, c.firstRefusal) << c.what;
    }
}

// A decision table (criteria across, alternatives down) lands by its names,
// wherever the cursor stands.
TEST(CellClipboard, ANamedBlockLandsByItsNames) {
    // An unknown name is refused together with the values that depend on it, and empty cells are
    // not counted. With Bruit and Moto unknown, the five refusals are Bruit, its 3, Moto, its 4,
    // and the 12 that is out of range. Rows such as Coefficients or SENS are passed over without
    // being counted.
    const PasteCase cases[] = {
        {"rows and columns in any order",
         Page::Ratings,
         1,
         7,
         "Voitures\tConfort\tPrix\nSUV\t4\t8\nCitadine\t6\t2.5\n Break \t5\t7\n",
         french,
         {"2:8=4", "2:4=8", "2:6=6", "2:2=2,5", "2:7=5", "2:3=7"},
         0,
         ""},
        {"names matching nothing are refused with their values",
         Page::Ratings,
         2,
         2,
         "\tPrix\tBruit\nCitadine\t5\t3\nMoto\t4\t\nBreak\t12\t",
         french,
         {"2:2=5"},
         5,
         "Notations : « Bruit » ne nomme aucun critère de la page"},
        {"the table's other rows pass over",
         Page::Ratings,
         2,
         5,
         "Quelle voiture ?\tPrix\tConfort\nCoefficients\t3\t2\nSENS\tplus\tmoins\n"
         "Échelle\t0-20\t\nBreak\t1\t2",
         french,
         {"2:3=1", "2:7=2"},
         0,
         ""},
        {"ranks on Classements",
         Page::Ranks,
         2,
         2,
         "\tConfort\nSUV\t1\nBreak\t4",
         french,
         {"2:8=1"},
         1,
         "Classements, ligne 7 : « 4 » n'est pas un rang de 1 à 3"},
        {"a name given twice has one row",
         Page::Ratings,
         2,
         2,
         "\tPrix\nBreak\t1\nBreak\t2",
         french,
         {"2:3=1"},
         2,
         "Notations : « Break » ne nomme aucun choix de la page"},
        {"a value needs both names",
         Page::Ratings,
         2,
         2,
         "\tPrix\n\t5\nSUV\t6\t7",
         french,
         {"2:4=6"},
         2,
         "Notations : « 5 » n'a aucun choix à sa gauche"},
        {"an empty value empties the rating",
         Page::Ratings,
         2,
         2,
         "\tPrix\nCitadine\t\nBreak\t3",
         french,
         {"2:2=", "2:3=3"},
         0,
         ""},
        {"the page's own names are no table: placed from the cursor",
         Page::Ratings,
         1,
         1,
         "Prix\t////////////\n          Citadine\t7",
         french,
         {"2:2=7"},
         0,
         ""},
        {"criteria without alternatives: placed from the cursor",
         Page::Ratings,
         2,
         2,
         "Prix\n5",
         french,
         {"2:3=5"},
         1,
         "Notations, ligne 2 : « Prix » n'est pas une note de 0 à 9"},
    };
    Document document = smallDocument();
    // The case with an empty value needs a rating to empty: without text in this cell, its
    // expected change would empty nothing.
    document.ratings.setCell(2, 2, "4");
    for (const PasteCase& c : cases) {
        // The cursor decides the place only in the last two cases, where the block is not taken
        // for a table of names. In the others it may stand anywhere, even on the title in row 5.
        const CellPaste paste =
            pasteCells(document, c.page, c.column, c.row, readTabText(c.text), c.settings);
        EXPECT_EQ(described(paste.cells), c.written) << c.what;
        EXPECT_EQ(paste.refused, c.refused) << c.what;
        EXPECT_EQ(paste.firstRefusal, c.firstRefusal) << c.what;
    }
}

TEST(CellClipboard, AnEmptyCellEmptiesAValueAndANoteWithItsPartner) {
    Document document = smallDocument();
    document.ratings.setCell(2, 2, "5");
    // The notes 6 and 3 form a valid pair. The paste below covers only the left one, yet both
    // cells must be listed, because a 3 left alone would have no partner to add up to 9 with.
    document.comparisons.setCell(2, 2, "6");
    document.comparisons.setCell(3, 2, "3");
    EXPECT_EQ(described(pasteCells(document, Page::Ratings, 2, 2, {{""}}, french).cells),
              Texts{"2:2="});
    EXPECT_EQ(described(pasteCells(document, Page::Comparisons, 2, 2, {{""}}, french).cells),
              (Texts{"2:2=", "3:2="}));
}

// Ctrl+A, Ctrl+C on a page, then Ctrl+A, Ctrl+V on another document laid
// out for the same lists: the values come over, and nothing is refused.
TEST(CellClipboard, APageCopiedOverTheSameLayoutGivesItsValuesAlone) {
    Document source = smallDocument();
    source.ratings.setCell(2, 2, "7");
    source.ratings.setCell(2, 8, "4,5");
    source.comparisons.setCell(2, 3, "2");
    source.comparisons.setCell(3, 3, "7");
    for (const Page page : derivedPages) {
        // A new target for each page, so values written for one page cannot help the next one
        // pass.
        Document target = smallDocument();
        const Table& table = *source.table(page);
        // The copied block holds titles and indented names as well as values. Pasted from column
        // 1, row 1, they fall on the same names in the target, which is why no refusal is
        // expected.
        const CellBlock block = copyCells(source, page, usedRange(table), french);
        const CellPaste paste = pasteCells(target, page, 1, 1, block, french);
        EXPECT_EQ(paste.refused, 0) << paste.firstRefusal;
        // The paste has only listed its changes, so they are written here before the target is
        // copied for the comparison.
        for (const CellText& cell : paste.cells) {
            target.table(page)->setCell(cell.column, cell.row, cell.text);
        }
        // The range is again the one used on the source, so both blocks cover the same cells and
        // names, values and empty cells all have to match.
        EXPECT_EQ(copyCells(target, page, usedRange(table), french), block);
    }
}

TEST(CellClipboard, CopiedNumbersTakeTheUsersMark) {
    Document document = smallDocument();
    // A name containing a number keeps its point, while the coefficient 2.5 beside it is copied as
    // 2,5. The stored text may carry either mark: the rating 4,5 comes out as 4.5 for the settings
    // with a decimal point.
    document.criteria.setCell(1, 3, "Prix 2.5");
    document.criteria.setCell(2, 3, "2.5");
    document.ratings.setCell(2, 2, "4,5");
    // First column and row, then last column and row, both ends included: here columns 1 to 2 of
    // rows 1 to 3.
    const CellRange criteria{1, 1, 2, 3};
    EXPECT_EQ(copyCells(document, Page::Criteria, criteria, french),
              (CellBlock{{"Prix", "3"}, {"Confort", "2"}, {"Prix 2.5", "2,5"}}));
    EXPECT_EQ(copyCells(document, Page::Ratings, {1, 1, 2, 2}, english),
              (CellBlock{{"Prix", "////////////"}, {"          Citadine", "4.5"}}));
}

TEST(CellClipboard, PageTextRunsToTheLastRowWithText) {
    Document document = smallDocument();
    // Rows 3 and 4 stay empty, so each must appear as a lone tab to keep Bruit on the fifth line.
    // The row of Bruit also keeps the tab before its empty coefficient.
    document.criteria.setCell(1, 5, "Bruit");
    EXPECT_EQ(pageText(document, Page::Criteria, french), "Prix\t3\nConfort\t2\n\t\n\t\nBruit\t");
    EXPECT_EQ(pageText(document, Page::Choices, french), "Citadine\nBreak\nSUV");
    EXPECT_EQ(pageText(Document(), Page::Criteria, french), "");
    // Comment lines are joined as they stand, the empty last one included, so the text ends with a
    // line end; the tables above end without one.
    document.comments = {"Quelle voiture ?", "Avant l'été", ""};
    EXPECT_EQ(pageText(document, Page::Comments, french), "Quelle voiture ?\nAvant l'été\n");
}

TEST(CellClipboard, ACutEmptiesWhatTheUserMayEdit) {
    const Document document = smallDocument();
    // Row 5 is a title on the derived pages, so rows 4 to 6 of Notations give only 2:4 and 2:6,
    // and column 1 of Classements, all titles and names, gives nothing. On Comparaisons the range
    // covers column 3 alone, but the left note of row 4 is emptied with it.
    const struct {
        Page page;
        CellRange range;
        Texts emptied;
    } cases[] = {
        {Page::Choices, {1, 2, 1, 3}, {"1:2=", "1:3="}},
        {Page::Criteria, {1, 1, 2, 1}, {"1:1=", "2:1="}},
        // Titles and names stay; the values of item rows go.
        {Page::Ratings, {1, 4, 2, 6}, {"2:4=", "2:6="}},
        {Page::Ranks, {1, 1, 1, 8}, {}},
        // Either note of a pair takes both.
        {Page::Comparisons, {3, 4, 3, 5}, {"2:4=", "3:4="}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(described(emptiedCells(document, c.page, c.range)), c.emptied)
            << pageName(c.page);
    }
}

TEST(CellClipboard, TheReportCountsTheRefusedCellsAndNamesTheFirst) {
    CellPaste paste;
    // Without refusals the report is empty text, not a count of zero.
    EXPECT_EQ(pasteReport(paste), "");
    paste.refused = 1;
    paste.firstRefusal = "Notations, ligne 4 : « 12 » n'est pas une note de 0 à 9";
    EXPECT_EQ(pasteReport(paste),
              "1 case refusée — Notations, ligne 4 : « 12 » n'est pas une note de 0 à 9");
    // Only the count changes here: the wording turns plural, and the message still names the first
    // refused cell alone.
    paste.refused = 3;
    EXPECT_EQ(pasteReport(paste),
              "3 cases refusées — Notations, ligne 4 : « 12 » n'est pas une note de 0 à 9");
}

}  // namespace
