// The workbook reader against workbooks as other programs write them:
// namespaces declared anywhere, part names in another case, hidden first
// sheets, error cells, formulas without their result, CR LF line ends,
// escapes of characters past U+FFFF; and against files no program should
// write, which are damaged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/SheetText.h"
#include "exchange/SmallWorkbooks.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/WorkbookRead.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// The last test compares the whole refusal with this text, so damage is reported bare, without the
// sheet, row and column that stand before the refusal of a single cell.
const std::string damaged = "ce classeur est abîmé";
// Namespaces are told apart by these addresses and not by their prefixes, so the cases below bind
// the same address to `s`, `w` or `t` and expect the same reading.
const std::string mainSpace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string relationshipSpace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The import of `bytes` as a file of `name`: the document's question and
// first choice, or the error message.
struct Imported {
    // Empty when the document has no comment, and also when the import failed, so a test looks at
    // `errorMessage` first to tell the two apart.
    std::string question;
    // The text of the first column in the row under the headings: with "Quoi ?" in A1 and "Actuel"
    // in A2, this is "Actuel".
    std::string firstChoice;
    std::string errorMessage;
};

// Goes through a real file on disk, in a folder that has to outlive the call to the importer. No
// kind of workbook is passed on, so the importer has just the path and the content to tell xlsx
// from ods.
Imported import(const std::string& bytes, const std::string& name) {
    const TempFolder folder;
    const std::string path = folder.file(name);
    writeFile(path, bytes);
    const Result<Document> outcome = importSpreadsheetFile(path, ',');
    if (!outcome) {
        // The path changes from run to run, so the sentence that holds it is cut off and the tests
        // can compare the rest exactly. The full stop that ends the message stays.
        return {
            "", "",
            replaced(messageOf(outcome), "Le fichier " + path + " n'a pas pu être importé : ", "")};
    }
    const Document& document = outcome.value();
    // `front()` on an empty list would be undefined, hence the test before it. The cell is copied
    // into a string of its own because `document` belongs to `outcome`, which ends with this
    // function.
    return {document.comments.empty() ? "" : document.comments.front(),
            std::string(document.choices.cell(1, 1)), ""};
}

// Looks for the exact name "content.xml". The tests that put parts under a name in another case
// therefore pass the kind themselves instead of asking here.
WorkbookKind kindOf(const WorkbookParts& parts) {
    return parts.contains("content.xml") ? WorkbookKind::Ods : WorkbookKind::Xlsx;
}

}  // namespace

// Built with two sheets and then with one, so that neither the choice of the first sheet nor the
// reading of a lone one goes unchecked. Each name given to `sdkXlsxParts` comes back as the first
// choice of its sheet.
TEST(WorkbookForms, TheOpenXmlSdkFormReadsItsFirstSheet) {
    const Imported two = import(zipOf(sdkXlsxParts({"Actuel", "Brouillon"})), "sdk.xlsx");
    EXPECT_EQ(two.errorMessage, "");
    EXPECT_EQ(two.question, "Question");
    EXPECT_EQ(two.firstChoice, "Actuel");
    const Imported one = import(zipOf(sdkXlsxParts({"Actuel"})), "sdk.xlsx");
    EXPECT_EQ(one.errorMessage, "");
    EXPECT_EQ(one.firstChoice, "Actuel");
}

// A sheet counts when its element is in the main namespace and its `id` attribute is in that of
// the relationships, whatever the prefixes. An entry that fails this, named "Faux" here, drops out
// of the list of names without making the workbook unreadable.
TEST(WorkbookForms, NamespacesAreThoseInScopeWhereverDeclared) {
    struct Case {
        const char* what;
        WorkbookParts parts;
        std::vector<std::string> names;  // the sheets' names
        std::string a1;                  // A1 of the first sheet
    };
    // Puts `xml` in place of the whole part and leaves the others as they are, so a case differs
    // from a readable workbook in that one part.
    const auto xlsxWith = [](const std::string& part, const std::string& xml) {
        WorkbookParts parts = xlsxParts();
        parts[part] = xml;
        return parts;
    };
    // With `t="s"` the value is a position in the shared texts, counted from 0: 0 gives "Question"
    // and 1 gives "Prix".
    const std::string sheetData = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    // A binding ends with its element: `q` is unknown on the second sheet, and `r`, bound to
    // "urn:autre" on "Faux", has its outer meaning again on "Choix". In the row written `<w:row
    // r="1" xmlns:w=...>`, the prefix of the element is bound after its first attribute, so all
    // declarations of a tag must be gathered before its name is resolved. That row is read
    // although the elements around it are in "urn:autre"; its value 1 leads to "Prix", which the
    // unchanged sheet has not in A1.
    const Case cases[] = {
        {"other prefixes, declared on the root",
         xlsxWith("xl/workbook.xml", "<s:workbook xmlns:s=\"" + mainSpace + "\" xmlns:rel=\"" +
                                         relationshipSpace +
                                         "\"><s:sheets><s:sheet name=\"Notes\" rel:id=\"rId1\"/>"
                                         "</s:sheets></s:workbook>"),
         {"Notes"},
         "Question"},
        {"the relationships' prefix declared on an ancestor",
         xlsxWith("xl/workbook.xml",
                  "<s:workbook xmlns:s=\"" + mainSpace + "\"><s:sheets xmlns:r=\"" +
                      relationshipSpace +
                      "\"><s:sheet name=\"Notes\" r:id=\"rId1\"/></s:sheets></s:workbook>"),
         {"Notes"},
         "Question"},
        {"a declaration holds on its element only, not on the next one",
         xlsxWith("xl/workbook.xml",
                  "<workbook xmlns=\"" + mainSpace +
                      "\"><sheets><sheet name=\"Notes\" q:id=\"rId1\" "
                      "xmlns:q=\"" +
                      relationshipSpace +
                      "\"/><sheet name=\"Faux\" q:id=\"rId1\"/></sheets></workbook>"),
         {"Notes"},
         "Question"},
        {"a prefix declared again within names another namespace there",
         xlsxWith(
             "xl/workbook.xml",
             "<workbook" + xlsxNamespaces +
                 "><sheets><sheet name=\"Notes\" r:id=\"rId1\"/><sheet name=\"Faux\" r:id=\"rId1\" "
                 "xmlns:r=\"urn:autre\"/><sheet name=\"Choix\" "
                 "r:id=\"rId1\"/></sheets></workbook>"),
         {"Notes", "Choix"},
         "Question"},
        {"the default namespace, undeclared within",
         xlsxWith("xl/workbook.xml",
                  "<workbook" + xlsxNamespaces +
                      "><sheets><sheet name=\"Notes\" r:id=\"rId1\"/>"
                      "<sheet xmlns=\"\" name=\"Faux\" r:id=\"rId1\"/></sheets></workbook>"),
         {"Notes"},
         "Question"},
        {"an element's own prefix declared after its attributes",
         xlsxWith("xl/worksheets/sheet1.xml",
                  "<w:worksheet xmlns:w=\"urn:autre\"><w:sheetData><w:row r=\"1\" xmlns:w=\"" +
                      mainSpace +
                      "\"><w:c r=\"A1\" t=\"s\"><w:v>1</w:v></w:c></w:row></w:sheetData>"
                      "</w:worksheet>"),
         {"Notes"},
         "Prix"},
        {"the shared texts with a prefix of their own",
         xlsxWith("xl/sharedStrings.xml",
                  "<t:sst xmlns:t=\"" + mainSpace + "\"><t:si><t:t>Autre</t:t></t:si></t:sst>"),
         {"Notes"},
         "Autre"},
        {"a text outside the namespace is no text of the sheet",
         xlsxWith("xl/worksheets/sheet1.xml",
                  worksheetXml(sheetData +
                               "<x:row r=\"2\" xmlns:x=\"urn:autre\"><x:c r=\"A2\" "
                               "t=\"inlineStr\"><x:is><x:t>Faux</x:t></x:is></x:c></x:row>")),
         {"Notes"},
         "Question"},
        {"the relationships in a namespace with a prefix",
         xlsxWith("xl/_rels/workbook.xml.rels",
                  "<p:Relationships xmlns:p=\"http://schemas.openxmlformats.org/package/2006/"
                  "relationships\"><p:Relationship Id=\"rId1\" Type=\"" +
                      relationshipSpace +
                      "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                      "<p:Relationship Id=\"rId2\" Type=\"" +
                      relationshipSpace +
                      "/sharedStrings\" Target=\"sharedStrings.xml\"/></p:Relationships>"),
         {"Notes"},
         "Question"},
        {"ODS: other prefixes, the table's declared on the table",
         odsParts("<t:table xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                  "t:name=\"Notes\"><t:table-row><t:table-cell office:value-type=\"string\">"
                  "<text:p>Question</text:p></t:table-cell></t:table-row></t:table>"),
         {"Notes"},
         "Question"},
        {"ODS: the office namespace as the default one",
         odsParts("<table:table table:name=\"Notes\"><table:table-row><table:table-cell "
                  "xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "o:value-type=\"float\" o:value=\"7\"/></table:table-row></table:table>"),
         {"Notes"},
         "7"},
    };
    for (const Case& test : cases) {
        const std::string bytes = zipOf(test.parts);
        WorkbookFile file(bytes, kindOf(test.parts));
        // An ASSERT leaves the whole test, so the cases after a failing one do not run. It stands
        // here because names and cells mean nothing if the file did not open.
        ASSERT_TRUE(file.opening().ok()) << test.what;
        EXPECT_EQ(file.sheetNames(), test.names) << test.what;
        // The list holds positions among the sheet names, from 0. In `textAt` the sheet is counted
        // from 0 too, but row and column from 1, so (0, 1, 1) is A1 of the first sheet.
        const Result<Workbook> reading = file.read({0});
        ASSERT_EQ(refusalOf(reading), "") << test.what;
        EXPECT_EQ(textAt(reading, 0, 1, 1), test.a1) << test.what;
    }
}

// The two sheets have different texts under their headings, so the first choice tells which one
// was imported.
TEST(WorkbookForms, TheFirstVisibleSheetIsTheTableImported) {
    const std::string second = "<sheet name=\"Choix\" sheetId=\"2\" r:id=\"rId3\"/>";
    // The state is put straight after the `r:id` attribute, so the argument brings its own leading
    // space; an empty one leaves the attribute out, which means visible.
    const auto xlsx = [&](const std::string& firstState, const std::string& secondState) {
        WorkbookParts parts = xlsxParts();
        parts["xl/workbook.xml"] = workbookXml(
            "<sheet name=\"Brouillon\" sheetId=\"1\" r:id=\"rId1\"" + firstState +
            "/><sheet name=\"Actuel\" sheetId=\"2\" r:id=\"rId3\"" + secondState + "/>");
        // A sheet is found through its relationship: the `rId3` named in the workbook has to be
        // declared here to lead to the part added below.
        parts["xl/_rels/workbook.xml.rels"] = replaced(
            parts["xl/_rels/workbook.xml.rels"], "</Relationships>",
            relationship("rId3", "worksheet", "worksheets/sheet2.xml") + "</Relationships>");
        // The new texts are written inside their cells, which spares a change to the shared texts.
        // B1 still takes "Prix" from there, at position 1.
        parts["xl/worksheets/sheet2.xml"] = worksheetXml(
            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Quoi ?</t></is></c><c r=\"B1\" "
            "t=\"s\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>"
            "<t>Actuel</t></is></c><c r=\"B2\"><v>5</v></c></row>");
        return zipOf(parts);
    };
    // In an ODS file a table can be hidden through the style it names, so the reader has to follow
    // `table:style-name` to `table:display`. Here "ta1" is shown and "ta2" is not.
    const std::string styles =
        "<office:automatic-styles><style:style style:name=\"ta1\" style:family=\"table\">"
        "<style:table-properties table:display=\"true\"/></style:style>"
        "<style:style style:name=\"ta2\" style:family=\"table\"><style:table-properties "
        "table:display=\"false\"/></style:style></office:automatic-styles>";
    // `firstTable` is the opening tag alone; its rows and closing tag are added here. The cases
    // can thus vary how the first table is hidden and keep the same cells.
    const auto ods = [&](const std::string& firstTable) {
        WorkbookParts parts = odsParts(
            firstTable + "<table:table-row>" + odsTextCell("Question") + odsTextCell("Prix") +
            "</table:table-row><table:table-row>" + odsTextCell("Brouillon") + odsNumberCell("7") +
            "</table:table-row></table:table><table:table table:name=\"Actuel\" "
            "table:style-name=\"ta1\"><table:table-row>" +
            odsTextCell("Quoi ?") + odsTextCell("Prix") + "</table:table-row><table:table-row>" +
            odsTextCell("Actuel") + odsNumberCell("5") + "</table:table-row></table:table>");
        // The styles go before the body, and the root must then declare the `style` prefix as
        // well, since the base namespaces are extended with it here.
        parts["content.xml"] = replaced(
            replaced(parts["content.xml"], "<office:body>", styles + "<office:body>"),
            odsNamespaces,
            odsNamespaces + " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"");
        return zipOf(parts);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
        std::string firstChoice;
    };
    // "Lyon" comes from the first xlsx sheet, left as it was, and "Actuel" from the second. When
    // every sheet is hidden the choice falls back to the first one instead of refusing the file.
    const Case cases[] = {
        {"xlsx, hidden", xlsx(" state=\"hidden\"", ""), "t.xlsx", "Actuel"},
        {"xlsx, very hidden", xlsx(" state=\"veryHidden\"", ""), "t.xlsx", "Actuel"},
        {"xlsx, visible", xlsx(" state=\"visible\"", ""), "t.xlsx", "Lyon"},
        {"xlsx, every sheet hidden", xlsx(" state=\"hidden\"", " state=\"hidden\""), "t.xlsx",
         "Lyon"},
        {"ods, by its style",
         ods("<table:table table:name=\"Brouillon\" table:style-name=\"ta2\">"), "t.ods", "Actuel"},
        {"ods, by its own attribute",
         ods("<table:table table:name=\"Brouillon\" table:display=\"false\">"), "t.ods", "Actuel"},
        {"ods, visible", ods("<table:table table:name=\"Brouillon\" table:style-name=\"ta1\">"),
         "t.ods", "Brouillon"},
    };
    for (const Case& test : cases) {
        const Imported imported = import(test.bytes, test.name);
        EXPECT_EQ(imported.errorMessage, "") << test.what;
        EXPECT_EQ(imported.firstChoice, test.firstChoice) << test.what;
    }
    // Hidden sheets keep their position: with the first one hidden, the first visible sheet is 1
    // and not 0, in the same numbering that `read` takes.
    WorkbookFile file(xlsx(" state=\"hidden\"", ""), WorkbookKind::Xlsx);
    EXPECT_TRUE(file.sheetHidden(0));
    EXPECT_FALSE(file.sheetHidden(1));
    EXPECT_EQ(file.firstVisibleSheet(), 1u);
}

// Every case changes B2 and nothing else in the sheet, so a single `place` serves for all the
// refusals. An accepted case must give the text of B2 instead.
TEST(WorkbookForms, ErrorCellsAndFormulasWithoutTheirResultAreRefusedWithTheirPlace) {
    const std::string place = "feuille « Notes », ligne 2, colonne B : ";
    const std::string noResult =
        "formule sans valeur calculée : ouvrez et enregistrez le classeur dans votre tableur";
    // `calculation` is written just after the list of sheets, as a child of the workbook element;
    // left empty, the workbook part is not touched.
    const auto xlsx = [](const std::string& b2, const std::string& calculation = "") {
        WorkbookParts parts = xlsxParts();
        parts["xl/worksheets/sheet1.xml"] =
            replaced(parts["xl/worksheets/sheet1.xml"], "<c r=\"B2\"><v>7</v></c>", b2);
        if (!calculation.empty()) {
            parts["xl/workbook.xml"] =
                replaced(parts["xl/workbook.xml"], "</sheets>", "</sheets>" + calculation);
        }
        return parts;
    };
    // The `calcext` prefix must be declared for the reader to recognise `calcext:value-type`, the
    // attribute that marks an error in these cells.
    const auto ods = [](const std::string& b2) {
        WorkbookParts parts = odsParts();
        parts["content.xml"] = replaced(
            replaced(parts["content.xml"], odsNumberCell("7"), b2), odsNamespaces,
            odsNamespaces +
                " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:"
                "calcext:1.0\" xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\"");
        return parts;
    };
    // Asks the program that opens the file to compute all formulas anew, which means that the
    // results stored beside them may not be used.
    const std::string recalculate = "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>";
    struct Case {
        const char* what;
        WorkbookParts parts;
        std::string refusal;  // empty: B2 reads as `b2`
        std::string b2;
    };
    // A stored value can mislead. The ods error has `office:value` 0, yet the cell is refused and
    // the error named from its paragraph. The xlsx formula 3+4 with 0 stored is refused when
    // recalculation is asked, while a plain 7 in the same workbook is kept. An empty `<v>` is no
    // result for a formula without a type, but with `t="str"` it is an empty text and is accepted.
    // An odd error text is put between guillemets. The position of the cases matters: the import
    // below takes `cases[3]`.
    const Case cases[] = {
        {"xlsx error", xlsx("<c r=\"B2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"),
         place + "la case tient l'erreur #DIV/0!", ""},
        {"xlsx error without a formula", xlsx("<c r=\"B2\" t=\"e\"><v>#N/A</v></c>"),
         place + "la case tient l'erreur #N/A", ""},
        {"xlsx error of a strange text",
         xlsx("<c r=\"B2\" t=\"e\"><v>#très long et bizarre</v></c>"),
         place + "la case tient l'erreur « #très long et bizarre »", ""},
        {"ods error of a number",
         ods("<table:table-cell table:formula=\"of:=1/0\" "
             "office:value-type=\"float\" office:value=\"0\" "
             "calcext:value-type=\"error\"><text:p>#DIV/0!</text:p>"
             "</table:table-cell>"),
         place + "la case tient l'erreur #DIV/0!", ""},
        {"ods error of a text",
         ods("<table:table-cell table:formula=\"of:=NA()\" "
             "office:value-type=\"string\" office:string-value=\"\" "
             "calcext:value-type=\"error\"><text:p>#N/A</text:p>"
             "</table:table-cell>"),
         place + "la case tient l'erreur #N/A", ""},
        {"xlsx formula without a value (openpyxl)", xlsx("<c r=\"B2\"><f>A1+1</f></c>"),
         place + noResult, ""},
        {"xlsx formula with an empty value (openpyxl)", xlsx("<c r=\"B2\"><f>A1+1</f><v/></c>"),
         place + noResult, ""},
        {"xlsx formula of an empty text", xlsx("<c r=\"B2\" t=\"str\"><f>\"\"</f><v></v></c>"), "",
         ""},
        {"xlsx shared formula without a value", xlsx("<c r=\"B2\"><f t=\"shared\" si=\"0\"/></c>"),
         place + noResult, ""},
        {"xlsx formula with its value", xlsx("<c r=\"B2\"><f>3+4</f><v>7</v></c>"), "", "7"},
        {"xlsx formula with its text value",
         xlsx("<c r=\"B2\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"), "", "ab"},
        {"xlsx recalculated on load (XlsxWriter)",
         xlsx("<c r=\"B2\"><f>3+4</f><v>0</v></c>", recalculate), place + noResult, ""},
        {"xlsx recalculated on load, no formula: a value",
         xlsx("<c r=\"B2\"><v>7</v></c>", recalculate), "", "7"},
        {"xlsx not recalculated on load",
         xlsx("<c r=\"B2\"><f>3+4</f><v>7</v></c>", "<calcPr fullCalcOnLoad=\"0\"/>"), "", "7"},
        {"ods formula without a value",
         ods("<table:table-cell table:formula=\"of:=3+4\" office:value-type=\"float\"/>"),
         place + noResult, ""},
        {"ods formula without a type", ods("<table:table-cell table:formula=\"of:=3+4\"/>"),
         place + noResult, ""},
        {"ods formula with its value",
         ods("<table:table-cell table:formula=\"of:=3+4\" office:value-type=\"float\" "
             "office:value=\"7\"><text:p>7</text:p></table:table-cell>"),
         "", "7"},
        {"ods formula with its text",
         ods("<table:table-cell table:formula=\"of:=&quot;ab&quot;\" office:value-type=\"string\">"
             "<text:p>ab</text:p></table:table-cell>"),
         "", "ab"},
    };
    for (const Case& test : cases) {
        const Result<Workbook> reading = readWorkbook(zipOf(test.parts), kindOf(test.parts));
        EXPECT_EQ(refusalOf(reading), test.refusal) << test.what;
        // A refused reading has no cell to look at, so the text is compared for accepted cases
        // alone.
        if (test.refusal.empty()) {
            EXPECT_EQ(textAt(reading, 0, 2, 2), test.b2) << test.what;
        }
    }
    // The import says it with the file's name, as a decision table or not.
    const Imported imported = import(zipOf(cases[3].parts), "erreur.ods");
    // Differs from the refusal of the same case by the full stop, which the import adds when it
    // makes a sentence with the file's name.
    EXPECT_EQ(imported.errorMessage, place + "la case tient l'erreur #DIV/0!.");
}

// XML turns a CR LF pair, and a CR alone, into one LF before the text is used. A CR written as
// `&#13;` is meant as such and stays, so references must be resolved after the line ends:
// "bold\rand&#13;this\r\n" gives "bold\nand\rthis\n", with its last line end kept.
TEST(WorkbookForms, CarriageReturnsEndLinesAsXmlHasThem) {
    WorkbookParts xlsx = xlsxParts();
    xlsx["xl/sharedStrings.xml"] = replaced(xlsx["xl/sharedStrings.xml"], "<t>Prix</t>",
                                            "<t>This is\r\nbold\rand&#13;this\r\n</t>");
    const Result<Workbook> xlsxReading = readWorkbook(zipOf(xlsx), WorkbookKind::Xlsx);
    ASSERT_EQ(refusalOf(xlsxReading), "");
    EXPECT_EQ(textAt(xlsxReading, 0, 1, 2), "This is\nbold\nand\rthis\n");

    WorkbookParts ods = odsParts();
    // The attribute and the paragraph differ on purpose: "a\nb" can come from
    // `office:string-value` alone, while the paragraph would give "a". The pair CR LF inside the
    // attribute becomes one LF.
    ods["content.xml"] =
        replaced(ods["content.xml"], odsTextCell("Prix"),
                 "<table:table-cell office:value-type=\"string\" office:string-value=\"a\r\nb\">"
                 "<text:p>a</text:p></table:table-cell>");
    const Result<Workbook> odsReading = readWorkbook(zipOf(ods), WorkbookKind::Ods);
    ASSERT_EQ(refusalOf(odsReading), "");
    EXPECT_EQ(textAt(odsReading, 0, 1, 2), "a\nb");
}

// An escape holds four hexadecimal digits, so a character past U+FFFF takes two: a high half from
// D800 to DBFF, then a low one from DC00 to DFFF. For D801 and DC05 this is 0x10000 + 1 * 0x400 +
// 5 = 0x10405.
TEST(WorkbookForms, ACharacterPastUFFFFReadsFromItsTwoHalves) {
    const std::string deseret = "\xF0\x90\x90\x85";  // U+10405
    EXPECT_EQ(unescapeSheetText("_xD801__xDC05_"), deseret);
    // The digits may be in either case, and a pair must not disturb what follows it: `_x0041_` is
    // still read as "A".
    EXPECT_EQ(unescapeSheetText("a_xd801__xdc05_b_x0041_"), "a" + deseret + "bA");
    // The highest pair: 0x10000 + 0x3FF * 0x400 + 0x3FF = 0x10FFFF, the last character of Unicode.
    EXPECT_EQ(unescapeSheetText("_xDBFF__xDFFF_"), "\xF4\x8F\xBF\xBF");
    // Half a character alone stays as written.
    EXPECT_EQ(unescapeSheetText("_xD801_"), "_xD801_");
    // The order counts: a low half before a high one is no pair, and both stay.
    EXPECT_EQ(unescapeSheetText("_xDC05__xD801_"), "_xDC05__xD801_");
    // A high half without its partner must not swallow the escape after it. Here that one is
    // decoded as "A"; in the next line it is a second high half, which still finds its own low
    // half.
    EXPECT_EQ(unescapeSheetText("_xD801__x0041_"), "_xD801_A");
    EXPECT_EQ(unescapeSheetText("_xD801__xD801__xDC05_"), "_xD801_" + deseret);

    // The same pair through the whole reader, to show that shared texts are unescaped on their way
    // to the cell, here B1.
    WorkbookParts parts = xlsxParts();
    parts["xl/sharedStrings.xml"] =
        replaced(parts["xl/sharedStrings.xml"], "<t>Prix</t>", "<t>_xD801__xDC05_</t>");
    EXPECT_EQ(textAt(readWorkbook(zipOf(parts), WorkbookKind::Xlsx), 0, 1, 2), deseret);
}

TEST(WorkbookForms, PartNamesCompareWithoutCase) {
    struct Case {
        const char* what;
        std::string from;  // the part renamed
        std::string to;
        // Both empty when the target keeps its old spelling, so that the reference and the part
        // differ in case by the renaming alone.
        std::string relationshipFrom;  // and the relationship's target changed, if any
        std::string relationshipTo;
    };
    // A target starting with "/" counts from the root of the archive, any other from the folder of
    // the workbook, "xl". So "../Xl/worksheets/sheet1.xml" goes up to the root and down again, and
    // must meet "xl/worksheets/Sheet1.xml" once case is ignored.
    const Case cases[] = {
        {"the shared texts", "xl/sharedStrings.xml", "xl/SharedStrings.xml", "", ""},
        {"the sheet", "xl/worksheets/sheet1.xml", "XL/Worksheets/Sheet1.XML", "", ""},
        {"the workbook", "xl/workbook.xml", "xl/Workbook.xml", "", ""},
        {"the workbook's relationships", "xl/_rels/workbook.xml.rels", "xl/_rels/Workbook.xml.rels",
         "", ""},
        {"a target from the root", "xl/worksheets/sheet1.xml", "xl/worksheets/Sheet1.xml",
         "worksheets/sheet1.xml", "/XL/worksheets/sheet1.xml"},
        {"a target up a folder", "xl/worksheets/sheet1.xml", "xl/worksheets/Sheet1.xml",
         "worksheets/sheet1.xml", "../Xl/worksheets/sheet1.xml"},
    };
    for (const Case& test : cases) {
        WorkbookParts parts = xlsxParts();
        // Copied before the entry is erased. The old name has to go, since two names that differ
        // in case only would make the archive damaged, as the last test shows.
        const std::string part = parts[test.from];
        parts.erase(test.from);
        parts[test.to] = part;
        if (!test.relationshipFrom.empty()) {
            parts["xl/_rels/workbook.xml.rels"] = replaced(
                parts["xl/_rels/workbook.xml.rels"], test.relationshipFrom, test.relationshipTo);
        }
        const Result<Workbook> reading = readWorkbook(zipOf(parts), WorkbookKind::Xlsx);
        ASSERT_EQ(refusalOf(reading), "") << test.what;
        // "Prix" is a shared text, so this cell needs the workbook, its relationships, the sheet
        // and the shared texts all to be found.
        EXPECT_EQ(textAt(reading, 0, 1, 2), "Prix") << test.what;
        EXPECT_EQ(textAt(reading, 0, 2, 1), "Lyon") << test.what;
    }
}

// Around its root element, an XML part may have white space, comments and processing instructions,
// and before it a declaration; other content there makes the whole workbook damaged, even if the
// root itself is well formed.
TEST(WorkbookForms, ABrokenXmlPartOrTwoEntriesOfOneNameAreDamage) {
    const std::string content = odsParts()["content.xml"];
    const std::string sheet = xlsxParts()["xl/worksheets/sheet1.xml"];
    struct Case {
        const char* what;
        std::string part;
        std::string xml;
    };
    // The root is left whole in all but one case, so the refusal comes from what stands outside
    // it. `<workbook/>x` checks that a root opened and closed by a single tag also counts as
    // ended, and "<!--" that the part is read to its very end.
    const Case cases[] = {
        {"text before the root", "content.xml", "texte" + content},
        {"text after the root", "content.xml", content + "texte"},
        {"a second root", "content.xml", content + "<a/>"},
        {"a second root after a comment", "xl/worksheets/sheet1.xml", sheet + "<!-- -->" + sheet},
        {"a CDATA section outside the root", "xl/worksheets/sheet1.xml", sheet + "<![CDATA[x]]>"},
        {"a reference outside the root", "xl/sharedStrings.xml",
         "&amp;" + xlsxParts()["xl/sharedStrings.xml"]},
        {"an empty root, then text", "xl/workbook.xml", "<workbook/>x"},
        {"a comment not closed after the root", "xl/workbook.xml",
         xlsxParts()["xl/workbook.xml"] + "<!--"},
    };
    for (const Case& test : cases) {
        // The name of the part decides the base workbook, and putting the new text under an
        // existing name keeps the number of parts the same.
        WorkbookParts parts = test.part == "content.xml" ? odsParts() : xlsxParts();
        parts[test.part] = test.xml;
        EXPECT_EQ(refusalOf(readWorkbook(zipOf(parts), kindOf(parts))), damaged) << test.what;
    }
    // What may stand around the root does not.
    WorkbookParts parts = xlsxParts();
    // The byte order mark comes first and the declaration right after it, as XML wants no other
    // character before a declaration.
    parts["xl/worksheets/sheet1.xml"] =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<!-- a -->"
        "<?mso-application progid=\"Excel.Sheet\"?>\n" +
        sheet + "\n<!-- b --><?pi x=\"y\"?>\n";
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(parts), WorkbookKind::Xlsx)), "");

    // Two entries of one name, or of names that differ in case only.
    WorkbookParts same = xlsxParts();
    // The parts hold one text per name, so the twin goes in as ".xmZ" and gets its final name in
    // the archive itself.
    same["xl/sharedStrings.xmZ"] = same["xl/sharedStrings.xml"];
    EXPECT_EQ(refusalOf(readWorkbook(
                  zipWithEntryRenamed(same, "xl/sharedStrings.xmZ", "xl/sharedStrings.xml"),
                  WorkbookKind::Xlsx)),
              damaged);
    WorkbookParts twice = xlsxParts();
    // The twin has the very same content, so it is the name that causes the refusal: the reader
    // does not pick one of the two, even when the choice would change nothing.
    twice["xl/worksheets/Sheet1.xml"] = sheet;
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(twice), WorkbookKind::Xlsx)), damaged);
    WorkbookParts odsTwice = odsParts();
    odsTwice["Content.xml"] = content;
    EXPECT_EQ(refusalOf(readWorkbook(zipOf(odsTwice), WorkbookKind::Ods)), damaged);
}
