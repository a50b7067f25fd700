// Feeds arbitrary bytes to the workbook reader. The first byte says where
// the rest goes: in place of one part of a small valid XLSX file (in the
// usual form or in the Open XML SDK's, its namespaces declared on each
// element) or ODS file, so that the XML itself is what changes, or as the
// whole file. Whatever the bytes, the reader gives a workbook or a refusal,
// never both, every cell it keeps lies within a sheet, and the first visible
// sheet is one of the sheets.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "exchange/WorkbookRead.h"
#include "exchange/ZipPackage.h"

using namespace valembra;

namespace {

// Ends the process through abort, which the fuzzer records as a crash together with the input.
// fputs adds no line end, so each message brings its own.
void fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

// The leading blank lets this be joined straight onto an element name, as in "<workbook" +
// xlsxNamespaces.
const std::string xlsxNamespaces =
    " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string relationshipsNamespace =
    " xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
// Only the start of a relationship type: the parts below append the last word, such as "worksheet"
// or "sharedStrings", right after the slash.
const std::string types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Builds a fresh map on each call, so a part overwritten for one input never reaches the next.
// Both sheets name rId1 and so share one worksheet part. Its cells cover three forms: A1 and B1
// are indexes 0 and 1 into the shared strings, "Question" and "Prix"; A2 holds its text inline; B2
// is the number 7.
std::map<std::string, std::string> xlsxParts() {
    return {
        {"_rels/.rels", "<Relationships" + relationshipsNamespace +
                            "><Relationship Id=\"rId1\" Type=\"" + types +
                            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook" + xlsxNamespaces +
                                "><sheets><sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "<sheet name=\"Choix\" sheetId=\"2\" r:id=\"rId1\"/>"
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships" + relationshipsNamespace + "><Relationship Id=\"rId1\" Type=\"" + types +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             types + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst" + xlsxNamespaces + "><si><t>Question</t></si><si><t>Prix</t></si></sst>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet" + xlsxNamespaces +
             "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1"
             "</v></c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Lyon</t></is></c>"
             "<c r=\"B2\"><v>7</v></c></row></sheetData></worksheet>"},
    };
}

// The same workbook as the .NET Open XML SDK writes it, its sheets hidden
// or not, with a formula cell and a calculation setting.
std::map<std::string, std::string> sdkXlsxParts() {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // Only the workbook and the worksheet are replaced below. The relationships and shared strings
    // keep their unprefixed form, so the sheet's indexes 0 and 1 still find their texts.
    std::map<std::string, std::string> parts = xlsxParts();
    // The hidden sheet comes first, so the first visible one is at index 1 here, where the plain
    // workbook has it at 0.
    parts["xl/workbook.xml"] = "<x:workbook xmlns:x=\"" + main +
                               "\"><x:sheets><x:sheet name=\"Brouillon\" sheetId=\"1\" "
                               "r:id=\"rId1\" state=\"hidden\" xmlns:r=\"" +
                               relationships +
                               "\"/><x:sheet name=\"Notes\" sheetId=\"2\" r:id=\"rId1\" "
                               "xmlns:r=\"" +
                               relationships +
                               "\"/></x:sheets><x:calcPr fullCalcOnLoad=\"0\"/></x:workbook>";
    // A2 and B2 carry both a formula and its stored result, "Lyon" and 7.
    parts["xl/worksheets/sheet1.xml"] =
        "<x:worksheet xmlns:x=\"" + main +
        "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\" "
        "t=\"s\"><x:v>1</x:v></x:c></x:row><x:row r=\"2\"><x:c r=\"A2\" t=\"str\"><x:f>\"Lyon\""
        "</x:f><x:v>Lyon</x:v></x:c><x:c r=\"B2\"><x:f>3+4</x:f><x:v>7</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>";
    return parts;
}

// The first table is hidden through its style, ta2, whose table:display is false, so finding the
// visible sheet means following the style name. The second table holds a text cell and a formula
// cell with its stored value, 7.
std::map<std::string, std::string> odsParts() {
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
         "<manifest:file-entry manifest:full-path=\"content.xml\" "
         "manifest:media-type=\"text/xml\"/></manifest:manifest>"},
        {"content.xml",
         "<office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
         "<office:automatic-styles><style:style style:name=\"ta2\" style:family=\"table\">"
         "<style:table-properties table:display=\"false\"/></style:style>"
         "</office:automatic-styles><office:body><office:spreadsheet><table:table "
         "table:name=\"Cachee\" table:style-name=\"ta2\"/><table:table table:name=\"Notes\">"
         "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Lyon</text:p>"
         "</table:table-cell><table:table-cell table:formula=\"of:=3+4\" "
         "office:value-type=\"float\" office:value=\"7\" calcext:value-type=\"float\">"
         "<text:p>7</text:p></table:table-cell></table:table-row></table:table>"
         "</office:spreadsheet></office:body></office:document-content>"},
    };
}

// Entries are added in the map's key order, not in the order the parts are listed above. The third
// argument is true for the mimetype entry alone, which only the ODS parts have.
std::string zipOf(const std::map<std::string, std::string>& parts) {
    ZipPackage zip;
    for (const auto& [name, bytes] : parts) {
        zip.add(name, bytes, name == "mimetype");
    }
    return zip.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Indexed directly by choice, so the five entries must match the bound of 5 below. Reordering
    // them changes what a stored input exercises.
    static const char* const xlsxPart[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                           "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                           "_rels/.rels"};
    // Indexed by choice - 5. The mimetype is not listed, so it stays intact when a part is
    // replaced.
    static const char* const odsPart[] = {"content.xml", "META-INF/manifest.xml"};
    // 0 to 4 replace a part of the plain XLSX, 5 and 6 one of the ODS, 7 and 8 take the rest as a
    // whole file, 9 and 10 replace a part of the SDK form. A first byte of 16 gives 5, the ODS
    // content.xml.
    const unsigned choice = data[0] % 11;
    std::string file;
    WorkbookKind kind = WorkbookKind::Xlsx;
    if (choice < 5) {
        auto parts = xlsxParts();
        // The name must match a key of the map exactly: another spelling would add an extra part
        // and leave the valid one in place.
        parts[xlsxPart[choice]] = std::string(rest);
        file = zipOf(parts);
    } else if (choice < 7) {
        auto parts = odsParts();
        parts[odsPart[choice - 5]] = std::string(rest);
        file = zipOf(parts);
        kind = WorkbookKind::Ods;
    } else if (choice < 9) {
        file = std::string(rest);
        kind = choice == 7 ? WorkbookKind::Xlsx : WorkbookKind::Ods;
    } else {
        auto parts = sdkXlsxParts();
        // kind keeps its initial Xlsx here, as it does for the first five choices.
        parts[choice == 9 ? "xl/workbook.xml" : "xl/worksheets/sheet1.xml"] = std::string(rest);
        file = zipOf(parts);
    }

    WorkbookFile workbook(file, kind);
    std::vector<std::size_t> first;
    if (!workbook.sheetNames().empty()) {
        // Checked before the index is handed to read. With two sheets, only 0 and 1 pass.
        if (workbook.firstVisibleSheet() >= workbook.sheetNames().size()) {
            fail("the first visible sheet is none of the sheets\n");
        }
        // When there are no sheets, first stays empty and read is still called with it.
        first.push_back(workbook.firstVisibleSheet());
    } else if (workbook.firstVisibleSheet() != 0) {
        fail("a workbook without sheets has a visible one\n");
    }
    // Both ways of reading run before the first check: the opened workbook asked for its first
    // visible sheet alone, then the whole file in one call. Each result is held to the same rules.
    for (const Result<Workbook>& reading : {workbook.read(first), readWorkbook(file, kind)}) {
        // A refusal is a proper answer to arbitrary bytes, so only a workbook that was read is
        // checked further.
        if (!reading) {
            continue;
        }
        for (const Sheet& sheet : reading.value().sheets) {
            // The limits are counts, so a sheet filled exactly to its last row or column passes.
            if (sheet.rowCount() > workbookSheetRows ||
                sheet.columnCount() > workbookSheetColumns) {
                fail("a cell past the sheet was kept\n");
            }
            for (int row : sheet.filledRows()) {
                for (const PlacedCell& placed : sheet.row(row)) {
                    // For a text cell, text is an index into the texts of the same reading, so it
                    // must stay below that reading's textCount: with two texts, 2 already fails.
                    // Other kinds of cell are not held to this.
                    if (placed.cell.kind == SheetCell::Kind::Text &&
                        placed.cell.text >= reading.value().textCount()) {
                        fail("a cell names no text\n");
                    }
                }
            }
        }
    }
    return 0;
}
