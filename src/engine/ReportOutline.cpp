/*
 * Builds a decision report as a list of headings, paragraphs, lists, tables and charts, with its
 * wording in French. A document is copied and laid out, snapshotted as typed, then evaluated; the
 * snapshot supplies the value tables and the run supplies scores and analysis. One writer appends
 * blocks to a shared outline, section by section, in the fixed order of the section name table.
 * The title must be set before the writer starts, and French spacing is applied last, over the
 * finished blocks. Helpers parse section keys, pick a format from a path, write dates and draw
 * bars from block characters.
 */
#include "engine/ReportOutline.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "engine/AnalysisText.h"
#include "engine/ResultsExport.h"
#include "engine/Simulation.h"
#include "engine/Strategy.h"

namespace {

// The report writes numbers the French way, whatever the user's settings.
constexpr char decimalComma = ',';
// Stands both in table cells and in the sentences that explain them, so a reader sees the same
// mark in the two places.
const std::string noValue = "—";
// Two bytes in UTF-8, so a text grows by one byte for each ordinary space that frenchSpacing
// replaces with it.
const std::string nonBreakingSpace = "\u00A0";

// Built on first use and then shared, so that the run, the analysis wording and the month names
// follow the same settings.
const RegionalSettings& frenchSettings() {
    static const RegionalSettings settings = RegionalSettings::french();
    return settings;
}

// A value cell as the report shows it: a number the French way, any other
// text as typed, and a dash for an empty cell.
std::string valueText(std::string_view cell) {
    if (cell.empty()) {
        return noValue;
    }
    // Reformatting evens out different spellings of one number; text that does not parse falls
    // through and is kept as typed.
    if (const auto number = parseDecimal(cell)) {
        return formatGeneral(*number, decimalComma);
    }
    return std::string(cell);
}

// One criterion's block of a derived page: its item rows' values in page
// order (one per alternative, or two per pair).
struct PageBlock {
    // Copied out of the table, so a block does not depend on the table's storage once it is built.
    std::string criterion;
    std::vector<std::string> firstValues;
    // Filled for comparisons alone, and then in step with firstValues: index k in both is the same
    // pair.
    std::vector<std::string> secondValues;
};

// The blocks of a laid-out derived page, read as the user left them.
std::vector<PageBlock> pageBlocks(const Table& table, Page page) {
    // A row opens a block when its column 2 holds the page's title marker, its column 1 being the
    // criterion. Indented rows below it add their values to that block. Item rows ahead of the
    // first title are ignored, as are rows that are neither title nor item, so blank lines do no
    // harm. The scan starts at row 1 and includes the last row.
    std::vector<PageBlock> blocks;
    const std::string& marker = titleMarker(page);
    const int last = table.lastStoredRow(table.rowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        const std::string_view first = table.cell(1, row);
        if (table.cell(2, row) == marker) {
            blocks.push_back({std::string(first), {}, {}});
        } else if (!blocks.empty() && first.starts_with(itemIndent)) {
            blocks.back().firstValues.push_back(valueText(table.cell(2, row)));
            if (page == Page::Comparisons) {
                blocks.back().secondValues.push_back(valueText(table.cell(3, row)));
            }
        }
    }
    return blocks;
}

// Takes a share as a fraction: 0.256 gives "25,6 %". The space before the sign is an ordinary one
// here; frenchSpacing makes it non-breaking once the outline is complete.
std::string percentText(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", share * 100);
    std::string result(text);
    std::replace(result.begin(), result.end(), '.', decimalComma);
    return result + " %";
}

// Turns one run into blocks, one section per call of write. It keeps references to the source and
// the outline, so both must outlive it, and sections land in the outline in the order of the
// calls.
class OutlineWriter {
public:
    OutlineWriter(const ReportSource& source, ReportOutline& outline)
        : source_(source), run_(source.run), outline_(outline) {
        // The names are copied once in reading order. That order is the numbering used throughout:
        // index a here is item row a of a page block and "a + 1" in the printed tables.
        for (const NamedAlternative& alternative : run_.reading.alternatives) {
            alternatives_.push_back(alternative.name);
        }
    }

    // Appends the blocks of one section. Some sections append nothing when they have nothing to
    // say, such as comments and empty cells, while others put a sentence in place of the table.
    void write(ReportSection section) {
        switch (section) {
            case ReportSection::Question:
                return writeQuestion();
            case ReportSection::Comments:
                return writeComments();
            case ReportSection::Lists:
                return writeLists();
            case ReportSection::Ratings:
                return writeItemTables(Page::Ratings, "Notations",
                                       "La note de 0 à 9 de chaque choix pour chaque critère.");
            case ReportSection::Ranks:
                return writeItemTables(Page::Ranks, "Classements",
                                       "Le rang de chaque choix pour chaque critère (1 pour le "
                                       "meilleur).");
            case ReportSection::Comparisons:
                return writeComparisons();
            case ReportSection::Method:
                return writeMethod();
            case ReportSection::Rankings:
                return writeRankings();
            case ReportSection::Analysis:
                return writeAnalysis();
            case ReportSection::Charts:
                return writeCharts();
            case ReportSection::EmptyCells:
                return writeEmptyCells();
        }
    }

private:
    template <typename Block>
    void add(Block block) {
        // Naming the variant's alternative by type builds exactly that block, with no conversion
        // between alternatives to choose from.
        outline_.blocks.emplace_back(std::in_place_type<Block>, std::move(block));
    }
    void heading(int level, std::string text) { add(ReportHeading{level, std::move(text)}); }
    void paragraph(std::string text) { add(ReportParagraph{std::move(text)}); }
    void list(std::vector<std::string> items, bool numbered = false) {
        add(ReportList{numbered, std::move(items)});
    }
    void table(ReportTable table) { add(std::move(table)); }

    // "3. Citadine": alternatives are numbered as in the list of the choices.
    std::string numbered(std::size_t index) const {
        return std::to_string(index + 1) + ". " + alternatives_[index];
    }

    void writeQuestion() {
        // Level 0 is used for the title alone; sections start at 1. The block takes its own copy
        // of the title, which is why reportOutline must set the title first and later apply the
        // spacing to both copies.
        heading(0, outline_.title);
        const std::string file =
            source_.fileName.empty() ? "Document sans nom" : "Fichier " + source_.fileName;
        paragraph(file + ", " + source_.date + ".");
    }

    void writeComments() {
        const std::vector<std::string> lines = source_.document.commentLines();
        // The first line is never printed here, so a document with a single line, or none, gets no
        // heading either.
        if (lines.size() < 2) {
            return;
        }
        heading(1, "Commentaires");
        for (std::size_t k = 1; k < lines.size(); ++k) {
            if (!lines[k].empty()) {
                paragraph(lines[k]);
            }
        }
    }

    void writeLists() {
        heading(1, "Choix");
        std::vector<std::string> names = alternatives_;
        if (names.empty()) {
            paragraph("Aucun choix.");
        } else {
            list(std::move(names), true);
        }
        heading(1, "Critères");
        const std::vector<CriterionWeight>& weights = run_.lists.criterionWeights;
        if (weights.empty()) {
            paragraph("Aucun critère.");
            return;
        }
        // The sum is needed before any row can be written, since each row shows its share of it.
        // Coefficients 3 and 1 give a sum of 4 and the shares "75,0 %" and "25,0 %".
        double sum = 0;
        for (const CriterionWeight& weight : weights) {
            sum += weight.weight;
        }
        ReportTable criteria{
            {"Critère", "Coefficient", "Part de la somme"}, {}, {false, true, true}};
        for (const CriterionWeight& weight : weights) {
            criteria.rows.push_back({weight.name, formatGeneral(weight.weight, decimalComma),
                                     sum > 0 ? percentText(weight.weight / sum) : noValue});
        }
        // The "100 %" is written as such and not added up from the rounded rows: three equal
        // coefficients show "33,3 %" each, which would add up to 99,9.
        criteria.rows.push_back(
            {"Somme", formatGeneral(sum, decimalComma), sum > 0 ? "100 %" : ""});
        table(std::move(criteria));
    }

    // Ratings or ranks: alternatives down, criteria across, a few criteria
    // to a table.
    void writeItemTables(Page page, const std::string& title, const std::string& explanation) {
        heading(1, title);
        const std::vector<PageBlock> blocks = pageBlocks(*source_.document.table(page), page);
        if (blocks.empty() || alternatives_.empty()) {
            paragraph("Aucune valeur.");
            return;
        }
        paragraph(explanation + " Une case vide est marquée " + noValue + ".");
        // Cuts the criteria into runs of at most criteriaPerTable, each giving a table that
        // repeats the column of choices. With a limit of 4, ten criteria would give tables of 4, 4
        // and 2; std::min ends the last one at the final block.
        for (std::size_t from = 0; from < blocks.size(); from += criteriaPerTable) {
            const std::size_t to = std::min(blocks.size(), from + criteriaPerTable);
            ReportTable values{{"Choix"}, {}, {false}};
            for (std::size_t b = from; b < to; ++b) {
                values.header.push_back(blocks[b].criterion);
                // One flag per column, so it must grow together with the header.
                values.figures.push_back(true);
            }
            for (std::size_t a = 0; a < alternatives_.size(); ++a) {
                std::vector<std::string> row{numbered(a)};
                for (std::size_t b = from; b < to; ++b) {
                    const auto& cells = blocks[b].firstValues;
                    // A block can hold fewer item rows than there are alternatives; the missing
                    // ones show the same dash as an empty cell, and each row keeps the width of
                    // the header.
                    row.push_back(a < cells.size() ? cells[a] : noValue);
                }
                values.rows.push_back(std::move(row));
            }
            table(std::move(values));
        }
    }

    void writeComparisons() {
        heading(1, "Comparaisons");
        const std::vector<PageBlock> blocks =
            pageBlocks(source_.document.comparisons, Page::Comparisons);
        const std::size_t count = alternatives_.size();
        // A pair needs two alternatives, so a single choice gets the sentence instead of a table.
        if (blocks.empty() || count < 2) {
            paragraph("Aucune paire à comparer.");
            return;
        }
        // A square needs one column per alternative, so beyond the limit the pairs are gathered
        // into a single text column. The explanation and the table builder both depend on this
        // flag and must stay matched.
        const bool square = count <= static_cast<std::size_t>(squarePairTableLimit);
        paragraph(square ? "Pour chaque critère, les 9 points de chaque paire partagés entre ses "
                           "deux choix : la case d'une ligne et d'une colonne donne la note du "
                           "choix de la ligne face à celui de la colonne. Une case vide est "
                           "marquée " +
                               noValue + "."
                         : "Pour chaque critère, les 9 points de chaque paire partagés entre ses "
                           "deux choix : chaque ligne donne, face à chacun des choix qui la "
                           "suivent (par son numéro), la note du choix de la ligne, puis celle de "
                           "l'autre. Une case vide est marquée " +
                               noValue + ".");
        for (const PageBlock& block : blocks) {
            heading(2, block.criterion);
            table(square ? squarePairTable(block) : pairRowsTable(block));
        }
    }

    // Calls visit(a, b, k) for the k-th pair row of a block: a above b.
    template <typename Visit>
    void forEachPair(const PageBlock& block, Visit visit) const {
        const std::size_t count = alternatives_.size();
        std::size_t k = 0;
        for (std::size_t a = 0; a < count; ++a) {
            for (std::size_t b = a + 1; b < count && k < block.firstValues.size(); ++b, ++k) {
                visit(a, b, k);
            }
        }
    }

    // Column 0 holds the names, so alternative b sits in column b + 1. Each pair fills two
    // mirrored cells: for (0,2) the first value goes to row 0, column 3, and the second to row 2,
    // column 1.
    ReportTable squarePairTable(const PageBlock& block) const {
        const std::size_t count = alternatives_.size();
        ReportTable square{{""}, {}, {false}};
        for (std::size_t b = 0; b < count; ++b) {
            square.header.push_back(std::to_string(b + 1));
            square.figures.push_back(true);
        }
        for (std::size_t a = 0; a < count; ++a) {
            // Cells start as dashes, so pairs without a row on the page still show as empty. The
            // diagonal, where a choice would face itself, is then blanked.
            std::vector<std::string> row(count + 1, noValue);
            row[0] = numbered(a);
            row[a + 1] = "";
            square.rows.push_back(std::move(row));
        }
        forEachPair(block, [&](std::size_t a, std::size_t b, std::size_t k) {
            square.rows[a][b + 1] = block.firstValues[k];
            square.rows[b][a + 1] = block.secondValues[k];
        });
        return square;
    }

    // The compact form: each pair is written once, in the row of its earlier alternative. Row 1
    // may read "2 : 6 – 3 ; 3 : 5 – 4", and the last alternative's row stays blank since none
    // follows it.
    ReportTable pairRowsTable(const PageBlock& block) const {
        ReportTable rows{
            {"Choix", "Face aux suivants (numéro : sa note – l'autre)"}, {}, {false, false}};
        for (std::size_t a = 0; a < alternatives_.size(); ++a) {
            // The rows must all exist before the visit below, which appends to them by index.
            rows.rows.push_back({numbered(a), ""});
        }
        forEachPair(block, [&](std::size_t a, std::size_t b, std::size_t k) {
            std::string& cell = rows.rows[a][1];
            if (!cell.empty()) {
                cell += " ; ";
            }
            cell += std::to_string(b + 1) + " : " + block.firstValues[k] + " – " +
                    block.secondValues[k];
        });
        return rows;
    }

    void writeMethod() {
        heading(1, "Méthode");
        // These paragraphs are fixed text that restates the scoring rules, including the 9 points,
        // the 10 divided by the rank and the 1 for an empty cell. Nothing ties them to the
        // computation, so a change of the rules has to be carried over here by hand.
        paragraph(
            "Chaque choix reçoit trois scores, un par stratégie, où chaque critère pèse selon son "
            "coefficient. La stratégie des notations additionne la note de 0 à 9 du choix pour "
            "chaque critère, multipliée par le coefficient. La stratégie des comparaisons "
            "additionne les points que le choix reçoit face à chacun des autres (9 points "
            "partagés par paire), divisés par le nombre des autres choix et multipliés par le "
            "coefficient. La stratégie des classements additionne 10 divisé par le rang du choix "
            "(1 pour le meilleur), multiplié par le coefficient.");
        paragraph(
            "Le total des stratégies est la somme de ces trois scores. Chaque classement va du "
            "meilleur score au moins bon ; une case laissée vide compte pour 1, et à score égal, "
            "le choix qui vient le premier dans la liste garde sa place.");
    }

    void writeRankings() {
        heading(1, "Résultats");
        // The bars follow the results window's: each entry's share of its
        // block's best score, in entry order over the blocks.
        std::vector<double> bars;
        // The lengths come one per row of the results layout, with empty entries for heading and
        // blank rows. Dropping those leaves one length per listed entry.
        for (const std::optional<double>& length : scoreBarLengths(run_.evaluation)) {
            if (length) {
                bars.push_back(*length);
            }
        }
        // Counts across all the blocks and is not reset between them: with three entries in the
        // first block, the second block starts at bar 3.
        std::size_t bar = 0;
        for (const ResultBlock& block : run_.evaluation.blocks) {
            heading(2, block.heading);
            ReportTable ranking{{"Place", "Choix", "Score", ""}, {}, {true, false, true, false}, 3};
            for (const ListedEntry& entry : block.entries) {
                ranking.rows.push_back({std::to_string(entry.number), entry.name,
                                        formatScore(entry.score, decimalComma),
                                        textBar(bar < bars.size() ? bars[bar] : 0, 20)});
                ++bar;
            }
            // Checked after the loop, so a block without entries keeps its heading and gets a
            // sentence in place of a bare header row.
            if (ranking.rows.empty()) {
                paragraph("Aucun choix à classer.");
            } else {
                table(std::move(ranking));
            }
        }
    }

    void writeAnalysis() {
        heading(1, "Analyse");
        const RunAnalysis& analysis = run_.analysis;
        // Wording comes from describeAnalysis; only the contradictions are worded from the raw
        // analysis, because they have to be sorted and cut first.
        const AnalysisText text = describeAnalysis(analysis, frenchSettings());
        heading(2, stabilityHeading);
        for (const StabilityText& strategy : text.stability) {
            paragraph(strategy.heading + " : " + strategy.summary);
            if (!strategy.criteria.empty()) {
                list(strategy.criteria);
            }
        }
        heading(2, agreementHeading);
        ReportTable agreement{{"Stratégies", "Tau de Kendall"}, {}, {false, true}};
        for (const auto& [pair, tau] : text.agreement) {
            agreement.rows.push_back({pair, tau});
        }
        table(std::move(agreement));
        paragraph(tauExplained);
        // An empty list would leave its introduction hanging, so the two cases use different
        // sentences.
        if (text.apart.empty()) {
            paragraph(noPlaceApart);
        } else {
            paragraph(placesApartIntro);
            list(text.apart);
        }
        writeContradictions(analysis);
    }

    void writeContradictions(const RunAnalysis& analysis) {
        heading(2, contradictionsHeading);
        // Pairs each contradiction with its criterion's name, which is lost once they are pooled.
        // Both pointers lead into the analysis, which stays unchanged while this method runs.
        struct Found {
            const std::string* criterion;
            const Contradiction* contradiction;
        };
        std::vector<Found> all;
        for (const CriterionContradictions& criterion : analysis.contradictions) {
            for (const Contradiction& found : criterion.found) {
                all.push_back({&criterion.criterion, &found});
            }
        }
        if (all.empty()) {
            paragraph(noContradiction);
            return;
        }
        // Caps the list without reading past the end when there are fewer contradictions than the
        // limit.
        const std::size_t shown = std::min(all.size(), std::size_t{contradictionsInReport});
        // Only the first `shown` places need to be in order, worst first across all criteria. The
        // rest is left in no particular order and is not read again; equal contradictions may come
        // out either way round.
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shown), all.end(),
                          [](const Found& x, const Found& y) {
                              return isWorseContradiction(*x.contradiction, *y.contradiction);
                          });
        const std::string count = std::to_string(all.size());
        // Three wordings: a lone contradiction, all of them listed, or a cut list that gives both
        // numbers. With 12 found and a limit of 5 it would announce 12 and "les 5 plus fortes".
        paragraph(all.size() == 1 ? "Une contradiction entre les notes et les classements ou "
                                    "les comparaisons :"
                  : shown == all.size()
                      ? count +
                            " contradictions entre les notes et les classements ou les "
                            "comparaisons :"
                      : count +
                            " contradictions entre les notes et les classements ou les "
                            "comparaisons ; les " +
                            std::to_string(shown) + " plus fortes :");
        std::vector<std::string> sentences;
        for (std::size_t k = 0; k < shown; ++k) {
            sentences.push_back(
                *all[k].criterion + " : " +
                contradictionSentence(*all[k].contradiction, analysis.names, decimalComma));
        }
        list(std::move(sentences));
    }

    void writeCharts() {
        heading(1, "Sensibilité aux coefficients");
        const std::vector<CriterionWeight>& weights = run_.lists.criterionWeights;
        if (weights.empty() || alternatives_.empty()) {
            paragraph("Aucun critère à faire varier.");
            return;
        }
        paragraph(
            "Pour chaque critère, le score total de chaque choix selon le coefficient de ce "
            "critère, les autres restant ce qu'ils sont ; le trait pointillé marque le coefficient "
            "du document, et chaque point rouge un changement de premier.");
        // One range end, worked out from all the coefficients, serves every chart, so their
        // horizontal scales can be compared.
        const double upTo = coefficientRangeEnd(weights);
        // This local hides the method of the same name for the rest of the function, so no heading
        // block can be added below without renaming it.
        const std::string& heading = strategyHeading(Strategy::Total);
        for (std::size_t k = 0; k < weights.size(); ++k) {
            // Each chart varies the coefficient at index k alone, and the total strategy is the
            // one followed.
            add(ReportChart{
                sensitivity(run_.reading, run_.lists, Strategy::Total, static_cast<int>(k), upTo),
                upTo, heading, weights[k].name});
        }
    }

    void writeEmptyCells() {
        const std::string sentence = emptyCellsSentence(run_.analysis.emptyCells);
        // An empty sentence means there is nothing to report, and then the heading is left out as
        // well.
        if (sentence.empty()) {
            return;
        }
        heading(1, "Cases vides");
        paragraph(sentence + ".");
    }

    const ReportSource& source_;
    const RunResults& run_;
    ReportOutline& outline_;
    // Filled in the constructor and only read afterwards; writeLists takes a copy because it moves
    // the names into the list block.
    std::vector<std::string> alternatives_;
};

// Every text of a block with French spacing.
struct FrenchSpacing {
    // Used with std::visit, which needs an overload for each kind of block: a new kind will not
    // compile until it is handled here. Texts are rewritten in place.
    void operator()(ReportHeading& heading) const { heading.text = frenchSpacing(heading.text); }
    void operator()(ReportParagraph& paragraph) const {
        paragraph.text = frenchSpacing(paragraph.text);
    }
    void operator()(ReportList& list) const {
        for (std::string& item : list.items) {
            item = frenchSpacing(item);
        }
    }
    void operator()(ReportTable& table) const {
        for (std::string& cell : table.header) {
            cell = frenchSpacing(cell);
        }
        for (auto& row : table.rows) {
            for (std::string& cell : row) {
                cell = frenchSpacing(cell);
            }
        }
    }
    // A chart's heading and criterion name are left with the spacing they came with.
    void operator()(ReportChart&) const {}
};

}  // namespace

// The order of this table is the order of the report, whatever order the caller asks in. Each row
// gives the section, its key in a typed list and its label. A section left out of it would be
// neither parsed nor written, even if the writer handles it.
const std::vector<ReportSectionName>& reportSectionNames() {
    static const std::vector<ReportSectionName> names = {
        {ReportSection::Question, "titre", "Question, fichier et date"},
        {ReportSection::Comments, "commentaires", "Commentaires"},
        {ReportSection::Lists, "listes", "Choix et critères"},
        {ReportSection::Ratings, "notations", "Notations"},
        {ReportSection::Ranks, "classements", "Classements"},
        {ReportSection::Comparisons, "comparaisons", "Comparaisons"},
        {ReportSection::Method, "methode", "Méthode"},
        {ReportSection::Rankings, "resultats", "Résultats"},
        {ReportSection::Analysis, "analyse", "Analyse"},
        {ReportSection::Charts, "graphiques", "Graphiques de sensibilité"},
        {ReportSection::EmptyCells, "cases-vides", "Cases vides"},
    };
    return names;
}

std::vector<ReportSection> allReportSections() {
    std::vector<ReportSection> sections;
    for (const ReportSectionName& name : reportSectionNames()) {
        sections.push_back(name.section);
    }
    return sections;
}

// Reads comma-separated keys and returns the sections in report order, without duplicates:
// "notations,titre,titre" gives Question, then Ratings. Keys must match exactly, as spaces are not
// trimmed and case counts. The first unknown key ends the parse with no sections and a message
// that lists the known keys.
SectionChoice parseSectionList(std::string_view list) {
    std::vector<bool> chosen(reportSectionNames().size(), false);
    std::size_t from = 0;
    // The bound is inclusive so that an empty key is still looked up: an empty list or a trailing
    // comma is reported as unknown. After the last key, from is size + 1 and the loop ends.
    while (from <= list.size()) {
        // Without a further comma, find gives npos, and the minimum brings it back to the end of
        // the list.
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view key = list.substr(from, comma - from);
        const auto& names = reportSectionNames();
        const auto found =
            std::find_if(names.begin(), names.end(),
                         [&](const ReportSectionName& name) { return name.key == key; });
        if (found == names.end()) {
            std::string known;
            for (const ReportSectionName& name : names) {
                known += (known.empty() ? "" : ", ") + name.key;
            }
            return {{},
                    "section inconnue : « " + std::string(key) + " » (sections : " + known + ")"};
        }
        // Marking a flag instead of appending is what drops repeats and restores the report order.
        chosen[static_cast<std::size_t>(found - names.begin())] = true;
        from = comma + 1;
    }
    SectionChoice choice;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (chosen[k]) {
            choice.sections.push_back(reportSectionNames()[k].section);
        }
    }
    return choice;
}

// Walks the name table rather than the requested sections, so their order and any repeats have no
// effect on the outline.
ReportOutline reportOutline(const ReportSource& source,
                            const std::vector<ReportSection>& sections) {
    ReportOutline outline;
    // Must come before any section is written, as the title section copies it. A run without a
    // title gets a general one.
    outline.title =
        source.run.evaluation.title.empty() ? "Rapport de décision" : source.run.evaluation.title;
    OutlineWriter writer(source, outline);
    for (const ReportSectionName& name : reportSectionNames()) {
        if (std::find(sections.begin(), sections.end(), name.section) != sections.end()) {
            writer.write(name.section);
        }
    }
    // Spacing waits until all blocks exist, so the section writers can use ordinary spaces
    // throughout, and names or comments from the document are treated like the fixed text.
    outline.title = frenchSpacing(outline.title);
    for (ReportBlock& block : outline.blocks) {
        std::visit(FrenchSpacing{}, block);
    }
    return outline;
}

// Works on copies, so the caller's document is left as it was. The order matters: layout first,
// because the pages are read back by their title and item rows; then the snapshot; then the run,
// which alters its own copy.
ReportOutline documentReport(const Document& document, const std::string& caption,
                             const std::string& fileName, const std::string& date,
                             const std::vector<ReportSection>& sections) {
    Document laidOut = document;
    layOutDerivedPages(laidOut);
    // The pages as typed, before the run writes its defaults into the empty cells.
    const Document typed = laidOut;
    ScoreLists lists;
    const RunResults run = runEvaluation(laidOut, lists, caption, frenchSettings());
    // Values come from the snapshot and scores from the run, so a cell left empty shows as a dash
    // although the run counted it with a default.
    return reportOutline({typed, run, fileName, date}, sections);
}

// Goes by the suffix after the last dot of the file name, in any case: "Bilan.PDF" is a PDF. An
// unknown or missing suffix gives no format.
std::optional<ReportFormat> reportFormatOf(std::string_view path) {
    // Dots in directory names must not count: "v1.2/rapport" has no suffix. Without a slash, rfind
    // gives npos, and adding 1 wraps to 0, which keeps the whole path.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string suffix(name.substr(dot + 1));
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, ReportFormat> suffixes[] = {
        {"odt", ReportFormat::Odt},     {"html", ReportFormat::Html},
        {"htm", ReportFormat::Html},    {"pdf", ReportFormat::Pdf},
        {"md", ReportFormat::Markdown}, {"markdown", ReportFormat::Markdown}};
    for (const auto& [known, format] : suffixes) {
        if (suffix == known) {
            return format;
        }
    }
    return std::nullopt;
}

// French writes the first of the month as "1er" and the other days as plain numbers. A month
// outside 1 to 12 is clamped to the nearest, which keeps the index inside the names; day and year
// are not checked.
std::string frenchDate(int year, int month, int day) {
    const auto& months = frenchSettings().longMonthNames;
    const std::string dayText = day == 1 ? "1er" : std::to_string(day);
    return dayText + " " + months[std::clamp(month, 1, 12) - 1] + " " + std::to_string(year);
}

// Replaces an ordinary space by a non-breaking one before ; : ? ! % and », and after «. In "« oui
// » : 5 %" four of the five spaces change; the one after the colon stays. Spaces that are already
// non-breaking are not touched, so a second pass changes nothing.
std::string frenchSpacing(std::string text) {
    static const std::string openQuote = "«";
    static const std::string closeQuote = "»";
    std::string spaced;
    spaced.reserve(text.size() + text.size() / 16);
    // Going byte by byte suits UTF-8: the byte of a space does not occur inside a longer
    // character, so other bytes can be copied through unchanged.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ') {
            const std::string_view next = std::string_view(text).substr(at + 1);
            const bool beforeMark =
                !next.empty() && std::string_view(";:?!%").find(next[0]) != std::string_view::npos;
            // Looks at the output so far, which at this point ends with the character just before
            // the space.
            const bool afterQuote = std::string_view(spaced).ends_with(openQuote);
            if (beforeMark || next.starts_with(closeQuote) || afterQuote) {
                spaced += nonBreakingSpace;
                continue;
            }
        }
        spaced += c;
    }
    return spaced;
}

std::string textBar(double fraction, int width) {
    // Written as a negation so that NaN is caught along with zero and negative fractions;
    // converting NaN to int would be undefined.
    if (!(fraction > 0)) {
        return {};
    }
    const int eighths = static_cast<int>(std::min(fraction, 1.0) * width * 8 + 0.5);
    std::string bar;
    for (int k = 0; k < eighths / 8; ++k) {
        bar += "\u2588";
    }
    // U+2589 to U+258F: seven eighths down to one eighth of a block.
    static const char* const partial[] = {"",       "\u258F", "\u258E", "\u258D",
                                          "\u258C", "\u258B", "\u258A", "\u2589"};
    // The index is the number of eighths left over, 0 to 7, and 0 adds nothing.
    bar += partial[eighths % 8];
    return bar;
}
