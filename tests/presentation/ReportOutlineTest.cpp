// The report's content: which sections it holds, its tables as the pages
// hold the values (empty cells marked), the rankings and the analysis, and
// the French typography of every text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "engine/Certainty.h"
#include "engine/LaidOutDocument.h"
#include "presentation/CertaintyText.h"
#include "presentation/ReportOutline.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// Kept as a string because the character takes more than one byte in UTF-8; the expected texts are
// built by joining it in where French wants an unbreakable space.
const std::string nbsp = "\u00A0";

// Three cars, two criteria; the Break's "Prix" rating and one note of the
// first pair are left empty.
Document cars() {
    // Coefficients 3 and 1 make the shares 75 % and 25 %, and give the weighted scores that the
    // ranking and criteria tests expect.
    Document document = withInputs({"Citadine", "Break", "SUV"}, {{"Prix", "3"}, {"Confort", "1"}});
    // The three callbacks fill the ratings, the paired notes and the ranks, in that order. Indices
    // start at 0, with the criterion first, then the alternative or the two alternatives of a
    // pair.
    layOut(
        document,
        [](int c, int a) {
            const char* ratings[2][3] = {{"8", "", "2"}, {"4.5", "7", "9"}};
            return std::string(ratings[c][a]);
        },
        [](int c, int a, int b) {
            // On Prix, Citadine gets 6 against Break and Break's own note stays empty. The other
            // pairs follow the formula below: Citadine against SUV on Prix is 4 to 5, Break
            // against SUV is 5 to 4.
            if (c == 0 && a == 0 && b == 1) {
                return std::pair<std::string, std::string>("6", "");
            }
            return std::pair<std::string, std::string>(std::to_string(a + 4),
                                                       std::to_string(5 - a));
        },
        [](int, int a) { return std::to_string(a + 1); });
    // The first line becomes the report's title; the second is what gives the "Commentaires"
    // section something to show.
    document.comments = {"Quelle voiture ?", "Budget : 30 000 €"};
    return document;
}

// Takes its sections from the full list of names, whereas outlineOf defaults to those of a single
// document's report. The group test uses it to ask for the group's section too.
std::vector<ReportSection> allSectionsOf() {
    std::vector<ReportSection> sections;
    for (const ReportSectionName& name : reportSectionNames()) {
        sections.push_back(name.section);
    }
    return sections;
}

// The name, file and date are fixed, so outlines differ only by document and sections. The target
// of certainty is left to its default; the test that varies it calls documentReport itself.
ReportOutline outlineOf(const Document& document,
                        const std::vector<ReportSection>& sections = documentReportSections()) {
    return documentReport(document, "Sans titre", "Voitures.vmb", "16 décembre 2026", sections);
}

std::vector<std::string> headings(const ReportOutline& outline, int level) {
    std::vector<std::string> texts;
    for (const ReportBlock& block : outline.blocks) {
        // The level must match exactly: asking for level 1 returns neither the title at level 0
        // nor the strategy names at level 2.
        if (const auto* heading = std::get_if<ReportHeading>(&block);
            heading && heading->level == level) {
            texts.push_back(heading->text);
        }
    }
    return texts;
}

// The tables that follow the section heading `title`, up to the next section.
std::vector<ReportTable> tablesOf(const ReportOutline& outline, const std::string& title) {
    std::vector<ReportTable> tables;
    bool inside = false;
    for (const ReportBlock& block : outline.blocks) {
        // Headings of level 2 do not end a section, so the four tables under the strategy names
        // still belong to "Résultats". A title that is not found gives an empty list, which is why
        // callers check the size before they index.
        if (const auto* heading = std::get_if<ReportHeading>(&block);
            heading && heading->level <= 1) {
            inside = heading->text == title;
        } else if (const auto* table = std::get_if<ReportTable>(&block); table && inside) {
            tables.push_back(*table);
        }
    }
    return tables;
}

// Gathers paragraphs and list items, one per line. Headings, tables and charts are left out, so a
// text found here cannot come from a heading or a cell.
std::string allText(const ReportOutline& outline) {
    std::string text;
    for (const ReportBlock& block : outline.blocks) {
        if (const auto* paragraph = std::get_if<ReportParagraph>(&block)) {
            text += paragraph->text + "\n";
        } else if (const auto* list = std::get_if<ReportList>(&block)) {
            for (const std::string& item : list->items) {
                text += item + "\n";
            }
        }
    }
    return text;
}

}  // namespace

TEST(ReportOutline, HoldsTheChosenSectionsOnlyInReportOrder) {
    const Document document = cars();
    struct Case {
        std::vector<ReportSection> sections;
        std::vector<std::string> titles;  // level 0 and 1 headings
    };
    // The first case fixes the complete order of the sections. The last one asks for none and must
    // give no heading at all, not fall back to the default sections.
    const std::vector<Case> cases = {
        {documentReportSections(),
         {"Quelle voiture" + nbsp + "?", "Commentaires", "Choix", "Critères", "Notations",
          "Classements", "Comparaisons", "Méthode", "Résultats", "Analyse",
          "Sensibilité aux coefficients", "Robustesse", "Cases vides"}},
        // Asked in any order, given in the report's.
        {{ReportSection::Rankings, ReportSection::Question},
         {"Quelle voiture" + nbsp + "?", "Résultats"}},
        {{ReportSection::Comparisons}, {"Comparaisons"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const ReportOutline outline = outlineOf(document, c.sections);
        // Level 0 is collected before level 1, so the document's title comes first in the expected
        // lists when the Question section is chosen.
        std::vector<std::string> titles = headings(outline, 0);
        for (const std::string& title : headings(outline, 1)) {
            titles.push_back(title);
        }
        EXPECT_EQ(titles, c.titles);
        // The title serves the PDF's foot even without its section.
        EXPECT_EQ(outline.title, "Quelle voiture" + nbsp + "?");
    }
}

TEST(ReportOutline, SectionsWithNothingToSayAreLeftOut) {
    Document document = cars();
    document.comments = {"Quelle voiture ?"};  // no other comment line
    // The bound of 40 is meant to pass over all rows of these small tables. Any cell left empty
    // would bring "Cases vides" back and fail the last check.
    for (int row = 1; row < 40; ++row) {       // no empty cell
        for (Table* table : {&document.ratings, &document.comparisons, &document.ranks}) {
            for (int column = 2; column <= 3; ++column) {
                // Rows that hold an alternative or a pair are known by the indent in column 1;
                // criterion rows lack it and are not to be filled. Column 3 matters for the
                // comparisons, which keep the second note of a pair there.
                if (column < table->columnCount() && table->cell(1, row).starts_with(itemIndent) &&
                    table->cell(column, row).empty()) {
                    table->setCell(column, row, "1");
                }
            }
        }
    }
    const std::vector<std::string> titles = headings(outlineOf(document), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Commentaires"), 0);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Cases vides"), 0);
}

TEST(ReportOutline, ValuesAsTypedWithEmptyCellsMarkedAndTheDocumentUntouched) {
    const Document document = cars();
    // A copy taken before the report is made, to compare the empty cell with afterwards.
    const Document before = document;
    const ReportOutline outline = outlineOf(document);

    const std::vector<ReportTable> ratings = tablesOf(outline, "Notations");
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].header, (std::vector<std::string>{"Choix", "Prix", "Confort"}));
    // The number typed as 4.5 is shown with a decimal comma, and the empty rating is a dash, not
    // the 1 that the run counts for it.
    EXPECT_EQ(ratings[0].rows,
              (std::vector<std::vector<std::string>>{
                  {"1. Citadine", "8", "4,5"}, {"2. Break", "—", "7"}, {"3. SUV", "2", "9"}}));

    // A square per criterion: the row's note against the column's.
    const std::vector<ReportTable> pairs = tablesOf(outline, "Comparaisons");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].header, (std::vector<std::string>{"", "1", "2", "3"}));
    // Each pair appears twice, once from either side: 4 in Citadine's row under 3 is answered by 5
    // in SUV's row under 1. The diagonal is blank, while a note that is missing is a dash.
    EXPECT_EQ(pairs[0].rows, (std::vector<std::vector<std::string>>{{"1. Citadine", "", "6", "4"},
                                                                    {"2. Break", "—", "", "5"},
                                                                    {"3. SUV", "5", "4", ""}}));

    const std::vector<ReportTable> criteria = tablesOf(outline, "Critères");
    ASSERT_EQ(criteria.size(), 1u);
    // Each share is the coefficient over the sum: 3 / 4 gives 75,0 % and 1 / 4 gives 25,0 %.
    EXPECT_EQ(criteria[0].rows,
              (std::vector<std::vector<std::string>>{{"Prix", "3", "75,0" + nbsp + "%"},
                                                     {"Confort", "1", "25,0" + nbsp + "%"},
                                                     {"Somme", "4", "100" + nbsp + "%"}}));

    // The report is made from a copy: the run's defaults never reach the document.
    EXPECT_EQ(document.ratings.cell(2, 3), before.ratings.cell(2, 3));
    // The equality above would also hold if both cells were filled, so the cell is checked to be
    // empty as well.
    EXPECT_TRUE(document.ratings.cell(2, 3).empty());
    // One rating and one note are empty, which makes 2. The ranks are all filled, so "Classements"
    // must not appear in the count.
    EXPECT_NE(allText(outline).find("2 cases vides comptées pour 1" + nbsp +
                                    ": Notations 1, Comparaisons 1"),
              std::string::npos);
}

TEST(ReportOutline, TheProposalsStillToConfirmAreCountedBesideTheEmptyCells) {
    struct Case {
        bool emptied;  // the two empty cells of cars() left empty, or filled
        bool proposed;
        const char* heading;  // none: no section
    };
    // All four combinations of empty and proposed cells, since the heading depends on both.
    const Case cases[] = {
        {true, false, "Cases vides"},
        {true, true, "Cases vides et propositions"},
        {false, true, "Propositions"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        Document document = cars();
        // These are Break's rating on Prix and its note against Citadine, the only cells that
        // cars() leaves empty.
        if (!c.emptied) {
            document.ratings.setCell(2, 3, "5");
            document.comparisons.setCell(3, 2, "3");
        }
        // Both marks lie on cells that already hold a value, so they add proposals without
        // changing the number of empty cells.
        if (c.proposed) {
            document.proposedComparisons.set(2, 3, true);  // Citadine against SUV, Prix
            document.proposedRanks.set(2, 2, true);        // Citadine, Prix
        }
        const ReportOutline outline = outlineOf(document);
        const std::vector<std::string> titles = headings(outline, 1);
        // Titles are compared whole, so "Cases vides et propositions" does not count as "Cases
        // vides". Without an expected heading, all three counts must be 0.
        for (const char* heading : {"Cases vides", "Cases vides et propositions", "Propositions"}) {
            EXPECT_EQ(std::count(titles.begin(), titles.end(), heading),
                      c.heading && std::string(c.heading) == heading ? 1 : 0)
                << heading;
        }
        // The proposals are counted apart from the empty cells: the sentence says 2 whether or not
        // cells are empty too.
        EXPECT_EQ(
            allText(outline).find("2 cases proposées d'après les notations, pas encore "
                                  "confirmées" +
                                  nbsp + ": Comparaisons 1, Classements 1") != std::string::npos,
            c.proposed);
    }
}

// A cell shows the value the run counted: a number beyond the values' bounds
// as the bound, one nearer to 0 than the smallest as 0.
TEST(ReportOutline, CellsShowTheValueTheRunCounts) {
    struct Case {
        std::string typed;
        std::string shown;
    };
    // The bound is 1E8 on either side of zero, so 1e9 becomes 1E8 and -3e12 becomes -1E8. A text
    // that is no number stays as typed, and only an empty cell becomes a dash.
    const std::vector<Case> cases = {
        {"7", "7"},     {"4.5", "4,5"}, {"1e9", "1E8"}, {"-3e12", "-1E8"},
        {"1e-12", "0"}, {"six", "six"}, {"", "—"},
    };
    // The same text goes into one cell of each page, because the ratings, the comparisons and the
    // ranks must all show it alike.
    for (const Case& c : cases) {
        Document document = cars();
        document.ratings.setCell(2, 2, c.typed);      // Citadine, Prix
        document.comparisons.setCell(2, 2, c.typed);  // Citadine against Break, Prix
        document.ranks.setCell(2, 4, c.typed);        // SUV, Prix
        const ReportOutline outline = outlineOf(document);
        const std::vector<ReportTable> ratings = tablesOf(outline, "Notations");
        const std::vector<ReportTable> pairs = tablesOf(outline, "Comparaisons");
        const std::vector<ReportTable> ranks = tablesOf(outline, "Classements");
        ASSERT_EQ(ratings.size(), 1u);
        ASSERT_EQ(pairs.size(), 2u);
        ASSERT_EQ(ranks.size(), 1u);
        // Row and column here count from 0 in the report's tables, without the header: row 0 is
        // Citadine, column 1 is Prix. In the square of pairs, column 2 is Break, since column 0
        // holds the names.
        EXPECT_EQ(ratings[0].rows[0][1], c.shown) << c.typed;
        EXPECT_EQ(pairs[0].rows[0][2], c.shown) << c.typed;
        EXPECT_EQ(ranks[0].rows[2][1], c.shown) << c.typed;
    }
}

TEST(ReportOutline, ManyAlternativesListTheirNotesRowByRow) {
    std::vector<std::string> names;
    // One alternative more than the square table takes, so the report has to change to the form
    // with two columns.
    for (int k = 1; k <= squarePairTableLimit + 1; ++k) {
        names.push_back("Choix " + std::to_string(k));
    }
    Document document = withInputs(names, {{"Prix", "1"}});
    layOut(
        document, noValues(),
        [](int, int a, int b) {
            // The notes are the indices themselves, from 0, so that each printed pair tells which
            // alternatives it came from.
            return std::pair<std::string, std::string>(std::to_string(a), std::to_string(b));
        },
        noValues());
    const std::vector<ReportTable> pairs =
        tablesOf(outlineOf(document, {ReportSection::Comparisons}), "Comparaisons");
    ASSERT_EQ(pairs.size(), 1u);
    ASSERT_EQ(pairs[0].rows.size(), names.size());
    EXPECT_EQ(pairs[0].header.size(), 2u);
    // Row 9 is the tenth alternative. Pairs are listed under the lower number, so it has just the
    // eleventh left, with notes 9 and 10. The last row has no later alternative and is empty.
    EXPECT_EQ(pairs[0].rows[9][1], "11" + nbsp + ": 9 – 10");
    EXPECT_TRUE(pairs[0].rows[10][1].empty());
    // Position 0 means that the cell starts with this text: the pairs are in order of the other
    // alternative, separated by semicolons.
    EXPECT_EQ(pairs[0].rows[0][1].find("2" + nbsp + ": 0 – 1" + nbsp + "; 3" + nbsp + ": 0 – 2"),
              0u);
}

TEST(ReportOutline, ManyCriteriaAreSplitIntoTablesThatFitThePage) {
    std::vector<std::pair<std::string, std::string>> criteria;
    // Two full tables and one criterion over. The last table's "Critère 17" shows the limit to be
    // 8, since 2 x 8 + 1 = 17; changing the limit means changing that text.
    for (int k = 1; k <= criteriaPerTable * 2 + 1; ++k) {
        criteria.push_back({"Critère " + std::to_string(k), "1"});
    }
    Document document = withInputs({"A", "B"}, criteria);
    layOut(document, noValues(), noNotes(), noValues());
    const std::vector<ReportTable> ranks =
        tablesOf(outlineOf(document, {ReportSection::Ranks}), "Classements");
    ASSERT_EQ(ranks.size(), 3u);
    // One column more than the criteria, because every table repeats the alternatives' names in
    // front.
    EXPECT_EQ(ranks[0].header.size(), static_cast<std::size_t>(criteriaPerTable + 1));
    EXPECT_EQ(ranks[2].header, (std::vector<std::string>{"Choix", "Critère 17"}));
    EXPECT_EQ(ranks[2].rows[1], (std::vector<std::string>{"2. B", "—"}));
}

TEST(ReportOutline, RankingsFollowTheResultsWithBars) {
    const ReportOutline outline = outlineOf(cars(), {ReportSection::Rankings});
    const std::vector<ReportTable> rankings = tablesOf(outline, "Résultats");
    // One table for each of the three strategies, then the total, in the order of the headings
    // below.
    ASSERT_EQ(rankings.size(), 4u);
    EXPECT_EQ(headings(outline, 2),
              (std::vector<std::string>{"Stratégie des Notations", "Stratégie des Comparaisons",
                                        "Stratégie des Classements", "Total des Stratégies"}));
    // Notations: Citadine 8x3 + 4,5 = 28,5; SUV 2x3 + 9 = 15; Break 1x3 (empty,
    // counted as 1) + 7 = 10.
    const ReportTable& ratings = rankings[0];
    ASSERT_EQ(ratings.rows.size(), 3u);
    EXPECT_EQ(ratings.rows[0][1], "Citadine");
    EXPECT_EQ(ratings.rows[0][2], "28,50");
    EXPECT_EQ(ratings.rows[0][3], textBar(1, 20));
    EXPECT_EQ(ratings.rows[1][1], "SUV");
    // The bar is measured against the best score, not the sum: 15 / 28.5 is about 0.53, so a
    // little over 10 of the 20 places are filled, while the winner fills them all.
    EXPECT_EQ(ratings.rows[1][3], textBar(15 / 28.5, 20));
    EXPECT_EQ(ratings.rows[2][1], "Break");
}

TEST(ReportOutline, TheResultsNameTheAlternativesPastSixty) {
    for (const bool past : {false, true}) {
        std::vector<std::string> names;
        // 60 is the last count at which every alternative is evaluated, so it must give no
        // sentence; 62 leaves two out and checks that both are named with their line.
        for (int k = 1; k <= (past ? 62 : 60); ++k) {
            names.push_back("Choix " + std::to_string(k));
        }
        const ReportOutline outline =
            outlineOf(withInputs(names, {{"Prix", "1"}}), {ReportSection::Rankings});
        // The section opens with the sentence, before the certainty of the
        // winner (every cell is open) and the first ranking.
        ASSERT_GE(outline.blocks.size(), 3u);
        // Block 0 is the section's heading, so the first text stands at 1.
        const auto* said = std::get_if<ReportParagraph>(&outline.blocks[1]);
        ASSERT_NE(said, nullptr);
        // A search backwards from position 0 can match only at the start, so this tells whether
        // the paragraph begins with the sentence, and that must agree with `past`.
        EXPECT_EQ(said->text.rfind("Les choix «" + nbsp + "Choix 61" + nbsp + "» (ligne 61) et «" +
                                       nbsp + "Choix 62" + nbsp +
                                       "» (ligne 62) ne sont pas évalués" + nbsp + ":",
                                   0) == 0,
                  past)
            << said->text;
        // The sentence about the alternatives left out pushes the certainty one block further.
        const auto* certainty = std::get_if<ReportParagraph>(&outline.blocks[past ? 2 : 1]);
        ASSERT_NE(certainty, nullptr);
        EXPECT_EQ(certainty->text.rfind("Certitude que ", 0), 0u) << certainty->text;
    }
}

// While cells are open the results say how sure the winner is at the target
// of the report, and how many questions are still open; not once every cell
// is answered.
TEST(ReportOutline, TheResultsSayTheCertaintyOfTheWinnerWhileCellsAreOpen) {
    const Document open = cars();
    Document answered = cars();
    // Fills the two cells that cars() leaves empty, so this document has no open question.
    answered.ratings.setCell(2, 3, "5");
    answered.comparisons.setCell(3, 2, "3");
    // Two targets, so that a report which ignored the one it is given would not match the sentence
    // for both.
    for (const double target : {0.90, 0.99}) {
        SCOPED_TRACE(target);
        const ReportOutline outline =
            documentReport(open, "Sans titre", "Voitures.vmb", "16 décembre 2026",
                           {ReportSection::Rankings}, target);
        // The expected sentence is computed apart from the report. The derived pages are laid out
        // on a copy before the decision is read from it, and `open` stays as it was.
        Document laidOut = open;
        layOutDerivedPages(laidOut);
        const Decision decision = readDecision(laidOut);
        const Certainty certainty = assessCertainty(decision, {.target = target});
        ASSERT_GE(outline.blocks.size(), 3u);
        const auto* said = std::get_if<ReportParagraph>(&outline.blocks[1]);
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(said->text, frenchSpacing(certaintySentence(certainty, decision,
                                                              RegionalSettings::french())));
        const auto* count = std::get_if<ReportParagraph>(&outline.blocks[2]);
        ASSERT_NE(count, nullptr);
        // The two open questions are Break's rating on Prix and its note against Citadine.
        EXPECT_EQ(count->text, "Questions encore ouvertes" + nbsp + ": 2.");
    }
    const std::string text = allText(outlineOf(answered, {ReportSection::Rankings}));
    EXPECT_EQ(text.find("Certitude"), std::string::npos) << text;
    EXPECT_EQ(text.find("complétions"), std::string::npos) << text;
}

TEST(ReportOutline, TheTenWorstContradictionsAndTheirCount) {
    // Ratings rise with the alternative, ranks too: every pair contradicts.
    std::vector<std::string> names;
    for (int k = 0; k < 6; ++k) {
        names.push_back(std::string(1, static_cast<char>('A' + k)));
    }
    Document document = withInputs(names, {{"Prix", "1"}});
    // Ratings run from 0 for A to 5 for F, ranks from 1 to 6. As rank 1 is the best place, A is
    // ranked first but rated last, and so on for every pair.
    layOut(
        document, [](int, int a) { return std::to_string(a); }, noNotes(),
        [](int, int a) { return std::to_string(a + 1); });
    const std::string text = allText(outlineOf(document, {ReportSection::Analysis}));
    // Six alternatives make 6 x 5 / 2 = 15 pairs. Gaps of 5, 4, 3 and 2 occur 1, 2, 3 and 4 times,
    // which is exactly the 10 listed; the five pairs with a gap of 1 are only counted.
    EXPECT_NE(text.find("15 contradictions entre les notes et les classements ou les comparaisons" +
                        nbsp + "; les 10 plus fortes" + nbsp + ":"),
              std::string::npos);
    // The widest gap first: F (5) against A (0).
    EXPECT_NE(text.find("Prix" + nbsp + ": F est mieux noté que A (5 contre 0)"),
              std::string::npos);
    // F against E has a gap of 1, so it falls outside the ten.
    EXPECT_EQ(text.find("est mieux noté que E (5 contre 4)"), std::string::npos);
}

TEST(ReportOutline, ChartsOnePerCriterionOfTheTotal) {
    const ReportOutline outline = outlineOf(cars(), {ReportSection::Charts});
    std::vector<std::string> criteria;
    for (const ReportBlock& block : outline.blocks) {
        // Every chart must belong to the total; charts of the single strategies would fail here
        // and lengthen the list of criteria. Each has one line per alternative, hence 3.
        if (const auto* chart = std::get_if<ReportChart>(&block)) {
            criteria.push_back(chart->criterion);
            EXPECT_EQ(chart->heading, "Total des Stratégies");
            EXPECT_EQ(chart->upTo, 10);
            EXPECT_EQ(chart->sensitivity.lines.size(), 3u);
        }
    }
    EXPECT_EQ(criteria, (std::vector<std::string>{"Prix", "Confort"}));
}

TEST(ReportOutline, SectionListsAndFormats) {
    // The names are given in reverse on purpose: the sections come back in the report's order,
    // with the title first.
    const SectionChoice chosen = parseSectionList("resultats,titre");
    EXPECT_TRUE(chosen.mistake.empty());
    EXPECT_EQ(chosen.sections,
              (std::vector<ReportSection>{ReportSection::Question, ReportSection::Rankings}));
    // One bad name refuses the whole list: "titre," holds a valid name, yet no section is
    // returned. An empty name counts as unknown, and so does the group's section, which a list for
    // a single document cannot ask for.
    for (const char* wrong : {"", "titre,", "titres", "titre,,resultats", "groupe"}) {
        const SectionChoice refused = parseSectionList(wrong);
        EXPECT_TRUE(refused.sections.empty()) << wrong;
        EXPECT_NE(refused.mistake.find("section inconnue"), std::string::npos) << wrong;
    }
    EXPECT_EQ(parseSectionList("cases-vides").sections,
              std::vector<ReportSection>{ReportSection::EmptyCells});

    struct Case {
        const char* path;
        std::optional<ReportFormat> format;
    };
    // The format follows the ending after the last dot of the file's name, in capitals or not. A
    // dot in a folder's name does not count, nor does a name without any dot.
    const Case cases[] = {
        {"r.odt", ReportFormat::Odt},     {"R.HTML", ReportFormat::Html},
        {"a/r.htm", ReportFormat::Html},  {"r.pdf", ReportFormat::Pdf},
        {"r.md", ReportFormat::Markdown}, {"r.markdown", ReportFormat::Markdown},
        {"r.txt", std::nullopt},          {"pdf", std::nullopt},
        {"dossier.pdf/r", std::nullopt},  {"r.", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportFormatOf(c.path), c.format) << c.path;
    }
}

TEST(ReportOutline, FrenchTypographyDatesAndBars) {
    struct Case {
        std::string text;
        std::string spaced;
    };
    // A plain space before the sign is replaced, but none is added where there was none: times,
    // "a: b" and addresses stay as they are.
    const Case cases[] = {
        {"Budget : 30", "Budget" + nbsp + ": 30"},
        {"a ; b ? c ! d", "a" + nbsp + "; b" + nbsp + "? c" + nbsp + "! d"},
        {"74 % des tirages", "74" + nbsp + "% des tirages"},
        {"« Lyon »", "«" + nbsp + "Lyon" + nbsp + "»"},
        {"12:30, a: b, https://x", "12:30, a: b, https://x"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frenchSpacing(c.text), c.spaced) << c.text;
    }
    EXPECT_EQ(frenchDate(2026, 12, 16), "16 décembre 2026");
    // The first day of a month is written "1er"; other days are plain numbers.
    EXPECT_EQ(frenchDate(2027, 1, 1), "1er janvier 2027");

    const std::string full = "\u2588";
    EXPECT_EQ(textBar(0, 20), "");
    // A share that is not a number, or is negative, draws nothing; one above 1 is cut to the full
    // width.
    EXPECT_EQ(textBar(std::nan(""), 20), "");
    EXPECT_EQ(textBar(-1, 20), "");
    EXPECT_EQ(textBar(2, 2), full + full);
    EXPECT_EQ(textBar(0.5, 2), full);
    // The width times the share gives the blocks to fill: 2 x 1/16 is an eighth of a block, and 2
    // x 0.375 is three quarters. Parts of a block use the narrower block characters.
    EXPECT_EQ(textBar(1.0 / 16, 2), "\u258F");  // one eighth of a block
    EXPECT_EQ(textBar(0.75 / 2, 2), "\u258A");  // three quarters
}

TEST(ReportOutline, RobustnessTableOfTheTotalWithTheConfidenceLast) {
    const ReportOutline outline = outlineOf(cars(), {ReportSection::Robustness});
    const std::vector<ReportTable> tables = tablesOf(outline, "Robustesse");
    // Other tables may follow in the section; the one with the places must come first.
    ASSERT_GE(tables.size(), 1u);
    const ReportTable& places = tables[0];
    EXPECT_EQ(places.header, (std::vector<std::string>{"Choix", "1re", "2e", "3e", "Confiance"}));
    ASSERT_EQ(places.rows.size(), 3u);
    // In the total's order: the Citadine leads with the document's coefficients.
    EXPECT_EQ(places.rows[0][0], "Citadine");
    // Shares of the draws come with their margin. The exact figures are not checked, only that a
    // margin is shown.
    EXPECT_NE(places.rows[0][1].find("±"), std::string::npos) << places.rows[0][1];
    EXPECT_NE(allText(outline).find(" des tirages"), std::string::npos);
}

TEST(ReportOutline, AGroupReportTellsTheMembersAndTheirFigures) {
    Document alice = cars();
    Document bruno = cars();
    // Their documents are otherwise equal, so this cell is the single difference that the report
    // may list.
    bruno.ratings.setCell(2, 2, "1");  // the Citadine's price, 8 for Alice
    std::vector<GroupMember> members;
    // Bruno's weight of 2 against Alice's 1 makes the weighted mean differ from the plain one.
    members.push_back({"Alice", 1, alice});
    members.push_back({"Bruno", 2, bruno});
    const Result<PreparedGroup, GroupMismatch> prepared = prepareGroup(std::move(members));
    // A group that does not match holds a reason instead of a value, so this must pass before
    // value() is read; the message tells why it failed.
    ASSERT_TRUE(prepared.ok()) << groupMismatchMessage(prepared.reason());
    const GroupFigures figures = groupFigures(prepared.value());
    const GroupReport group{prepared.value(), figures};

    const ReportOutline outline = groupReport(group, "16 décembre 2026", allSectionsOf());
    EXPECT_EQ(outline.title, "Quelle voiture" + nbsp + "?");
    const std::vector<std::string> titles = headings(outline, 1);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Décision à plusieurs"), titles.end());
    const std::string text = allText(outline);
    EXPECT_NE(text.find("Décision à plusieurs de 2 membres (Alice et Bruno), 16 décembre 2026."),
              std::string::npos)
        << text;
    const std::vector<ReportTable> tables = tablesOf(outline, "Décision à plusieurs");
    ASSERT_FALSE(tables.empty());
    // Alice's winner is fixed, as her document is cars() itself. Bruno's is taken from the table,
    // so his row checks his name and weight.
    EXPECT_EQ(tables[0].rows,
              (std::vector<std::vector<std::string>>{{"Alice", "1", "Citadine"},
                                                     {"Bruno", "2", tables[0].rows[1][2]}}));
    // The one cell they differ on: 8 against 1.
    bool differenceFound = false;
    for (const ReportTable& table : tables) {
        // The table of differences is found by its first column title, whatever its position in
        // the section. Its last column is the gap, 8 - 1 = 7.
        if (table.header.front() == "Case") {
            ASSERT_EQ(table.rows.size(), 1u);
            EXPECT_EQ(table.rows[0],
                      (std::vector<std::string>{"Notations, Prix, Citadine", "8", "1", "7"}));
            differenceFound = true;
        }
    }
    // Without this, a report with no such table would pass, since the loop would check nothing.
    EXPECT_TRUE(differenceFound);
    // The combined rating is the weighted mean, (8 + 2 x 1) / 3.
    const std::vector<ReportTable> ratings = tablesOf(outline, "Notations");
    ASSERT_EQ(ratings.size(), 1u);
    // That is 10 / 3, where a plain mean would give 4,5.
    EXPECT_EQ(ratings[0].rows[0][1], "3,33333");
}

TEST(ReportOutline, TheCriteriaPlacedFromValuesSayTheirDirectionAndScale) {
    Document document = cars();
    // With no line on how the criteria were placed, the report must not speak of it.
    EXPECT_EQ(allText(outlineOf(document)).find("ramenées"), std::string::npos);
    // The fields are separated by tabs: the criterion's name, the better direction, then the
    // scale. The scale may be empty, as for Prix, and is then left out of the sentence.
    document.extensionLines = {"VALCTR\tPrix\tmoins\t", "VALCTR\tConfort\tplus\t0-20",
                               "VALCTR\tCoffre\tplus\t"};  // no criterion of that name
    const std::string text = allText(outlineOf(document, {ReportSection::Lists}));
    EXPECT_NE(text.find("Prix (le moins est le mieux), Confort (le plus est le mieux, échelle "
                        "0-20)."),
              std::string::npos)
        << text;
    // A line whose criterion is not in the document is passed over, while the lines before it
    // still count.
    EXPECT_EQ(text.find("Coffre"), std::string::npos);
}
