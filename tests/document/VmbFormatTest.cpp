#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/VmbFormat.h"
#include "reliability/DocumentChecks.h"

using namespace valembra;

namespace {

using namespace std::string_literals;

// The alternatives in Ratings and Ranks start with these ten spaces, which are part of the text
// and are written and read back with it.
const std::string indent(10, ' ');

// A small document with a gap in every table, a last row that is never
// written, an accent and comments with an empty line and a final line break.
Document smallDocument() {
    Document document;
    document.choices.setCell(1, 1, "Paris");
    document.choices.setCell(1, 3, "Orléans");
    // Row 63 is the last row and is not written, so "Nice" must be missing from the expected
    // bytes. The same goes for the "9" in Ratings.
    document.choices.setCell(1, 63, "Nice");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "3");
    // Has no coefficient, while row 4 has a coefficient and no name. A row counts as filled as
    // soon as one of its cells holds text.
    document.criteria.setCell(1, 2, "Confort");
    document.criteria.setCell(2, 4, "2");
    document.ratings.setCell(1, 1, "Prix");
    document.ratings.setCell(2, 1, "////////////");
    document.ratings.setCell(1, 2, indent + "Paris");
    document.ratings.setCell(2, 2, "7");
    document.ratings.setCell(2, 63, "9");
    document.comparisons.setCell(1, 1, "Prix");
    document.comparisons.setCell(2, 1, "////////");
    document.comparisons.setCell(3, 1, "////////");
    document.comparisons.setCell(3, 3, "4");
    document.ranks.setCell(1, 1, "Prix");
    document.ranks.setCell(2, 1, "////////////");
    document.ranks.setCell(1, 5, indent + "Orléans");
    document.comments = {"Bonjour", "", "Fin", ""};
    return document;
}

// Rows close up: Orléans moves from the third row to the second line, with no sign of the gap. A
// tab is written even before an empty cell, as in "CTRConfort", so the columns stay apart. The
// literals are split after \xE9 because the escape would otherwise take the "a" of "ans" as
// another hex digit.
const std::string smallDocumentBytes =
    "VMBParis\r\n"
    "VMBOrl\xE9"
    "ans\r\n"
    "CTRPrix\t3\r\n"
    "CTRConfort\t\r\n"
    "CTR\t2\r\n"
    "NTNPrix\t////////////\r\n"
    "NTN          Paris\t7\r\n"
    "CMPPrix\t////////\t////////\r\n"
    "CMP\t\t4\r\n"
    "CLTPrix\t////////////\r\n"
    "CLT          Orl\xE9"
    "ans\t\r\n"
    "NTEBonjour\r\n"
    "NTE\r\n"
    "NTEFin\r\n";

// A file of a later version, made by hand: lines of tags this version does
// not know before, between and after the known ones, one of them a tag alone,
// one with a Windows-1252 euro sign, the last with an accent and no line end.
const std::string laterVersionBytes =
    "PRPpropose\tParis\r\n"
    "VMBParis\r\n"
    "VALPrix\t12,5 \x80\r\n"
    "CTRPrix\t3\r\n"
    "NTEBonjour\r\n"
    "SCN\r\n"
    "NTNPrix\t////////////\r\n"
    "SCNdeux\tOrl\xE9"
    "ans";

const std::vector<std::string> laterVersionLines = {"PRPpropose\tParis", "VALPrix\t12,5 €", "SCN",
                                                    "SCNdeux\tOrléans"};

TEST(VmbFormat, WritesTaggedLinesInGroupOrderSkippingEmptyRowsAndTheLastRow) {
    EXPECT_EQ(writeVmb(smallDocument()), smallDocumentBytes);
}

TEST(VmbFormat, EmptyDocumentAndEmptyCommentsWriteNothing) {
    Document document;
    EXPECT_EQ(writeVmb(document), "");
    document.comments = {""};  // the comments field holds no text at all
    EXPECT_EQ(writeVmb(document), "");
    document.comments = {"Bonjour"};
    EXPECT_EQ(writeVmb(document), "NTEBonjour\r\n");
}

// What the file cannot hold inside a line must not cut the comments short.
TEST(VmbFormat, CommentLinesKeepTheirPlaceWhateverTheyHold) {
    Document document;
    document.comments = {
        "avant\x1A"
        "après",
        "un\rdeux\ntrois", "fin"};
    const Document read = readVmb(writeVmb(document));
    EXPECT_EQ(read.comments, (std::vector<std::string>{"avant après", "un deux trois", "fin", ""}));
}

// A single character outside Windows-1252 turns the whole file into UTF-8. Orléans would fit the
// old encoding but has to follow, since one file has one encoding.
TEST(VmbFormat, TextOutsideWindows1252IsWrittenAsUtf8BehindAMark) {
    Document document;
    document.choices.setCell(1, 1, "Łódź");
    document.choices.setCell(1, 2, "Orléans");
    EXPECT_EQ(writeVmb(document), "\xEF\xBB\xBFVMBŁódź\r\nVMBOrléans\r\n");
    EXPECT_EQ(readVmb(writeVmb(document)).choices.cell(1, 1), "Łódź");
}

TEST(VmbFormat, RoundTripClosesUpRowsAndIsStable) {
    const Document read = readVmb(smallDocumentBytes);
    EXPECT_EQ(read.choices.cell(1, 1), "Paris");
    EXPECT_EQ(read.choices.cell(1, 2), "Orléans");
    EXPECT_EQ(read.choices.cell(1, 3), "");
    EXPECT_EQ(read.criteria.cell(1, 2), "Confort");
    EXPECT_EQ(read.criteria.cell(2, 2), "");
    EXPECT_EQ(read.criteria.cell(1, 3), "");
    EXPECT_EQ(read.criteria.cell(2, 3), "2");
    EXPECT_EQ(read.comparisons.cell(3, 2), "4");
    EXPECT_EQ(read.ranks.cell(1, 2), indent + "Orléans");
    // Each comment line read ends with a line break, the last one included.
    EXPECT_EQ(read.comments, (std::vector<std::string>{"Bonjour", "", "Fin", ""}));
    EXPECT_EQ(read.fileName, "");
    EXPECT_EQ(writeVmb(read), smallDocumentBytes);
}

// What a later version adds is kept and written back after the comment
// lines, in the order read, its text encoded as the cells' is.
TEST(VmbFormat, LinesOfALaterVersionAreKeptAndWrittenBackAfterTheComments) {
    const Document read = readVmb(laterVersionBytes);
    EXPECT_EQ(read.extensionLines, laterVersionLines);
    EXPECT_EQ(read.choices.cell(1, 1), "Paris");
    EXPECT_EQ(read.choices.cell(1, 2), "");
    EXPECT_EQ(read.criteria.cell(2, 1), "3");
    EXPECT_EQ(read.ratings.cell(1, 1), "Prix");
    EXPECT_EQ(read.comments, (std::vector<std::string>{"Bonjour", ""}));

    const std::string written =
        "VMBParis\r\n"
        "CTRPrix\t3\r\n"
        "NTNPrix\t////////////\r\n"
        "NTEBonjour\r\n"
        "PRPpropose\tParis\r\n"
        "VALPrix\t12,5 \x80\r\n"
        "SCN\r\n"
        "SCNdeux\tOrl\xE9"
        "ans\r\n";
    EXPECT_EQ(writeVmb(read), written);
    // A file in the order a save writes is written back byte for byte.
    EXPECT_EQ(writeVmb(readVmb(written)), written);

    // A character only UTF-8 holds makes the whole file UTF-8, the lines of
    // the later version with it; text that fits Windows-1252 goes back to it.
    const std::string utf8 = "\xEF\xBB\xBFVMBOrléans\r\nPRPŁódź et Orléans\r\n";
    EXPECT_EQ(readVmb(utf8).extensionLines, std::vector<std::string>{"PRPŁódź et Orléans"});
    EXPECT_EQ(writeVmb(readVmb(utf8)), utf8);
    EXPECT_EQ(writeVmb(readVmb("\xEF\xBB\xBFVMBParis\r\nPRPOrléans\r\n")),
              "VMBParis\r\nPRPOrl\xE9"
              "ans\r\n");

    Document edited = read;
    edited.choices.setCell(1, 2, "Łódź");
    EXPECT_EQ(readVmb(writeVmb(edited)).extensionLines, laterVersionLines);
}

// Only a tag of three capitals, none of the six, makes a line of a later
// version; any other line that reads as no table row or comment is skipped.
TEST(VmbFormat, WhatMakesALineOfALaterVersion) {
    const std::string file =
        "XYZa\r\n"
        "vmbb\r\n"
        "Abc\r\n"
        "AB\r\n"
        "A1C\r\n"
        " ABC\r\n"
        "\xC9T\xC9\r\n"
        "AZ@\r\n"
        "ZZZ\t\t\r\n"
        "VMBc\r\n"
        "ABC\r\n"
        "NTEn\r\n"
        "ZYX\0\r\n"s;
    const Document read = readVmb(file);
    EXPECT_EQ(read.extensionLines, (std::vector<std::string>{"XYZa", "ZZZ\t\t", "ABC", "ZYX\0"s}));
    EXPECT_EQ(read.choices.cell(1, 1), "c");
    EXPECT_EQ(read.comments, (std::vector<std::string>{"n", ""}));
    for (const char* tag : {"VMB", "CTR", "NTN", "CMP", "CLT", "NTE"}) {
        EXPECT_FALSE(isExtensionLine(tag)) << tag;
    }
}

// A file of nothing but what a later version wrote still holds data, which
// a save must not drop; lines of capitals among other text are no document.
TEST(VmbFormat, LinesOfALaterVersionAreDataOnTheirOwn) {
    const auto noData = [](std::string_view bytes) {
        const VmbTally tally = tallyVmb([bytes, given = false]() mutable {
            return std::exchange(given, true) ? std::string_view() : bytes;
        });
        return holdsNoData(readVmb(bytes), tally);
    };
    EXPECT_TRUE(noData(""));
    EXPECT_FALSE(noData("PRPParis\r\nSCN\r\n\r\n"));
    EXPECT_FALSE(noData("VMBParis\r\nune ligne\r\n"));
    EXPECT_TRUE(noData("prpParis\r\nPR\r\n"));
    EXPECT_TRUE(noData("TODO : appeler Paul\r\nles devis\r\n"));
}

TEST(VmbFormat, LongDerivedPagesReadWholeAndAreWrittenAgain) {
    std::string bytes;
    // More rows than any table starts with, to make Ratings grow.
    for (int row = 1; row <= 200; ++row) {
        bytes += "NTN" + std::to_string(row) + "\t5\r\n";
    }
    for (int row = 1; row <= 70; ++row) {
        bytes += "VMB" + std::to_string(row) + "\r\n";
    }
    const Document read = readVmb(bytes);
    // The 200 rows read, plus row 0 and a last row that is never written.
    EXPECT_EQ(read.ratings.rowCount(), 202);
    EXPECT_EQ(read.ratings.cell(1, 200), "200");
    EXPECT_EQ(read.ratings.cell(0, 201), "201");  // row numbers for the new rows
    // Only the table that received the lines grows.
    EXPECT_EQ(read.comparisons.rowCount(), Document::initialRowCount);
    // Choix keeps its fixed size: rows past 62 are kept but never written back.
    EXPECT_EQ(read.choices.rowCount(), Document::initialRowCount);
    EXPECT_EQ(read.choices.cell(1, 70), "70");
    const std::string again = writeVmb(read);
    EXPECT_NE(again.find("NTN200\t5\r\n"), std::string::npos);
    EXPECT_NE(again.find("VMB62\r\n"), std::string::npos);
    // The 70 rows were all read, but a save writes only the first 62 of them.
    EXPECT_EQ(again.find("VMB63\r\n"), std::string::npos);
}

// One cell to look up after reading, with the text expected there.
struct CellText {
    Page page;
    int column;
    int row;
    std::string text;
};

// `cells` names only the cells worth checking, whereas `comments` is compared whole: an empty list
// means that no comment line may have been found.
struct ReadCase {
    const char* what;
    std::string bytes;
    std::vector<CellText> cells;
    std::vector<std::string> comments;
};

TEST(VmbFormat, ReaderCases) {
    const std::string longText(300, 'x');
    const ReadCase cases[] = {
        {"tags in any order",
         "NTEa\rCLTc\t1\rVMBp\rCTRk\t2\rCMPx\ty\tz\rNTNn\t3\rVMBq",
         {{Page::Choices, 1, 1, "p"},
          {Page::Choices, 1, 2, "q"},
          {Page::Criteria, 2, 1, "2"},
          {Page::Ratings, 1, 1, "n"},
          {Page::Comparisons, 3, 1, "z"},
          {Page::Ranks, 1, 1, "c"}},
         {"a", ""}},
        {"no tab fills column 1 only",
         "CTRPrix\r\nCMPPrix\r\n",
         {{Page::Criteria, 1, 1, "Prix"},
          {Page::Criteria, 2, 1, ""},
          {Page::Comparisons, 1, 1, "Prix"},
          {Page::Comparisons, 2, 1, ""}},
         {}},
        {"a tab in a criterion's name makes the rest its coefficient",
         "CTRPrix\tTTC\r\nCTR\t4\r\n",
         {{Page::Criteria, 1, 1, "Prix"},
          {Page::Criteria, 2, 1, "TTC"},
          {Page::Criteria, 1, 2, ""},
          {Page::Criteria, 2, 2, "4"}},
         {}},
        {"one tab in CMP drops the text after it",
         "CMPa\tb\r\n",
         {{Page::Comparisons, 1, 1, "a"},
          {Page::Comparisons, 2, 1, ""},
          {Page::Comparisons, 3, 1, ""}},
         {}},
        {"unknown tags fill no cell, lower case and short lines are skipped",
         "XYZa\r\nvmbb\r\nVM\r\n\r\nVMBc\r\nVMB\r\nVMBd",
         {{Page::Choices, 1, 1, "c"}, {Page::Choices, 1, 2, ""}, {Page::Choices, 1, 3, "d"}},
         {}},
        {"an LF alone ends a line", "NTEa\nb\r\nNTEc", {}, {"a", "c", ""}},
        {"CR alone ends a line and only one LF after it belongs to it",
         "VMBa\rVMBb\r\n\nVMBc\r\rVMBd",
         {{Page::Choices, 1, 1, "a"},
          {Page::Choices, 1, 2, "b"},
          {Page::Choices, 1, 3, "c"},
          {Page::Choices, 1, 4, "d"}},
         {}},
        {"Ctrl-Z ends the file",
         "VMBa\r\nVMBb\x1AVMBc\r\nVMBd\r\n",
         {{Page::Choices, 1, 1, "a"}, {Page::Choices, 1, 2, "b"}, {Page::Choices, 1, 3, ""}},
         {}},
        {"Windows-1252 accents",
         "VMBOrl\xE9"
         "ans\r\nNTE\x80 \xE0 \x9C\r\n",
         {{Page::Choices, 1, 1, "Orléans"}},
         {"€ à œ", ""}},
        {"UTF-8 behind its mark",
         "\xEF\xBB\xBFVMBŁódź\r\nVMBa\xFF"
         "b\r\n",
         {{Page::Choices, 1, 1, "Łódź"},
          {Page::Choices, 1, 2,
           "a\uFFFD"
           "b"}},
         {}},
        {"NUL bytes are ordinary characters",
         "VMBa\0b\r\nVMBc"s,
         {{Page::Choices, 1, 1, "a\0b"s}, {Page::Choices, 1, 2, "c"}},
         {}},
        {"long payloads read whole",
         "NTE" + longText + "\r\nVMB" + longText,
         {{Page::Choices, 1, 1, longText}},
         {longText, ""}},
        {"empty comment lines count", "NTEBonjour\r\nNTE\r\n", {}, {"Bonjour", "", ""}},
        {"empty file", "", {{Page::Choices, 1, 1, ""}}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Document read = readVmb(c.bytes);
        for (const CellText& cell : c.cells) {
            EXPECT_EQ(read.table(cell.page)->cell(cell.column, cell.row), cell.text)
                << "page " << static_cast<int>(cell.page) << " column " << cell.column << " row "
                << cell.row;
        }
        EXPECT_EQ(read.comments, c.comments);
    }
}

// A file written or edited elsewhere ends its lines with LF alone, or CR
// alone: it reads as the same document, which is saved with CR LF again.
TEST(VmbFormat, EveryKindOfLineEndReadsTheSameDocument) {
    // Swaps each CR LF pair for the given end. The extra step of the index passes over the LF,
    // which would otherwise be copied as well.
    const auto withLineEnd = [](std::string bytes, std::string_view end) {
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (bytes.compare(at, 2, "\r\n") == 0) {
                out += end;
                ++at;
            } else {
                out += bytes[at];
            }
        }
        return out;
    };
    const std::string written = writeVmb(readVmb(smallDocumentBytes));
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
        // Prints the line end in escaped form, since the raw characters would be invisible in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const Document read = readVmb(withLineEnd(smallDocumentBytes, end));
        EXPECT_GT(read.choices.storedRowCount(), 2);
        EXPECT_EQ(writeVmb(read), written);
    }
}

TEST(VmbFormat, ReaderTakesHostileInput) {
    std::mt19937 random(20240601);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    readVmb(noise);
    readVmb("\xEF\xBB\xBF" + noise);

    std::string manyLines;
    for (int line = 0; line < 1'000'000; ++line) {
        manyLines += line % 2 ? "CMP\t\t\r" : "VMB\r\n";
    }
    const Document read = readVmb(manyLines);
    EXPECT_EQ(read.choices.storedRowCount(), Document().choices.storedRowCount());
    EXPECT_EQ(read.comparisons.rowCount(), 500'002);

    std::string laterLines;
    for (int line = 0; line < 1'000'000; ++line) {
        laterLines += "ABC\r";
    }
    EXPECT_EQ(readVmb(laterLines).extensionLines.size(), 1'000'000u);

    const std::string longLine = "NTE" + std::string(20'000'000, 'a');
    EXPECT_EQ(readVmb(longLine).comments.front().size(), 20'000'000u);
}

// The same bytes given in pieces of any size make the same document as given
// whole, whatever the pieces cut: a CR from its LF, the byte-order mark, a
// character above 127, the Ctrl-Z, a line longer than several pieces.
TEST(VmbFormat, ReadingInPiecesGivesTheSameDocumentAsReadingWhole) {
    const std::string files[] = {
        smallDocumentBytes,
        laterVersionBytes,
        "\xEF\xBB\xBFPRPŁódź\r\nSCN\rXY",
        "VMBa\r\nVMBb\r\r\nVMBc\n\r\nNTEx\ny\r\nCTRk\t1\r\n\r\n\nCMP\t\t4\r",
        "\xEF\xBB\xBFVMBŁódź\r\nCTRété\t2\r\nVMBa\xFF"
        "b\xC3\r\nNTE€",
        "\xEF\xBBVMB\xE9\r\n",  // two bytes of a mark, then Windows-1252
        "\xEF\xBB",
        "\xEF\x1A\xBFVMBa\r\n",
        "\x1AVMBa\r\n",
        "VMBa\r\x1A\nVMBb\r\n",
        "VMBOrl\xE9"
        "ans\x1AVMBc\r\n",
        "NTE" + std::string(300, 'x') + "\r\nVMB" + std::string(200, '\x80'),
        "\r",
        "\n",
        "",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(testing::PrintToString(file));
        const auto inPieces = [&file](std::size_t size) {
            return VmbPieces([&file, size, start = std::size_t{0}]() mutable {
                const std::string_view piece = std::string_view(file).substr(start, size);
                start += piece.size();
                return piece;
            });
        };
        const Document whole = readVmb(file);
        const VmbTally wholeTally = tallyVmb(inPieces(std::string::npos));
        for (std::size_t size : {1, 2, 3, 4, 5, 7, 8, 13, 64}) {
            SCOPED_TRACE(size);
            EXPECT_EQ(tallyVmb(inPieces(size)).tables, wholeTally.tables);
            const Document read = readVmb(inPieces(size), wholeTally);
            EXPECT_TRUE(sameDocument(read, whole));
            EXPECT_EQ(read.comments, whole.comments);
            EXPECT_EQ(writeVmb(read), writeVmb(whole));
            // The first look only sizes the tables: a wrong one reads the same.
            EXPECT_TRUE(sameDocument(readVmb(inPieces(size), VmbTally{}), whole));
        }
    }
}

}  // namespace

namespace {

// A laid-out page of three pairs under one criterion, and the ranks of
// three alternatives, some of their values proposals; with a comment and a
// line of a later version.
Document proposedDocument() {
    Document document;
    document.comparisons.setCell(1, 1, "Prix");
    document.comparisons.setCell(2, 1, "////////");
    document.comparisons.setCell(3, 1, "////////");
    const char* pairs[] = {"A / B", "A / C", "B / C"};
    for (int row = 2; const char* pair : pairs) {
        document.comparisons.setCell(1, row, indent + pair);
        document.comparisons.setCell(2, row, row == 3 ? "7" : "4,5");
        document.comparisons.setCell(3, row, row == 3 ? "2" : "4,5");
        ++row;
    }
    document.proposedComparisons.set(2, 2, true);
    document.proposedComparisons.set(3, 2, true);
    document.proposedComparisons.set(3, 3, true);  // the typed 7 is no proposal
    document.proposedComparisons.set(2, 4, true);
    document.proposedComparisons.set(3, 4, true);
    document.ranks.setCell(1, 1, "Prix");
    document.ranks.setCell(2, 1, "////////////");
    for (int row = 2; const char* name : {"A", "B", "C"}) {
        document.ranks.setCell(1, row, indent + name);
        document.ranks.setCell(2, row, std::to_string(row - 1));
        ++row;
    }
    document.proposedRanks.set(2, 3, true);
    document.comments = {"Bonjour", ""};
    document.extensionLines = {"SCNdeux"};
    return document;
}

const std::string proposedBytes =
    "CMPPrix\t////////\t////////\r\n"
    "CMP          A / B\t4,5\t4,5\r\n"
    "CMP          A / C\t7\t2\r\n"
    "CMP          B / C\t4,5\t4,5\r\n"
    "CLTPrix\t////////////\r\n"
    "CLT          A\t1\r\n"
    "CLT          B\t2\r\n"
    "CLT          C\t3\r\n"
    "NTEBonjour\r\n"
    "PRPCMP\t2\t1\t23\r\n"
    "PRPCMP\t3\t1\t3\r\n"
    "PRPCMP\t4\t1\t23\r\n"
    "PRPCLT\t3\t1\t2\r\n"
    "SCNdeux\r\n";

TEST(VmbProposals, AreWrittenAfterTheCommentsAndReadBackToTheByte) {
    EXPECT_EQ(writeVmb(proposedDocument()), proposedBytes);
    const Document read = readVmb(proposedBytes);
    EXPECT_TRUE(sameDocument(read, readVmb(writeVmb(proposedDocument()))));
    EXPECT_EQ(read.proposedComparisons, proposedDocument().proposedComparisons);
    EXPECT_EQ(read.proposedRanks, proposedDocument().proposedRanks);
    EXPECT_EQ(read.extensionLines, std::vector<std::string>{"SCNdeux"});
    EXPECT_EQ(writeVmb(read), proposedBytes);

    // In UTF-8 as well.
    Document utf8 = proposedDocument();
    utf8.comments = {"Łódź", ""};
    const std::string utf8Bytes = writeVmb(utf8);
    ASSERT_TRUE(utf8Bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(writeVmb(readVmb(utf8Bytes)), utf8Bytes);
    EXPECT_EQ(readVmb(utf8Bytes).proposedComparisons, utf8.proposedComparisons);
}

TEST(VmbProposals, RowsCountTheLinesWrittenNotTheRowsOfTheTable) {
    // Empty rows are not written, so the file's row 2 is the table's row 5.
    Document document;
    document.ranks.setCell(1, 1, "Prix");
    document.ranks.setCell(2, 1, "////////////");
    document.ranks.setCell(1, 5, indent + "A");
    document.ranks.setCell(2, 5, "1");
    document.ranks.setCell(1, 6, indent + "B");
    document.ranks.setCell(2, 6, "2");
    document.proposedRanks.set(2, 5, true);
    document.proposedRanks.set(2, 6, true);
    const std::string bytes = writeVmb(document);
    EXPECT_NE(bytes.find("PRPCLT\t2\t2\t2\r\n"), std::string::npos) << bytes;
    const Document read = readVmb(bytes);
    EXPECT_EQ(read.ranks.cell(2, 2), "1");
    EXPECT_TRUE(read.proposedRanks.has(2, 2));
    EXPECT_TRUE(read.proposedRanks.has(2, 3));
    EXPECT_EQ(read.proposedRanks.size(), 2u);
}

// A reader that knows the six tags alone: our reader with every line of a
// later version taken out first, as a reader without them skips them.
Document describedReader(const std::string& bytes) {
    std::string known;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        if (!isExtensionLine(line)) {
            known += line + "\r\n";
        }
        start = end == std::string::npos ? bytes.size() : end + 2;
    }
    return readVmb(known);
}

TEST(VmbProposals, AReaderWithoutThemReadsThePlainValues) {
    const Document plain = describedReader(proposedBytes);
    const Document ours = readVmb(proposedBytes);
    EXPECT_TRUE(plain.proposedComparisons.empty());
    EXPECT_TRUE(plain.proposedRanks.empty());
    EXPECT_TRUE(plain.extensionLines.empty());
    EXPECT_TRUE(sameTable(plain.comparisons, ours.comparisons));
    EXPECT_TRUE(sameTable(plain.ranks, ours.ranks));
    EXPECT_EQ(plain.comparisons.cell(2, 2), "4,5");
    EXPECT_EQ(plain.ranks.cell(2, 3), "2");
}

TEST(VmbProposals, ALineThatIsNoRunOfOursIsKeptAsALineOfALaterVersion) {
    const std::string table =
        "CMPPrix\t////////\t////////\r\n"
        "CMP          A / B\t4,5\t4,5\r\n";
    const char* lines[] = {
        "PRPCMP\t0\t1\t2",           "PRPCMP\t01\t1\t2", "PRPCMP\t1\t0\t2",
        "PRPCMP\t1\t1\t4",           "PRPCMP\t1\t1\t32", "PRPCLT\t1\t1\t3",
        "PRPXYZ\t1\t1\t2",           "PRPCMP\t1\t1",     "PRPCMP 1\t1\t2",
        "PRPCMP\t1\t1\t2\t",         "PRPCMP\t-1\t1\t2", "PRP",
        "PRPCMP\t99999999999\t1\t2",
    };
    for (const char* line : lines) {
        const Document read = readVmb(table + line + "\r\n");
        EXPECT_EQ(read.extensionLines, std::vector<std::string>{line}) << line;
        EXPECT_TRUE(read.proposedComparisons.empty()) << line;
        EXPECT_EQ(writeVmb(read), table + line + "\r\n") << line;
    }
}

TEST(VmbProposals, RunsMarkOnlyValuesOfItemRowsWhereverTheLinesStand) {
    // Runs before the rows, overlapping, over the title, past the table and
    // over an empty cell: only the values are marked, each once.
    const std::string bytes =
        "PRPCMP\t1\t2000000000\t23\r\n"
        "PRPCMP\t2\t1\t2\r\n"
        "CMPPrix\t////////\t////////\r\n"
        "CMP          A / B\t4,5\t\r\n"
        "CMP          A / C\t3\t6\r\n"
        "PRPCMP\t3\t1\t3\r\n";
    const Document read = readVmb(bytes);
    EXPECT_EQ(read.proposedComparisons.cells(), (std::vector<MarkedCell>{{2, 2}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(read.extensionLines.empty());
    EXPECT_EQ(writeVmb(read),
              "CMPPrix\t////////\t////////\r\n"
              "CMP          A / B\t4,5\t\r\n"
              "CMP          A / C\t3\t6\r\n"
              "PRPCMP\t2\t1\t2\r\n"
              "PRPCMP\t3\t1\t23\r\n");
}

TEST(VmbProposals, AnEmptyLineOfAPageIsNoRowOfARun) {
    // The empty line is read as an empty row, which a save leaves out: the
    // run's second line is the table's third row.
    const std::string bytes =
        "CLTPrix\t////////////\r\n"
        "CLT\t\r\n"
        "CLT          A\t1\r\n"
        "PRPCLT\t2\t1\t2\r\n";
    const Document read = readVmb(bytes);
    EXPECT_EQ(read.proposedRanks.cells(), (std::vector<MarkedCell>{{2, 3}}));
    EXPECT_EQ(writeVmb(read),
              "CLTPrix\t////////////\r\n"
              "CLT          A\t1\r\n"
              "PRPCLT\t2\t1\t2\r\n");
}

TEST(VmbProposals, AFileWithoutProposalsIsWrittenAsBefore) {
    for (const std::string& bytes : {smallDocumentBytes, laterVersionBytes}) {
        EXPECT_EQ(writeVmb(readVmb(bytes)).find("PRPCMP"), std::string::npos);
    }
    EXPECT_EQ(writeVmb(smallDocument()), smallDocumentBytes);
}

}  // namespace
