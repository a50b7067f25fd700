#include "editing/EntryRules.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "document/ValueBounds.h"

namespace valembra {

namespace {

constexpr char32_t backspace = 8;
constexpr char32_t discarded = 0;

// A rating and each note of a comparison go from 0 to 9; the two notes of
// a pair add up to 9.
constexpr double lowestNote = 0;
constexpr double highestNote = 9;

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Whether a coefficient cell still reads no number above the bound once
// `typed` (a digit or a decimal mark, as the character rule keeps them) is
// in. Text that is no number reads 0, and typing may go on through it.
bool keepsCoefficientUsable(const EditorText& around, char32_t typed) {
    const std::string text = around.before + static_cast<char>(typed) + around.after;
    const auto value = parseDecimal(text);
    return !value || *value <= largestCoefficient;
}

}  // namespace

char32_t filterCharacter(Page page, int column, char32_t typed, const RegionalSettings& settings) {
    if (typed == backspace) {
        return typed;
    }
    if (typed == U'\t') {
        return discarded;  // a cell never holds a tab: the file format could not store it
    }
    const char32_t separator = static_cast<unsigned char>(settings.decimalSeparator);
    if (column != 2) {
        return typed;
    }
    switch (page) {
        case Page::Choices:
        case Page::Comments:
            return typed;
        case Page::Criteria:
        case Page::Ratings:
            // A coefficient or a rating takes either mark and keeps the regional one.
            if (typed == U',' || typed == U'.') {
                return separator;
            }
            return isDigit(typed) ? typed : discarded;
        case Page::Comparisons:
            if (typed == U';') {
                return separator;
            }
            return isDigit(typed) || typed == separator ? typed : discarded;
        case Page::Ranks:
            return isDigit(typed) ? typed : discarded;
    }
    return discarded;
}

void keyPress(Document&, Page page, int column, char32_t& typed, const RegionalSettings& settings,
              const EditorText& around) {
    typed = filterCharacter(page, column, typed, settings);
    if (page == Page::Criteria && column == 2 && typed != backspace && typed != discarded &&
        !keepsCoefficientUsable(around, typed)) {
        typed = discarded;
    }
}

void defaultCoefficient(Table& criteria, GridKey key) {
    if (key != GridKey::Up && key != GridKey::Down) {
        return;
    }
    const int row = criteria.currentRow();
    if (criteria.cell(2, row).empty() && !criteria.cell(1, row).empty()) {
        criteria.setCell(2, row, "1");
    }
}

int rowAfterPassingTitles(const Table& table, Page page, GridKey key) {
    int row = table.currentRow();
    if (key == GridKey::Down && isTitleRow(table, page, row + 1)) {
        row += 1;
    } else if (key == GridKey::Up && isTitleRow(table, page, row - 1)) {
        row -= 1;
    }
    return row < 2 ? 3 : row;
}

int cursorRow(const Table& table, Page page, int row) {
    if (!isTitleRow(table, page, row)) {
        return row;
    }
    for (int below = row + 1; below < table.rowCount(); ++below) {
        if (!isTitleRow(table, page, below)) {
            return below;
        }
    }
    for (int above = row - 1; above >= 1; --above) {
        if (!isTitleRow(table, page, above)) {
            return above;
        }
    }
    return 0;
}

int rankedAlternativeCount(const Document& document) {
    int count = 0;
    for (int row = 1; row <= document.choices.lastStoredRow(lastPairedRow); ++row) {
        count += document.choices.cell(1, row).empty() ? 0 : 1;
    }
    return count;
}

void bringIntoRange(Document& document, Page page, int row, const RegionalSettings& settings) {
    Table& table = *document.table(page);
    const std::string_view text = table.cell(2, row);
    if (text.empty() || text.front() == '/') {
        return;
    }
    const char separator = settings.decimalSeparator;
    switch (page) {
        case Page::Ratings:
            if (const auto value = parseDecimal(text)) {
                table.setCell(
                    2, row, formatGeneral(std::clamp(*value, lowestNote, highestNote), separator));
            }
            return;
        case Page::Comparisons:
            if (const auto value = parseDecimal(text)) {
                const double note = std::clamp(*value, lowestNote, highestNote);
                table.setCell(2, row, formatGeneral(note, separator));
                table.setCell(3, row, formatGeneral(highestNote - note, separator));
            }
            return;
        case Page::Ranks:
            if (const auto rank = parseInteger(text)) {
                // Clamped to 1 first, then to N: with no alternative every rank is 0.
                const int count = rankedAlternativeCount(document);
                table.setCell(2, row, std::to_string(std::min(std::max(*rank, 1), count)));
            }
            return;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            return;
    }
}

int rowBroughtIntoRange(const Table& table, Page page, GridKey key) {
    // While the user types into the cell the value is left as it stands:
    // rewriting "3," as "3" before the next digit would make 3,5 into 35.
    if (key == GridKey::Character || key == GridKey::Delete) {
        return 0;
    }
    return page == Page::Comparisons ? table.currentRow() : rowAfterPassingTitles(table, page, key);
}

int derivedPageKeyDown(Document& document, Page page, GridKey key,
                       const RegionalSettings& settings) {
    const Table& table = *document.table(page);
    // Bringing a value into range rewrites no title marker, so passing the
    // titles lands on the same row before or after it.
    if (const int row = rowBroughtIntoRange(table, page, key)) {
        bringIntoRange(document, page, row, settings);
    }
    return rowAfterPassingTitles(table, page, key);
}

namespace {

// The blanks typing drops from a number, and those a spreadsheet writes
// between groups of digits (no-break and narrow no-break spaces).
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ' ') {
            continue;
        }
        if (text.substr(at).starts_with("\xC2\xA0")) {
            at += 1;
            continue;
        }
        if (text.substr(at).starts_with("\xE2\x80\xAF")) {
            at += 2;
            continue;
        }
        kept += text[at];
    }
    return kept;
}

// The text as the value cell of `page` would take it key by key, either
// mark read as the regional one; nothing when a key would be discarded.
std::optional<std::string> typedNumber(Page page, std::string_view text,
                                       const RegionalSettings& settings) {
    std::string typed;
    for (const char c : withoutBlanks(text)) {
        const char32_t key = c == ',' || c == '.'
                                 ? static_cast<unsigned char>(settings.decimalSeparator)
                                 : static_cast<unsigned char>(c);
        const char32_t kept = filterCharacter(page, 2, key, settings);
        if (kept == discarded || kept == backspace) {
            return std::nullopt;
        }
        typed += static_cast<char>(kept);
    }
    return typed;
}

// A whole number as a French message writes it: "100 000 000".
std::string withDigitGroups(double value) {
    std::string digits = formatGeneral(value, ',');
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ' ');
    }
    return digits;
}

}  // namespace

Result<EnteredValue, ValueRefusal> enterValue(const Document& document, Page page,
                                              std::string_view text,
                                              const RegionalSettings& settings) {
    const char separator = settings.decimalSeparator;
    const std::optional<std::string> typed = typedNumber(page, text, settings);
    if (typed && typed->empty()) {
        return EnteredValue{};  // an empty value cell counts for 1
    }
    switch (page) {
        case Page::Criteria: {
            const auto value = typed ? parseDecimal(*typed) : std::nullopt;
            if (!value || !isUsableCoefficient(*value)) {
                return ValueRefusal{ValueRefusalKind::NotCoefficient};
            }
            return EnteredValue{*typed, {}};
        }
        case Page::Ratings:
        case Page::Comparisons: {
            const auto value = typed ? parseDecimal(*typed) : std::nullopt;
            if (!value || *value < lowestNote || *value > highestNote) {
                return ValueRefusal{ValueRefusalKind::NotNote};
            }
            return EnteredValue{formatGeneral(*value, separator),
                                page == Page::Comparisons
                                    ? formatGeneral(highestNote - *value, separator)
                                    : std::string()};
        }
        case Page::Ranks: {
            const int count = rankedAlternativeCount(document);
            const auto rank = typed ? parseInteger(*typed) : std::nullopt;
            if (!rank || *rank < 1 || *rank > count) {
                return ValueRefusal{ValueRefusalKind::NotRank, count};
            }
            return EnteredValue{std::to_string(*rank), {}};
        }
        case Page::Choices:
        case Page::Comments:
            break;
    }
    return EnteredValue{std::string(text), {}};  // no value cell: the text is a name or a line
}

std::string refusalText(const ValueRefusal& refusal) {
    switch (refusal.kind) {
        case ValueRefusalKind::NotCoefficient:
            return "n'est pas un coefficient de 0 à " + withDigitGroups(largestCoefficient);
        case ValueRefusalKind::NotNote:
            return "n'est pas une note de 0 à 9";
        case ValueRefusalKind::NotRank:
            return "n'est pas un rang de 1 à " + std::to_string(refusal.rankCount);
    }
    return "n'est pas une note de 0 à 9";
}

std::string complementNote(std::string_view note, const RegionalSettings& settings) {
    const auto value = parseDecimal(note);
    return value ? formatGeneral(highestNote - *value, settings.decimalSeparator) : std::string();
}

bool maySelect(Page page, int column) {
    switch (page) {
        case Page::Ratings:
        case Page::Ranks:
            return column != 1;
        case Page::Comparisons:
            return column != 1 && column != 3;
        case Page::Choices:
        case Page::Criteria:
        case Page::Comments:
            return true;
    }
    return true;
}

}  // namespace valembra
