/*
 * Turns a document into the bytes of an .xlsx or .ods file and works out whether those bytes would
 * read back. writeDocumentSheets drives one of two SheetWriters through beginSheet, beginRow, the
 * cells and endSheet; a row has no closing call, so the next beginRow or endSheet closes it.
 * package() then zips what was gathered, once, as it moves the text out. Meanwhile each writer's
 * WrittenSize notes what the reader's limits bear on, and its refusal() is meaningful only after
 * package(). writeWorkbook returns the bytes whatever that refusal says, writeReadableWorkbook
 * fails with it.
 */
#include "exchange/WorkbookWrite.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/VmbFile.h"
#include "exchange/DocumentSheets.h"
#include "exchange/ImportResult.h"
#include "exchange/SheetText.h"
#include "exchange/Workbook.h"
#include "exchange/ZipPackage.h"

namespace valembra {

namespace {

// An XML declaration must be the very first bytes of its part, so each part takes this before
// anything else.
constexpr std::string_view xmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The longest long long takes 20 characters with its sign, so the buffer cannot run out and the
// error code of to_chars need not be looked at.
void appendNumber(XmlText& xml, long long number) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    xml.append(digits, static_cast<std::size_t>(end - digits));
}

// A number as XML's double: the shortest text that reads back as the same value.
void appendDouble(XmlText& xml, double value) {
    // The shortest form of a double takes 24 characters at most. to_chars ignores the locale, so
    // the decimal mark is a point, as XML wants, whatever mark the document's own texts use.
    char digits[32];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    xml.append(digits, static_cast<std::size_t>(end - digits));
}

// Fixed notation with two decimals: 12.5 gives "12.50". The whole text must fit the 32 characters
// of the buffer, which any plausible column width does; the error code is not looked at.
void appendWidth(XmlText& xml, double width) {
    char digits[32];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, width, std::chars_format::fixed, 2).ptr;
    xml.append(digits, static_cast<std::size_t>(end - digits));
}

// What the writers note for the reading back: the first sheet written past
// a spreadsheet's last row, the cells, and the parts' size unpacked.
class WrittenSize {
public:
    // Rows count from 1, so the row numbered workbookSheetRows still fits and only the next one is
    // too deep. Later sheets that are too deep leave the first name in place.
    void row(std::string_view sheet, int row) {
        if (row > workbookSheetRows && tooDeep_.empty()) {
            tooDeep_ = sheet;
        }
    }
    // Called once for each text or number cell; the empty cells and rows an .ods is filled out
    // with are not counted.
    void cell() { ++cells_; }
    // A cell the format cannot hold as it is; the first one is kept.
    void unwritable(std::string refusal) {
        if (unwritable_.empty()) {
            unwritable_ = std::move(refusal);
        }
    }
    // To be called once the last part is in the package and before refusal(): until then the
    // unpacked size stands at 0 and its limit cannot trip.
    void packed(const ZipPackage& zip) { unpacked_ = zip.unpackedSize(); }

    // Why the workbook would not read back, or nothing.
    std::string refusal(std::size_t fileBytes) const {
        // One reason is given even when several hold. The cell that cannot be held comes first, as
        // it names a place the user can go and correct; the limits on the whole workbook come
        // after.
        if (!unwritable_.empty()) {
            return unwritable_;
        }
        if (!tooDeep_.empty()) {
            return "la page « " + tooDeep_ + " » passerait la dernière ligne d'une feuille (" +
                   std::to_string(workbookSheetRows) + ")";
        }
        // Each limit is itself allowed: a workbook with exactly mostWorkbookCells cells passes.
        if (cells_ > mostWorkbookCells) {
            return "le classeur aurait plus de " + std::to_string(mostWorkbookCells) +
                   " cases remplies, plus qu'un classeur n'en relit";
        }
        // Compared in bytes but told in Mio: the limit of 256 * 1024 * 1024 shows as 256.
        if (unpacked_ > largestUnpackedWorkbook) {
            return "le classeur prendrait plus de " +
                   std::to_string(largestUnpackedWorkbook / (1024 * 1024)) +
                   " Mio une fois décompressé, plus qu'un classeur n'en relit";
        }
        // The size of the finished archive, compressed, which is why the caller passes it in after
        // packing.
        if (fileBytes > static_cast<std::size_t>(largestDocumentFile)) {
            return "le classeur ferait plus de " +
                   std::to_string(largestDocumentFile / (1024 * 1024)) +
                   " Mio, plus qu'un classeur n'en relit";
        }
        return {};
    }

private:
    // For this text and the next, empty means that nothing was noted.
    std::string unwritable_;
    std::string tooDeep_;
    std::size_t cells_ = 0;
    std::uint64_t unpacked_ = 0;
};

// --- XLSX -------------------------------------------------------------------

constexpr std::string_view mainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view relationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The styles of the cells: 0 plain, 1 a column title in bold.
constexpr std::string_view xlsxStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Liberation Sans\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Liberation Sans\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Writes each sheet as a part of its own, while the texts of all the sheets go to one shared table
// that cells refer to by index. That table, and the parts that list the sheets, can only be
// written once every sheet is done, so package() makes them.
class XlsxSheets final : public SheetWriter {
public:
    void beginSheet(std::string_view name, bool hidden,
                    const std::vector<double>& columnWidths) override {
        sheets_.push_back({std::string(name), hidden, {}});
        // The reference is fetched anew in each method, never kept: the push_back of the next
        // sheet may move the earlier ones.
        XmlText& xml = sheets_.back().xml;
        xml.append(xmlDeclaration);
        xml.append("<worksheet xmlns=\"").append(mainNamespace);
        xml.append("\" xmlns:r=\"").append(relationshipsNamespace).append("\">");
        xml.append("<sheetViews><sheetView workbookViewId=\"0\"");
        // The first sheet is the selected one, in step with the activeTab of 0 that workbook()
        // writes.
        if (sheets_.size() == 1) {
            xml.append(" tabSelected=\"1\"");
        }
        // The column titles stay in view, as the grid's title row does.
        xml.append(
            "><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
            "state=\"frozen\"/></sheetView></sheetViews>");
        xml.append("<cols>");
        // Columns count from 1 in the file, and each element covers a range: the first width gives
        // min 1 and max 1.
        for (std::size_t column = 0; column < columnWidths.size(); ++column) {
            xml.append("<col min=\"");
            appendNumber(xml, static_cast<long long>(column) + 1);
            xml.append("\" max=\"");
            appendNumber(xml, static_cast<long long>(column) + 1);
            xml.append("\" width=\"");
            appendWidth(xml, columnWidths[column]);
            xml.append("\" customWidth=\"1\"/>");
        }
        xml.append("</cols><sheetData>");
        rowOpen_ = false;
    }

    void beginRow(int row) override {
        XmlText& xml = sheets_.back().xml;
        // Must come before the new row is opened, or the rows would nest.
        closeRow(xml);
        size.row(sheets_.back().name, row);
        // Kept as text because every cell of the row repeats it in its reference.
        rowDigits_ = std::to_string(row);
        xml.append("<row r=\"").append(rowDigits_).append("\">");
        rowOpen_ = true;
    }

    void textCell(int column, std::string_view text, bool title) override {
        XmlText& xml = sheets_.back().xml;
        size.cell();
        openCell(xml, column);
        // Begins with the quote that ends the reference openCell left open. Style 1 is the second
        // entry of cellXfs in xlsxStyles, the bold one; type "s" says that the value is an index
        // into the shared texts, not the text itself.
        xml.append(title ? "\" s=\"1\" t=\"s\"><v>" : "\" t=\"s\"><v>");
        appendNumber(xml, sharedText(text));
        xml.append("</v></c>");
    }

    // The display text is not used here: an .xlsx cell holds the value alone, and the spreadsheet
    // formats it.
    void numberCell(int column, double value, std::string_view) override {
        XmlText& xml = sheets_.back().xml;
        size.cell();
        openCell(xml, column);
        xml.append("\"><v>");
        appendDouble(xml, value);
        xml.append("</v></c>");
    }

    // Closes the last row too; a sheet without rows has none open and ends with empty sheet data.
    void endSheet() override {
        XmlText& xml = sheets_.back().xml;
        closeRow(xml);
        xml.append("</sheetData></worksheet>");
    }

    // Builds the archive from everything gathered. It may be called once only, after the last
    // endSheet: the sheets' XML is moved into the package, not copied.
    std::string package() {
        ZipPackage zip;
        zip.addXml("[Content_Types].xml", contentTypes());
        zip.add("_rels/.rels", std::string(xmlDeclaration) +
                                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                   "package/2006/relationships\"><Relationship Id=\"rId1\" "
                                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                   "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                   "</Relationships>");
        zip.addXml("xl/workbook.xml", workbook());
        zip.addXml("xl/_rels/workbook.xml.rels", workbookRelationships());
        zip.add("xl/styles.xml", std::string(xmlDeclaration).append(xlsxStyles));
        // Has to wait until all the cells are written, as each of them may add a text or raise the
        // count.
        zip.addXml("xl/sharedStrings.xml", sharedStrings());
        // Part names count from 1 while the vector counts from 0: sheets_[0] becomes sheet1.xml.
        // contentTypes() and workbookRelationships() spell the same names, so the three must
        // change together.
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            zip.addXml("xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml",
                       std::move(sheets_[sheet].xml));
        }
        // After the last part, so that the size covers all of them.
        size.packed(zip);
        return zip.bytes();
    }

    // Public so that packWorkbook can ask for the refusal once the archive's size is known.
    WrittenSize size;

private:
    struct SheetPart {
        std::string name;
        bool hidden;
        XmlText xml;
    };

    // Does nothing when no row is open, so it can be called before the first row and at the end of
    // an empty sheet.
    void closeRow(XmlText& xml) {
        if (rowOpen_) {
            xml.append("</row>");
            rowOpen_ = false;
        }
    }

    // Every cell names its place, also one right after the one before it:
    // gnumeric reads no cell without it.
    void openCell(XmlText& xml, int column) {
        // Leaves the reference's quote open, at B7 for example, and the caller's next piece must
        // close it. Uses the digits of the last beginRow, so a cell needs an open row.
        xml.append("<c r=\"").append(columnName(column)).append(rowDigits_);
    }

    // Gives the index of a text in the shared table, adding it at its first use. The texts "a",
    // "b", "a" get 0, 1, 0, with textCells_ at 3 and two texts kept.
    long long sharedText(std::string_view text) {
        // Counted before the lookup, so that repeats count as well: the file states the uses and
        // the distinct texts apart.
        ++textCells_;
        if (const auto found = indexes_.find(text); found != indexes_.end()) {
            return found->second;
        }
        // The text is copied first because the map's key is a view: it must point at the copy kept
        // here, not at the caller's text, which may be gone by the next call.
        texts_.emplace_back(text);
        const auto index = static_cast<std::uint32_t>(texts_.size() - 1);
        indexes_.emplace(texts_.back(), index);  // a deque never moves the texts it holds
        return index;
    }

    XmlText contentTypes() const {
        XmlText xml(xmlDeclaration);
        xml.append(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/"
            "vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
        // One entry for each sheet, as the default for "xml" files above would not tell that the
        // part is a worksheet.
        for (std::size_t sheet = 1; sheet <= sheets_.size(); ++sheet) {
            xml.append("<Override PartName=\"/xl/worksheets/sheet")
                .append(std::to_string(sheet))
                .append(
                    ".xml\" ContentType=\"application/"
                    "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
        }
        xml.append("</Types>");
        return xml;
    }

    // Lists the sheets in the order they were begun, which is the order a spreadsheet shows them
    // in. The names are read from sheets_, which package() leaves whole when it moves the XML out.
    XmlText workbook() const {
        XmlText xml(xmlDeclaration);
        xml.append("<workbook xmlns=\"").append(mainNamespace);
        xml.append("\" xmlns:r=\"").append(relationshipsNamespace).append("\">");
        xml.append("<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>");
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            // One number serves as the sheet's id and as its relationship id, so it must match the
            // ids workbookRelationships() gives.
            const std::string number = std::to_string(sheet + 1);
            xml.append("<sheet name=\"");
            appendSheetXmlText(xml, sheets_[sheet].name);
            xml.append("\" sheetId=\"").append(number).append("\"");
            if (sheets_[sheet].hidden) {
                xml.append(" state=\"hidden\"");
            }
            xml.append(" r:id=\"rId").append(number).append("\"/>");
        }
        xml.append("</sheets></workbook>");
        return xml;
    }

    // Links the ids to the parts. The sheets take rId1 onwards, then come the styles and the
    // shared texts: with three sheets these are rId4 and rId5. The sheets must stay first, since
    // workbook() refers to them by their own number.
    XmlText workbookRelationships() const {
        constexpr std::string_view types =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        XmlText xml(xmlDeclaration);
        xml.append(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
            "relationships\">");
        const auto relationship = [&](std::size_t id, std::string_view type,
                                      const std::string& target) {
            xml.append("<Relationship Id=\"rId").append(std::to_string(id));
            xml.append("\" Type=\"").append(types).append(type);
            xml.append("\" Target=\"").append(target).append("\"/>");
        };
        for (std::size_t sheet = 1; sheet <= sheets_.size(); ++sheet) {
            relationship(sheet, "worksheet", "worksheets/sheet" + std::to_string(sheet) + ".xml");
        }
        relationship(sheets_.size() + 1, "styles", "styles.xml");
        relationship(sheets_.size() + 2, "sharedStrings", "sharedStrings.xml");
        xml.append("</Relationships>");
        return xml;
    }

    // The position of a text in this list is its index in the cells, so the texts must be written
    // in the order of texts_, none left out.
    XmlText sharedStrings() const {
        XmlText xml(xmlDeclaration);
        xml.append("<sst xmlns=\"").append(mainNamespace).append("\" count=\"");
        appendNumber(xml, textCells_);
        xml.append("\" uniqueCount=\"");
        appendNumber(xml, static_cast<long long>(texts_.size()));
        xml.append("\">");
        for (const std::string& text : texts_) {
            // Blanks at either end are part of the text: they are kept.
            xml.append("<si><t xml:space=\"preserve\">");
            appendSheetXmlText(xml, text);
            xml.append("</t></si>");
        }
        xml.append("</sst>");
        return xml;
    }

    // The last one is the sheet being written.
    std::vector<SheetPart> sheets_;
    std::string rowDigits_;
    bool rowOpen_ = false;
    std::deque<std::string> texts_;  // the shared texts, in index order
    std::unordered_map<std::string_view, std::uint32_t> indexes_;
    // Cells that hold a text, repeats included; the distinct ones are texts_.size().
    long long textCells_ = 0;
};

// --- ODS --------------------------------------------------------------------

constexpr std::string_view odsMediaType = "application/vnd.oasis.opendocument.spreadsheet";

// Shared by the content and the styles parts. Begins with a blank because it is appended right
// after an element's name.
constexpr std::string_view odsNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\"";

// A character of a spreadsheet's standard font is about this wide.
constexpr double centimetresPerCharacter = 0.19;

// The code of the character XML cannot hold that `text` starts with (a
// control character other than tab and line breaks, U+FFFE, U+FFFF); its
// UTF-8 bytes in `length`.
std::optional<unsigned> unwritableCharacterAt(std::string_view text, std::size_t& length) {
    // `text` must not be empty. `length` is set only when a code is returned.
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
        length = 1;
        return byte;
    }
    // The two differ in their last byte only, which tells them apart below.
    if (text.starts_with("\xEF\xBF\xBE") || text.starts_with("\xEF\xBF\xBF")) {
        length = 3;
        return text[2] == '\xBE' ? 0xFFFE : 0xFFFF;
    }
    return std::nullopt;
}

// Going byte by byte is enough in UTF-8: the later bytes of a character are 0x80 or more, so they
// are neither taken for a control character nor for the 0xEF that begins the other two.
std::optional<unsigned> firstUnwritableCharacter(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::optional<unsigned> code = unwritableCharacterAt(text.substr(at), length)) {
            return code;
        }
    }
    return std::nullopt;
}

// Four hexadecimal digits, the highest first: 0x0B gives "U+000B". That is enough for the codes
// unwritableCharacterAt returns, none of which is above 0xFFFF.
std::string codePointName(unsigned code) {
    static const char digits[] = "0123456789ABCDEF";
    std::string name = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        name += digits[(code >> shift) & 0xF];
    }
    return name;
}

// Text as ODF holds it: only markup characters are entities. ODF has no
// escape for the characters XML cannot hold, and reads "_xHHHH_" as the
// text it is: such a character refuses the workbook (OdsSheets), and is
// left out here so that the XML stays whole.
void appendOdsText(XmlText& xml, std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        std::size_t length = 0;
        if (unwritableCharacterAt(text.substr(at), length)) {
            // The loop adds the last 1 itself: a three-byte character at 5 moves to 7 here, then
            // on to 8.
            at += length - 1;
            continue;
        }
        switch (c) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            // Needed because sheet names go through here too, into an attribute between double
            // quotes.
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += c;
        }
    }
}

// Text between blanks in a paragraph: a tab (a comment line may hold one)
// is an element, as white space would otherwise be collapsed.
void appendParagraphWords(XmlText& xml, std::string_view text) {
    // `at` is the start of what is not written yet. Two tabs in a row have an empty piece between
    // them, which writes nothing, and each keeps its own element.
    std::size_t at = 0;
    for (std::size_t tab = text.find('\t'); tab != std::string_view::npos;
         tab = text.find('\t', at)) {
        appendOdsText(xml, text.substr(at, tab - at));
        xml.append("<text:tab/>");
        at = tab + 1;
    }
    appendOdsText(xml, text.substr(at));
}

// A paragraph's text: a run of blanks at either end, or of more than one,
// is written as <text:s/>, as white space would otherwise be collapsed.
void appendParagraphText(XmlText& xml, std::string_view text) {
    // Takes turns between words and the run of blanks after them. "  a b  c" gives an element for
    // two blanks, "a", a plain blank, "b", an element for two blanks, "c". An empty text writes
    // nothing.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blanks = text.find(' ', at);
        const std::size_t runStart = blanks == std::string_view::npos ? text.size() : blanks;
        appendParagraphWords(xml, text.substr(at, runStart - at));
        // No blank is left, so the words just written were the last.
        if (runStart == text.size()) {
            break;
        }
        std::size_t runEnd = runStart;
        while (runEnd < text.size() && text[runEnd] == ' ') {
            ++runEnd;
        }
        const std::size_t run = runEnd - runStart;
        // A single blank may stay as it is only with text on both sides; at the start or the end
        // of the paragraph it would be dropped on reading.
        if (run == 1 && runStart > 0 && runEnd < text.size()) {
            xml += ' ';
        } else if (run == 1) {
            // Without a count the element stands for one blank.
            xml.append("<text:s/>");
        } else {
            xml.append("<text:s text:c=\"");
            appendNumber(xml, static_cast<long long>(run));
            xml.append("\"/>");
        }
        at = runEnd;
    }
}

// Writes all the sheets into one body, since an .ods keeps them in a single content part. Rows and
// cells carry no reference there and are placed by their order alone, so gaps must be filled with
// empty ones, and rows and columns must come in ascending order.
class OdsSheets final : public SheetWriter {
public:
    void beginSheet(std::string_view name, bool hidden,
                    const std::vector<double>& columnWidths) override {
        // Kept for the refusals, which name the sheet while its rows and cells are written.
        sheet_ = name;
        body_.append("<table:table table:name=\"");
        appendOdsText(body_, name);
        // Hiding goes through a style here, not an attribute of the sheet; package() defines both
        // of these styles.
        body_.append(hidden ? "\" table:style-name=\"hiddenTable\">"
                            : "\" table:style-name=\"table\">");
        for (double width : columnWidths) {
            body_.append("<table:table-column table:style-name=\"")
                .append(columnStyle(width))
                .append("\"/>");
        }
        // 0 means that no row is written yet, since rows count from 1.
        row_ = 0;
        rowOpen_ = false;
    }

    void beginRow(int row) override {
        closeRow();
        size.row(sheet_, row);
        // Stands for the rows that were skipped: row 5 after row 2 writes one empty row repeated 5
        // - 2 - 1 = 2 times. Without it row 5 would be read as row 3.
        if (row > row_ + 1) {
            body_.append("<table:table-row table:number-rows-repeated=\"");
            appendNumber(body_, row - row_ - 1);
            body_.append("\"><table:table-cell/></table:table-row>");
        }
        body_.append("<table:table-row>");
        row_ = row;
        column_ = 0;
        rowOpen_ = true;
    }

    void textCell(int column, std::string_view text, bool title) override {
        size.cell();
        skipTo(column);
        // Only noted, while the cell is still written without the character: the XML stays well
        // formed, and the caller decides whether the refusal matters.
        if (const std::optional<unsigned> code = firstUnwritableCharacter(text)) {
            size.unwritable(cellRefusal(sheet_, row_, column,
                                        "un classeur .ods ne peut pas tenir le caractère " +
                                            codePointName(*code) +
                                            " de cette case (un .xlsx le peut)"));
        }
        body_.append(title ? "<table:table-cell table:style-name=\"title\" "
                             "office:value-type=\"string\"><text:p>"
                           : "<table:table-cell office:value-type=\"string\"><text:p>");
        appendParagraphText(body_, text);
        body_.append("</text:p></table:table-cell>");
    }

    // Written twice: the value is what a spreadsheet computes with, the paragraph is the text
    // shown for it.
    void numberCell(int column, double value, std::string_view text) override {
        size.cell();
        skipTo(column);
        body_.append("<table:table-cell office:value-type=\"float\" office:value=\"");
        appendDouble(body_, value);
        body_.append("\"><text:p>");
        appendParagraphText(body_, text);
        body_.append("</text:p></table:table-cell>");
    }

    void endSheet() override {
        closeRow();
        // No row was begun: a table needs at least one, so an empty one is written.
        if (row_ == 0) {
            body_.append("<table:table-row><table:table-cell/></table:table-row>");
        }
        body_.append("</table:table>");
    }

    // The column styles must stand before the body in the content part, yet they are known only
    // once all the sheets are written. So the head is made here and put before the body gathered
    // until now. The body is moved out, so this may be called once only.
    std::string package() {
        XmlText head(xmlDeclaration);
        head.append("<office:document-content").append(odsNamespaces).append(">");
        head.append("<office:automatic-styles>");
        for (const auto& [width, style] : columnStyles_) {
            head.append("<style:style style:name=\"").append(style);
            head.append(
                "\" style:family=\"table-column\"><style:table-column-properties "
                "style:column-width=\"");
            // Widths come in characters: 20 of them give 20 * 0.19, written as "3.80cm".
            appendWidth(head, width * centimetresPerCharacter);
            head.append("cm\"/></style:style>");
        }
        head.append(
            "<style:style style:name=\"table\" style:family=\"table\">"
            "<style:table-properties table:display=\"true\"/></style:style>"
            "<style:style style:name=\"hiddenTable\" style:family=\"table\">"
            "<style:table-properties table:display=\"false\"/></style:style>"
            "<style:style style:name=\"title\" style:family=\"table-cell\">"
            "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
            "</office:automatic-styles><office:body><office:spreadsheet>");
        // The head, the body and the end, which make up one XML part in this order.
        std::vector<XmlText> content;
        content.push_back(std::move(head));
        content.push_back(std::move(body_));
        content.emplace_back("</office:spreadsheet></office:body></office:document-content>");

        ZipPackage zip;
        // OpenDocument wants this part first in the archive, so that the file's type can be told
        // from its first bytes.
        zip.add("mimetype", std::string(odsMediaType), true);
        zip.add("META-INF/manifest.xml",
                std::string(xmlDeclaration) +
                    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
                    "manifest:1.0\" manifest:version=\"1.2\">"
                    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                    "manifest:media-type=\"" +
                    std::string(odsMediaType) +
                    "\"/>"
                    "<manifest:file-entry manifest:full-path=\"content.xml\" "
                    "manifest:media-type=\"text/xml\"/>"
                    "<manifest:file-entry manifest:full-path=\"styles.xml\" "
                    "manifest:media-type=\"text/xml\"/>"
                    "</manifest:manifest>");
        zip.addPieces("content.xml", std::move(content));
        zip.add("styles.xml", std::string(xmlDeclaration) + "<office:document-styles" +
                                  std::string(odsNamespaces) +
                                  "><office:styles/></office:document-styles>");
        // After styles.xml, the last part, so that nothing is left out of the size.
        size.packed(zip);
        return zip.bytes();
    }

    WrittenSize size;

private:
    // Columns of the same width share a style, named by order of first use: widths 10, 30, 10 give
    // column1, column2, column1. The name is made before the lookup and dropped if the width is
    // known already.
    const std::string& columnStyle(double width) {
        const auto [found, added] =
            columnStyles_.try_emplace(width, "column" + std::to_string(columnStyles_.size() + 1));
        return found->second;
    }

    // As in XlsxSheets, does nothing when no row is open.
    void closeRow() {
        if (rowOpen_) {
            body_.append("</table:table-row>");
            rowOpen_ = false;
        }
    }

    // Empty cells up to `column`, which comes next.
    void skipTo(int column) {
        // Column 4 after column 1 needs 4 - 1 - 1 = 2 empty cells; the column right after the last
        // one needs none.
        if (column > column_ + 1) {
            body_.append("<table:table-cell table:number-columns-repeated=\"");
            appendNumber(body_, column - column_ - 1);
            body_.append("\"/>");
        }
        column_ = column;
    }

    // The tables of every sheet, one after the other, without the head and the end that package()
    // adds.
    XmlText body_;
    std::string sheet_;
    std::map<double, std::string> columnStyles_;
    // The number of the last row begun in this sheet, and below it the last column written in that
    // row; both count from 1, with 0 for none yet.
    int row_ = 0;
    int column_ = 0;
    bool rowOpen_ = false;
};

// The bytes, and why they would not read back as the document, if so.
struct PackedWorkbook {
    std::string bytes;
    // Empty when nothing stands against reading the workbook back.
    std::string refusal;
};

// Does the work of both public functions. The order within each case matters: the sheets are
// written first, then packed, which records the unpacked size, and the refusal comes last, as it
// also needs the size of the bytes.
PackedWorkbook packWorkbook(const Document& document, WorkbookKind kind, char preferredMark) {
    const char mark = workbookDecimalMark(document, preferredMark);
    PackedWorkbook packed;
    switch (kind) {
        case WorkbookKind::Xlsx: {
            XlsxSheets sheets;
            writeDocumentSheets(document, mark, sheets);
            packed.bytes = sheets.package();
            packed.refusal = sheets.size.refusal(packed.bytes.size());
            break;
        }
        case WorkbookKind::Ods: {
            OdsSheets sheets;
            writeDocumentSheets(document, mark, sheets);
            packed.bytes = sheets.package();
            packed.refusal = sheets.size.refusal(packed.bytes.size());
            break;
        }
    }
    return packed;
}

}  // namespace

// For a caller that wants the file even if it would not read back: the refusal is dropped, and the
// characters an .ods cannot hold are missing from its cells.
std::string writeWorkbook(const Document& document, WorkbookKind kind, char preferredMark) {
    return packWorkbook(document, kind, preferredMark).bytes;
}

// The same bytes as writeWorkbook gives, but only when none of the known limits stands in the way.
// The whole workbook is built before it can be refused, as most of the limits are known only at
// the end.
Result<std::string> writeReadableWorkbook(const Document& document, WorkbookKind kind,
                                          char preferredMark) {
    PackedWorkbook packed = packWorkbook(document, kind, preferredMark);
    if (!packed.refusal.empty()) {
        return refusalFailure(FailureKind::WouldNotReadBack, {}, std::move(packed.refusal));
    }
    // A member of a local variable is not moved by a plain return: without std::move the whole
    // file would be copied.
    return std::move(packed.bytes);
}

}  // namespace valembra
