#include "editing/CellClipboard.h"

#include <algorithm>
#include <optional>

#include "core/NumberText.h"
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
    if (!document.table(page)) {
        return {};
    }
    PasteBuilder builder(document, page, settings);
    for (std::size_t at = 0; at < block.size(); ++at) {
        builder.pasteRow(row + static_cast<int>(at), column, block[at]);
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
