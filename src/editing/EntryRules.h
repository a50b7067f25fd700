#pragma once
// What typing does in the five tables: which characters each column takes,
// the default coefficient of a criterion, how Up and Down pass over the title
// rows of the derived pages, how ratings, comparisons and ranks are brought
// back into range, and which cells may hold the cursor. Each rule is a
// function of the document, the current cell and the key; the window calls
// them from the grid's hooks and moves its cursor where they say.

#include <string>
#include <string_view>

#include "core/GridKey.h"
#include "core/RegionalSettings.h"
#include "core/Result.h"
#include "document/Document.h"

namespace valembra {

// The character rule of the grid on `page` for a character typed in `column`:
// the character to insert, or 0 when it is discarded. Backspace always passes.
char32_t filterCharacter(Page page, int column, char32_t typed, const RegionalSettings& settings);

// The character event: filters `typed` in place. A key changes the document
// only through the cell's text, so a discarded character changes nothing. A
// character that would make a coefficient cell read a number above
// largestCoefficient (ValueBounds.h), typed between the editor's texts
// `around`, is discarded too; backspace still passes, and a file or a paste
// is brought into the bounds when the run reads it.
void keyPress(Document& document, Page page, int column, char32_t& typed,
              const RegionalSettings& settings, const EditorText& around);

// Critères, on Up or Down: a named criterion without a coefficient gets "1"
// in the row being left.
void defaultCoefficient(Table& criteria, GridKey key);

// Derived pages: the current row after passing title rows, before the grid's
// own move. Row 1 is never kept: the cursor goes to row 3 from there.
int rowAfterPassingTitles(const Table& table, Page page, GridKey key);

// Derived pages: the row that takes the cursor when a click or a move aims
// at `row`. A title row never holds the cursor, so that no key reaches its
// marker: the cursor goes to the first row below that is no title (the
// first item row of its block; on a page without alternatives, where the
// titles follow one another, the first row after them), or with none below
// to the nearest one above; 0 when every row is a title.
int cursorRow(const Table& table, Page page, int row);

// Derived pages: brings the value of `row` into its range and writes it back
// in its canonical form. Empty cells, title markers and text that is not a
// number are left alone.
void bringIntoRange(Document& document, Page page, int row, const RegionalSettings& settings);

// The key-down event of a derived page, its two steps in the page's order;
// keys that edit the cell's text pass the title rows only. Returns the row
// the cursor must stand on before the grid's own move.
int derivedPageKeyDown(Document& document, Page page, GridKey key,
                       const RegionalSettings& settings);

// The row whose value that event brings into range, or 0 for a key that
// edits the cell's text: on Comparaisons the row being left, on the other
// two the row after passing titles. That is row 3, not the row being left,
// after Up from row 2 and after most keys on row 1.
int rowBroughtIntoRange(const Table& table, Page page, GridKey key);

// A text put into the value cell of a row (column 2 of Critères, Notations,
// Comparaisons or Classements) at once, by a paste, judged as if typed into
// the empty cell and the row then left: every character must pass the
// character rule (blanks aside, which typing drops too; either decimal mark
// reads as the regional one), and the value must already be in its range,
// where typing would bring it there. An empty text empties the cell.
struct EnteredValue {
    std::string text;        // what the cell holds then: the value's canonical text
    std::string complement;  // Comparaisons: the note of column 3, 9 minus the other
};
// Why a value is not taken: the range it is not in.
enum class ValueRefusalKind { NotCoefficient, NotNote, NotRank };
struct ValueRefusal {
    ValueRefusalKind kind = ValueRefusalKind::NotNote;
    int rankCount = 0;  // NotRank: the largest rank
};
Result<EnteredValue, ValueRefusal> enterValue(const Document& document, Page page,
                                              std::string_view text,
                                              const RegionalSettings& settings);

// The words that follow the refused text in quotes: "n'est pas une note de
// 0 à 9", "n'est pas un rang de 1 à 4", "n'est pas un coefficient de 0 à ...".
std::string refusalText(const ValueRefusal& refusal);

// The text of a comparison note's partner in column 3, or nothing when
// `note` is no note.
std::string complementNote(std::string_view note, const RegionalSettings& settings);

// Whether the cursor may go to `column` of the grid on `page`.
bool maySelect(Page page, int column);

// Named alternatives in rows 1..60 of Choix: the largest rank.
int rankedAlternativeCount(const Document& document);

}  // namespace valembra
