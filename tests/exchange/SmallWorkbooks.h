#pragma once
// Small workbooks made part by part, for the reader's tests: an XLSX file
// of one sheet "Notes" and an ODS file whose content the test writes, each
// part replaceable before the parts are packed.

#include <map>
#include <string>

#include "exchange/ZipPackage.h"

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
