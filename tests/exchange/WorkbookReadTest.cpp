// The workbook reader against files made to break it: whatever the bytes,
// a workbook or a refusal, in time that follows what is kept.

#include "exchange/WorkbookRead.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <string>
#include <vector>

#include "exchange/SheetText.h"
#include "exchange/SmallWorkbooks.h"
#include "exchange/SpreadsheetFile.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// Builds small XLSX and ODS packages in memory, spoils them in one chosen way, and compares the
// reader's answer with a cell's text or with the exact French refusal. Most tests take xlsxParts
// or odsParts as a map from part name to bytes, edit an entry, pass the map through zipOf and hand
// the result to readWorkbook. refusalOf gives an empty string for a workbook that was read, so
// tests assert on it before they touch value(). Some tests go through a file on disk and
// importSpreadsheetFile instead, to check the message or the imported cells.
const std::string damaged = "ce classeur est abîmé";

// The steady clock never goes back when the system time is changed, so a limit checked with this
// cannot pass or fail because of a clock adjustment.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TEST(WorkbookRead, TheSmallWorkbooksRead) {
    const Result<Workbook> xlsx = readWorkbook(zipOf(xlsxParts()), WorkbookKind::Xlsx);
    const Result<Workbook> ods = readWorkbook(zipOf(odsParts()), WorkbookKind::Ods);
    // The list holds pointers because a braced list of the results themselves would copy both
    // workbooks.
    for (const Result<Workbook>* reading : {&xlsx, &ods}) {
        ASSERT_EQ(refusalOf(*reading), "");
        EXPECT_EQ(reading->value().sheets.front().name, "Notes");
        // textAt counts sheets from 0 but rows and columns from 1: (0, 1, 1) is cell A1 of the
        // first sheet and (0, 2, 2) is B2.
        EXPECT_EQ(textAt(*reading, 0, 1, 1), "Question");
        EXPECT_EQ(textAt(*reading, 0, 1, 2), "Prix");
        EXPECT_EQ(textAt(*reading, 0, 2, 1), "Lyon");
        EXPECT_EQ(textAt(*reading, 0, 2, 2), "7");
    }
}

// The references fail for different reasons. &#x110000; is one past the last code point, D800 and
// DFFF are the ends of the surrogate range, and &#x41 lacks only its semicolon. &#4294967361; is
// 2^32 + 65, so a parser that let a 32-bit number wrap would read it as the letter A instead of
// refusing it.
TEST(WorkbookRead, ACharacterReferenceToNoCharacterAnywhereRefusesTheWorkbook) {
    // Each in a text and in an attribute of every kind of part.
    const std::vector<std::string> references = {"&#x110000;",
                                                 "&#99999999999;",
                                                 "&#x;",
                                                 "&#xD800;",
                                                 "&#xDFFF;",
                                                 "&#0;",
                                                 "&#x0;",
                                                 "&#-1;",
                                                 "&#x-1;",
                                                 "&#;",
                                                 "&#12a;",
                                                 "&#x41",
                                                 "&#xFFFFFFFFFFFFFFFFFFFF;",
                                                 "&#4294967361;"};
    // One spot in one part of a package. The edit swaps a piece of the valid XML for the same
    // piece with a reference in it, so the reference is the only thing wrong.
    struct Place {
        WorkbookKind kind;
        std::string part;
        std::string what;  // replaced by what holds the reference
        std::string with;  // "@" stands for the reference
    };
    // Some places hold no value a cell needs, such as the made-up attribute on <si> or the bare
    // text before </sheets>. A bad reference must refuse the workbook there too.
    const std::vector<Place> places = {
        {WorkbookKind::Xlsx, "_rels/.rels", "Target=\"xl/", "Target=\"@xl/"},
        {WorkbookKind::Xlsx, "_rels/.rels", "</Relationships>", "@</Relationships>"},
        {WorkbookKind::Xlsx, "xl/workbook.xml", "name=\"Notes\"", "name=\"@\""},
        {WorkbookKind::Xlsx, "xl/workbook.xml", "</sheets>", "@</sheets>"},
        {WorkbookKind::Xlsx, "xl/_rels/workbook.xml.rels", "Id=\"rId2\"", "Id=\"rId2@\""},
        {WorkbookKind::Xlsx, "xl/sharedStrings.xml", "<t>Prix", "<t>Prix@"},
        {WorkbookKind::Xlsx, "xl/sharedStrings.xml", "<si>", "<si a=\"@\">"},
        {WorkbookKind::Xlsx, "xl/worksheets/sheet1.xml", "<v>7", "<v>7@"},
        {WorkbookKind::Xlsx, "xl/worksheets/sheet1.xml", "<t>Lyon", "<t>Lyon@"},
        {WorkbookKind::Xlsx, "xl/worksheets/sheet1.xml", "r=\"B2\"", "r=\"B2@\""},
        {WorkbookKind::Ods, "META-INF/manifest.xml", "content.xml\"", "content.xml@\""},
        {WorkbookKind::Ods, "content.xml", "<text:p>Lyon", "<text:p>Lyon@"},
        {WorkbookKind::Ods, "content.xml", "table:name=\"Notes\"", "table:name=\"N@\""},
        {WorkbookKind::Ods, "content.xml", "office:value=\"7\"", "office:value=\"7@\""},
    };
    for (const Place& place : places) {
        for (const std::string& reference : references) {
            // The parts are built afresh for each pair, so every refusal comes from a single
            // reference and not from one left by an earlier turn.
            WorkbookParts parts = place.kind == WorkbookKind::Xlsx ? xlsxParts() : odsParts();
            // The inner call puts the reference where "@" stands, and the outer one puts that text
            // into the part: "<t>Prix@" becomes "<t>Prix&#0;", which then takes the place of
            // "<t>Prix".
            parts[place.part] =
                replaced(parts[place.part], place.what, replaced(place.with, "@", reference));
            const Result<Workbook> reading = readWorkbook(zipOf(parts), place.kind);
            EXPECT_EQ(refusalOf(reading), damaged)
                << place.part << " " << place.with << " " << reference;
            EXPECT_FALSE(reading.ok());
        }
    }
}

TEST(WorkbookRead, CharacterReferencesToCharactersReadAsThem) {
    WorkbookParts xlsx = xlsxParts();
    // Hexadecimal and decimal forms are both used: &#x50; is P, &#8364; is the euro sign,
    // &#x10FFFF; is the highest code point there is, and &#9; is a tab.
    xlsx["xl/sharedStrings.xml"] = replaced(xlsx["xl/sharedStrings.xml"], "<t>Prix</t>",
                                            "<t>&#x50;rix &#8364; &#x10FFFF; &#9;&amp;</t>");
    WorkbookParts ods = odsParts();
    // The tab is written as <text:tab/> here, because OpenDocument text treats a raw tab character
    // as ordinary white space that collapses to a space.
    ods["content.xml"] = replaced(ods["content.xml"], "<text:p>Prix</text:p>",
                                  "<text:p>&#x50;rix &#8364; &#x10FFFF; <text:tab/>&amp;</text:p>");
    for (const auto& [parts, kind] :
         {std::pair{xlsx, WorkbookKind::Xlsx}, std::pair{ods, WorkbookKind::Ods}}) {
        const Result<Workbook> reading = readWorkbook(zipOf(parts), kind);
        ASSERT_EQ(refusalOf(reading), "");
        // The four escaped bytes are U+10FFFF in UTF-8, the last code point before the range the
        // previous test expects to be refused.
        EXPECT_EQ(textAt(reading, 0, 1, 2), "Prix € \xF4\x8F\xBF\xBF \t&");
    }
}

TEST(WorkbookRead, XmlOutOfShapeRefusesTheWorkbook) {
    const std::string row = "<table:table-row>" + odsTextCell("x") + "</table:table-row>";
    // A table that is valid by itself. Where it follows a stray row or cell below, only the stray
    // element can be the cause of the refusal.
    const std::string table = "<table:table table:name=\"T\">" + row + "</table:table>";
    const std::vector<std::string> odsTables = {
        row + table,               // a row before any table
        odsTextCell("x") + table,  // a cell before any table
        "<table:table table:name=\"T\">" + odsTextCell("x") + "</table:table>",  // no row
        "<table:table table:name=\"T\"><table:table-row><table:table-cell>" + table +
            "</table:table-cell></table:table-row></table:table>",  // a table in a cell
        "<table:table table:name=\"T\"><table:table-row>" + row +
            "</table:table-row></table:table>",                         // a row in a row
        "<table:table table:name=\"T\">" + row + "</table:table-row>",  // ends the wrong element
    };
    for (const std::string& tables : odsTables) {
        EXPECT_EQ(refusalOf(readWorkbook(zipOf(odsParts(tables)), WorkbookKind::Ods)), damaged)
            << tables;
    }
    // The cut-off length is unsigned: were the part shorter than 30 bytes, the subtraction would
    // wrap and substr would return the whole part, leaving nothing cut.
    const std::string content = odsParts()["content.xml"];
    const std::vector<std::string> odsContents = {
        content.substr(0, content.size() - 30),                // cut short: the root never ends
        content.substr(0, content.size() - 30) + "<![CDATA[",  // the parser asserts on these
        content.substr(0, content.size() - 30) + "<![CDATA[ab",
        content.substr(0, content.size() - 30) + "<![CDATA[]]>",
        // and reads past the end of these
        content.substr(0, content.size() - 30) + "<a b=\"&amp;",
        content.substr(0, content.size() - 30) + "&amp;",
        "<!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;</a>",
        "",
        "<",
        "<?xml",
        "<a",
        "<a b=",
        "<a b=\"",
        "<a/",
        "<!--",
        "<!DOCTYPE",
        "</a>",
    };
    // Each text replaces the whole content part while the rest of the package stays valid. The
    // entity case is well-formed XML that declares &b; itself, and it must be refused like the
    // others.
    for (const std::string& xml : odsContents) {
        WorkbookParts parts = odsParts();
        parts["content.xml"] = xml;
        const Result<Workbook> reading = readWorkbook(zipOf(parts), WorkbookKind::Ods);
        // The failure message shows the last 40 bytes, since the truncated variants share a long
        // beginning and differ only at the end. The size test keeps the subtraction from wrapping
        // on shorter texts.
        EXPECT_EQ(refusalOf(reading), damaged) << xml.substr(xml.size() > 40 ? xml.size() - 40 : 0);
    }
    WorkbookParts xlsx = xlsxParts();
    // Every tag here has its partner, but </c> comes before </v>, so the elements cross instead of
    // nesting.
    xlsx["xl/worksheets/sheet1.xml"] = worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>");
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(xlsx), WorkbookKind::Xlsx)), damaged);
}

TEST(WorkbookRead, ADamagedWorkbookIsRefusedWithTheFileName) {
    const TempFolder folder;
    WorkbookParts parts = odsParts();
    // Any damage would do. This one reuses a reference already known to give the plain refusal, so
    // that only the wording added around it is under test.
    parts["content.xml"] = replaced(parts["content.xml"], "Lyon", "Lyon&#x110000;");
    const std::string path = folder.file("abime.ods");
    writeFile(path, zipOf(parts));
    const Result<Document> outcome = importSpreadsheetFile(path, ',');
    EXPECT_EQ(messageOf(outcome),
              "Le fichier " + path + " n'a pas pu être importé : ce classeur est abîmé.");
}

TEST(WorkbookRead, OnlyTheSheetsAskedForAreRead) {
    // The second sheet's part is no XML: asking for the first alone reads.
    WorkbookParts parts = xlsxParts();
    // A sheet is found in two steps: its r:id names a relationship, and the relationship names the
    // part. The rId3 here must match the one added below, or the second sheet would lead to no
    // part at all.
    parts["xl/workbook.xml"] = workbookXml(
        "<sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"Brouillon\" sheetId=\"2\" r:id=\"rId3\"/>");
    parts["xl/_rels/workbook.xml.rels"] =
        replaced(parts["xl/_rels/workbook.xml.rels"], "</Relationships>",
                 relationship("rId3", "worksheet", "worksheets/sheet2.xml") + "</Relationships>");
    parts["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData>";
    const std::string bytes = zipOf(parts);
    WorkbookFile file(bytes, WorkbookKind::Xlsx);
    // Opening must succeed although the second sheet's part never closes its elements, which shows
    // that sheet parts are not parsed at this stage.
    ASSERT_TRUE(file.opening().ok());
    EXPECT_EQ(file.sheetNames(), (std::vector<std::string>{"Notes", "Brouillon"}));
    // The numbers are positions in sheetNames(), counted from 0.
    const Result<Workbook> first = file.read({0});
    ASSERT_EQ(refusalOf(first), "");
    ASSERT_EQ(first.value().sheets.size(), 1u);
    EXPECT_EQ(textAt(first, 0, 2, 1), "Lyon");
    // One unreadable sheet among those asked for refuses the whole reading; the good first sheet
    // is not returned alone.
    EXPECT_EQ(refusalOf(WorkbookFile(bytes, WorkbookKind::Xlsx).read({0, 1})), damaged);

    // An import of a decision table reads its first sheet only.
    const TempFolder folder;
    const std::string path = folder.file("table.xlsx");
    writeFile(path, bytes);
    const Result<Document> imported = importSpreadsheetFile(path, ',');
    EXPECT_EQ(messageOf(imported), "");
    // "Lyon" is in A2 of the sheet but in row 1 of the choices, because the sheet's first row is
    // not counted among them.
    EXPECT_EQ(imported.value().choices.cell(1, 1), "Lyon");
}

TEST(WorkbookRead, ManySheetEntriesNamingOnePartCostOneSheet) {
    // A1 and A1048576 in a part of a few bytes, named by 5,000 sheets; and a
    // part of 2 MB of empty cells named by 2,000.
    const std::string far = worksheetXml(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Question</t></is></c></row>"
        "<row r=\"1048576\"><c r=\"A1048576\" t=\"inlineStr\"><is><t>x</t></is></c></row>");
    // The cells carry no position and hold nothing. There are 500,000 in one row, far past the
    // 16,384 columns of a sheet, yet the reading below must succeed, because empty cells past the
    // edge are not refused.
    std::string blanks = "<row r=\"1\">";
    for (int cell = 0; cell < 500'000; ++cell) {
        blanks += "<c/>";
    }
    blanks += "</row>";
    // Parsing the part once per sheet would mean going through about 4 GB of XML in the second
    // case (2,000 times 2 MB), which the time limits below are there to catch.
    for (const auto& [part, count] :
         {std::pair{far, 5000}, std::pair{worksheetXml(blanks), 2000}}) {
        WorkbookParts parts = xlsxParts();
        std::string entries;
        for (int sheet = 0; sheet < count; ++sheet) {
            // Names and sheetIds differ from entry to entry while every r:id is rId1, so all the
            // sheets lead to sheet1.xml.
            entries += "<sheet name=\"F" + std::to_string(sheet) + "\" sheetId=\"" +
                       std::to_string(sheet + 1) + "\" r:id=\"rId1\"/>";
        }
        parts["xl/workbook.xml"] = workbookXml(entries);
        parts["xl/worksheets/sheet1.xml"] = part;
        const TempFolder folder;
        const std::string path = folder.file("feuilles.xlsx");
        writeFile(path, zipOf(parts));
        const auto start = std::chrono::steady_clock::now();
        const Result<Document> imported = importSpreadsheetFile(path, ',');
        EXPECT_LT(seconds(start), 3.0) << count;
        if (count == 5000) {
            // The 1,048,574 empty rows between the two filled ones are left out, so x comes right
            // after the heading row. The other case has no filled cell to look at.
            EXPECT_EQ(imported.value().choices.cell(1, 1), "x");  // from row 1,048,576
        }
        // Asked for every sheet, the part is read once and its cells copied.
        const Result<Workbook> all = readWorkbook(zipOf(parts), WorkbookKind::Xlsx);
        // The clock was not restarted, so these 6 seconds cover the import above as well as this
        // reading.
        EXPECT_LT(seconds(start), 6.0) << count;
        ASSERT_EQ(refusalOf(all), "");
        ASSERT_EQ(all.value().sheets.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(all.value().sheets.back().name, "F" + std::to_string(count - 1));
    }
}

TEST(WorkbookRead, RepeatsAndPlacesPastTheSheetAreRefusedWithTheirPlace) {
    const auto table = [](const std::string& rows) {
        return "<table:table table:name=\"Choix\">" + rows + "</table:table>";
    };
    const std::string filled = "<table:table-row>" + odsTextCell("a") + "</table:table-row>";
    struct Case {
        std::string rows;
        std::string refusal;
    };
    // A refusal gives the first place past the edge, not the end of the repeat. Rows 2 to
    // 2147483648 holding "b" are reported at row 1048577, and a repeat count too big for 64 bits
    // is reported there too.
    const std::string pastRows = ", colonne A : une feuille va de la ligne 1 à la ligne 1048576";
    const std::string pastColumns = " : une feuille va de la colonne A à la colonne XFD";
    const Case cases[] = {
        {filled + "<table:table-row table:number-rows-repeated=\"2147483647\">" + odsTextCell("b") +
             "</table:table-row>" + filled,
         "feuille « Choix », ligne 1048577" + pastRows},
        {filled + "<table:table-row table:number-rows-repeated=\"99999999999999999999999\">" +
             odsTextCell("b") + "</table:table-row>",
         "feuille « Choix », ligne 1048577" + pastRows},
        {"<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell/>"
         "</table:table-row>" +
             filled,
         "feuille « Choix », ligne 1048577" + pastRows},
        {"<table:table-row><table:table-cell table:number-columns-repeated=\"2147483647\" "
         "office:value-type=\"float\" office:value=\"1\"/></table:table-row>",
         "feuille « Choix », ligne 1, colonne 16385" + pastColumns},
        {"<table:table-row><table:table-cell table:number-columns-repeated=\"16384\"/>" +
             odsTextCell("b") + "</table:table-row>",
         "feuille « Choix », ligne 1, colonne 16385" + pastColumns},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(refusalOf(readWorkbook(zipOf(odsParts(table(test.rows))), WorkbookKind::Ods)),
                  test.refusal)
            << test.rows;
    }
    // Empty rows and cells to the end of the sheet, as spreadsheets write
    // them, and past it, cost nothing and lose nothing.
    const std::string rest =
        "<table:table-row table:number-rows-repeated=\"1048574\"><table:table-cell "
        "table:number-columns-repeated=\"16384\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2147483647\"><table:table-cell "
        "table:number-columns-repeated=\"2147483647\"/></table:table-row>";
    // 16,383 empty cells put z in column 16384, the last one allowed. With the filled row before
    // it this is row 2, so the 1,048,574 empty rows that follow end exactly on row 1048576.
    const std::string last =
        "<table:table-row><table:table-cell "
        "table:number-columns-repeated=\"16383\"/>" +
        odsTextCell("z") + "</table:table-row>";
    const Result<Workbook> reading =
        readWorkbook(zipOf(odsParts(table(filled + last + rest))), WorkbookKind::Ods);
    ASSERT_EQ(refusalOf(reading), "");
    EXPECT_EQ(textAt(reading, 0, 1, 1), "a");
    EXPECT_EQ(textAt(reading, 0, 2, 16384), "z");
    // Only "a" and "z" are stored; the repeated empty cells leave no trace in the count.
    EXPECT_EQ(reading.value().sheets.front().cellCount(), 2u);

    // Row 4294967297 is 2^32 + 1, which would pass for row 1 if it were cut to 32 bits. The
    // refusal must quote the number in full.
    WorkbookParts xlsx = xlsxParts();
    xlsx["xl/worksheets/sheet1.xml"] = worksheetXml(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"4294967297\">"
        "<c r=\"B4294967297\"><v>2</v></c></row>");
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(xlsx), WorkbookKind::Xlsx)),
              "feuille « Notes », ligne 4294967297, colonne B : une feuille va de la ligne 1 à "
              "la ligne 1048576");
    // XFE is the column just after XFD: 24 × 676 + 6 × 26 + 5 = 16385.
    xlsx["xl/worksheets/sheet1.xml"] =
        worksheetXml("<row r=\"3\"><c r=\"XFE3\"><v>1</v></c></row>");
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(xlsx), WorkbookKind::Xlsx)),
              "feuille « Notes », ligne 3, colonne 16385" + pastColumns);
}

TEST(WorkbookRead, AnEncryptedWorkbookIsSaidToBeEncrypted) {
    const std::string encrypted =
        "ce classeur est chiffré : enregistrez-le sans mot de passe dans votre tableur";
    // An encrypted XLSX file is a compound file holding the encrypted package.
    std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    compound.append(1024, '\0');
    // Names in a compound file are UTF-16, low byte first, hence a zero after each letter. The
    // name starts at byte 8 + 1024 = 1032, exactly where the shortened copy below ends.
    for (char c : std::string("EncryptedPackage")) {
        compound += c;
        compound += '\0';
    }
    compound.append(1024, '\0');
    EXPECT_EQ(refusalOf(readWorkbook(compound, WorkbookKind::Xlsx)), encrypted);
    // Any other compound file is an older workbook, or anything.
    EXPECT_EQ(refusalOf(readWorkbook(compound.substr(0, 1032), WorkbookKind::Xlsx)),
              "ce fichier n'est pas un classeur .xlsx");

    WorkbookParts ods = odsParts();
    ods["META-INF/manifest.xml"] = odsManifestXml(
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
        "manifest:checksum=\"AAAA\"><manifest:algorithm "
        "manifest:algorithm-name=\"Blowfish CFB\"/></manifest:encryption-data>");
    // These bytes are not XML. The manifest has to be consulted before the content is judged, or
    // the answer would be that the workbook is damaged.
    ods["content.xml"] = "\x8F\x12 chiffré";
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(ods), WorkbookKind::Ods)), encrypted);

    // A zip file whose parts are encrypted.
    const WorkbookParts parts = xlsxParts();  // read by the zip until it is closed
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer owned by libzip, which grows as the archive is written into it.
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    ASSERT_NE(source, nullptr);
    // zip_close gives up the archive's hold on the source. This extra reference keeps the buffer
    // alive so that the finished bytes can be read back, and it is released by the last
    // zip_source_free.
    zip_source_keep(source);
    // ZIP_TRUNCATE starts a new archive whatever the source holds; without it libzip would try to
    // read the empty buffer as an existing zip file.
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The final 0 leaves the bytes owned by the map. libzip only points at them until
        // zip_close, so the map must not change before then.
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), part, 0);
        ASSERT_GE(index, 0);
        if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                    "secret") != 0) {
            // Discarding drops the archive without writing it and releases its own hold on the
            // source; the reference kept above still has to be freed separately.
            zip_discard(archive);
            zip_source_free(source);
            GTEST_SKIP() << "libzip cannot encrypt here";
        }
    }
    // Compression, encryption and writing all happen here, so the size is known only afterwards.
    ASSERT_EQ(zip_close(archive), 0);
    zip_stat_t stat;
    ASSERT_EQ(zip_source_stat(source, &stat), 0);
    std::string bytes(stat.size, '\0');
    ASSERT_EQ(zip_source_open(source), 0);
    ASSERT_EQ(zip_source_read(source, bytes.data(), bytes.size()),
              static_cast<zip_int64_t>(bytes.size()));
    zip_source_close(source);
    zip_source_free(source);
    zip_error_fini(&error);
    EXPECT_EQ(refusalOf(readWorkbook(bytes, WorkbookKind::Xlsx)), encrypted);
}
