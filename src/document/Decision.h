#pragma once
// A decision as a run reads it from a document: the alternatives, the
// criteria with their coefficients, and per criterion the ratings, the pair
// notes and the ranks, each cell a number, left open, or something a run does
// not count. Every figure of the program (the run, the analysis, the
// simulation, the robustness draws, the group, the report) starts from this
// value; none of them reads the pages. readDecision below is the one reader
// of the pages' format (PageFormat.h), with the run's rules for names that
// repeat, rows out of place and cells a run does not read.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/HugePageAllocator.h"
#include "document/Document.h"
#include "document/EmptyValueCells.h"
#include "document/PageFormat.h"
#include "document/ValueLinks.h"

namespace valembra {

// Alternatives are read from rows 1 to 60 of "Choix"; an alternative's entry
// is its row less one, so that lists indexed by entry hold one place per row.
inline constexpr int alternativeRows = lastPairedRow;
// Criteria are read from rows 1 to 62 of "Critères".
inline constexpr int criterionRows = lastInputRow;

// What one value cell holds, as a run counts it.
enum class CellState : std::uint8_t {
    Missing,  // no row of its block holds it: it counts nothing
    Open,     // left empty, "not answered yet": a run counts emptyCellValue
    Number,   // a number, brought into the values' bounds (ValueBounds.h)
    Other,    // a text that is no number, or an empty cell on a page's last
              // row: it counts nothing
};

// One cell: its state, its number (with CellState::Number) and the row of
// the page that holds it (0 when missing).
class ValueCell {
public:
    ValueCell() = default;
    ValueCell(CellState state, double number, int row, bool proposed = false)
        : number_(number), row_(row), state_(state), proposed_(proposed) {}

    CellState state() const { return state_; }
    int row() const { return row_; }
    // The number of a CellState::Number cell, within the bounds; 0 otherwise.
    double number() const { return number_; }
    bool isOpen() const { return state_ == CellState::Open; }
    // A number proposed from the ratings and not yet confirmed: it counts
    // as any number, and is still a question the user has not answered.
    bool proposed() const { return proposed_; }
    // What a run counts for it: its number, emptyCellValue for an open cell,
    // none otherwise.
    std::optional<double> counted() const {
        switch (state_) {
            case CellState::Number:
                return number_;
            case CellState::Open:
                return emptyCellValue;
            case CellState::Missing:
            case CellState::Other:
                break;
        }
        return std::nullopt;
    }

    bool operator==(const ValueCell&) const = default;

private:
    double number_ = 0;
    int row_ = 0;
    CellState state_ = CellState::Missing;
    bool proposed_ = false;
};

// One row of a criterion's block on "Comparaisons": the pair of two
// alternatives (by entry) and the note of each. Kept to 24 bytes: the largest
// documents hold a hundred thousand of them.
class PairCells {
public:
    PairCells(int row, int left, int right, ValueCell leftNote, ValueCell rightNote)
        : leftNumber_(leftNote.number()),
          rightNumber_(rightNote.number()),
          row_(row),
          left(static_cast<std::int8_t>(left)),
          right(static_cast<std::int8_t>(right)),
          leftState_(packed(leftNote)),
          rightState_(packed(rightNote)) {}

    int row() const { return row_; }
    ValueCell leftNote() const { return unpacked(leftState_, leftNumber_); }
    ValueCell rightNote() const { return unpacked(rightState_, rightNumber_); }

private:
    double leftNumber_;
    double rightNumber_;
    int row_;

public:
    std::int8_t left;  // the alternative whose note stands in column 2
    std::int8_t right;

private:
    // A note's state and whether it is proposed, in one byte.
    static constexpr std::uint8_t proposedBit = 0x80;
    static std::uint8_t packed(const ValueCell& note) {
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(note.state()) |
                                         (note.proposed() ? proposedBit : 0));
    }
    ValueCell unpacked(std::uint8_t state, double number) const {
        return {static_cast<CellState>(state & ~proposedBit), number, row_,
                (state & proposedBit) != 0};
    }

    std::uint8_t leftState_;
    std::uint8_t rightState_;
};
static_assert(alternativeRows <= 127, "a pair's alternatives are kept in a byte each");
static_assert(sizeof(PairCells) == 24);

using ValueCells = std::array<ValueCell, alternativeRows>;  // by entry

struct DecisionAlternative {
    int entry = 0;  // its row of "Choix" less one
    std::string name;
};

struct DecisionCriterion {
    std::string name;
    int row = 0;  // its row of "Critères"
    // Column 2 of that row: a number brought into the coefficients' bounds,
    // open when empty (up to the rows a run counts), Other when it is no number.
    ValueCell coefficient;
    ValueCells ratings;
    ValueCells ranks;
    // Its pair rows in page order: where they stand in Decision::pairCells.
    struct {
        std::size_t first = 0;
        std::size_t count = 0;
    } pairs;

    // The weight a run gives it: coefficientWeight of its coefficient (below).
    double weight() const;
};

// A named row of "Choix" past row 60: the document keeps it (and "Notations"
// lists it), but the pairs and ranks pages hold 60 alternatives, so no
// strategy scores it.
struct LeftOutAlternative {
    int row = 0;
    std::string name;

    bool operator==(const LeftOutAlternative&) const = default;
};

// The value cells a run reads that were left open, per derived page.
struct EmptyCellCounts {
    int ratings = 0;
    int comparisons = 0;  // cells, two to a pair row
    int ranks = 0;

    int total() const { return ratings + comparisons + ranks; }
    bool operator==(const EmptyCellCounts&) const = default;
};

// The value cells that hold a proposal from the ratings not yet confirmed,
// per page that gets proposals; each counts as the number it holds.
struct ProposedCellCounts {
    int comparisons = 0;  // cells, two to a pair row
    int ranks = 0;

    int total() const { return comparisons + ranks; }
    bool operator==(const ProposedCellCounts&) const = default;
};

// A cell a run does not count for its text: where it stands and the text, for
// the views that show a cell as the user left it.
struct OtherText {
    Page page = Page::Ratings;
    int column = 0;
    int row = 0;
    std::string text;
};

// The derived pages in the order of the strategies that read them.
inline constexpr std::array<Page, 3> valuePages = {Page::Ratings, Page::Comparisons, Page::Ranks};

struct Decision {
    std::vector<DecisionAlternative> alternatives;  // the named rows 1 to 60 of "Choix"
    std::vector<LeftOutAlternative> leftOut;        // the named rows after them
    std::vector<DecisionCriterion> criteria;        // the named rows 1 to 62 of "Critères"
    // Per derived page (in valuePages order), the criteria of its blocks in
    // page order: the order in which a strategy adds them up. A criterion
    // whose page holds no block of it is in no list.
    std::array<std::vector<int>, 3> blockOrder;
    EmptyCellCounts emptyCells;
    ProposedCellCounts proposedCells;
    // The direction and scale of the listed criteria whose ratings were
    // placed from values (ValueLinks.h), in the order of their lines.
    std::vector<CriterionValues> criterionValues;
    // The value cells of Other state that hold a text, in page, row and
    // column order.
    std::vector<OtherText> otherTexts;
    // The pair rows of every criterion, block after block in page order, in
    // one block of memory: the largest documents hold a hundred thousand,
    // which as many small blocks would fault in page by page.
    std::vector<PairCells, HugePageAllocator<PairCells>> pairCells;

    // The pair rows of one criterion, in page order.
    std::span<const PairCells> pairsOf(const DecisionCriterion& criterion) const {
        return std::span(pairCells).subspan(criterion.pairs.first, criterion.pairs.count);
    }
    // The weights a run gives the criteria, in order.
    std::vector<double> weights() const;
    // The text of an Other cell; empty for an empty one or any other cell.
    const std::string& otherText(Page page, int column, int row) const;
};

// The coefficient cell of `row` of "Critères" (column 2) as a run reads it,
// and the weight a run gives such a cell: its number, emptyCellValue when
// open, 0 when it holds no number.
ValueCell readCoefficient(const Table& criteria, int row);
double coefficientWeight(const ValueCell& coefficient);
// The criteria of "Critères" as readDecision reads them, their values left
// missing: what changing a coefficient needs to know.
std::vector<DecisionCriterion> readCriteria(const Table& criteria);

// Reads `document` as a run does. A row of a derived page belongs to the
// block of the nearest title row above it; rows above the first title are
// skipped. The k-th title of a name is the block of the k-th criterion of that
// name, and a title that names no criterion (or one too many) opens a block
// that is skipped. Within a block, the k-th row of an item text goes to the
// k-th alternative (or pair) of that text; rows past them are skipped.
Decision readDecision(const Document& document);

}  // namespace valembra
