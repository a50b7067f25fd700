/*
 * Feeds byte strings made in memory to the CSV reader and checks either the cells of the resulting
 * sheet or the exact message of the refusal. One helper encodes text in the wide Unicode forms,
 * another flattens a sheet into a text grid, so each case is a pair of input and expected text.
 * The cases go from encodings and separators to broken characters and unclosed quotes. The last
 * test takes inputs at and past the limits of a sheet through to the decision table, under a time
 * bound.
 */
#include "exchange/CsvRead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/DecisionTable.h"
#include "support/ResultMessage.h"
#include "support/Watchdog.h"

using namespace valembra;

namespace {

// The sheet's cells, a row per line and "|" between cells, as far as each
// row's last cell.
std::string csvGrid(const Result<Workbook>& reading) {
    // Looks at the first sheet and formats numbers with a decimal comma. The grid stops at the
    // last stored cell of a row, so "y;" shows as "y", while empty cells before a filled one keep
    // their bars: ";;x" shows as "||x".
    const Sheet& sheet = reading.value().sheets.front();
    std::string text;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        const auto cells = sheet.row(row);
        const int last = cells.empty() ? 0 : cells.back().column;
        for (int column = 1; column <= last; ++column) {
            text +=
                (column > 1 ? "|" : "") + reading.value().cellText(sheet.cell(row, column), ',');
        }
        // An empty row still gives a line, so lines of the grid and rows of the sheet keep the
        // same numbers.
        text += '\n';
    }
    return text;
}

enum class Width { Utf16, Utf32 };

// `text` encoded as `width` in the byte order asked, behind its byte-order
// mark when `marked`.
std::string encoded(const std::u32string& text, Width width, bool littleEndian, bool marked) {
    // Units of both widths are held in 32 bits, so a single loop can write them out, and only the
    // number of bytes taken from each differs.
    std::vector<std::uint32_t> units;
    if (marked) {
        // The mark passes through the same byte ordering as the text, which is what makes it tell
        // the order: FF FE in little-endian UTF-16, FE FF in big-endian.
        units.push_back(0xFEFF);
    }
    for (char32_t code : text) {
        // Codes from 0x10000 on need two UTF-16 units. For U+1F697, subtracting 0x10000 leaves
        // 0xF697; its upper bits 0x3D give D83D and its lower ten bits 0x297 give DE97.
        if (width == Width::Utf16 && code >= 0x10000) {
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units.push_back(code);
        }
    }
    const std::size_t size = width == Width::Utf16 ? 2 : 4;
    std::string bytes;
    for (std::uint32_t unit : units) {
        for (std::size_t byte = 0; byte < size; ++byte) {
            // Little-endian takes the lowest byte first, with shifts 0, 8 and so on; big-endian
            // starts from the top, with shifts 8 then 0 for a two-byte unit.
            const std::size_t shift = 8 * (littleEndian ? byte : size - 1 - byte);
            bytes += static_cast<char>((unit >> shift) & 0xFF);
        }
    }
    return bytes;
}

}  // namespace

TEST(CsvRead, ReadsUtf16AndUtf32InEitherByteOrderWithOrWithoutAMark) {
    // As spreadsheets write their "Unicode" text: tabs between the cells.
    const std::u32string table =
        U"Quelle voiture ?\tPrix\tConfort\r\nCitadine électrique "
        U"\U0001F697\t7\t\"8,5\"\r\n\"Break\r\nœuvre\"\t3\r\n";
    const std::string grid =
        "Quelle voiture ?|Prix|Confort\nCitadine électrique \U0001F697|7|8,5\n"
        "Break\r\nœuvre|3\n";
    // All eight combinations must give the same grid. Without a mark, the reader has only the
    // bytes themselves to tell width and order from.
    for (Width width : {Width::Utf16, Width::Utf32}) {
        for (bool littleEndian : {true, false}) {
            for (bool marked : {true, false}) {
                const std::string what = std::string(width == Width::Utf16 ? "UTF-16" : "UTF-32") +
                                         (littleEndian ? " LE" : " BE") +
                                         (marked ? " marked" : " unmarked");
                const Result<Workbook> reading =
                    readCsv(encoded(table, width, littleEndian, marked), "tableau");
                EXPECT_EQ(refusalOf(reading), "") << what;
                EXPECT_EQ(csvGrid(reading), grid) << what;
            }
        }
    }
}

TEST(CsvRead, Utf16OrUtf32ThatHoldsNoCharacterRefusesTheFileSayingWhere) {
    struct Case {
        std::string what;
        std::string bytes;
        std::string refusal;
    };
    // Eighteen bytes: the two of the mark and two for each of eight characters. The offsets
    // expected below build on this.
    const std::string question = encoded(U"Q\tPrix\r\n", Width::Utf16, true, true);
    // Offsets count from 1 and include the mark. In the first case 18 bytes and the 4 of "A" and
    // tab come before the lone surrogate, hence octet 23; in UTF-32 a mark and two characters take
    // 12 bytes, hence 13. Literals holding zero bytes are given an explicit length, because a
    // string built from a plain literal ends at its first zero.
    const Case cases[] = {
        {"a high surrogate alone",
         question + encoded(U"A\t", Width::Utf16, true, false) + "\x3D\xD8" +
             encoded(U"\r\n", Width::Utf16, true, false),
         "ce fichier en UTF-16 a un caractère invalide à l'octet 23"},
        {"a low surrogate first", std::string("\xFE\xFF\xDC\x05\x00A", 6),
         "ce fichier en UTF-16 a un caractère invalide à l'octet 3"},
        {"half a unit at the end", question + "A",
         "ce fichier en UTF-16 s'arrête au milieu d'un caractère"},
        {"a code past U+10FFFF",
         encoded(U"Q\t", Width::Utf32, false, true) + std::string("\0\x11\0\0", 4),
         "ce fichier en UTF-32 a un caractère invalide à l'octet 13"},
        {"a surrogate in UTF-32",
         encoded(U"Q", Width::Utf32, true, false) + std::string("\0\xD8\0\0", 4),
         "ce fichier en UTF-32 a un caractère invalide à l'octet 5"},
        {"UTF-32 cut short", encoded(U"Q", Width::Utf32, true, true) + std::string("\0\0", 2),
         "ce fichier en UTF-32 s'arrête au milieu d'un caractère"},
    };
    for (const Case& test : cases) {
        const Result<Workbook> reading = readCsv(test.bytes, "tableau");
        EXPECT_EQ(refusalOf(reading), test.refusal) << test.what;
        EXPECT_FALSE(reading.ok()) << test.what;
    }
}

TEST(CsvRead, ReadsTheDialectsSpreadsheetsWrite) {
    struct Case {
        std::string what;
        std::string bytes;
        std::string grid;
    };
    // A separator is chosen by its count in the first line: "Q;a,b;c" has two semicolons and one
    // comma, so the comma stays in its cell. Bytes that are not valid UTF-8 are read as
    // Windows-1252 when there is no mark; behind a UTF-8 mark the encoding is settled, and an
    // invalid byte becomes U+FFFD instead.
    const Case cases[] = {
        {"semicolons, CR LF", "Q;Prix;Confort\r\nA;3;2,5\r\n", "Q|Prix|Confort\nA|3|2,5\n"},
        {"commas, LF, no last line break", "Q,Prix\nA,\"2,5\"", "Q|Prix\nA|2,5\n"},
        {"tabs, CR alone", "Q\tPrix\rA\t3\r", "Q|Prix\nA|3\n"},
        {"the most frequent separator of the first line wins", "Q;a,b;c\nA;1;2\n",
         "Q|a,b|c\nA|1|2\n"},
        {"separators and line breaks inside quotes", "\"Q;x\";\"a\r\nb\"\nA;\"1\"\n",
         "Q;x|a\r\nb\nA|1\n"},
        {"doubled quotes", "\"dit \"\"oui\"\"\";x\n", "dit \"oui\"|x\n"},
        {"text after a closing quote", "\"ab\"c;d\n", "abc|d\n"},
        {"a quote inside a cell", "a\"b;c\n", "a\"b|c\n"},
        {"empty cells and rows", ";;x\n\n;\ny;\n", "||x\n\n\ny\n"},
        {"a byte-order mark", "\xEF\xBB\xBFQ;\xC3\xA9t\xC3\xA9\n", "Q|été\n"},
        {"UTF-8 without a mark", "Q;\xC3\xA9t\xC3\xA9\n", "Q|été\n"},
        {"Windows-1252", "Q;\xE9t\xE9 \x80\n", "Q|été €\n"},
        {"a byte-order mark before bytes that are no UTF-8", "\xEF\xBB\xBFQ;\xE9\n",
         "Q|\xEF\xBF\xBD\n"},
    };
    for (const Case& test : cases) {
        const Result<Workbook> reading = readCsv(test.bytes, "tableau");
        EXPECT_EQ(refusalOf(reading), "") << test.what;
        EXPECT_EQ(csvGrid(reading), test.grid) << test.what;
        // The sheet is named after the second argument of the reader.
        EXPECT_EQ(reading.value().sheets.front().name, "tableau");
    }
}

TEST(CsvRead, AQuoteNeverClosedRefusesTheFile) {
    // The open quote swallows the rest of the input, line breaks included, so the refusal names
    // the cell where it opens, B2, and not the end of the file.
    const Result<Workbook> reading = readCsv("Q;Prix\nA;\"3\nB;4\n", "tableau");
    EXPECT_EQ(refusalOf(reading),
              "feuille « tableau », ligne 2, colonne B : le guillemet qui ouvre cette case n'est "
              "jamais fermé");
}

// What a file can ask of the memory is bounded by a sheet's rows and
// columns and by the cells kept; empty cells cost nothing, and the cost
// follows the bytes, up to the decision table read from them.
TEST(CsvRead, KeepsNoCellBeyondASheetAndAnswersAtOnce) {
    constexpr int rows = 1048576;
    constexpr int columns = 16384;
    struct Case {
        std::string what;
        std::string bytes;
        std::string refusal;  // the file's, or else the decision table's; empty when read
    };
    // The first 4,000 rows hold exactly 4,000,000 cells, the most that are kept, so the first cell
    // of row 4001 is the one refused.
    std::string manyCells;  // 4,001 rows of 1,000 cells
    for (int row = 0; row < 4001; ++row) {
        for (int column = 0; column < 1000; ++column) {
            manyCells += column == 0 ? "x" : ";x";
        }
        manyCells += '\n';
    }
    // A text after n separators lies in column n + 1, and one after n line breaks in row n + 1. So
    // columns - 1 semicolons reach XFD and columns of them reach XFE, one too far. The fifth case
    // goes past both limits with empty cells alone and is still read.
    const Case cases[] = {
        {"A1, XFD1 and A1048576",
         "Q" + std::string(columns - 1, ';') + "x\n" + std::string(rows - 2, '\n') + "y\n", ""},
        {"a value under no criterion far away",
         "Q;Prix\nA;5\n" + std::string(rows - 3, '\n') + std::string(columns - 1, ';') + "1\n",
         "feuille « t », ligne 1, colonne XFD : une colonne de notes doit porter en ligne 1 le "
         "nom de son critère"},
        {"a cell past the last row", "Q;Prix\n" + std::string(rows - 1, '\n') + "A;5\n",
         "feuille « t », ligne 1048577, colonne A : une feuille va de la ligne 1 à la ligne "
         "1048576"},
        {"a cell past the last column", "Q" + std::string(columns, ';') + "x\n",
         "feuille « t », ligne 1, colonne XFE : une feuille va de la colonne A à la colonne XFD"},
        {"empty rows and cells past the sheet",
         "Q;Prix\nA;5\n" + std::string(rows, '\n') + std::string(2 * columns, ';') + "\n", ""},
        {"a cell past the 4,000,000th", manyCells,
         "feuille « t », ligne 4001, colonne A : le fichier a trop de cases remplies (plus de "
         "4000000)"},
    };
    for (const Case& test : cases) {
        const Watchdog watchdog(std::chrono::seconds(30), test.what);
        // The time covers both the CSV reading and the decision table. A steady clock is not moved
        // by changes of the system time.
        const auto start = std::chrono::steady_clock::now();
        const Result<Workbook> reading = readCsv(test.bytes, "t");
        // The decision table is read only once the file itself was accepted, since a refused
        // reading has no workbook to hand on.
        const std::string refusal =
            refusalOf(reading).empty()
                ? refusalOf(readDecisionTable(reading.value(), reading.value().sheets.front(), ','))
                : refusalOf(reading);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(refusal, test.refusal) << test.what;
        // Milliseconds in a release build, where a walk over every row and
        // column took minutes; the bound leaves room for sanitized builds.
        EXPECT_LT(took.count(), 10.0) << test.what;
    }
}
