#pragma once
// Small workbooks made part by part, for the reader's tests: an XLSX file
// of one sheet "Notes", the same shape as the .NET Open XML SDK writes it,
// and an ODS file whose content the test writes, each part replaceable
// before the parts are packed; a zip with two entries of one name; and what
// the tests read back of them.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "exchange/WorkbookRead.h"
#include "exchange/ZipPackage.h"

using namespace valembra;

using WorkbookParts = std::map<std::string, std::string>;

inline const std::string xlsxNamespaces =
    " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A worksheet part holding `rows` (<row> elements) as its sheet data.
inline std::string worksheetXml(const std::string& rows) {
    return "<worksheet" + xlsxNamespaces + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// The <sheet> entries of xl/workbook.xml, as `entries`.
inline std::string workbookXml(const std::string& entries) {
    return "<workbook" + xlsxNamespaces + "><sheets>" + entries + "</sheets></workbook>";
}

inline std::string relationship(const std::string& id, const std::string& type,
                                const std::string& target) {
    return "<Relationship Id=\"" + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
           "\" Target=\"" + target + "\"/>";
}

inline std::string relationshipsXml(const std::string& relationships) {
    return "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationships + "</Relationships>";
}

// A1 "Question", B1 "Prix" (shared texts), A2 "Lyon" inline, B2 the number 7.
inline WorkbookParts xlsxParts() {
    return {
        {"_rels/.rels",
         relationshipsXml(relationship("rId1", "officeDocument", "xl/workbook.xml"))},
        {"xl/workbook.xml", workbookXml("<sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels",
         relationshipsXml(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                          relationship("rId2", "sharedStrings", "sharedStrings.xml"))},
        {"xl/sharedStrings.xml",
         "<sst" + xlsxNamespaces + "><si><t>Question</t></si><si><t>Prix</t></si></sst>"},
        {"xl/worksheets/sheet1.xml",
         worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v>"
                      "</c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Lyon</t></is>"
                      "</c><c r=\"B2\"><v>7</v></c></row>")},
    };
}

inline const std::string odsNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

// content.xml holding `tables` in its spreadsheet.
inline std::string odsContentXml(const std::string& tables) {
    return "<office:document-content" + odsNamespaces + "><office:body><office:spreadsheet>" +
           tables + "</office:spreadsheet></office:body></office:document-content>";
}

inline std::string odsManifestXml(const std::string& entries = "") {
    return "<manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"content.xml\" "
           "manifest:media-type=\"text/xml\">" +
           entries + "</manifest:file-entry></manifest:manifest>";
}

// A text cell and a number cell, as a spreadsheet writes them.
inline std::string odsTextCell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}
inline std::string odsNumberCell(const std::string& number) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + number +
           "\"><text:p>" + number + "</text:p></table:table-cell>";
}

// A table "Notes": A1 "Question", B1 "Prix", A2 "Lyon", B2 the number 7.
inline WorkbookParts odsParts(const std::string& tables =
                                  "<table:table table:name=\"Notes\">"
                                  "<table:table-row>" +
                                  odsTextCell("Question") + odsTextCell("Prix") +
                                  "</table:table-row><table:table-row>" + odsTextCell("Lyon") +
                                  odsNumberCell("7") + "</table:table-row></table:table>") {
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"META-INF/manifest.xml", odsManifestXml()},
            {"content.xml", odsContentXml(tables)}};
}

// The parts packed as a zip file, "mimetype" first when there is one.
inline std::string zipOf(const WorkbookParts& parts) {
    ZipPackage zip;
    if (const auto mimetype = parts.find("mimetype"); mimetype != parts.end()) {
        zip.add("mimetype", mimetype->second, true);
    }
    for (const auto& [name, bytes] : parts) {
        if (name != "mimetype") {
            zip.add(name, bytes);
        }
    }
    return zip.bytes();
}

// An XLSX file as the .NET Open XML SDK writes it: every element of the
// spreadsheet's namespace with the prefix "x", the relationships' prefix
// declared on each <x:sheet> after the r:id that uses it, targets from the
// package's root. Each sheet holds A1 "Question" and B1 "Prix" (shared
// texts), A2 the sheet's name and B2 the number 7.
inline WorkbookParts sdkXlsxParts(const std::vector<std::string>& sheetNames) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    WorkbookParts parts;
    parts["_rels/.rels"] =
        relationshipsXml(relationship("R0f3", "officeDocument", "/xl/workbook.xml"));
    std::string entries;
    std::string targets = relationship("R9c1", "sharedStrings", "/xl/sharedStrings.xml");
    for (std::size_t sheet = 1; sheet <= sheetNames.size(); ++sheet) {
        const std::string number = std::to_string(sheet);
        entries += "<x:sheet name=\"" + sheetNames[sheet - 1] + "\" sheetId=\"" + number +
                   "\" r:id=\"R" + number + "a\" xmlns:r=\"" + relationships + "\" />";
        targets +=
            relationship("R" + number + "a", "worksheet", "/xl/worksheets/sheet" + number + ".xml");
        parts["xl/worksheets/sheet" + number + ".xml"] =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><x:worksheet xmlns:x=\"" + main +
            "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\" "
            "t=\"s\"><x:v>1</x:v></x:c></x:row>"
            "<x:row r=\"2\"><x:c r=\"A2\" t=\"inlineStr\"><x:is><x:t>" +
            sheetNames[sheet - 1] +
            "</x:t></x:is></x:c><x:c r=\"B2\"><x:v>7</x:v></x:c></x:row></x:sheetData>"
            "</x:worksheet>";
    }
    parts["xl/workbook.xml"] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><x:workbook xmlns:x=\"" +
                               main + "\"><x:sheets>" + entries + "</x:sheets></x:workbook>";
    parts["xl/_rels/workbook.xml.rels"] = relationshipsXml(targets);
    parts["xl/sharedStrings.xml"] =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><x:sst xmlns:x=\"" + main +
        "\"><x:si><x:t>Question</x:t></x:si><x:si><x:t>Prix</x:t></x:si></x:sst>";
    return parts;
}

// The parts packed as zipOf() packs them, then the entry named `from`
// renamed `to` (of the same length) in the zip's bytes, where the zip would
// not have taken the name: two entries of one name.
inline std::string zipWithEntryRenamed(const WorkbookParts& parts, const std::string& from,
                                       const std::string& to) {
    std::string zip = zipOf(parts);
    for (std::size_t at = zip.find(from); at != std::string::npos; at = zip.find(from, at + 1)) {
        zip.replace(at, from.size(), to);
    }
    return zip;
}

// `text` with its first `what` made `with`; a test fails where there is none.
inline std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// The text of a sheet's cell, "" where there is none.
inline std::string textAt(const Result<Workbook>& reading, std::size_t sheet, int row, int column) {
    if (sheet >= reading.value().sheets.size()) {
        return "(pas de feuille)";
    }
    return reading.value().cellText(reading.value().sheets[sheet].cell(row, column), '.');
}
