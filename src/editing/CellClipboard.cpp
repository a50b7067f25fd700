#include "editing/CellClipboard.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "editing/EntryRules.h"

namespace valembra {

namespace {

// A status bar shows a long pasted text by its start.
constexpr std::size_t longestQuotedText = 40;

bool isValueColumn(Page page, int column) {
    return page != Page::Choices && page != Page::Comments && column >= 2;
}

// A row of a derived page that takes values: a named row under a title.
bool isItemRow(const Table& table, Page page, int row) {
    return !isTitleRow(table, page, row) && !table.cell(1, row).empty();
}

// The last row of Choix or Critères that a paste writes: the last one a
// save keeps (the table's last row is its blank entry row).
int lastListRow(const Table& table) {
    return table.rowCount() - 2;
}

// A cell holds no tab nor line break (Table.h): the text as it will read.
std::string asCellText(std::string_view text) {
    std::string cell(text);
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return cell;
}

std::string withRegionalMark(std::string_view text, char separator) {
    std::string cell(text);
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == ',' || c == '.'; }, separator);
    return cell;
}

// The text in French quotes, cut after its first characters when long.
std::string quoted(std::string_view text) {
    std::string shown = asCellText(text);
    if (shown.size() > longestQuotedText) {
        std::size_t cut = longestQuotedText;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a character
        }
        shown = shown.substr(0, cut) + "…";
    }
    return "« " + shown + " »";
}

bool sameNumber(std::string_view text, std::string_view expected) {
    const auto value = parseDecimal(text);
    const auto wanted = parseDecimal(expected);
    return value && wanted && *value == *wanted;
}

// Collects a paste: the cells to write and the first refusal.
class PasteBuilder {
public:
    PasteBuilder(const Document& document, Page page, const RegionalSettings& settings)
        : document_(document), page_(page), table_(*document.table(page)), settings_(settings) {}

    void pasteRow(int row, int firstColumn, const std::vector<std::string>& texts) {
        rowNote_.reset();
        namedCriterion_ = false;
        coefficient_.reset();
        for (std::size_t at = 0; at < texts.size(); ++at) {
            pasteCell(firstColumn + static_cast<int>(at), row, texts[at]);
        }
        giveDefaultCoefficient(row);
    }

    // A value of a named block, placed on the item row its names found.
    void pasteValue(int row, const std::string& text) {
        rowNote_.reset();
        if (table_.cell(2, row) != asCellText(text)) {
            pasteIntoDerivedPage(2, row, text);
        }
    }

    void refuse(std::string_view text, const std::string& reason) {
        if (paste_.refused++ == 0) {
            paste_.firstRefusal =
                std::string(pageName(page_)) + " : " + quoted(text) + " " + reason;
        }
    }

    // A cell left out with a name refused before it, which the report names.
    void leaveOut() { ++paste_.refused; }

    CellPaste take() { return std::move(paste_); }

private:
    void pasteCell(int column, int row, const std::string& text) {
        if (table_.cell(column, row) == asCellText(text)) {
            return;  // nothing changes
        }
        if (column >= table_.columnCount()) {
            refuse(row, text, "tombe à droite de la dernière colonne");
            return;
        }
        switch (page_) {
            case Page::Choices:
            case Page::Criteria:
                pasteIntoList(column, row, text);
                return;
            case Page::Ratings:
            case Page::Comparisons:
            case Page::Ranks:
                pasteIntoDerivedPage(column, row, text);
                return;
            case Page::Comments:
                return;
        }
    }

    void pasteIntoList(int column, int row, const std::string& text) {
        if (row > lastListRow(table_)) {
            refuse(row, text,
                   "tombe après la ligne " + std::to_string(lastListRow(table_)) +
                       ", la dernière de la liste");
            return;
        }
        if (column == 1) {
            write(1, row, asCellText(text));
            namedCriterion_ = page_ == Page::Criteria && !text.empty();
            return;
        }
        const Result<EnteredValue, ValueRefusal> entered =
            enterValue(document_, page_, text, settings_);
        if (!entered) {
            refuse(row, text, refusalText(entered.reason()));
            return;
        }
        coefficient_ = paste_.cells.size();
        write(column, row, entered.value().text);
    }

    // A criterion named by the paste and left without a coefficient gets 1.
    void giveDefaultCoefficient(int row) {
        if (!namedCriterion_) {
            return;
        }
        if (!coefficient_) {
            if (table_.cell(2, row).empty()) {
                write(2, row, "1");
            }
        } else if (paste_.cells[*coefficient_].text.empty()) {
            paste_.cells[*coefficient_].text.push_back('1');
        }
    }

    void pasteIntoDerivedPage(int column, int row, const std::string& text) {
        if (isTitleRow(table_, page_, row)) {
            refuse(row, text, "tombe sur la ligne de titre d'un critère");
        } else if (table_.cell(1, row).empty()) {
            refuse(row, text, "tombe sous la dernière ligne à remplir");
        } else if (column == 1) {
            refuse(row, text, "tombe sur un nom, qui vient des pages Choix et Critères");
        } else if (column == 3) {
            pastePartnerNote(row, text);
        } else {
            const Result<EnteredValue, ValueRefusal> entered =
                enterValue(document_, page_, text, settings_);
            if (!entered) {
                refuse(row, text, refusalText(entered.reason()));
                return;
            }
            write(2, row, entered.value().text);
            if (page_ == Page::Comparisons) {
                write(3, row, entered.value().complement);
                rowNote_ = entered.value().text;
            }
        }
    }

    // Column 3 of Comparaisons holds 9 minus the note of column 2: a pasted
    // one that says so is taken, any other refused.
    void pastePartnerNote(int row, const std::string& text) {
        const std::string note = rowNote_.value_or(std::string(table_.cell(2, row)));
        const std::string partner = complementNote(note, settings_);
        const bool agrees =
            note.empty() ? std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })
                         : sameNumber(text, partner);
        if (!agrees) {
            refuse(row, text, "n'est pas 9 moins la note à sa gauche");
        } else if (!rowNote_) {
            write(3, row, partner);
        }
    }

    void write(int column, int row, std::string text) {
        paste_.cells.push_back({column, row, std::move(text)});
    }

    void refuse(int row, std::string_view text, const std::string& reason) {
        if (paste_.refused++ == 0) {
            paste_.firstRefusal = std::string(pageName(page_)) + ", ligne " + std::to_string(row) +
                                  " : " + quoted(text) + " " + reason;
        }
    }

    const Document& document_;
    Page page_;
    const Table& table_;
    const RegionalSettings& settings_;
    CellPaste paste_;
    std::optional<std::string> rowNote_;      // the note this paste gives the row
    bool namedCriterion_ = false;             // the paste names the row's criterion
    std::optional<std::size_t> coefficient_;  // the row's coefficient among the cells written
};

// A block row landing on a title row is laid on it only when it repeats
// it, as a page copied whole brings its titles: one of its cells holds the
// text of the title row's cell it lands on. Any other row, values pasted
// down a column, passes over the title row to the item rows below it.
bool repeatsTitleRow(const Table& table, int column, int row,
                     const std::vector<std::string>& texts) {
    for (std::size_t at = 0; at < texts.size(); ++at) {
        const std::string_view title = table.cell(column + static_cast<int>(at), row);
        if (!title.empty() && title == asCellText(texts[at])) {
            return true;
        }
    }
    return false;
}

// A name as the block or the page holds it, without the spaces around it
// (the indent of an item row, a spreadsheet's stray space).
std::string_view trimmedName(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The criteria of Notations or Classements as the page lays them out: each
// title with the rows of its alternatives, in page order.
struct PageCriterion {
    std::string_view name;
    std::vector<std::pair<std::string_view, int>> items;  // alternative, row
};
using PageItems = std::vector<PageCriterion>;

PageItems itemsOf(const Table& table, Page page) {
    PageItems items;
    for (int row = 1; row < table.rowCount(); ++row) {
        if (isTitleRow(table, page, row)) {
            items.push_back({trimmedName(table.cell(1, row)), {}});
        } else if (!items.empty() && !table.cell(1, row).empty()) {
            items.back().items.emplace_back(trimmedName(table.cell(1, row)), row);
        }
    }
    return items;
}

// The `occurrence`-th (from 0) of `names` equal to `name`, as the layout
// pairs duplicates in order; -1 when there is none.
template <typename Names, typename NameOf>
int nthNamed(const Names& names, std::string_view name, int occurrence, NameOf nameOf) {
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (nameOf(names[at]) == name && occurrence-- == 0) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

int criterionIndex(const PageItems& items, std::string_view name, int occurrence) {
    return nthNamed(items, name, occurrence, [](const PageCriterion& c) { return c.name; });
}

// The alternatives are those of the first criterion: every title lists the same.
int alternativeIndex(const PageItems& items, std::string_view name, int occurrence) {
    if (items.empty()) {
        return -1;
    }
    return nthNamed(items.front().items, name, occurrence,
                    [](const std::pair<std::string_view, int>& item) { return item.first; });
}

// A block is a decision table when its first row, past the corner, names a
// criterion of the page and its first column, past the corner, one of its
// alternatives.
bool isNamedBlock(const PageItems& items, const CellBlock& block) {
    if (block.size() < 2) {
        return false;
    }
    const std::vector<std::string>& header = block.front();
    const bool namesCriterion = std::any_of(
        header.begin() + (header.empty() ? 0 : 1), header.end(),
        [&](const std::string& cell) { return criterionIndex(items, trimmedName(cell), 0) >= 0; });
    const bool namesAlternative =
        std::any_of(block.begin() + 1, block.end(), [&](const std::vector<std::string>& cells) {
            return !cells.empty() && alternativeIndex(items, trimmedName(cells.front()), 0) >= 0;
        });
    return namesCriterion && namesAlternative;
}

// The rows a decision table may carry beside its alternatives: a paste sets
// ratings or ranks, and passes them over.
bool isTableLabel(std::string_view text) {
    std::string label(trimmedName(text));
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return label == "coefficient" || label == "coefficients" || label == "poids" ||
           label == "sens" || label == "échelle" || label == "Échelle" || label == "echelle";
}

// Counts the earlier occurrences of each name, to pair duplicates in order.
class Occurrences {
public:
    int next(std::string_view name) { return seen_[std::string(name)]++; }

private:
    std::map<std::string, int> seen_;
};

void pasteNamedBlock(PasteBuilder& builder, const PageItems& items, const CellBlock& block) {
    const std::vector<std::string>& header = block.front();
    std::vector<int> criteria(header.size(), -1);  // per block column
    Occurrences criterionNames;
    for (std::size_t column = 1; column < header.size(); ++column) {
        const std::string_view name = trimmedName(header[column]);
        if (!name.empty()) {
            criteria[column] = criterionIndex(items, name, criterionNames.next(name));
            if (criteria[column] < 0) {
                builder.refuse(header[column], "ne nomme aucun critère de la page");
            }
        }
    }
    Occurrences alternativeNames;
    for (std::size_t at = 1; at < block.size(); ++at) {
        const std::vector<std::string>& cells = block[at];
        const std::string_view name = cells.empty() ? std::string_view() : trimmedName(cells[0]);
        int alternative = -1;
        if (!name.empty()) {
            alternative = alternativeIndex(items, name, alternativeNames.next(name));
            if (alternative < 0 && isTableLabel(name)) {
                continue;
            }
            if (alternative < 0) {
                builder.refuse(cells[0], "ne nomme aucun choix de la page");
            }
        }
        for (std::size_t column = 1; column < cells.size(); ++column) {
            const std::string& text = cells[column];
            const int criterion = column < criteria.size() ? criteria[column] : -1;
            const auto& rows = criterion >= 0 ? items[criterion].items : items.front().items;
            if (alternative >= 0 && criterion >= 0 && alternative < static_cast<int>(rows.size())) {
                builder.pasteValue(rows[alternative].second, text);
            } else if (text.empty()) {
                // nothing to place
            } else if (!name.empty() && alternative < 0) {
                builder.leaveOut();  // beside the name refused
            } else if (name.empty()) {
                builder.refuse(text, "n'a aucun choix à sa gauche");
            } else if (column < header.size() && !trimmedName(header[column]).empty()) {
                builder.leaveOut();  // under the name refused
            } else {
                builder.refuse(text, "n'a aucun critère au-dessus");
            }
        }
    }
}

}  // namespace

CellBlock copyCells(const Document& document, Page page, const CellRange& range,
                    const RegionalSettings& settings) {
    CellBlock block;
    const Table* table = document.table(page);
    if (!table) {
        return block;
    }
    for (int row = range.top; row <= range.bottom; ++row) {
        std::vector<std::string>& cells = block.emplace_back();
        for (int column = range.left; column <= range.right; ++column) {
            const std::string_view text = table->cell(column, row);
            cells.push_back(isValueColumn(page, column) && parseDecimal(text)
                                ? withRegionalMark(text, settings.decimalSeparator)
                                : std::string(text));
        }
    }
    return block;
}

std::string pageText(const Document& document, Page page, const RegionalSettings& settings) {
    const Table* table = document.table(page);
    if (!table) {
        std::string text;
        for (const std::string& line : document.commentLines()) {
            text += line;
            text += '\n';
        }
        return text;
    }
    const CellBlock block = copyCells(document, page, usedRange(*table), settings);
    const bool holdsText = std::any_of(block.begin(), block.end(), [](const auto& cells) {
        return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return !c.empty(); });
    });
    return holdsText ? writeTabText(block) : std::string();
}

std::vector<CellText> emptiedCells(const Document& document, Page page, const CellRange& range) {
    std::vector<CellText> cells;
    const Table* table = document.table(page);
    if (!table) {
        return cells;
    }
    const int right = std::min(range.right, table->columnCount() - 1);
    const int bottom = std::min(range.bottom, table->lastStoredRow(table->rowCount() - 1));
    for (int row = range.top; row <= bottom; ++row) {
        switch (page) {
            case Page::Choices:
            case Page::Criteria:
                for (int column = range.left; column <= right; ++column) {
                    cells.push_back({column, row, {}});
                }
                break;
            case Page::Comparisons:
                if (isItemRow(*table, page, row) && range.right >= 2 && range.left <= 3) {
                    cells.push_back({2, row, {}});
                    cells.push_back({3, row, {}});
                }
                break;
            case Page::Ratings:
            case Page::Ranks:
                if (isItemRow(*table, page, row) && range.contains(2, row)) {
                    cells.push_back({2, row, {}});
                }
                break;
            case Page::Comments:
                break;
        }
    }
    return cells;
}

CellPaste pasteCells(const Document& document, Page page, int column, int row,
                     const CellBlock& block, const RegionalSettings& settings) {
    const Table* table = document.table(page);
    if (!table) {
        return {};
    }
    PasteBuilder builder(document, page, settings);
    if (page == Page::Ratings || page == Page::Ranks) {
        const PageItems items = itemsOf(*table, page);
        if (isNamedBlock(items, block)) {
            pasteNamedBlock(builder, items, block);
            return builder.take();
        }
    }
    const bool titled = isDerivedPage(page);
    int skipped = 0;
    for (std::size_t at = 0; at < block.size(); ++at) {
        int target = row + static_cast<int>(at) + skipped;
        while (titled && isTitleRow(*table, page, target) &&
               !repeatsTitleRow(*table, column, target, block[at])) {
            ++target;
            ++skipped;
        }
        builder.pasteRow(target, column, block[at]);
    }
    return builder.take();
}

std::string pasteReport(const CellPaste& paste) {
    if (paste.refused == 0) {
        return {};
    }
    return std::to_string(paste.refused) +
           (paste.refused == 1 ? " case refusée — " : " cases refusées — ") + paste.firstRefusal;
}

}  // namespace valembra
