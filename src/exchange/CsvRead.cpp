/*
 * Turns the bytes of a CSV into a workbook of one sheet. The bytes are first made UTF-8, the
 * separator is then chosen from the first line, and the cutter goes through the text once, moving
 * at_ forward and storing cells as it meets them. Rows and columns count from 1. An empty refusal
 * means the whole text was read; otherwise the cells stored before the fault are still in the
 * workbook.
 */
#include "exchange/CsvRead.h"

#include <array>
#include <utility>

#include "document/TextEncoding.h"
#include "exchange/ImportResult.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The mark is removed, or it would become part of the first cell, and it settles the encoding as
// UTF-8. Without it, text that is not valid UTF-8 is taken as Windows-1252: an "é" stored as the
// single byte E9 before a semicolon leads there.
std::string utf8Text(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) {
        return validUtf8(bytes.substr(byteOrderMark.size()));
    }
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return windows1252ToUtf8(bytes);
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Cuts the text into rows and cells, in the sheet as it goes.
class CsvCutter {
public:
    // Keeps a view and references, so the text, the workbook and the sheet must outlive the
    // cutter.
    CsvCutter(std::string_view text, char separator, Workbook& workbook, Sheet& sheet)
        : text_(text), separator_(separator), workbook_(workbook), sheet_(sheet) {}

    // The refusal, or nothing.
    std::string cut() {
        // A blank line still takes a row number, while a line end closing the text opens no
        // further row. A separator at the very end leads to one more, empty cell, which is why
        // cell() checks at_ against the size.
        while (at_ < text_.size()) {
            ++row_;
            column_ = 0;
            for (;;) {
                ++column_;
                if (!cell()) {
                    return refusal_;
                }
                if (at_ >= text_.size()) {
                    break;
                }
                if (text_[at_] == separator_) {
                    ++at_;
                    continue;
                }
                skipLineEnd();
                break;
            }
        }
        return {};
    }

private:
    void skipLineEnd() {
        // CR LF counts as one line end, a lone CR or LF as one too.
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
            ++at_;
        }
        ++at_;
    }

    void keep(std::string_view text) {
        // Empty cells are not stored, but their column has been counted, so in "a;;b" the b still
        // lands in column 3.
        if (!text.empty()) {
            sheet_.set(row_, column_, {SheetCell::Kind::Text, workbook_.addText(text), 0});
        }
    }

    // Reads the cell at `at_`, up to the separator or line end after it.
    bool cell() {
        // A quote opens a quoted cell only as its first character; further in, it is ordinary
        // text.
        if (at_ < text_.size() && text_[at_] == '"') {
            return quotedCell();
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != separator_ && !isLineEnd(text_[at_])) {
            ++at_;
        }
        keep(text_.substr(start, at_ - start));
        return true;
    }

    bool quotedCell() {
        const int openedOnRow = row_;
        std::string text;
        ++at_;
        // Each turn copies up to the next quote: "a""b" gives a, then a quote, then b. Separators
        // and line breaks inside are text and do not advance row_.
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                refusal_ = cellRefusal(sheet_.name, openedOnRow, column_,
                                       "le guillemet qui ouvre cette case n'est jamais fermé");
                return false;
            }
            text.append(text_.substr(at_, quote - at_));
            at_ = quote + 1;
            if (at_ < text_.size() && text_[at_] == '"') {
                text += '"';  // a doubled quote is one quote of the text
                ++at_;
                continue;
            }
            break;
        }
        // Whatever follows the closing quote before the separator belongs to the cell.
        const std::size_t start = at_;
        // A cell written "12" kg is thus read as 12 kg.
        while (at_ < text_.size() && text_[at_] != separator_ && !isLineEnd(text_[at_])) {
            ++at_;
        }
        text.append(text_.substr(start, at_ - start));
        keep(text);
        return true;
    }

    std::string_view text_;
    char separator_;
    Workbook& workbook_;
    Sheet& sheet_;
    std::size_t at_ = 0;
    int row_ = 0;
    int column_ = 0;
    std::string refusal_;
};

}  // namespace

// Counts the candidates outside quotes, up to the first line end outside quotes. With none found,
// the semicolon is chosen.
char csvSeparator(std::string_view text) {
    // In order of preference when two are as many.
    constexpr std::array<char, 3> separators = {';', '\t', ','};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            // A doubled quote flips this twice and so changes nothing.
            quoted = !quoted;
        } else if (!quoted && isLineEnd(c)) {
            break;
        } else if (!quoted) {
            for (std::size_t at = 0; at < separators.size(); ++at) {
                counts[at] += c == separators[at] ? 1 : 0;
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t at = 1; at < separators.size(); ++at) {
        // The strict comparison lets the earlier separator win a tie.
        best = counts[at] > counts[best] ? at : best;
    }
    return separators[best];
}

CsvReading readCsv(std::string_view bytes, const std::string& sheetName) {
    CsvReading reading;
    const std::string text = utf8Text(bytes);
    // The sheet must exist before the cutter takes a reference to it.
    reading.workbook.sheets.emplace_back(sheetName);
    reading.refusal =
        CsvCutter(text, csvSeparator(text), reading.workbook, reading.workbook.sheets.back()).cut();
    return reading;
}
