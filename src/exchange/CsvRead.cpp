#include "exchange/CsvRead.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "document/TextEncoding.h"
#include "exchange/ImportResult.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A file fills at most a sheet's rows and columns, as many cells as a
// workbook may hold and many times the text of the largest document. Empty
// cells are not kept and cost nothing.
constexpr std::size_t sheetRows = workbookSheetRows;
constexpr std::size_t sheetColumns = workbookSheetColumns;
constexpr std::size_t mostCells = mostWorkbookCells;
constexpr std::size_t mostTextBytes = std::size_t{256} * 1024 * 1024;

// The bytes as UTF-8 text; `converted` holds it when it is not the bytes themselves.
std::string_view utf8Text(std::string_view bytes, std::string& converted) {
    const bool marked = bytes.starts_with(byteOrderMark);
    const std::string_view text = marked ? bytes.substr(byteOrderMark.size()) : bytes;
    if (isValidUtf8(text)) {
        return text;
    }
    converted = marked ? validUtf8(text) : windows1252ToUtf8(text);
    return converted;
}

// A row or column number for a message; no file we read has INT_MAX lines.
int counted(std::size_t number) {
    return static_cast<int>(std::min<std::size_t>(number, INT_MAX));
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Cuts the text into rows and cells, in the sheet as it goes.
class CsvCutter {
public:
    CsvCutter(std::string_view text, char separator, Workbook& workbook, Sheet& sheet)
        : text_(text), separator_(separator), workbook_(workbook), sheet_(sheet) {}

    // The refusal, or nothing.
    std::string cut() {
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
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
            ++at_;
        }
        ++at_;
    }

    // Puts a cell with text in the sheet, within the sheet's and the file's bounds.
    bool keep(std::string_view text) {
        if (text.empty()) {
            return true;
        }
        if (row_ > sheetRows) {
            return refuse(outsideSheetRule(true));
        }
        if (column_ > sheetColumns) {
            return refuse(outsideSheetRule(false));
        }
        if (++kept_ > mostCells) {
            return refuse("le fichier a trop de cases remplies (plus de " +
                          std::to_string(mostCells) + ")");
        }
        const std::uint32_t index = workbook_.addText(text);
        if (workbook_.textBytes() > mostTextBytes) {
            return refuse("le fichier a trop de texte (plus de " +
                          std::to_string(mostTextBytes / (1024 * 1024)) + " Mio)");
        }
        sheet_.set(static_cast<int>(row_), static_cast<int>(column_),
                   {SheetCell::Kind::Text, index, 0});
        return true;
    }

    bool refuse(const std::string& rule) {
        refusal_ = cellRefusal(sheet_.name, counted(row_), counted(column_), rule);
        return false;
    }

    // Reads the cell at `at_`, up to the separator or line end after it.
    bool cell() {
        if (at_ < text_.size() && text_[at_] == '"') {
            return quotedCell();
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != separator_ && !isLineEnd(text_[at_])) {
            ++at_;
        }
        return keep(text_.substr(start, at_ - start));
    }

    bool quotedCell() {
        std::string text;
        ++at_;
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                return refuse("le guillemet qui ouvre cette case n'est jamais fermé");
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
        while (at_ < text_.size() && text_[at_] != separator_ && !isLineEnd(text_[at_])) {
            ++at_;
        }
        text.append(text_.substr(start, at_ - start));
        return keep(text);
    }

    std::string_view text_;
    char separator_;
    Workbook& workbook_;
    Sheet& sheet_;
    std::size_t at_ = 0;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    std::size_t kept_ = 0;
    std::string refusal_;
};

}  // namespace

char csvSeparator(std::string_view text) {
    // In order of preference when two are as many.
    constexpr std::array<char, 3> separators = {';', '\t', ','};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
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
        best = counts[at] > counts[best] ? at : best;
    }
    return separators[best];
}

CsvReading readCsv(std::string_view bytes, const std::string& sheetName) {
    CsvReading reading;
    std::string converted;
    const std::string_view text = utf8Text(bytes, converted);
    reading.workbook.sheets.emplace_back(sheetName);
    reading.refusal =
        CsvCutter(text, csvSeparator(text), reading.workbook, reading.workbook.sheets.back()).cut();
    if (!reading.refusal.empty()) {
        reading.workbook = {};
        reading.workbook.sheets.emplace_back(sheetName);
    }
    return reading;
}
