/*
 * Reads the bytes of an XLSX or ODS file into a Workbook, or says in French why it can't. The zip
 * package hands out its XML parts, and orcus parses each one, calling back a reader class that
 * keeps just enough state to know which element it is in. For XLSX the relationships lead to the
 * workbook part, the shared strings and the sheets, in that order; for ODS one part holds
 * everything. Both kinds put their cells into the sheets through one CellLimit, which bounds rows,
 * columns and the total number of cells.
 */
#include "exchange/WorkbookRead.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <orcus/sax_parser.hpp>
#include <string>
#include <utility>
#include <vector>

#include "exchange/SheetText.h"

namespace {

// The most a workbook's parts may take once unpacked: many times what the
// largest document's workbook takes, and far from what would fill the
// memory from a file that packs a little into a lot.
constexpr std::uint64_t largestUnpackedWorkbook = std::uint64_t{256} * 1024 * 1024;

// The rows and columns a sheet may have, as spreadsheets allow them;
// cells beyond are no cells of ours.
constexpr int sheetRows = 1048576;
constexpr int sheetColumns = 16384;

// --- The package ------------------------------------------------------------

// The parts of a zip file held in memory.
class Package {
public:
    // The zip source reads `bytes` in place without copying them, so they must outlive the
    // package. Once the archive is open it owns the source; if opening fails the source is still
    // ours, and has to be freed here. A failure shows only as opened() being false, and the other
    // methods need an open archive.
    explicit Package(std::string_view bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source) {
            archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!archive_) {
                zip_source_free(source);
            }
        }
        zip_error_fini(&error);
    }
    ~Package() {
        if (archive_) {
            zip_discard(archive_);  // also frees the source
        }
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool opened() const { return archive_ != nullptr; }

    // How many bytes the parts take unpacked, as the file says.
    std::uint64_t unpackedSize() const {
        std::uint64_t total = 0;
        const zip_int64_t entries = zip_get_num_entries(archive_, 0);
        for (zip_int64_t entry = 0; entry < entries; ++entry) {
            zip_stat_t stat;
            // An entry whose size the zip does not state adds nothing to the total; part() returns
            // nothing for such an entry.
            if (zip_stat_index(archive_, static_cast<zip_uint64_t>(entry), 0, &stat) == 0 &&
                (stat.valid & ZIP_STAT_SIZE)) {
                total += stat.size;
            }
        }
        return total;
    }

    // The bytes of the part named `name`, or nothing when there is no such
    // part or it cannot be unpacked.
    std::optional<XmlText> part(const std::string& name) const {
        zip_stat_t stat;
        if (zip_stat(archive_, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
            stat.size > largestUnpackedWorkbook) {
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
        if (!file) {
            return std::nullopt;
        }
        // The buffer gets the stated size up front and is filled by a single read. A part that
        // unpacks to less than that, or fails on the way, is turned down below, so a caller never
        // parses half a part.
        XmlText bytes(stat.size, '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(bytes.size())) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    zip_t* archive_ = nullptr;
};

// --- XML --------------------------------------------------------------------

// The namespaces the readers know.
enum class Space : std::uint8_t {
    Other,
    Spreadsheet,           // XLSX: the sheets, the workbook, the shared strings
    Relationships,         // XLSX: r:id
    PackageRelationships,  // XLSX: the parts' relationships
    Office,                // ODS
    Table,
    Text,
};

// Transitional and strict XLSX files use different addresses for the same vocabulary. Both map to
// one Space here, so the readers compare a Space and need not know which variant they are in. An
// unknown address gives Other, and elements in it are passed over.
Space spaceOf(std::string_view uri) {
    static const std::pair<std::string_view, Space> known[] = {
        {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Space::Spreadsheet},
        {"http://purl.oclc.org/ooxml/spreadsheetml/main", Space::Spreadsheet},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
         Space::Relationships},
        {"http://purl.oclc.org/ooxml/officeDocument/relationships", Space::Relationships},
        {"http://schemas.openxmlformats.org/package/2006/relationships",
         Space::PackageRelationships},
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", Space::Office},
        {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", Space::Table},
        {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", Space::Text},
    };
    for (const auto& [name, space] : known) {
        if (uri == name) {
            return space;
        }
    }
    return Space::Other;
}

// The value is copied because the parser may decode it into a temporary buffer, while the name
// stays a view into the XML being parsed.
struct Attribute {
    Space space;
    std::string_view name;
    std::string value;
};

// What the readers below share: the prefixes a file declares for the known
// namespaces (where they are declared does not matter: files declare them
// once, on their first element), and the attributes of the element about to
// start, which the parser hands on before the element itself.
class XmlReader {
public:
    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) {}
    void end_declaration(std::string_view) {}
    void attribute(std::string_view, std::string_view) {}

    // Namespace declarations are taken out here and do not reach attributeValue(). As they arrive
    // before the element that carries them, its own prefix can already be resolved in
    // start_element.
    void attribute(const orcus::sax::parser_attribute& attribute) {
        if (attribute.ns.empty() && attribute.name == "xmlns") {
            declare({}, attribute.value);
        } else if (attribute.ns == "xmlns") {
            declare(attribute.name, attribute.value);
        } else {
            // The default namespace is no attribute's: one without a prefix has none.
            const Space space = attribute.ns.empty() ? Space::Other : spaceOfPrefix(attribute.ns);
            // An attribute without a prefix is stored under Other, which is why the readers ask
            // for Space::Other with "r" or "Target", but for Space::Relationships with the "id" of
            // r:id.
            attributes_.push_back({space, attribute.name, std::string(attribute.value)});
        }
    }

protected:
    Space spaceOfPrefix(std::string_view prefix) const {
        for (const auto& [declared, space] : prefixes_) {
            if (declared == prefix) {
                return space;
            }
        }
        return Space::Other;
    }

    // The value of the element's attribute, or nothing.
    const std::string* attributeValue(Space space, std::string_view name) const {
        // The pointer returned leads into attributes_, so it must not be used after
        // forgetAttributes(). Each reader calls that at the end of start_element, for elements it
        // ignores too; otherwise their attributes would be taken for those of the next element.
        for (const Attribute& attribute : attributes_) {
            if (attribute.space == space && attribute.name == name) {
                return &attribute.value;
            }
        }
        return nullptr;
    }

    // To be called once the element that took the attributes has started.
    void forgetAttributes() { attributes_.clear(); }

private:
    void declare(std::string_view prefix, std::string_view uri) {
        const Space space = spaceOf(uri);
        // A prefix declared again replaces its earlier meaning from there on; the default
        // namespace is kept under the empty prefix.
        for (auto& [declared, known] : prefixes_) {
            if (declared == prefix) {
                known = space;
                return;
            }
        }
        prefixes_.emplace_back(std::string(prefix), space);
    }

    std::vector<std::pair<std::string, Space>> prefixes_;
    std::vector<Attribute> attributes_;
};

// Reads `xml` with `reader`; false when the XML is not well formed.
template <typename Reader>
bool parseXml(std::string_view xml, Reader& reader) {
    // Only the parser's own error is turned into false. TooManyCells, thrown from inside a
    // reader's callback, passes through here to readWorkbook, which has a message of its own for
    // it.
    try {
        orcus::sax_parser<Reader> parser(xml.data(), xml.size(), reader);
        parser.parse();
    } catch (const orcus::parse_error&) {
        return false;
    }
    return true;
}

// The whole text must be the number: "12a", " 12", an empty text and a value too large for an int
// all give nothing. "-3" is read as -3, so callers that need a positive number check for it
// themselves.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// from_chars ignores the locale, so the decimal mark is a point whatever the system's language,
// but it accepts neither spaces nor a leading "+". Those are stripped first: " +1.5 " gives 1.5,
// whereas "1,5" gives nothing because the comma is left over.
std::optional<double> realNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// No workbook of ours comes near this many cells (the largest document's
// takes about 350,000); a file that asks for more is refused before it
// fills the memory.
constexpr std::size_t mostCells = 4'000'000;

// Thrown to leave the parser from deep inside a callback, as the callbacks have no result through
// which they could ask it to stop.
struct TooManyCells {};

// Puts the cells into their sheets, counting them.
class CellLimit {
public:
    // Cells outside the sheet and empty cells are dropped before they count. That also guarantees
    // Sheet::set a row of at least 1, which it needs for its indexing.
    void keep(Sheet& sheet, int row, int column, SheetCell cell) {
        if (row < 1 || row > sheetRows || column < 1 || column > sheetColumns ||
            cell.kind == SheetCell::Kind::Empty) {
            return;
        }
        // The count runs over all the sheets of a workbook, since readWorkbook makes one limit for
        // the whole read. A cell given twice counts twice. Cell 4,000,000 is still kept; the next
        // one throws before it is stored.
        if (++kept_ > mostCells) {
            throw TooManyCells();
        }
        sheet.set(row, column, cell);
    }

private:
    std::size_t kept_ = 0;
};

// --- XLSX -------------------------------------------------------------------

// The relationships of a part: identifier to target, and the target of
// the first relationship of each type.
class RelationshipsReader : public XmlReader {
public:
    std::map<std::string, std::string> targets;
    std::map<std::string, std::string> targetOfType;  // by the type's last word

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::PackageRelationships &&
            element.name == "Relationship") {
            const std::string* id = attributeValue(Space::Other, "Id");
            const std::string* target = attributeValue(Space::Other, "Target");
            const std::string* type = attributeValue(Space::Other, "Type");
            if (id && target) {
                // emplace leaves an existing entry alone, so of two relationships with the same
                // identifier the first one stands.
                targets.emplace(*id, *target);
            }
            if (type && target) {
                // A type is a long address such as ".../relationships/sharedStrings", kept under
                // "sharedStrings", so the transitional and strict forms meet in one key. Without a
                // slash, rfind gives npos, and npos + 1 is 0, which keeps the whole type.
                targetOfType.emplace(type->substr(type->rfind('/') + 1), *target);
            }
        }
        forgetAttributes();
    }
    void end_element(const orcus::sax::parser_element&) {}
    void characters(std::string_view, bool) {}
};

// A sheet as the workbook part lists it: its name, and the identifier under which the workbook's
// relationships give the path of its XML.
struct SheetEntry {
    std::string name;
    std::string relationship;
};

// Collects the sheets in the order the workbook lists them, which becomes the order of
// Workbook::sheets. An entry that lacks its name or r:id can't be tied to a part and is left out.
class WorkbookPartReader : public XmlReader {
public:
    std::vector<SheetEntry> sheets;

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::Spreadsheet && element.name == "sheet") {
            const std::string* name = attributeValue(Space::Other, "name");
            const std::string* id = attributeValue(Space::Relationships, "id");
            if (name && id) {
                sheets.push_back({unescapeSheetText(*name), *id});
            }
        }
        forgetAttributes();
    }
    void end_element(const orcus::sax::parser_element&) {}
    void characters(std::string_view, bool) {}
};

// The texts of <si> elements, or of an inline <is>: the runs of its <t>
// elements, without the phonetic guides (<rPh>) some files add.
class RunText {
public:
    // A <t> inside <rPh> must not open the text. The guides are counted rather than flagged, so
    // that text stays shut until the outermost one has ended.
    void start(std::string_view name) {
        if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void end(std::string_view name) {
        if (name == "rPh") {
            --phonetic_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void characters(std::string_view text) {
        if (inText_) {
            text_.append(text);
        }
    }
    // The text gathered since the last call.
    std::string take() {
        // Escapes are read back only after all the pieces are joined, as the parser may hand over
        // a text in several calls and split an escape such as "_x000D_" between two of them.
        std::string text = unescapeSheetText(text_);
        text_.clear();
        return text;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

// Builds the table that leads from a shared string's number in the file to its index in the
// workbook. Equal strings share one workbook text, so several entries of the table may hold the
// same index.
class SharedStringsReader : public XmlReader {
public:
    explicit SharedStringsReader(Workbook& workbook) : workbook_(workbook) {}

    std::vector<std::uint32_t> texts;  // by the file's index: the workbook's

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::Spreadsheet) {
            run_.start(element.name);
        }
        forgetAttributes();
    }
    void end_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) != Space::Spreadsheet) {
            return;
        }
        run_.end(element.name);
        if (element.name == "si") {
            // One entry is added for each <si>, even when its text is empty: cells refer to
            // strings by position, and a skipped one would shift all those after it.
            texts.push_back(workbook_.addText(run_.take()));
        }
    }
    void characters(std::string_view text, bool) { run_.characters(text); }

private:
    Workbook& workbook_;
    RunText run_;
};

// The column of a cell reference such as "AB12".
int columnOfReference(std::string_view reference) {
    int column = 0;
    // The letters are digits in base 26 with A as 1. "AB12" gives 1, then 1 * 26 + 2 = 28, and
    // stops at the "1". A reference that does not begin with a capital letter gives 0, which the
    // caller treats as having no reference.
    for (char c : reference) {
        if (c < 'A' || c > 'Z') {
            break;
        }
        column = column * 26 + (c - 'A' + 1);
    }
    return column;
}

// Reads the cells of one XLSX sheet. The start of <c> notes position and type, the characters of
// <v> or <is> are gathered, and the end of <c> makes the cell and hands it to the limit. Text
// outside those two elements, such as a formula in <f>, is not gathered. The shared strings must
// be complete beforehand, since cells of type "s" are looked up as they end.
class WorksheetReader : public XmlReader {
public:
    WorksheetReader(Workbook& workbook, Sheet& sheet, const std::vector<std::uint32_t>& shared,
                    CellLimit& limit)
        : workbook_(workbook), sheet_(sheet), shared_(shared), limit_(limit) {}

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::Spreadsheet) {
            start(element.name);
        }
        forgetAttributes();
    }

    void end_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) != Space::Spreadsheet) {
            return;
        }
        const std::string_view name = element.name;
        if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            // Cleared before the test below, so the end of <is> itself does not reach run_, which
            // was not told of its start either.
            inInline_ = false;
        } else if (name == "c") {
            limit_.keep(sheet_, row_, column_, cell());
        }
        if (inInline_) {
            run_.end(name);
        }
    }

    void characters(std::string_view text, bool) {
        if (inValue_) {
            value_.append(text);
        } else if (inInline_) {
            run_.characters(text);
        }
    }

private:
    void start(std::string_view name) {
        if (name == "row") {
            const std::string* number = attributeValue(Space::Other, "r");
            const std::optional<int> row = number ? wholeNumber(*number) : std::nullopt;
            // Row numbers are optional in the file. A row without a readable one follows the row
            // before it: after row 5 comes row 6, and the first is row 1, as row_ starts at 0.
            row_ = row ? *row : row_ + 1;
            column_ = 0;
        } else if (name == "c") {
            const std::string* reference = attributeValue(Space::Other, "r");
            const int column = reference ? columnOfReference(*reference) : 0;
            // The same holds for a cell: after "B2", a cell without a reference is in column 3.
            // Only the column is taken from the reference; the row comes from the enclosing <row>.
            column_ = column > 0 ? column : column_ + 1;
            const std::string* type = attributeValue(Space::Other, "t");
            type_ = type ? *type : std::string();
            // What the previous cell gathered is dropped here, value and inline text alike (take()
            // clears as it returns), so a cell without <v> or <is> does not inherit its
            // neighbour's content.
            value_.clear();
            run_.take();
        } else if (name == "v") {
            inValue_ = true;
        } else if (name == "is") {
            inInline_ = true;
        } else if (inInline_) {
            run_.start(name);
        }
    }

    SheetCell text(std::string_view text) {
        return {SheetCell::Kind::Text, workbook_.addText(unescapeSheetText(text)), 0};
    }

    SheetCell cell() {
        if (type_ == "s") {
            // <v> holds the number of a shared string, not a text. A number that can't be read or
            // lies outside the table makes an empty cell, which the limit then drops, rather than
            // an index past the end.
            const std::optional<int> index = wholeNumber(value_);
            if (index && *index >= 0 && static_cast<std::size_t>(*index) < shared_.size()) {
                return {SheetCell::Kind::Text, shared_[static_cast<std::size_t>(*index)], 0};
            }
            return {};
        }
        if (type_ == "inlineStr") {
            return {SheetCell::Kind::Text, workbook_.addText(run_.take()), 0};
        }
        if (type_ == "b") {
            // Booleans become the French words VRAI and FAUX as texts, since a SheetCell has no
            // kind for them. OdsContentReader does the same, so both formats give equal cells.
            return text(value_ == "1" ? "VRAI" : "FAUX");
        }
        // A formula's text result, an error such as "#N/A" and an ISO date are all kept as the
        // text the file gives.
        if (type_ == "str" || type_ == "e" || type_ == "d") {
            return value_.empty() ? SheetCell{} : text(value_);
        }
        // No type, "n" or an unknown type means a number. A cell that has just a format and no
        // value comes here with an empty value_, which realNumber refuses, so it ends up empty.
        if (const std::optional<double> number = realNumber(value_)) {
            return {SheetCell::Kind::Number, 0, *number};
        }
        return {};
    }

    Workbook& workbook_;
    Sheet& sheet_;
    const std::vector<std::uint32_t>& shared_;
    CellLimit& limit_;
    int row_ = 0;
    int column_ = 0;
    std::string type_;
    std::string value_;
    bool inValue_ = false;
    bool inInline_ = false;
    RunText run_;
};

// The path of a part that `target` names from a part in `folder`.
std::string partPath(const std::string& folder, const std::string& target) {
    // A target that starts with "/" counts from the package's root; the slash is cut off because
    // zip entries are named without it. Any other target is relative to `folder`, which must be
    // empty or end in "/".
    std::string path = target.starts_with('/') ? target.substr(1) : folder + target;
    // "a/b/../c" is "a/c".
    for (std::size_t up; (up = path.find("/../")) != std::string::npos;) {
        // Removes the folder before "/../" together with the dots. In "xl/../custom/a.xml" the
        // match is at 2 and no slash comes before it, so the first 6 characters go and
        // "custom/a.xml" is left. The path gets shorter each time, which ends the loop.
        const std::size_t start = path.rfind('/', up == 0 ? 0 : up - 1);
        path.erase(start == std::string::npos ? 0 : start + 1,
                   up + 4 - (start == std::string::npos ? 0 : start + 1));
    }
    return path;
}

// The slash stays on the result, so "xl/workbook.xml" gives "xl/" and partPath can put a target
// right behind it. A path without a slash gives an empty folder, the package's root.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A part's relationships lie in a "_rels" folder next to it: those of "xl/workbook.xml" are in
// "xl/_rels/workbook.xml.rels".
std::string relationshipsOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos
               ? "_rels/" + path + ".rels"
               : path.substr(0, slash + 1) + "_rels/" + path.substr(slash + 1) + ".rels";
}

// The refusal, or nothing.
std::string readXlsx(const Package& package, Workbook& workbook, CellLimit& limit) {
    const std::string broken = "ce classeur .xlsx est abîmé";
    RelationshipsReader root;
    std::string workbookPath = "xl/workbook.xml";
    // The package's own relationships name the workbook part. When they are missing, malformed or
    // silent about it, the usual path set above is tried instead of refusing the file.
    if (const auto rels = package.part("_rels/.rels"); rels && parseXml(*rels, root)) {
        if (const auto found = root.targetOfType.find("officeDocument");
            found != root.targetOfType.end()) {
            workbookPath = partPath({}, found->second);
        }
    }
    const std::optional<XmlText> workbookXml = package.part(workbookPath);
    WorkbookPartReader sheets;
    if (!workbookXml || !parseXml(*workbookXml, sheets)) {
        return "ce fichier n'est pas un classeur .xlsx";
    }
    RelationshipsReader parts;
    const std::optional<XmlText> partsXml = package.part(relationshipsOf(workbookPath));
    if (!partsXml || !parseXml(*partsXml, parts)) {
        return broken;
    }
    const std::string folder = folderOf(workbookPath);
    std::vector<std::uint32_t> shared;
    // The shared strings have to be read before the sheets, whose cells hold only numbers into
    // them. A workbook may have no such part, for instance when it holds just numbers; but one
    // that is named and can't be read makes the workbook broken.
    if (const auto found = parts.targetOfType.find("sharedStrings");
        found != parts.targetOfType.end()) {
        SharedStringsReader strings(workbook);
        const std::optional<XmlText> xml = package.part(partPath(folder, found->second));
        if (!xml || !parseXml(*xml, strings)) {
            return broken;
        }
        shared = std::move(strings.texts);
    }
    for (const SheetEntry& entry : sheets.sheets) {
        // The sheet is added before its part is found, so a refusal can leave it here without
        // cells; readWorkbook throws the whole workbook away in that case. The reader keeps a
        // reference to this sheet, so no other may be added to the vector while it parses.
        workbook.sheets.emplace_back(entry.name);
        const auto target = parts.targets.find(entry.relationship);
        if (target == parts.targets.end()) {
            return broken;
        }
        const std::optional<XmlText> xml = package.part(partPath(folder, target->second));
        WorksheetReader reader(workbook, workbook.sheets.back(), shared, limit);
        if (!xml || !parseXml(*xml, reader)) {
            return broken;
        }
    }
    return {};
}

// --- ODS --------------------------------------------------------------------

class OdsContentReader : public XmlReader {
public:
    OdsContentReader(Workbook& workbook, CellLimit& limit) : workbook_(workbook), limit_(limit) {}

    void start_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        const std::string_view name = element.name;
        if (space == Space::Office && name == "annotation") {
            ++annotations_;  // a comment on the cell, not its text
        } else if (annotations_ == 0 && space == Space::Table) {
            // Inside a paragraph only the elements that stand for white space add text. Others,
            // such as <text:span>, have no effect here, and their characters still count as the
            // paragraph's.
            startTable(name);
        } else if (annotations_ == 0 && space == Space::Text && paragraphs_ > 0) {
            startText(name);
        } else if (annotations_ == 0 && space == Space::Text && name == "p" && inCell_) {
            // The flag tells whether a paragraph came before, which text_ can't: an empty first
            // paragraph followed by "b" must give "\nb", not "b".
            if (paragraphs_++ == 0 && cellHasParagraph_) {
                text_ += '\n';  // the cell's paragraphs are its lines
            }
            cellHasParagraph_ = true;
        }
        forgetAttributes();
    }

    void end_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        const std::string_view name = element.name;
        if (space == Space::Office && name == "annotation") {
            --annotations_;
        } else if (annotations_ > 0) {
            return;
        } else if (space == Space::Text && name == "p" && paragraphs_ > 0) {
            --paragraphs_;
        } else if (space == Space::Table &&
                   (name == "table-cell" || name == "covered-table-cell")) {
            endCell();
        } else if (space == Space::Table && name == "table-row") {
            endRow();
        }
    }

    void characters(std::string_view text, bool) {
        if (paragraphs_ == 0 || annotations_ > 0) {
            return;
        }
        // A run of white space reads as one space, and none opens a line:
        // spaces that count are written <text:s/>.
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                text_ += c;
            } else if (!text_.empty() && text_.back() != ' ' && text_.back() != '\n') {
                text_ += ' ';
            }
        }
    }

private:
    int repeat(std::string_view name) const {
        const std::string* count = attributeValue(Space::Table, name);
        const std::optional<int> value = count ? wholeNumber(*count) : std::nullopt;
        // A count that is missing, unreadable, zero or negative means the row or cell stands once,
        // so positions always move forward.
        return value && *value > 0 ? *value : 1;
    }

    void startTable(std::string_view name) {
        if (name == "table") {
            const std::string* tableName = attributeValue(Space::Table, "name");
            workbook_.sheets.emplace_back(tableName ? unescapeSheetText(*tableName) : "");
            row_ = 0;
        } else if (name == "table-row") {
            rowRepeat_ = repeat("number-rows-repeated");
            // Rows have no number in the file, so they are counted. row_ is the last row dealt
            // with, and one more is the first row this element stands for.
            ++row_;
            column_ = 0;
            rowCells_.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cellRepeat_ = repeat("number-columns-repeated");
            inCell_ = true;
            cellHasParagraph_ = false;
            text_.clear();
            // Has to run while the element's attributes are still there; start_element forgets
            // them right after this returns.
            readValue();
        }
    }

    void startText(std::string_view name) {
        if (name == "s") {
            const std::string* count = attributeValue(Space::Text, "c");
            const std::optional<int> spaces = count ? wholeNumber(*count) : std::nullopt;
            // <text:s/> without a count is one space. The count is held between 1 and 1024, so a
            // tiny element can't ask for a huge text.
            text_.append(static_cast<std::size_t>(std::clamp(spaces.value_or(1), 1, 1024)), ' ');
        } else if (name == "tab") {
            text_ += '\t';
        } else if (name == "line-break") {
            text_ += '\n';
        }
    }

    SheetCell text(std::string_view value) {
        // The value goes in as it is, unlike in WorksheetReader::text: callers undo the escapes
        // themselves where the file's text may hold some.
        return {SheetCell::Kind::Text, workbook_.addText(value), 0};
    }

    // The cell's value from its attributes; a text cell without
    // office:string-value takes its paragraphs' text once they are read.
    void readValue() {
        value_ = {};
        textFromParagraphs_ = false;
        // A cell without a type is empty, whatever its paragraphs say. A number, boolean or date
        // also has a paragraph showing it formatted, which is gathered but not used, as
        // textFromParagraphs_ stays false.
        const std::string* type = attributeValue(Space::Office, "value-type");
        if (!type) {
            return;
        }
        if (*type == "float" || *type == "percentage" || *type == "currency") {
            const std::string* value = attributeValue(Space::Office, "value");
            if (const std::optional<double> number = value ? realNumber(*value) : std::nullopt) {
                value_ = {SheetCell::Kind::Number, 0, *number};
            }
        } else if (*type == "boolean") {
            const std::string* value = attributeValue(Space::Office, "boolean-value");
            value_ = text(value && *value == "true" ? "VRAI" : "FAUX");
        } else if (*type == "date" || *type == "time") {
            const std::string* value =
                attributeValue(Space::Office, *type == "date" ? "date-value" : "time-value");
            // Dates and times stay in the form the attribute gives, not the formatted one the cell
            // shows.
            if (value) {
                value_ = text(*value);
            }
        } else if (const std::string* value = attributeValue(Space::Office, "string-value")) {
            value_ = text(unescapeSheetText(*value));
        } else {
            textFromParagraphs_ = true;
        }
    }

    void endCell() {
        if (!inCell_) {
            return;
        }
        inCell_ = false;
        if (textFromParagraphs_ && !text_.empty()) {
            value_ = text(unescapeSheetText(text_));
        }
        // A cell repeated 3 times after column 2 fills columns 3, 4 and 5. Empty cells move the
        // column on too, as those after them depend on it. Stopping at the last column keeps a
        // large repeat count from growing rowCells_ past a sheet's width.
        for (int copy = 0; copy < cellRepeat_ && column_ < sheetColumns; ++copy) {
            ++column_;
            if (value_.kind != SheetCell::Kind::Empty) {
                rowCells_.emplace_back(column_, value_);
            }
        }
    }

    void endRow() {
        Sheet& sheet = workbook_.sheets.back();
        // The first row is included in the count: row 3 repeated 4 times covers rows 3 to 6, and
        // the next element then starts at 7. The end is cut to the last row a sheet may have.
        const int last = std::min(row_ + rowRepeat_ - 1, sheetRows);
        // Repeated empty rows, most often the rest of the sheet, cost nothing.
        if (!rowCells_.empty()) {
            for (int row = row_; row <= last; ++row) {
                for (const auto& [column, cell] : rowCells_) {
                    limit_.keep(sheet, row, column, cell);
                }
            }
        }
        row_ = last;
    }

    Workbook& workbook_;
    CellLimit& limit_;
    int row_ = 0;
    int rowRepeat_ = 1;
    int column_ = 0;
    int cellRepeat_ = 1;
    bool inCell_ = false;
    bool cellHasParagraph_ = false;
    bool textFromParagraphs_ = false;
    int paragraphs_ = 0;
    int annotations_ = 0;
    SheetCell value_;
    std::string text_;
    std::vector<std::pair<int, SheetCell>> rowCells_;
};

// A missing content part means the file is something other than an ODS workbook; one that is there
// but malformed means a damaged workbook, hence two messages.
std::string readOds(const Package& package, Workbook& workbook, CellLimit& limit) {
    const std::optional<XmlText> content = package.part("content.xml");
    if (!content) {
        return "ce fichier n'est pas un classeur .ods";
    }
    OdsContentReader reader(workbook, limit);
    if (!parseXml(*content, reader)) {
        return "ce classeur .ods est abîmé";
    }
    return {};
}

}  // namespace

// Checks go from cheap to costly: the zip must open, then its stated size must be within bounds,
// and only then is a part unpacked. A refusal at any stage ends in reading.refusal, which is empty
// on success.
WorkbookReading readWorkbook(std::string_view bytes, WorkbookKind kind) {
    WorkbookReading reading;
    const Package package(bytes);
    if (!package.opened()) {
        reading.refusal = kind == WorkbookKind::Xlsx ? "ce fichier n'est pas un classeur .xlsx"
                                                     : "ce fichier n'est pas un classeur .ods";
        return reading;
    }
    if (package.unpackedSize() > largestUnpackedWorkbook) {
        reading.refusal = "ce classeur est trop volumineux (plus de " +
                          std::to_string(largestUnpackedWorkbook / (1024 * 1024)) +
                          " Mio une fois décompressé)";
        return reading;
    }
    CellLimit limit;
    try {
        reading.refusal = kind == WorkbookKind::Xlsx ? readXlsx(package, reading.workbook, limit)
                                                     : readOds(package, reading.workbook, limit);
    } catch (const TooManyCells&) {
        reading.refusal =
            "ce classeur a trop de cases remplies (plus de " + std::to_string(mostCells) + ")";
    }
    if (!reading.refusal.empty()) {
        // Readers fill the workbook as they go, so a late refusal leaves some sheets and texts in
        // it. They are dropped here, and a caller gets either a complete workbook or an empty one
        // with a refusal.
        reading.workbook = {};
    }
    return reading;
}
