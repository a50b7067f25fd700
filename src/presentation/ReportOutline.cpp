/*
 * Builds a decision report as a list of blocks (headings, paragraphs, lists, tables, charts) that
 * does not depend on the file format. A document is copied and laid out, then evaluated, and a
 * writer appends the blocks of each chosen section in the order of the section table. A last pass
 * applies French spacing to the texts, so the writing code uses ordinary spaces. A group report
 * takes the same path with the combined document, plus a section on the members. The remaining
 * functions read section lists and file suffixes and draw text bars.
 */
#include "presentation/ReportOutline.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/NumberText.h"
#include "document/Decision.h"
#include "document/DerivedPages.h"
#include "engine/Robustness.h"
#include "engine/Simulation.h"
#include "engine/Strategy.h"
#include "presentation/AnalysisText.h"
#include "presentation/BarLengths.h"
#include "presentation/CertaintyText.h"
#include "presentation/GroupText.h"
#include "presentation/RobustnessTable.h"

namespace valembra {

namespace {

// The report writes numbers the French way, whatever the user's settings.
constexpr char decimalComma = ',';
// Besides filling empty cells, this dash is compared with the robustness table's texts to tell
// which alternatives never win, so the two must stay the same.
const std::string noValue = "—";
const std::string nonBreakingSpace = "\u00A0";

// Built at the first call and kept, so the reference may be held for as long as the program runs.
const RegionalSettings& frenchSettings() {
    static const RegionalSettings settings = RegionalSettings::french();
    return settings;
}

// A share of 0.25 gives "25,0 %". The space is an ordinary one here and becomes non-breaking in
// the final pass.
std::string percentText(double share) {
    return formatFixed(share * 100, 1, decimalComma) + " %";
}

// A table with its header and figure columns, its rows to come.
ReportTable emptyTable(std::vector<std::string> header, std::vector<bool> figures) {
    // The two lists go together, one flag per column, true for a column of figures: whoever adds a
    // header later must add a flag too.
    ReportTable table;
    table.header = std::move(header);
    table.figures = std::move(figures);
    return table;
}

// Writes sections into an outline it does not own. The source, its run and the outline are held by
// reference, so they must outlive the writer. The constructor prepares the names and places of the
// alternatives, which the sections then share.
class OutlineWriter {
public:
    OutlineWriter(const ReportSource& source, ReportOutline& outline)
        : source_(source), run_(source.run), outline_(outline), decision_(source.run.decision) {
        // Entries the run did not count stay at -1. With entries 2 and 5 counted, entry 2 gets
        // place 0 and entry 5 place 1, because the size is read before the name is added.
        indexOfEntry_.fill(-1);
        for (const DecisionAlternative& alternative : decision_.alternatives) {
            indexOfEntry_[alternative.entry] = static_cast<int>(alternatives_.size());
            alternatives_.push_back(alternative.name);
        }
    }

    // Appends one section to the blocks written so far. A section with nothing to say may add no
    // block at all, as the group's does without a group decision.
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
            case ReportSection::Robustness:
                return writeRobustness();
            case ReportSection::Group:
                return writeGroup();
            case ReportSection::EmptyCells:
                return writeEmptyCells();
        }
    }

private:
    template <typename Block>
    void add(Block block) {
        // Naming the block's type picks exactly that alternative of the variant, with no
        // conversion between block types.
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
        // Places count from 0 and the printed numbers from 1, which matches the numbered list of
        // choices and the column numbers of the pair tables.
        return std::to_string(index + 1) + ". " + alternatives_[index];
    }

    void writeQuestion() {
        heading(0, outline_.title);
        std::string origin =
            source_.fileName.empty() ? "Document sans nom" : "Fichier " + source_.fileName;
        // A group report has no file of its own, so the members' names replace the file name as
        // its origin.
        if (source_.group != nullptr) {
            const auto& members = source_.group->group.members;
            origin = "Décision à plusieurs de " + std::to_string(members.size()) + " membres (";
            for (std::size_t k = 0; k < members.size(); ++k) {
                // Three members A, B and C read "A, B et C": nothing before the first, "et" before
                // the last, commas between the others.
                origin += (k == 0 ? "" : k + 1 == members.size() ? " et " : ", ") + members[k].name;
            }
            origin += ")";
        }
        paragraph(origin + ", " + source_.date + ".");
    }

    void writeComments() {
        const std::vector<std::string> lines = source_.document.commentLines();
        // The first line is not repeated in this section, so a document with one line of comments
        // or none gets no heading either.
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
        // A copy, because the list takes its items by move and later sections still need the
        // names.
        std::vector<std::string> names = alternatives_;
        if (names.empty()) {
            paragraph("Aucun choix.");
        } else {
            list(std::move(names), true);
        }
        heading(1, "Critères");
        const std::vector<double>& weights = run_.weights;
        // Without criteria the section ends early: there is no sum to share out and no table to
        // write.
        if (weights.empty()) {
            paragraph("Aucun critère.");
            return;
        }
        double sum = 0;
        for (const double weight : weights) {
            sum += weight;
        }
        // Coefficients 4, 6 and 10 sum to 20, so the first has a share of "20,0 %". When the sum
        // is 0 a share has no meaning: the rows show a dash, the sum's own share stays blank, and
        // nothing is divided by zero.
        ReportTable criteria =
            emptyTable({"Critère", "Coefficient", "Part de la somme"}, {false, true, true});
        for (std::size_t c = 0; c < weights.size(); ++c) {
            criteria.rows.push_back({run_.decision.criteria[c].name,
                                     formatGeneral(weights[c], decimalComma),
                                     sum > 0 ? percentText(weights[c] / sum) : noValue});
        }
        criteria.rows.push_back(
            {"Somme", formatGeneral(sum, decimalComma), sum > 0 ? "100 %" : ""});
        table(std::move(criteria));
        if (const std::string values = criterionValuesSentence(run_.decision.criterionValues);
            !values.empty()) {
            paragraph(values + ".");
        }
    }

    // A value cell as the report shows it: a number the French way, a text
    // that is no number as typed, and a dash for a cell left empty or that no
    // row holds.
    std::string cellText(Page page, int column, const ValueCell& cell) const {
        switch (cell.state()) {
            case CellState::Number:
                // Six digits: a combined document's means read "6,66667".
                return formatGeneral(cell.number(), decimalComma, 6);
            case CellState::Other:
                // The typed text is looked up by page, column and row. An empty one leaves the
                // switch and ends as a dash, like an open cell.
                if (const std::string& text = decision_.otherText(page, column, cell.row());
                    !text.empty()) {
                    return text;
                }
                break;
            case CellState::Open:
            case CellState::Missing:
                break;
        }
        return noValue;
    }

    // The criteria of a derived page's blocks, in page order.
    const std::vector<int>& blocksOf(Page page) const {
        // Orders are stored by the page's position in valuePages. The page must be one of those:
        // the result of the search is not checked.
        const auto at = std::find(valuePages.begin(), valuePages.end(), page);
        return decision_.blockOrder[static_cast<std::size_t>(at - valuePages.begin())];
    }

    // Ratings or ranks: alternatives down, criteria across, a few criteria
    // to a table.
    void writeItemTables(Page page, const std::string& title, const std::string& explanation) {
        heading(1, title);
        const std::vector<int>& blocks = blocksOf(page);
        // The heading is already written, so a page without values says so instead of vanishing
        // from the report.
        if (blocks.empty() || alternatives_.empty()) {
            paragraph("Aucune valeur.");
            return;
        }
        // Ratings and ranks are laid out alike; a pointer to the member chooses which cells are
        // read, and one loop serves both pages.
        const auto cells =
            page == Page::Ratings ? &DecisionCriterion::ratings : &DecisionCriterion::ranks;
        paragraph(explanation + " Une case vide est marquée " + noValue + ".");
        // Cuts the criteria into runs so that a table stays narrow enough. If the limit were 3,
        // seven criteria would give tables of 3, 3 and 1, each repeating the column of choices.
        for (std::size_t from = 0; from < blocks.size(); from += criteriaPerTable) {
            const std::size_t to = std::min(blocks.size(), from + criteriaPerTable);
            ReportTable values = emptyTable({"Choix"}, {false});
            for (std::size_t b = from; b < to; ++b) {
                values.header.push_back(decision_.criteria[blocks[b]].name);
                values.figures.push_back(true);
            }
            for (std::size_t a = 0; a < alternatives_.size(); ++a) {
                std::vector<std::string> row{numbered(a)};
                // A criterion's cells are found by entry number, not by place in the list: the two
                // differ as soon as an entry in between is not counted.
                const int entry = decision_.alternatives[a].entry;
                for (std::size_t b = from; b < to; ++b) {
                    const DecisionCriterion& criterion = decision_.criteria[blocks[b]];
                    row.push_back(cellText(page, 2, (criterion.*cells)[entry]));
                }
                values.rows.push_back(std::move(row));
            }
            table(std::move(values));
        }
    }

    void writeComparisons() {
        heading(1, "Comparaisons");
        const std::vector<int>& blocks = blocksOf(Page::Comparisons);
        const std::size_t count = alternatives_.size();
        if (blocks.empty() || count < 2) {
            paragraph("Aucune paire à comparer.");
            return;
        }
        // Decided once for the whole section, so that the explanation and the tables of all the
        // criteria use the same form: a square up to the limit, one row per alternative beyond it.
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
        // The criteria follow the page's own order of blocks, which need not be that of the
        // criteria list.
        for (const int c : blocks) {
            const DecisionCriterion& criterion = decision_.criteria[c];
            heading(2, criterion.name);
            const PairNotes notes = pairNotes(criterion);
            table(square ? squarePairTable(notes) : pairRowsTable(notes));
        }
    }

    // The notes of one criterion's pairs, by alternative: [a][b] the note of
    // a against b, a dash where no row holds the pair. A pair whose rows come
    // more than once shows the first.
    using PairNotes = std::vector<std::vector<std::string>>;
    PairNotes pairNotes(const DecisionCriterion& criterion) const {
        const std::size_t count = alternatives_.size();
        PairNotes notes(count, std::vector<std::string>(count, noValue));
        // One flag per cell of the square, row after row: with 3 alternatives, the pair of places
        // 0 and 2 sets flags 2 and 6. Setting both directions makes the same pair typed the other
        // way round count as a repeat.
        std::vector<bool> shown(count * count, false);
        for (const PairCells& pair : decision_.pairsOf(criterion)) {
            // Both entries of a pair must be among the counted alternatives, as the -1 of any
            // other would turn into a huge index.
            const auto a = static_cast<std::size_t>(indexOfEntry_[pair.left]);
            const auto b = static_cast<std::size_t>(indexOfEntry_[pair.right]);
            if (shown[a * count + b]) {
                continue;
            }
            shown[a * count + b] = shown[b * count + a] = true;
            // The two notes come from different columns, 2 for the left and 3 for the right; the
            // column matters when a text that is no number has to be looked up.
            notes[a][b] = cellText(Page::Comparisons, 2, pair.leftNote());
            notes[b][a] = cellText(Page::Comparisons, 3, pair.rightNote());
        }
        return notes;
    }

    ReportTable squarePairTable(const PairNotes& notes) const {
        const std::size_t count = alternatives_.size();
        ReportTable square = emptyTable({""}, {false});
        for (std::size_t b = 0; b < count; ++b) {
            square.header.push_back(std::to_string(b + 1));
            square.figures.push_back(true);
        }
        for (std::size_t a = 0; a < count; ++a) {
            std::vector<std::string> row{numbered(a)};
            row.insert(row.end(), notes[a].begin(), notes[a].end());
            // Column 0 holds the name, so alternative a meets itself in column a + 1. That cell is
            // blanked, which sets it apart from the dash of a missing note.
            row[a + 1] = "";
            square.rows.push_back(std::move(row));
        }
        return square;
    }

    // Shows each pair once, in the row of the alternative listed first. The first row of three
    // alternatives may read "2 : 5 – 4 ; 3 : 6 – 3", and the last row has an empty cell because
    // nobody follows it.
    ReportTable pairRowsTable(const PairNotes& notes) const {
        const std::size_t count = alternatives_.size();
        ReportTable rows =
            emptyTable({"Choix", "Face aux suivants (numéro : sa note – l'autre)"}, {false, false});
        for (std::size_t a = 0; a < count; ++a) {
            std::string cell;
            for (std::size_t b = a + 1; b < count; ++b) {
                if (!cell.empty()) {
                    cell += " ; ";
                }
                cell += std::to_string(b + 1) + " : " + notes[a][b] + " – " + notes[b][a];
            }
            rows.rows.push_back({numbered(a), std::move(cell)});
        }
        return rows;
    }

    // Fixed text, the same for any document. Nothing in it is computed, so a change in how scores
    // are made has to be written here by hand.
    void writeMethod() {
        heading(1, "Méthode");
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

    // Warnings and certainty come before the rankings, so that the reader meets the reservations
    // first.
    void writeRankings() {
        heading(1, "Résultats");
        // The alternatives a run leaves out are named where its scores stand.
        for (const RunWarning& warning : run_.evaluation.warnings) {
            paragraph(warning.text);
        }
        writeCertainty();
        for (const Strategy strategy : strategies) {
            heading(2, strategyHeading(strategy));
            writeRanking(run_.evaluation, strategy);
        }
    }

    // While cells are open, how sure the winner is and how many answers the
    // target still needs, as the "Analyse" tab says it; nothing once every
    // cell is answered, where the rankings say it all.
    void writeCertainty() {
        // A negative leader means there is no winner to speak of. The target comes from the
        // source, so the sentence about open questions depends on what the caller asked for.
        const Certainty certainty = assessCertainty(decision_, {.target = source_.certaintyTarget});
        if (certainty.leader < 0 || certainty.status == CertaintyStatus::Complete) {
            return;
        }
        paragraph(certaintySentence(certainty, decision_, frenchSettings()));
        paragraph(openQuestionsSentence(certainty, decision_));
    }

    // One block of a run as a ranking with its bars, which follow the
    // results window's: each entry's share of its block's best score.
    void writeRanking(const Evaluation& evaluation, Strategy strategy) {
        std::vector<double> bars;
        // Lengths are given per grid row, and rows that are not entries have none. Dropping the
        // empty ones leaves one length per entry, block after block.
        for (const std::optional<double>& length : scoreBarLengths(evaluation)) {
            if (length) {
                bars.push_back(*length);
            }
        }
        // The bars run over the blocks in order: skip those of the blocks before.
        std::size_t bar = 0;
        // Relies on a strategy's value being the index of its block. With 4 entries in each block,
        // the third strategy starts at bar 8.
        for (int before = 0; before < static_cast<int>(strategy); ++before) {
            bar += evaluation.blocks[before].entries.size();
        }
        const ResultBlock& block = evaluation.blocks[static_cast<int>(strategy)];
        if (block.entries.empty()) {
            paragraph("Aucun choix à classer.");
            return;
        }
        ReportTable ranking =
            emptyTable({"Place", "Choix", "Score", ""}, {true, false, true, false});
        // The fourth column, left without a header, holds the bars; the index must follow if
        // columns are added before it.
        ranking.barColumn = 3;
        for (const ListedEntry& entry : block.entries) {
            // An entry without a length gets an empty bar instead of reading past the end. A full
            // bar is 20 characters wide.
            ranking.rows.push_back({std::to_string(entry.number), entry.name,
                                    formatScore(entry.score, decimalComma),
                                    textBar(bar < bars.size() ? bars[bar] : 0, 20)});
            ++bar;
        }
        table(std::move(ranking));
    }

    void writeAnalysis() {
        heading(1, "Analyse");
        const RunAnalysis& analysis = run_.analysis;
        // The wording comes from the shared analysis texts; only the arrangement into headings,
        // lists and tables is made here.
        const AnalysisText text = describeAnalysis(analysis, frenchSettings());
        heading(2, stabilityHeading);
        for (const StabilityText& strategy : text.stability) {
            paragraph(strategy.heading + " : " + strategy.summary);
            // A strategy without criteria to list keeps its summary alone, which avoids an empty
            // list.
            if (!strategy.criteria.empty()) {
                list(strategy.criteria);
            }
        }
        heading(2, agreementHeading);
        ReportTable agreement = emptyTable({"Stratégies", "Tau de Kendall"}, {false, true});
        for (const auto& [pair, tau] : text.agreement) {
            agreement.rows.push_back({pair, tau});
        }
        table(std::move(agreement));
        paragraph(tauExplained);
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
        // Points into the analysis instead of copying it, which holds because the analysis belongs
        // to the run and stays unchanged while the section is written.
        struct Found {
            const std::string* criterion;
            const Contradiction* contradiction;
        };
        // Gathers the contradictions of all criteria in one list, since the strongest are chosen
        // across criteria and not within each.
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
        const std::size_t shown = std::min(all.size(), std::size_t{contradictionsInReport});
        // Only the part to be shown is put in order, worst first. What lies beyond it is left
        // unsorted and must not be used.
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shown), all.end(),
                          [](const Found& x, const Found& y) {
                              return isWorseContradiction(*x.contradiction, *y.contradiction);
                          });
        const std::string count = std::to_string(all.size());
        // Three wordings: one contradiction, all of them shown, or only the strongest. The total
        // is always that of all found, so a cut list still tells how many there are.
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
        const std::vector<double>& weights = run_.weights;
        if (weights.empty() || alternatives_.empty()) {
            paragraph("Aucun critère à faire varier.");
            return;
        }
        paragraph(
            "Pour chaque critère, le score total de chaque choix selon le coefficient de ce "
            "critère, les autres restant ce qu'ils sont ; le trait pointillé marque le coefficient "
            "du document, et chaque point rouge un changement de premier.");
        // One range for all the charts, taken from all the coefficients, so that they can be
        // compared by eye.
        const double upTo = coefficientRangeEnd(weights);
        // This name hides the member function that writes headings for the rest of the method, so
        // the section's heading has to be written before it.
        const std::string& heading = strategyHeading(Strategy::Total);
        for (std::size_t k = 0; k < weights.size(); ++k) {
            // Each chart varies the coefficient of one criterion and always plots the total, which
            // is why the loop runs over criteria and not strategies.
            add(ReportChart{
                sensitivity(run_.decision, weights, Strategy::Total, static_cast<int>(k), upTo),
                upTo, heading, run_.decision.criteria[k].name});
        }
    }

    void writeRobustness() {
        heading(1, "Robustesse");
        // The draws are made here, with the default settings, and only when this section is asked
        // for: they are not part of the run. No figures means that nothing could be drawn.
        const std::optional<RobustnessFigures> figures =
            drawRobustness(run_.decision, run_.weights, RobustnessSettings{});
        if (!figures || alternatives_.empty()) {
            paragraph("Aucun choix à classer.");
            return;
        }
        const RobustnessTable total = robustnessTable(*figures, Strategy::Total, decimalComma);
        paragraph(
            "Quand tous les coefficients sont incertains à la fois, des tirages au hasard "
            "de coefficients de même somme (" +
            total.settings +
            ") disent, pour le total, la part des tirages où chaque choix prend chaque "
            "place, la première avec sa marge à 95 %, et la confiance : la part des "
            "tirages où il reste premier avec ses coefficients centraux.");
        paragraph(total.verdict);
        const std::size_t places = total.placeHeadings.size();
        // Places are spread over several tables. If the limit were 5, twelve places would give 5,
        // 5 and 2, and the confidence column would stand once, in the table ending at place 12.
        for (std::size_t from = 0; from < places; from += placesPerTable) {
            const std::size_t to = std::min(places, from + placesPerTable);
            const bool last = to == places;
            ReportTable table = emptyTable({"Choix"}, {false});
            for (std::size_t place = from; place < to; ++place) {
                table.header.push_back(total.placeHeadings[place]);
                table.figures.push_back(true);
            }
            if (last) {
                table.header.push_back("Confiance");
                table.figures.push_back(true);
            }
            for (const RobustnessRow& row : total.rows) {
                std::vector<std::string> cells{row.name};
                // The cells are cut by the same bounds as the headings, so each row needs a text
                // for every place heading.
                cells.insert(cells.end(), row.places.begin() + static_cast<std::ptrdiff_t>(from),
                             row.places.begin() + static_cast<std::ptrdiff_t>(to));
                if (last) {
                    cells.push_back(row.confidence);
                }
                table.rows.push_back(std::move(cells));
            }
            // The local table hides the member function of the same name, hence the explicit this.
            this->table(std::move(table));
        }
        writeCentralCoefficients(total);
    }

    // The mean coefficients of the draws each alternative wins, for those
    // that win some, a few criteria to a table.
    void writeCentralCoefficients(const RobustnessTable& total) {
        // Keeps the rows whose first central coefficient is a real figure: a dash there means that
        // no draw was won, so that there is no mean to show. If none is left, the whole part is
        // dropped, explanation included.
        std::vector<const RobustnessRow*> winners;
        for (const RobustnessRow& row : total.rows) {
            if (!row.central.empty() && row.central.front() != noValue) {
                winners.push_back(&row);
            }
        }
        if (winners.empty()) {
            return;
        }
        paragraph(
            "Les coefficients centraux : la moyenne des coefficients des tirages où le "
            "choix est premier.");
        for (std::size_t from = 0; from < total.criteria.size(); from += criteriaPerTable) {
            const std::size_t to = std::min(total.criteria.size(), from + criteriaPerTable);
            ReportTable table = emptyTable({"Choix"}, {false});
            for (std::size_t c = from; c < to; ++c) {
                table.header.push_back(total.criteria[c]);
                table.figures.push_back(true);
            }
            // The winners appear in each table, so that every part can be read without the others.
            for (const RobustnessRow* row : winners) {
                std::vector<std::string> cells{row->name};
                cells.insert(cells.end(), row->central.begin() + static_cast<std::ptrdiff_t>(from),
                             row->central.begin() + static_cast<std::ptrdiff_t>(to));
                table.rows.push_back(std::move(cells));
            }
            this->table(std::move(table));
        }
    }

    void writeGroup() {
        if (source_.group == nullptr) {
            return;
        }
        // The group gives the names and the figures give indices into it, so the two have to be
        // used together.
        const PreparedGroup& group = source_.group->group;
        const GroupFigures& figures = source_.group->figures;
        heading(1, "Décision à plusieurs");
        paragraph("Ce rapport réunit les documents de " + std::to_string(group.members.size()) +
                  " membres. Ses valeurs sont les « Avis combinés » : chaque case prend la "
                  "moyenne pondérée des valeurs que les membres y ont mises, puis ce document "
                  "est évalué. La « Moyenne des résultats » évalue chaque document tel quel, puis "
                  "fait la moyenne pondérée des scores.");
        ReportTable members =
            emptyTable({"Membre", "Poids", "Son premier choix"}, {false, true, false});
        for (const PreparedMember& member : group.members) {
            members.rows.push_back({member.name, formatGeneral(member.weight, decimalComma),
                                    alternativeOrNone(group, member.firstChoice)});
        }
        table(std::move(members));

        heading(2, "Moyenne des résultats");
        // Only the total of this mean is shown. The scores of the combined inputs are the run
        // itself and stand in the results section.
        writeRanking(figures.meanOfResults, Strategy::Total);

        heading(2, "Accord des membres");
        paragraph("W de Kendall : " + figureText(figures.kendallW, decimalComma) + " (" +
                  agreementWords(figures.kendallW) +
                  ") : 1 quand tous les membres classent les choix dans le même ordre, 0 quand "
                  "leurs classements ne s'accordent pas plus qu'au hasard.");
        // The paragraph on the W stands even without pairs; the table would have only a header, so
        // it is left out then.
        if (!figures.pairwiseTau.empty()) {
            ReportTable pairs = emptyTable({"Membres", "Tau de Kendall"}, {false, true});
            for (const MemberAgreement& pair : figures.pairwiseTau) {
                pairs.rows.push_back(
                    {group.members[pair.first].name + " et " + group.members[pair.second].name,
                     figureText(pair.tau, decimalComma)});
            }
            table(std::move(pairs));
        }

        heading(2, "Où ils diffèrent");
        if (figures.differingCellCount == 0) {
            paragraph("Les membres ne diffèrent sur aucune case remplie.");
        } else {
            paragraph(std::to_string(figures.differingCellCount) +
                      (figures.differingCellCount == 1 ? " case diffère" : " cases diffèrent") +
                      " d'un membre à l'autre ; les plus grands écarts d'abord :");
            ReportTable cells = emptyTable({"Case"}, {false});
            // One column per member, in the group's order. The rows below add their values in that
            // same order, followed by the spread, so the columns line up only if each difference
            // has one value per member.
            for (const PreparedMember& member : group.members) {
                cells.header.push_back(member.name);
                cells.figures.push_back(true);
            }
            cells.header.push_back("Écart");
            cells.figures.push_back(true);
            for (const CellDifference& difference : figures.differences) {
                std::vector<std::string> row{differenceWhere(group, difference.where)};
                for (const std::optional<double>& value : difference.values) {
                    // Six digits, as for the cells of the value pages; a dash marks a member who
                    // left this cell without a value.
                    row.push_back(value ? formatGeneral(*value, decimalComma, 6) : noValue);
                }
                row.push_back(formatGeneral(difference.spread, decimalComma, 6));
                cells.rows.push_back(std::move(row));
            }
            table(std::move(cells));
        }

        heading(2, "Qui fait pencher la décision");
        paragraph(
            "En tête de la moyenne des résultats : " + alternativeOrNone(group, figures.leader) +
            ". Un membre fait pencher la décision quand, sans lui, un autre choix serait en "
            "tête.");
        ReportTable tipping =
            emptyTable({"Membre", "Son premier choix", "Sans ce membre, le premier serait",
                        "Poids qui met son premier choix en tête"},
                       {false, false, false, true});
        for (const TippingMember& member : figures.tippingMembers) {
            const PreparedMember& who = group.members[member.member];
            // The alternative that would lead is named only when leaving the member out changes
            // the leader; otherwise the cell says that nothing changes.
            tipping.rows.push_back(
                {who.name, alternativeOrNone(group, who.firstChoice),
                 member.leavingOutChangesLeader
                     ? alternativeOrNone(group, member.leaderWithout) + " (il fait pencher)"
                     : "inchangé",
                 smallestWeightText(member.smallestWeight, decimalComma)});
        }
        table(std::move(tipping));
    }

    void writeEmptyCells() {
        const std::string sentence = emptyCellsSentence(run_.analysis.emptyCells);
        const std::string proposed = proposedCellsSentence(run_.analysis.proposedCells);
        if (sentence.empty() && proposed.empty()) {
            return;
        }
        // The heading names only what follows: empty cells, proposals, or both. With neither, the
        // method has already returned and no heading is left without text.
        heading(1, proposed.empty()   ? "Cases vides"
                   : sentence.empty() ? "Propositions"
                                      : "Cases vides et propositions");
        if (!sentence.empty()) {
            paragraph(sentence + ".");
        }
        if (!proposed.empty()) {
            paragraph(proposed + ".");
        }
    }

    const ReportSource& source_;
    const RunResults& run_;
    ReportOutline& outline_;
    // The decision as the run counted it: its alternatives, in order, are
    // the report's; indexOfEntry_ gives an entry's place among them.
    const Decision& decision_;
    // Indexed by the entry number, with -1 for an entry that is not in the names below; filled
    // together with them in the constructor.
    std::array<int, alternativeRows> indexOfEntry_{};
    std::vector<std::string> alternatives_;
};

// Every text of a block with French spacing.
struct FrenchSpacing {
    // Visiting the variant needs one overload per block type, so a new kind of block will not
    // compile until it is handled here.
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
    // A chart passes unchanged: whoever puts its names into words has to see to their spacing.
    void operator()(ReportChart&) const {}
};

}  // namespace

// The master list of sections: its order is that of the report, whatever order the caller asks in,
// and its keys are the words accepted in a section list. A section missing here could be neither
// chosen nor written.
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
        {ReportSection::Robustness, "robustesse", "Robustesse"},
        {ReportSection::Group, "groupe", "Décision à plusieurs"},
        {ReportSection::EmptyCells, "cases-vides", "Cases vides"},
    };
    return names;
}

// All sections but the group's, which has nothing to show for a single document. Taken from the
// name table, so a new section joins by itself.
std::vector<ReportSection> documentReportSections() {
    std::vector<ReportSection> sections;
    for (const ReportSectionName& name : reportSectionNames()) {
        if (name.section != ReportSection::Group) {
            sections.push_back(name.section);
        }
    }
    return sections;
}

SectionChoice parseSectionList(std::string_view list) {
    // A document's sections: the group's needs a group decision.
    const std::vector<ReportSection> known = documentReportSections();
    // The search result is used without a check, which holds because the sections passed in come
    // from the name table itself.
    const auto keyOf = [](ReportSection section) -> const std::string& {
        const auto& names = reportSectionNames();
        return std::find_if(names.begin(), names.end(),
                            [&](const ReportSectionName& name) { return name.section == section; })
            ->key;
    };
    std::vector<ReportSection> chosen;
    std::size_t from = 0;
    // The equal sign lets an empty list, or one ending in a comma, yield an empty key, which is
    // then refused as unknown. For "titre,analyse", of 13 characters, the keys start at 0 and 6,
    // and the next start, 14, ends the loop.
    while (from <= list.size()) {
        // With no comma left the search returns npos; the minimum brings it back to the end of the
        // list.
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view key = list.substr(from, comma - from);
        const auto found = std::find_if(known.begin(), known.end(), [&](ReportSection section) {
            return keyOf(section) == key;
        });
        if (found == known.end()) {
            std::string keys;
            for (const ReportSection section : known) {
                keys += (keys.empty() ? "" : ", ") + keyOf(section);
            }
            // The first unknown key stops the reading: no section is returned, and the message
            // lists the keys that would be accepted.
            return {{},
                    "section inconnue : « " + std::string(key) + " » (sections : " + keys + ")"};
        }
        chosen.push_back(*found);
        from = comma + 1;
    }
    SectionChoice choice;
    // Walks the known sections rather than the chosen ones, which restores the report's order and
    // drops repeats: "analyse,titre,titre" gives the title, then the analysis.
    for (const ReportSection section : known) {
        if (std::find(chosen.begin(), chosen.end(), section) != chosen.end()) {
            choice.sections.push_back(section);
        }
    }
    return choice;
}

// Writes the requested sections in the order of the name table. Repeated requests make no
// difference, since each section is only looked for in the list.
ReportOutline reportOutline(const ReportSource& source,
                            const std::vector<ReportSection>& sections) {
    ReportOutline outline;
    // Set before the writer runs, because the question section copies the title into its heading.
    outline.title =
        source.run.evaluation.title.empty() ? "Rapport de décision" : source.run.evaluation.title;
    OutlineWriter writer(source, outline);
    for (const ReportSectionName& name : reportSectionNames()) {
        if (std::find(sections.begin(), sections.end(), name.section) != sections.end()) {
            writer.write(name.section);
        }
    }
    // Spacing comes last, so that it reaches document names and typed texts as well as the
    // report's own sentences. The title needs its own call, being kept outside the blocks.
    outline.title = frenchSpacing(outline.title);
    for (ReportBlock& block : outline.blocks) {
        std::visit(FrenchSpacing{}, block);
    }
    return outline;
}

namespace {

ReportOutline reportOfDocument(const Document& document, const std::string& caption,
                               const std::string& fileName, const std::string& date,
                               const std::vector<ReportSection>& sections, const GroupReport* group,
                               double certaintyTarget) {
    // Laying out the derived pages changes the document, so it is done on a copy and before the
    // run; the evaluation and the tables then read the same pages.
    Document laidOut = document;
    layOutDerivedPages(laidOut);
    const RunResults run = runEvaluation(laidOut, caption, frenchSettings());
    // The copy and the run are locals that the source refers to, so the outline has to be finished
    // before this function returns.
    return reportOutline({laidOut, run, fileName, date, group, certaintyTarget}, sections);
}

}  // namespace

ReportOutline documentReport(const Document& document, const std::string& caption,
                             const std::string& fileName, const std::string& date,
                             const std::vector<ReportSection>& sections, double certaintyTarget) {
    return reportOfDocument(document, caption, fileName, date, sections, nullptr, certaintyTarget);
}

ReportOutline groupReport(const GroupReport& group, const std::string& date,
                          const std::vector<ReportSection>& sections) {
    // The combined document takes the first member's comments, and so its question.
    Document combined = group.figures.combinedDocument;
    // Comments already in the combined document are kept; the pattern's are borrowed only when
    // there are none and the group has members.
    if (!group.group.members.empty() && combined.comments.empty()) {
        combined.comments = group.group.pattern.comments;
    }
    // The file name is empty because the origin line names the members instead. The caption serves
    // as title when there are no comments.
    return reportOfDocument(combined, "Décision à plusieurs", "", date, sections, &group,
                            defaultCertaintyTarget);
}

std::optional<ReportFormat> reportFormatOf(std::string_view path) {
    // Without a slash, rfind returns npos and adding 1 wraps round to 0, so the whole path is the
    // name. Cutting the folders first keeps a dot in a folder's name from passing for a suffix.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    // "Rapport.PDF" gives "pdf". A name ending in a dot gives an empty suffix, which matches no
    // format.
    std::string suffix(name.substr(dot + 1));
    // The characters go in as unsigned because tolower is undefined for negative values, which
    // bytes of accented letters can be.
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

std::string frenchDate(int year, int month, int day) {
    const auto& months = frenchSettings().longMonthNames;
    // French writes the first of the month as an ordinal and the other days as plain numbers.
    const std::string dayText = day == 1 ? "1er" : std::to_string(day);
    // A month outside 1 to 12 is brought to the nearest end, so the lookup stays within the names;
    // the day and the year are written as given.
    return dayText + " " + months[std::clamp(month, 1, 12) - 1] + " " + std::to_string(year);
}

// Turns ordinary spaces into non-breaking ones before ; : ? ! % and a closing quote, and after an
// opening quote. It never adds a space: in "Prix : 4" only the first one changes, and "12:30"
// stays as it is. Running it twice changes nothing more.
std::string frenchSpacing(std::string text) {
    static const std::string openQuote = "«";
    static const std::string closeQuote = "»";
    std::string spaced;
    // A non-breaking space takes two bytes in UTF-8 instead of one, hence the little extra room.
    spaced.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ') {
            const std::string_view next = std::string_view(text).substr(at + 1);
            // Comparing one byte is enough for these marks, as no byte of a longer UTF-8 character
            // equals an ASCII one. The quotes take two bytes and are compared whole.
            const bool beforeMark =
                !next.empty() && std::string_view(";:?!%").find(next[0]) != std::string_view::npos;
            // Looks at the text already written, whose end is what came just before this space.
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
    // Written this way round so that NaN, like zero and negative values, gives an empty bar.
    if (!(fraction > 0)) {
        return {};
    }
    // Rounded to the nearest eighth of a character. A fraction of 0.53 over 20 characters is 84.8
    // eighths, rounded to 85: ten full blocks and a partial one of five eighths. Fractions above 1
    // are cut to a full bar.
    const int eighths = static_cast<int>(std::min(fraction, 1.0) * width * 8 + 0.5);
    std::string bar;
    for (int k = 0; k < eighths / 8; ++k) {
        bar += "\u2588";
    }
    // U+2589 to U+258F: seven eighths down to one eighth of a block.
    static const char* const partial[] = {"",       "\u258F", "\u258E", "\u258D",
                                          "\u258C", "\u258B", "\u258A", "\u2589"};
    // A remainder of 0 picks the empty text, so a whole number of blocks gets nothing added.
    bar += partial[eighths % 8];
    return bar;
}

// The pointers lead into the outline's own blocks, in report order: they hold only while the
// outline lives and its list of blocks is not changed.
std::vector<const ReportChart*> chartsOf(const ReportOutline& outline) {
    std::vector<const ReportChart*> charts;
    for (const ReportBlock& block : outline.blocks) {
        if (const auto* chart = std::get_if<ReportChart>(&block)) {
            charts.push_back(chart);
        }
    }
    return charts;
}

}  // namespace valembra
