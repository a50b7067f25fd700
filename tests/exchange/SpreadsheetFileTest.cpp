/*
 * Takes documents through real files: bytes are written to a temporary folder, then imported,
 * loaded, saved or exported by path, and the outcome is checked as a document or as the French
 * message the user would read. Sound workbooks are built from XML parts and packed as zips, while
 * tables and broken files are written as raw bytes. Each test has a folder of its own, so none
 * depends on another's files. Where an import should succeed, its message is checked to be empty
 * before the document is looked at.
 */
#include "exchange/SpreadsheetFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "SmallWorkbooks.h"
#include "document/VmbFormat.h"
#include "exchange/WorkbookRead.h"
#include "exchange/ZipPackage.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// An XLSX file sharing `texts`, listing `sheets`, its parts `worksheets`.
std::string xlsxWithTexts(const std::string& texts, const std::string& sheets,
                          const std::string& relationships, const WorkbookParts& worksheets) {
    // Of the ready-made parts only the package's root relationships stay; the others are
    // overwritten or removed below.
    WorkbookParts parts = xlsxParts();
    parts["xl/sharedStrings.xml"] = "<sst" + xlsxNamespaces + ">" + texts + "</sst>";
    parts["xl/workbook.xml"] = workbookXml(sheets);
    parts["xl/_rels/workbook.xml.rels"] = relationshipsXml(relationships);
    // Inserting into a map keeps an entry that already exists, so without this removal a caller's
    // own sheet1.xml would be silently ignored.
    parts.erase("xl/worksheets/sheet1.xml");
    parts.insert(worksheets.begin(), worksheets.end());
    return zipOf(parts);
}

// The number is a position in the shared texts counted from 0: a cell made with 2 shows the third
// <si>.
std::string textCellXml(const std::string& place, int text) {
    return "<c r=\"" + place + "\" t=\"s\"><v>" + std::to_string(text) + "</v></c>";
}

}  // namespace

TEST(SpreadsheetFile, ACsvTableBecomesAnUnnamedModifiedDocument) {
    const TempFolder folder;
    const std::string path = folder.file("voitures.csv");
    // Fields are split at semicolons although a comma is passed to the import: that one is the
    // decimal mark. The "Poids" line gives the criteria their weights, and alternatives start on
    // the line after it.
    writeFile(path, "Quelle voiture ?;Prix\nPoids;2\nCitadine;7\n");
    const Result<Document> outcome = importSpreadsheetFile(path, ',');
    ASSERT_EQ(messageOf(outcome), "");
    // A document's tables take the column first, then the row, the reverse of a Sheet: (2, 1) in
    // the criteria is the weight of the first one.
    EXPECT_EQ(outcome.value().choices.cell(1, 1), "Citadine");
    EXPECT_EQ(outcome.value().criteria.cell(2, 1), "2");
    // An empty name leaves the document untied to the CSV it came from.
    EXPECT_EQ(outcome.value().fileName, "");
}

TEST(SpreadsheetFile, RefusalsNameTheFileTheSheetAndTheCell) {
    const TempFolder folder;
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
    };
    // A CSV has no sheet name, so the message uses the file's name without its extension. Its
    // second line does not start with "Poids", so it is read as an alternative and "douze" as a
    // rating. The false .ods starts with a zip signature, so its first bytes alone do not give it
    // away.
    const Case cases[] = {
        {"notes.csv", "Q;Prix\nA;douze\n",
         "n'a pas pu être importé : feuille « notes », ligne 2, colonne B : « douze » n'est pas "
         "une "
         "note de 0 à 9."},
        {"faux.xlsx", "Q;Prix\n",
         "n'a pas pu être importé : ce fichier n'est pas un classeur .xlsx."},
        {"faux.ods", "PK\x03\x04 cassé",
         "n'a pas pu être importé : ce fichier n'est pas un classeur .ods."},
    };
    for (const Case& test : cases) {
        const std::string path = folder.file(test.name);
        writeFile(path, test.bytes);
        const Result<Document> outcome = importSpreadsheetFile(path, ',');
        EXPECT_EQ(messageOf(outcome), "Le fichier " + path + " " + test.message) << test.name;
        EXPECT_FALSE(outcome.ok());
    }
    // A folder is refused while reading, hence "lu" here where the cases above say "importé".
    EXPECT_EQ(messageOf(importSpreadsheetFile(folder.path(), ',')),
              "Le fichier " + folder.path() +
                  " n'a pas pu être lu : c'est un dossier, pas un "
                  "document.");
}

TEST(SpreadsheetFile, AWorkbookThatAsksForTooManyCellsIsRefused) {
    // A few hundred bytes that would fill a million rows of sixteen
    // thousand cells each.
    ZipPackage zip;
    // There is no manifest in this package, yet the refusal expected below is about the number of
    // cells.
    zip.add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    zip.add("content.xml",
            "<office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
            "<office:spreadsheet><table:table table:name=\"Choix\">"
            "<table:table-row table:number-rows-repeated=\"1048576\">"
            "<table:table-cell table:number-columns-repeated=\"16384\" "
            "office:value-type=\"float\" office:value=\"1\"/></table:table-row>"
            "</table:table></office:spreadsheet></office:body></office:document-content>");
    // The two repeats multiply to 17,179,869,184 filled cells, so the limit has to stop the
    // reading long before they are all stored.
    const TempFolder folder;
    const std::string path = folder.file("immense.ods");
    writeFile(path, zip.bytes());
    EXPECT_EQ(messageOf(importSpreadsheetFile(path, ',')),
              "Le fichier " + path +
                  " n'a pas pu être importé : ce classeur a trop de cases remplies (plus de " +
                  std::to_string(mostWorkbookCells) + ").");
}

TEST(SpreadsheetFile, SavingGoesByTheExtension) {
    const TempFolder folder;
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    // Each format is read back through the same loading call, so the extension has to steer
    // loading as well as saving.
    for (const char* name : {"a.xlsx", "a.ods", "a.vmb"}) {
        const std::string path = folder.file(name);
        ASSERT_TRUE(saveDocumentFile(document, path, ',').ok()) << name;
        const Result<LoadedFile> back = loadDocumentFile(path, ',');
        EXPECT_EQ(messageOf(back), "") << name;
        EXPECT_EQ(back.value().document.choices.cell(1, 1), "Lyon") << name;
    }
    // Read, never written: a .xlsx named as a workbook with macros or a
    // template would not be what its name says.
    for (const char* name : {"a.csv", "a.xlsm", "a.xltx", "a.xltm"}) {
        const std::string path = folder.file(name);
        const Result<SavedFile> refused = saveDocumentFile(document, path, ',');
        EXPECT_FALSE(refused.ok()) << name;
        EXPECT_EQ(messageOf(refused),
                  "Le fichier " + path +
                      " n'a pas pu être enregistré : un document s'écrit en .vmb, .xlsx ou .ods.");
        // Nothing was at this path before, so its absence shows that the refusal left no empty or
        // partial file behind.
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
}

TEST(SpreadsheetFile, AnExportThatCannotBeWrittenSaysWhyAndLeavesTheFileWhole) {
    const TempFolder folder;
    const std::string path = folder.file("lecture.xlsx");
    // The content has to be written before the file is made read-only.
    writeFile(path, "avant");
    ::chmod(path.c_str(), 0444);
    const Result<SavedFile> outcome = exportWorkbookFile(Document(), path, ',');
    EXPECT_FALSE(outcome.ok());
    // Only the start of the message is compared; the reason that follows is left open.
    EXPECT_NE(messageOf(outcome).find("Le fichier " + path + " n'a pas pu être enregistré"),
              std::string::npos);
    // The old content proves that the file was not emptied before the failure was noticed.
    EXPECT_EQ(readFile(path), "avant");
}

TEST(SpreadsheetFile, ALineBreakInACellIsOneSpace) {
    // A CR LF inside an XML text is a real one when written as references.
    const std::string crlf = "&#13;&#10;";
    // Texts 0, 1 and 2 are the question, the criterion and the alternative, placed in A1, B1 and
    // A2. The alternative has a lone CR, so that form is covered in XML too.
    const std::string decisionTable =
        xlsxWithTexts("<si><t>Quelle voiture" + crlf + "pour la famille ?</t></si><si><t>Prix" +
                          crlf + "TTC</t></si><si><t>Citadine&#13;rouge</t></si>",
                      "<sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>",
                      relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                          relationship("rId2", "sharedStrings", "sharedStrings.xml"),
                      {{"xl/worksheets/sheet1.xml",
                        worksheetXml("<row r=\"1\">" + textCellXml("A1", 0) + textCellXml("B1", 1) +
                                     "</row><row r=\"2\">" + textCellXml("A2", 2) + "</row>")}});
    // The document's own layout: a name in "Choix", the question in "Commentaires".
    const std::string documentLayout =
        xlsxWithTexts("<si><t>Citadine" + crlf + "rouge</t></si><si><t>Quelle voiture" + crlf +
                          "pour la famille ?</t></si><si><t>Prix&#10;TTC</t></si>",
                      "<sheet name=\"Choix\" sheetId=\"1\" r:id=\"rId1\"/>"
                      "<sheet name=\"Critères\" sheetId=\"2\" r:id=\"rId2\"/>"
                      "<sheet name=\"Commentaires\" sheetId=\"3\" r:id=\"rId3\"/>",
                      relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                          relationship("rId2", "worksheet", "worksheets/sheet2.xml") +
                          relationship("rId3", "worksheet", "worksheets/sheet3.xml") +
                          relationship("rId4", "sharedStrings", "sharedStrings.xml"),
                      {{"xl/worksheets/sheet1.xml",
                        worksheetXml("<row r=\"2\">" + textCellXml("A2", 0) + "</row>")},
                       {"xl/worksheets/sheet2.xml",
                        worksheetXml("<row r=\"2\">" + textCellXml("A2", 2) + "</row>")},
                       {"xl/worksheets/sheet3.xml",
                        worksheetXml("<row r=\"2\">" + textCellXml("A2", 1) + "</row>")}});
    struct Case {
        std::string name;
        std::string bytes;
    };
    // In the CSV cases the same characters end a record and break a line inside a field; only the
    // quotes tell them apart. In the second workbook each sheet starts at row 2, under the row
    // kept for its title, and the criterion is text 2 while the question is text 1.
    const Case cases[] = {
        {"crlf.csv",
         "\"Quelle voiture\r\npour la famille ?\";\"Prix\r\nTTC\"\r\n"
         "\"Citadine\r\nrouge\"\r\n"},
        {"lf.csv", "\"Quelle voiture\npour la famille ?\";\"Prix\nTTC\"\n\"Citadine\nrouge\"\n"},
        {"cr.csv", "\"Quelle voiture\rpour la famille ?\";\"Prix\rTTC\"\r\"Citadine\rrouge\"\r"},
        {"table.xlsx", decisionTable},
        {"pages.xlsx", documentLayout},
    };
    const TempFolder folder;
    for (const Case& test : cases) {
        const std::string path = folder.file(test.name);
        writeFile(path, test.bytes);
        const Result<Document> outcome = importSpreadsheetFile(path, ',');
        ASSERT_EQ(messageOf(outcome), "") << test.name;
        const Document& document = outcome.value();
        // CR LF must give one space, not one for each character.
        EXPECT_EQ(document.comments.front(), "Quelle voiture pour la famille ?") << test.name;
        EXPECT_EQ(document.criteria.cell(1, 1), "Prix TTC") << test.name;
        EXPECT_EQ(document.choices.cell(1, 1), "Citadine rouge") << test.name;
        // What the document holds is what its file holds.
        const std::string vmb = writeVmb(document);
        EXPECT_EQ(readVmb(vmb).comments, document.comments) << test.name;
        // A .vmb file is made of lines, so a break left inside a name would split its line, and a
        // second writing would no longer match the first.
        EXPECT_EQ(writeVmb(readVmb(vmb)), vmb) << test.name;
    }
}

TEST(SpreadsheetFile, AUtf16TableImportsAndItsRefusalsQuoteNoNulByte) {
    // "Quelle voiture ?<tab>Prix / Citadine 🚗<tab>7", as UTF-16 LE behind its
    // mark, and the same table with a rating out of bounds, without the mark.
    const auto utf16 = [](const std::u16string& text, bool marked) {
        std::string bytes = marked ? "\xFF\xFE" : "";
        for (char16_t unit : text) {
            // The low byte goes first. The car, U+1F697, is two units, D83D and DE97, and so
            // becomes the bytes 3D D8 97 DE.
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const TempFolder folder;
    const std::string path = folder.file("unicode.csv");
    // Tabs separate the fields here, though the file is named .csv.
    writeFile(path, utf16(u"Quelle voiture ?\tPrix\r\nCitadine \U0001F697\t7\r\n", true));
    const Result<Document> outcome = importSpreadsheetFile(path, ',');
    ASSERT_EQ(messageOf(outcome), "");
    EXPECT_EQ(outcome.value().comments.front(), "Quelle voiture ?");
    EXPECT_EQ(outcome.value().criteria.cell(1, 1), "Prix");
    EXPECT_EQ(outcome.value().choices.cell(1, 1), "Citadine \U0001F697");
    // Row 1 of the ratings is the criterion's title, so the first alternative is on row 2, with
    // its rating in column 2.
    EXPECT_EQ(outcome.value().ratings.cell(2, 2), "7");

    // With no mark in front, the encoding has to be recognised from the bytes themselves. Read as
    // single bytes, "douze" would be quoted with a NUL after each letter.
    writeFile(path, utf16(u"Quelle voiture ?\tPrix\r\nCitadine\tdouze\r\n", false));
    EXPECT_EQ(messageOf(importSpreadsheetFile(path, ',')),
              "Le fichier " + path +
                  " n'a pas pu être importé : feuille « unicode », ligne 2, colonne B : « douze » "
                  "n'est pas une note de 0 à 9.");
    // The added bytes form the unit DC00, the second half of a pair with no first half. The 23
    // characters before it take 46 bytes, so it starts at byte 47, counting from 1. The length is
    // given because the first byte is a NUL, which would otherwise end the string.
    writeFile(path, utf16(u"Quelle voiture ?\tPrix\r\n", false) + std::string("\x00\xDC", 2));
    EXPECT_EQ(messageOf(importSpreadsheetFile(path, ',')),
              "Le fichier " + path +
                  " n'a pas pu être importé : ce fichier en UTF-16 a un caractère invalide à "
                  "l'octet 47.");
}
