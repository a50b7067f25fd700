/*
 * Checks how readCsv turns raw bytes into a one-sheet workbook, finding the separator, line
 * breaks, quoting and encoding by itself. Each case flattens the resulting sheet with grid and
 * compares it with an expected text; input that cannot be read comes back with a refusal message
 * instead.
 */
#include "exchange/CsvRead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sheet's cells, a row per line and "|" between cells, as far as each
// row's last cell.
std::string grid(const CsvReading& reading) {
    const Sheet& sheet = reading.workbook.sheets.front();
    std::string text;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        const auto cells = sheet.row(row);
        // A row without cells gives a bare line break, so empty rows still show in the expected
        // text. Gaps before the last cell show as bars: ";;x" becomes "||x".
        const int last = cells.empty() ? 0 : cells.back().column;
        for (int column = 1; column <= last; ++column) {
            text +=
                (column > 1 ? "|" : "") + reading.workbook.cellText(sheet.cell(row, column), ',');
        }
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(CsvRead, ReadsTheDialectsSpreadsheetsWrite) {
    struct Case {
        std::string what;
        std::string bytes;
        std::string grid;
    };
    // In "Q;a,b;c" two semicolons outnumber one comma, so the comma stays in its cell. The byte E9
    // reads as é without a mark, but after a UTF-8 mark it becomes the replacement character
    // U+FFFD.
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
        const CsvReading reading = readCsv(test.bytes, "tableau");
        EXPECT_EQ(reading.refusal, "") << test.what;
        EXPECT_EQ(grid(reading), test.grid) << test.what;
        EXPECT_EQ(reading.workbook.sheets.front().name, "tableau");
    }
}

TEST(CsvRead, AQuoteNeverClosedRefusesTheFile) {
    const CsvReading reading = readCsv("Q;Prix\nA;\"3\nB;4\n", "tableau");
    EXPECT_EQ(reading.refusal,
              "feuille « tableau », ligne 2, colonne B : le guillemet qui ouvre cette case n'est "
              "jamais fermé");
}
