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

namespace valembra {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A file fills at most a sheet's rows and columns, as many cells as a
// workbook may hold and many times the text of the largest document. Empty
// cells are not kept and cost nothing.
constexpr std::size_t sheetRows = workbookSheetRows;
constexpr std::size_t sheetColumns = workbookSheetColumns;
constexpr std::size_t mostCells = mostWorkbookCells;
constexpr std::size_t mostTextBytes = std::size_t{256} * 1024 * 1024;

// How a file's characters are stored, and the byte-order mark they start with.
enum class CharacterWidth {
    Bytes,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian
};

struct TextForm {
    CharacterWidth width;
    std::size_t markBytes;
};

bool isZero(std::string_view bytes, std::size_t at) {
    return bytes[at] == '\0';
}

// The form the bytes say: their byte-order mark, or without one the NUL
// bytes that a first character from ASCII leaves in UTF-16 or UTF-32. No
// UTF-8 or Windows-1252 table holds a NUL byte so early.
TextForm textFormOf(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) {
        return {CharacterWidth::Bytes, byteOrderMark.size()};
    }
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return {CharacterWidth::Utf32LittleEndian, 4};
    }
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return {CharacterWidth::Utf32BigEndian, 4};
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return {CharacterWidth::Utf16LittleEndian, 2};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {CharacterWidth::Utf16BigEndian, 2};
    }
    if (bytes.size() >= 4 && !isZero(bytes, 0) && isZero(bytes, 1) && isZero(bytes, 2) &&
        isZero(bytes, 3)) {
        return {CharacterWidth::Utf32LittleEndian, 0};
    }
    if (bytes.size() >= 4 && isZero(bytes, 0) && isZero(bytes, 1) && isZero(bytes, 2) &&
        !isZero(bytes, 3)) {
        return {CharacterWidth::Utf32BigEndian, 0};
    }
    if (bytes.size() >= 2 && !isZero(bytes, 0) && isZero(bytes, 1)) {
        return {CharacterWidth::Utf16LittleEndian, 0};
    }
    if (bytes.size() >= 2 && isZero(bytes, 0) && !isZero(bytes, 1)) {
        return {CharacterWidth::Utf16BigEndian, 0};
    }
    return {CharacterWidth::Bytes, 0};
}

// The code unit of `size` bytes at `at`.
std::uint32_t codeUnit(std::string_view bytes, std::size_t at, std::size_t size,
                       bool littleEndian) {
    std::uint32_t unit = 0;
    for (std::size_t byte = 0; byte < size; ++byte) {
        const std::size_t from = littleEndian ? at + size - 1 - byte : at + byte;
        unit = unit << 8 | static_cast<unsigned char>(bytes[from]);
    }
    return unit;
}

bool isSurrogate(std::uint32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// UTF-16 or UTF-32 bytes, after a mark of `markBytes`, as UTF-8 into
// `text`; the refusal, or nothing. A
// character that is none (half a surrogate pair, a code past U+10FFFF, a
// last unit cut short) refuses the file: its text would not be the table.
std::string convertWideText(std::string_view bytes, std::size_t markBytes, CharacterWidth width,
                            std::string& text) {
    const bool wide32 =
        width == CharacterWidth::Utf32LittleEndian || width == CharacterWidth::Utf32BigEndian;
    const bool littleEndian =
        width == CharacterWidth::Utf16LittleEndian || width == CharacterWidth::Utf32LittleEndian;
    const std::size_t unitSize = wide32 ? 4 : 2;
    const std::string name = wide32 ? "UTF-32" : "UTF-16";
    if (bytes.size() % unitSize != 0) {
        return "ce fichier en " + name + " s'arrête au milieu d'un caractère";
    }
    const auto invalidAt = [&](std::size_t at) {
        return "ce fichier en " + name + " a un caractère invalide à l'octet " +
               std::to_string(markBytes + at + 1);
    };
    text.reserve(bytes.size() / unitSize * 3 / 2);
    for (std::size_t at = 0; at < bytes.size(); at += unitSize) {
        std::uint32_t code = codeUnit(bytes, at, unitSize, littleEndian);
        if (!wide32 && code >= 0xD800 && code <= 0xDBFF && at + 2 < bytes.size()) {
            const std::uint32_t low = codeUnit(bytes, at + 2, 2, littleEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (isSurrogate(code) || code > 0x10FFFF) {
            return invalidAt(at);
        }
        appendUtf8(text, code);
    }
    return {};
}

// The bytes as UTF-8 text, or why they are none. `converted` holds the text
// when it is not the bytes themselves.
struct Utf8Text {
    std::string_view text;
    std::string refusal;
};

Utf8Text utf8Text(std::string_view bytes, std::string& converted) {
    const TextForm form = textFormOf(bytes);
    const std::string_view text = bytes.substr(form.markBytes);
    switch (form.width) {
        case CharacterWidth::Bytes:
            break;
        case CharacterWidth::Utf16LittleEndian:
        case CharacterWidth::Utf16BigEndian:
        case CharacterWidth::Utf32LittleEndian:
        case CharacterWidth::Utf32BigEndian:
            if (std::string refusal = convertWideText(text, form.markBytes, form.width, converted);
                !refusal.empty()) {
                return {{}, std::move(refusal)};
            }
            return {converted, {}};
    }
    if (isValidUtf8(text)) {
        return {text, {}};
    }
    converted = form.markBytes > 0 ? validUtf8(text) : windows1252ToUtf8(text);
    return {converted, {}};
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

Result<Workbook> readCsv(std::string_view bytes, const std::string& sheetName) {
    Workbook workbook;
    std::string converted;
    const Utf8Text text = utf8Text(bytes, converted);
    workbook.sheets.emplace_back(sheetName);
    std::string refusal =
        !text.refusal.empty()
            ? text.refusal
            : CsvCutter(text.text, csvSeparator(text.text), workbook, workbook.sheets.back()).cut();
    if (!refusal.empty()) {
        return refused(std::move(refusal));
    }
    return workbook;
}

}  // namespace valembra
