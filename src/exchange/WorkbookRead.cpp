#include "exchange/WorkbookRead.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <orcus/sax_parser.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/MessageText.h"
#include "exchange/ImportResult.h"
#include "exchange/ParserGuard.h"
#include "exchange/SheetText.h"

namespace valembra {

namespace {

constexpr std::int64_t sheetRows = workbookSheetRows;
constexpr std::int64_t sheetColumns = workbookSheetColumns;

const std::string damaged = "ce classeur est abîmé";
const std::string encrypted =
    "ce classeur est chiffré : enregistrez-le sans mot de passe dans votre tableur";

std::string notAWorkbook(WorkbookKind kind) {
    return kind == WorkbookKind::Xlsx ? "ce fichier n'est pas un classeur .xlsx"
                                      : "ce fichier n'est pas un classeur .ods";
}

// Thrown wherever reading must stop, with the refusal to give.
struct ReadingStopped {
    std::string refusal;
};

// --- The package ------------------------------------------------------------

// XML's end-of-line rule, applied before the XML is read: "\r\n" and a
// lone "\r" are one "\n", in texts and attribute values alike; "&#13;"
// stays a carriage return.
void normalizeLineEnds(XmlText& xml) {
    const std::size_t first = xml.find('\r');
    if (first == XmlText::npos) {
        return;
    }
    std::size_t kept = first;
    for (std::size_t at = first; at < xml.size(); ++at) {
        if (xml[at] != '\r') {
            xml[kept++] = xml[at];
        } else if (at + 1 >= xml.size() || xml[at + 1] != '\n') {
            xml[kept++] = '\n';
        }
    }
    xml.resize(kept);
}

std::string asciiLowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The parts of a zip file, unpacked on demand. Part names compare without
// case, as the package's rules have them ("xl/SharedStrings.xml" is the
// part a relationship names "sharedStrings.xml"); so two entries whose
// names differ in case only are one part twice, and the file is damaged.
// Every part unpacked counts against largestUnpackedWorkbook, whatever the
// file says of its size.
class Package {
public:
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
        if (archive_) {
            listEntries();
        }
    }
    ~Package() {
        if (archive_) {
            zip_discard(archive_);  // also frees the source
        }
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool opened() const { return archive_ != nullptr; }
    // Whether two entries name the same part.
    bool repeatsAPart() const { return repeated_; }

    // The bytes of the part named `name`, or nothing when there is no such
    // part. Throws ReadingStopped for a part that cannot be unpacked.
    std::optional<XmlText> part(const std::string& name) {
        const std::string key = asciiLowercase(name);
        const auto found =
            std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const std::pair<std::string, zip_uint64_t>& entry,
                                const std::string& wanted) { return entry.first < wanted; });
        if (found == entries_.end() || found->first != key) {
            return std::nullopt;
        }
        const zip_uint64_t index = found->second;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, index, 0, &stat) != 0) {
            throw ReadingStopped{damaged};
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            throw ReadingStopped{encrypted};
        }
        if (!(stat.valid & ZIP_STAT_SIZE)) {
            throw ReadingStopped{damaged};
        }
        if (stat.size > largestUnpackedWorkbook - unpacked_) {
            throw ReadingStopped{"ce classeur est trop volumineux (plus de " +
                                 std::to_string(largestUnpackedWorkbook / (1024 * 1024)) +
                                 " Mio une fois décompressé)"};
        }
        unpacked_ += stat.size;
        zip_file_t* file = zip_fopen_index(archive_, index, 0);
        if (!file) {
            throw ReadingStopped{damaged};
        }
        XmlText bytes(stat.size, '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
        char more;
        const bool whole = read == static_cast<zip_int64_t>(bytes.size()) &&
                           zip_fread(file, &more, 1) == 0;  // also checks the part's CRC
        zip_fclose(file);
        if (!whole) {
            throw ReadingStopped{damaged};
        }
        normalizeLineEnds(bytes);
        return bytes;
    }

private:
    // Every entry's name lowercased, sorted, with its index.
    void listEntries() {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        entries_.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* name =
                zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
            if (name) {
                entries_.emplace_back(asciiLowercase(name), static_cast<zip_uint64_t>(index));
            }
        }
        std::sort(entries_.begin(), entries_.end());
        repeated_ =
            std::adjacent_find(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                return a.first == b.first;
            }) != entries_.end();
    }

    zip_t* archive_ = nullptr;
    std::vector<std::pair<std::string, zip_uint64_t>> entries_;
    bool repeated_ = false;
    std::uint64_t unpacked_ = 0;
};

// An encrypted OOXML workbook is no zip file but a compound file holding
// the encrypted package.
bool isEncryptedCompoundFile(std::string_view bytes) {
    constexpr std::string_view compoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // "EncryptedPackage" as a compound file names its streams, in UTF-16.
    constexpr char streamName[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
    return bytes.starts_with(compoundFile) &&
           bytes.find(std::string_view(streamName, sizeof streamName - 1)) !=
               std::string_view::npos;
}

// --- XML --------------------------------------------------------------------

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The namespaces the readers know.
enum class Space : std::uint8_t {
    Other,
    Spreadsheet,           // XLSX: the sheets, the workbook, the shared strings
    Relationships,         // XLSX: r:id
    PackageRelationships,  // XLSX: the parts' relationships
    Office,                // ODS
    Table,
    Text,
    Style,
    Calc,  // ODS: the cell's kind of value where ODF has none for it (errors)
    Manifest,
};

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
        {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", Space::Style},
        {"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0", Space::Calc},
        {"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0", Space::Manifest},
    };
    for (const auto& [name, space] : known) {
        if (uri == name) {
            return space;
        }
    }
    return Space::Other;
}

struct Attribute {
    std::string_view prefix;  // a view into the XML, which outlives it
    Space space;
    std::string_view name;
    std::string value;
};

// What the readers below share: the namespaces in scope, and the
// attributes of the element about to start, which the parser hands on
// before the element itself. A declaration holds on the element that makes
// it, wherever it stands among its attributes, and within it, until a
// nested element declares the prefix again; so an attribute's prefix is
// looked up only once all of its element's attributes are in.
class XmlReader {
public:
    void attribute(const orcus::sax::parser_attribute& attribute) {
        if (attribute.ns.empty() && attribute.name == "xmlns") {
            declared_.emplace_back(std::string_view(), spaceOf(attribute.value));
        } else if (attribute.ns == "xmlns") {
            declared_.emplace_back(attribute.name, spaceOf(attribute.value));
        } else {
            attributes_.push_back(
                {attribute.ns, Space::Other, attribute.name, std::string(attribute.value)});
        }
    }

    // The element that takes the attributes starts: its declarations come
    // into scope, and its attributes' prefixes are looked up.
    void enterElement() {
        scopes_.push_back(inScope_.size());
        inScope_.insert(inScope_.end(), declared_.begin(), declared_.end());
        declared_.clear();
        for (Attribute& attribute : attributes_) {
            // The default namespace is no attribute's: one without a prefix has none.
            attribute.space =
                attribute.prefix.empty() ? Space::Other : spaceOfPrefix(attribute.prefix);
        }
    }
    // Once the element has started.
    void forgetAttributes() { attributes_.clear(); }
    // Once the element has ended: its declarations go out of scope.
    void leaveElement() {
        if (!scopes_.empty()) {
            inScope_.resize(scopes_.back());
            scopes_.pop_back();
        }
    }

protected:
    Space spaceOfPrefix(std::string_view prefix) const {
        for (auto binding = inScope_.rbegin(); binding != inScope_.rend(); ++binding) {
            if (binding->first == prefix) {
                return binding->second;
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

private:
    // Prefixes with their namespaces, innermost last; views into the XML.
    std::vector<std::pair<std::string_view, Space>> inScope_;
    std::vector<std::size_t> scopes_;  // where each open element's declarations start
    std::vector<std::pair<std::string_view, Space>> declared_;  // by the element to start
    std::vector<Attribute> attributes_;
};

// Hands the parser's events on to `Reader`, and checks what the parser
// does not: each element ends with its own name, and the first one ends.
template <typename Reader>
class CheckedHandler {
public:
    explicit CheckedHandler(Reader& reader) : reader_(reader) {}

    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) {}
    void end_declaration(std::string_view) {}
    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax::parser_attribute& attribute) { reader_.attribute(attribute); }

    void start_element(const orcus::sax::parser_element& element) {
        open_.emplace_back(element.ns, element.name);  // views into the XML, which outlives them
        reader_.enterElement();
        reader_.start_element(element);
        reader_.forgetAttributes();
    }
    void end_element(const orcus::sax::parser_element& element) {
        if (open_.empty() || open_.back().first != element.ns ||
            open_.back().second != element.name) {
            throw ReadingStopped{damaged};
        }
        open_.pop_back();
        closed_ = open_.empty();
        reader_.end_element(element);
        reader_.leaveElement();
    }
    void characters(std::string_view text, bool transient) { reader_.characters(text, transient); }

    bool rootClosed() const { return closed_; }

private:
    Reader& reader_;
    std::vector<std::pair<std::string_view, std::string_view>> open_;
    bool closed_ = false;
};

// Reads `xml` with `reader`; throws ReadingStopped when it is no well-formed
// XML, and passes on what the reader throws.
template <typename Reader>
void parseXml(std::string_view xml, Reader& reader) {
    if (!parserMayRead(xml)) {
        throw ReadingStopped{damaged};
    }
    CheckedHandler<Reader> handler(reader);
    try {
        orcus::sax_parser<CheckedHandler<Reader>> parser(xml.data(), xml.size(), handler);
        parser.parse();
    } catch (const ReadingStopped&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // parse_error and its kin, xml_structure_error, std::out_of_range...
        throw ReadingStopped{damaged};
    }
    if (!handler.rootClosed()) {
        throw ReadingStopped{damaged};
    }
}

// A whole number as a file writes it, or nothing; past `most`, `most`.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t most) {
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = std::min(value * 10 + (c - '0'), most);
    }
    return value;
}

std::optional<int> smallWholeNumber(std::string_view text) {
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

// Far past any sheet's rows and columns, and far from overflowing.
constexpr std::int64_t farPlace = std::int64_t{1} << 40;

std::string placeRefusal(const Sheet& sheet, std::int64_t row, std::int64_t column) {
    std::string place = "feuille « " + sheet.name + " », ligne " + std::to_string(row);
    if (column >= 1 && column <= sheetColumns) {
        place += ", colonne " + columnName(static_cast<int>(column));
    } else {
        place += ", colonne " + std::to_string(column);
    }
    return place + " : " + outsideSheetRule(row < 1 || row > sheetRows);
}

// Refuses the workbook for what its cell at `row` and `column` holds, or
// for its place when that is outside the sheet.
[[noreturn]] void refuseCell(const Sheet& sheet, std::int64_t row, std::int64_t column,
                             std::string_view rule) {
    if (row < 1 || row > sheetRows || column < 1 || column > sheetColumns) {
        throw ReadingStopped{placeRefusal(sheet, row, column)};
    }
    throw ReadingStopped{
        cellRefusal(sheet.name, static_cast<int>(row), static_cast<int>(column), rule)};
}

const std::string formulaWithoutValue =
    "formule sans valeur calculée : ouvrez et enregistrez le classeur dans votre tableur";

// A cell that holds an error ("#DIV/0!", "#N/A"...) is no value that may
// stand for anything: the workbook is refused, whichever sheet's reader
// takes it. An error written with no text is no error that may be named:
// the cell is empty.
void refuseError(const Sheet& sheet, std::int64_t row, std::int64_t column,
                 std::string_view error) {
    if (!error.empty()) {
        const bool plain =
            error.size() <= 16 &&
            std::all_of(error.begin(), error.end(), [](char c) { return c > ' ' && c < 0x7F; });
        refuseCell(sheet, row, column,
                   "la case tient l'erreur " + (plain ? std::string(error) : quotedText(error)));
    }
}

// Puts the cells into their sheets, counting them. A cell with something
// in it outside a sheet's rows and columns refuses the workbook: nothing is
// dropped unsaid.
class CellLimit {
public:
    void keep(Sheet& sheet, std::int64_t row, std::int64_t column, SheetCell cell) {
        if (cell.kind == SheetCell::Kind::Empty) {
            return;
        }
        if (row < 1 || row > sheetRows || column < 1 || column > sheetColumns) {
            throw ReadingStopped{placeRefusal(sheet, row, column)};
        }
        count(1);
        sheet.set(static_cast<int>(row), static_cast<int>(column), cell);
    }

    void count(std::size_t cells) {
        kept_ += cells;
        if (kept_ > mostWorkbookCells) {
            throw ReadingStopped{"ce classeur a trop de cases remplies (plus de " +
                                 std::to_string(mostWorkbookCells) + ")"};
        }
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
                targets.emplace(*id, *target);
            }
            if (type && target) {
                targetOfType.emplace(type->substr(type->rfind('/') + 1), *target);
            }
        }
    }
    void end_element(const orcus::sax::parser_element&) {}
    void characters(std::string_view, bool) {}
};

struct SheetEntry {
    std::string name;
    std::string relationship;
    bool hidden = false;
};

bool isTrue(const std::string* value) {
    return value && (*value == "1" || *value == "true");
}

class WorkbookPartReader : public XmlReader {
public:
    std::vector<SheetEntry> sheets;
    // Whether the workbook asks to be calculated anew when opened: the
    // values its formula cells keep are then no results (a program that
    // writes formulas without calculating them keeps 0 for each).
    bool recalculateOnLoad = false;

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) != Space::Spreadsheet) {
            return;
        }
        if (element.name == "sheet") {
            const std::string* name = attributeValue(Space::Other, "name");
            const std::string* id = attributeValue(Space::Relationships, "id");
            const std::string* state = attributeValue(Space::Other, "state");
            if (name && id) {
                sheets.push_back({unescapeSheetText(*name), *id,
                                  state && (*state == "hidden" || *state == "veryHidden")});
            }
        } else if (element.name == "calcPr") {
            recalculateOnLoad = isTrue(attributeValue(Space::Other, "fullCalcOnLoad"));
        }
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

class SharedStringsReader : public XmlReader {
public:
    explicit SharedStringsReader(Workbook& workbook) : workbook_(workbook) {}

    std::vector<std::uint32_t> texts;  // by the file's index: the workbook's

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::Spreadsheet) {
            run_.start(element.name);
        }
    }
    void end_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) != Space::Spreadsheet) {
            return;
        }
        run_.end(element.name);
        if (element.name == "si") {
            texts.push_back(workbook_.addText(run_.take()));
        }
    }
    void characters(std::string_view text, bool) { run_.characters(text); }

private:
    Workbook& workbook_;
    RunText run_;
};

// The column of a cell reference such as "AB12"; 0 without letters.
std::int64_t columnOfReference(std::string_view reference) {
    std::int64_t column = 0;
    for (char c : reference) {
        if (c < 'A' || c > 'Z') {
            break;
        }
        column = std::min(column * 26 + (c - 'A' + 1), farPlace);
    }
    return column;
}

class WorksheetReader : public XmlReader {
public:
    // `recalculateOnLoad`: whether the values formula cells keep are to be
    // calculated anew (WorkbookPartReader).
    WorksheetReader(Workbook& workbook, Sheet& sheet, const std::vector<std::uint32_t>& shared,
                    CellLimit& limit, bool recalculateOnLoad)
        : workbook_(workbook),
          sheet_(sheet),
          shared_(shared),
          limit_(limit),
          recalculateOnLoad_(recalculateOnLoad) {}

    void start_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) == Space::Spreadsheet) {
            start(element.name);
        }
    }

    void end_element(const orcus::sax::parser_element& element) {
        if (spaceOfPrefix(element.ns) != Space::Spreadsheet) {
            return;
        }
        const std::string_view name = element.name;
        if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (name == "c") {
            // A formula's value is what the file keeps for it, if it keeps
            // one that is its result. Only a text may be empty: an empty
            // <v/> elsewhere is no value (openpyxl writes one for each formula).
            const bool valued = hasValue_ && (!value_.empty() || type_ == "str");
            if (hasFormula_ && (!valued || recalculateOnLoad_)) {
                refuseCell(sheet_, row_, column_, formulaWithoutValue);
            }
            if (type_ == "e") {
                refuseError(sheet_, row_, column_, value_);
            }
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
            const std::optional<std::int64_t> row =
                number ? wholeNumber(*number, farPlace) : std::nullopt;
            row_ = row ? *row : std::min(row_ + 1, farPlace);
            column_ = 0;
        } else if (name == "c") {
            const std::string* reference = attributeValue(Space::Other, "r");
            const std::int64_t column = reference ? columnOfReference(*reference) : 0;
            column_ = column > 0 ? column : std::min(column_ + 1, farPlace);
            const std::string* type = attributeValue(Space::Other, "t");
            type_ = type ? *type : std::string();
            value_.clear();
            run_ = RunText();  // nothing of an earlier cell, however its elements nest
            hasFormula_ = false;
            hasValue_ = false;
        } else if (name == "v") {
            inValue_ = true;
            hasValue_ = true;
        } else if (name == "f") {
            hasFormula_ = true;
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
            const std::optional<int> index = smallWholeNumber(value_);
            if (index && *index >= 0 && static_cast<std::size_t>(*index) < shared_.size()) {
                return {SheetCell::Kind::Text, shared_[static_cast<std::size_t>(*index)], 0};
            }
            return {};
        }
        if (type_ == "inlineStr") {
            return {SheetCell::Kind::Text, workbook_.addText(run_.take()), 0};
        }
        if (type_ == "b") {
            return text(value_ == "1" ? "VRAI" : "FAUX");
        }
        if (type_ == "str" || type_ == "d") {
            return value_.empty() ? SheetCell{} : text(value_);
        }
        if (const std::optional<double> number = realNumber(value_)) {
            return {SheetCell::Kind::Number, 0, *number};
        }
        return {};
    }

    Workbook& workbook_;
    Sheet& sheet_;
    const std::vector<std::uint32_t>& shared_;
    CellLimit& limit_;
    std::int64_t row_ = 0;
    std::int64_t column_ = 0;
    std::string type_;
    std::string value_;
    bool inValue_ = false;
    bool inInline_ = false;
    bool hasFormula_ = false;
    bool hasValue_ = false;
    const bool recalculateOnLoad_;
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

// --- ODS --------------------------------------------------------------------

// A number of rows or columns repeated: 1 unless the file says more; past
// farPlace, farPlace.
std::int64_t repeatOf(const std::string* count) {
    const std::optional<std::int64_t> value = count ? wholeNumber(*count, farPlace) : std::nullopt;
    return value && *value > 0 ? *value : 1;
}

// The structure every ODS reader keeps to: the tables of the spreadsheet,
// one after the other, their rows and the rows' cells. A row outside a
// table, a cell outside a row, or a table inside a table is no sheet of
// ours: the file is damaged.
class OdsStructure : public XmlReader {
protected:
    enum class Level : std::uint8_t { Outside, Table, Row, Cell };

    void enter(Space space, std::string_view name) {
        if (space != Space::Table) {
            return;
        }
        if (name == "table") {
            expect(Level::Outside);
            level_ = Level::Table;
            ++table_;
        } else if (name == "table-row") {
            expect(Level::Table);
            level_ = Level::Row;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            expect(Level::Row);
            level_ = Level::Cell;
        }
    }
    void leave(Space space, std::string_view name) {
        if (space != Space::Table) {
            return;
        }
        if (name == "table") {
            level_ = Level::Outside;
        } else if (name == "table-row") {
            level_ = Level::Table;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            level_ = Level::Row;
        }
    }

    Level level_ = Level::Outside;
    std::int64_t table_ = -1;  // the number of the table being read, from 0

private:
    void expect(Level level) const {
        if (level_ != level) {
            throw ReadingStopped{damaged};
        }
    }
};

// The names of the tables, and whether each is hidden: by its style, whose
// table properties say "table:display" (the content's own styles come
// before its tables), or by an attribute of its own.
class OdsNamesReader : public OdsStructure {
public:
    std::vector<std::string> names;
    std::vector<bool> hidden;

    void start_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        enter(space, element.name);
        if (space == Space::Table && element.name == "table") {
            const std::string* name = attributeValue(Space::Table, "name");
            names.push_back(name ? *name : std::string());
            const std::string* style = attributeValue(Space::Table, "style-name");
            const std::string* display = attributeValue(Space::Table, "display");
            hidden.push_back((display && *display == "false") ||
                             (style && hiddenStyles_.contains(*style)));
        } else if (space == Space::Style && element.name == "style") {
            const std::string* family = attributeValue(Space::Style, "family");
            const std::string* name = attributeValue(Space::Style, "name");
            style_ = family && *family == "table" && name ? *name : std::string();
        } else if (space == Space::Style && element.name == "table-properties" && !style_.empty()) {
            const std::string* display = attributeValue(Space::Table, "display");
            if (display && *display == "false") {
                hiddenStyles_.insert(style_);
            }
        }
    }
    void end_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        leave(space, element.name);
        if (space == Space::Style && element.name == "style") {
            style_.clear();
        }
    }
    void characters(std::string_view, bool) {}

private:
    std::string style_;  // the table style being read
    std::set<std::string, std::less<>> hiddenStyles_;
};

class OdsContentReader : public OdsStructure {
public:
    // `wanted[t]`: whether table t is read, into `workbook`'s next sheet.
    OdsContentReader(Workbook& workbook, const std::vector<bool>& wanted, CellLimit& limit)
        : workbook_(workbook), wanted_(wanted), limit_(limit) {}

    void start_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        const std::string_view name = element.name;
        enter(space, name);
        if (space == Space::Table && name == "table") {
            startTable();
        } else if (!reading_) {
            // the cells of a table not asked for are not looked at
        } else if (space == Space::Office && name == "annotation") {
            ++annotations_;  // a comment on the cell, not its text
        } else if (annotations_ == 0 && space == Space::Table) {
            startRowOrCell(name);
        } else if (annotations_ == 0 && space == Space::Text && paragraphs_ > 0) {
            startText(name);
        } else if (annotations_ == 0 && space == Space::Text && name == "p" &&
                   level_ == Level::Cell) {
            if (paragraphs_++ == 0 && cellHasParagraph_) {
                text_ += '\n';  // the cell's paragraphs are its lines
            }
            cellHasParagraph_ = true;
        }
    }

    void end_element(const orcus::sax::parser_element& element) {
        const Space space = spaceOfPrefix(element.ns);
        const std::string_view name = element.name;
        const Level level = level_;
        leave(space, name);
        if (space == Space::Table && name == "table") {
            reading_ = false;
        } else if (!reading_) {
            return;
        } else if (space == Space::Office && name == "annotation") {
            --annotations_;
        } else if (annotations_ > 0) {
            return;
        } else if (space == Space::Text && name == "p" && paragraphs_ > 0) {
            --paragraphs_;
        } else if (level == Level::Cell && space == Space::Table &&
                   (name == "table-cell" || name == "covered-table-cell")) {
            endCell();
        } else if (level == Level::Row && space == Space::Table && name == "table-row") {
            endRow();
        }
    }

    void characters(std::string_view text, bool) {
        if (!reading_ || paragraphs_ == 0 || annotations_ > 0) {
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
    void startTable() {
        const auto table = static_cast<std::size_t>(table_);
        reading_ = table < wanted_.size() && wanted_[table];
        if (reading_) {
            const std::string* tableName = attributeValue(Space::Table, "name");
            workbook_.sheets.emplace_back(tableName ? *tableName : "");
        }
        row_ = 1;
    }

    void startRowOrCell(std::string_view name) {
        if (name == "table-row") {
            rowRepeat_ = repeatOf(attributeValue(Space::Table, "number-rows-repeated"));
            column_ = 1;
            rowCells_.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cellRepeat_ = repeatOf(attributeValue(Space::Table, "number-columns-repeated"));
            cellHasParagraph_ = false;
            paragraphs_ = 0;
            text_.clear();
            readValue();
        }
    }

    void startText(std::string_view name) {
        if (name == "s") {
            const std::string* count = attributeValue(Space::Text, "c");
            const std::optional<std::int64_t> spaces =
                count ? wholeNumber(*count, 1024) : std::nullopt;
            text_.append(
                static_cast<std::size_t>(std::clamp<std::int64_t>(spaces.value_or(1), 1, 1024)),
                ' ');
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
        const std::string* calcType = attributeValue(Space::Calc, "value-type");
        error_ = calcType && *calcType == "error";
        formula_ = attributeValue(Space::Table, "formula") != nullptr;
        valueGiven_ = true;
        const std::string* type = attributeValue(Space::Office, "value-type");
        if (!type) {
            valueGiven_ = false;
            return;
        }
        if (*type == "float" || *type == "percentage" || *type == "currency") {
            const std::string* value = attributeValue(Space::Office, "value");
            valueGiven_ = value != nullptr;
            if (const std::optional<double> number = value ? realNumber(*value) : std::nullopt) {
                value_ = {SheetCell::Kind::Number, 0, *number};
            }
        } else if (*type == "boolean") {
            const std::string* value = attributeValue(Space::Office, "boolean-value");
            value_ = text(value && *value == "true" ? "VRAI" : "FAUX");
        } else if (*type == "date" || *type == "time") {
            const std::string* value =
                attributeValue(Space::Office, *type == "date" ? "date-value" : "time-value");
            valueGiven_ = value != nullptr;
            if (value) {
                value_ = text(*value);
            }
        } else if (const std::string* value = attributeValue(Space::Office, "string-value")) {
            value_ = text(*value);
        } else {
            textFromParagraphs_ = true;
            valueGiven_ = false;  // unless the cell has a paragraph
        }
    }

    Sheet& sheet() { return workbook_.sheets.back(); }

    void endCell() {
        if (error_) {
            refuseError(sheet(), row_, column_, text_);
            value_ = {};  // its number, if any, is no result
            textFromParagraphs_ = false;
        }
        // A formula's value is what the file keeps for it, if it keeps one.
        if (formula_ && !valueGiven_ && !cellHasParagraph_) {
            refuseCell(sheet(), row_, column_, formulaWithoutValue);
        }
        if (textFromParagraphs_ && !text_.empty()) {
            value_ = text(text_);
        }
        const std::int64_t last = column_ + cellRepeat_ - 1;
        if (value_.kind != SheetCell::Kind::Empty) {
            // Repeated past the last column, a cell with something in it
            // would be cut short.
            if (last > sheetColumns) {
                throw ReadingStopped{
                    placeRefusal(sheet(), row_, std::max(column_, sheetColumns + 1))};
            }
            for (std::int64_t column = column_; column <= last; ++column) {
                rowCells_.emplace_back(column, value_);
            }
        }
        column_ = std::min(last + 1, farPlace);
    }

    void endRow() {
        const std::int64_t last = row_ + rowRepeat_ - 1;
        // Repeated empty rows, most often the rest of the sheet, cost nothing.
        if (!rowCells_.empty()) {
            if (last > sheetRows) {
                throw ReadingStopped{
                    placeRefusal(sheet(), std::max(row_, sheetRows + 1), rowCells_.front().first)};
            }
            for (std::int64_t row = row_; row <= last; ++row) {
                for (const auto& [column, cell] : rowCells_) {
                    limit_.keep(sheet(), row, column, cell);
                }
            }
        }
        row_ = std::min(last + 1, farPlace);
    }

    Workbook& workbook_;
    const std::vector<bool>& wanted_;
    CellLimit& limit_;
    bool reading_ = false;
    std::int64_t row_ = 1;  // the row the next row element starts at
    std::int64_t rowRepeat_ = 1;
    std::int64_t column_ = 1;  // the column the next cell element starts at
    std::int64_t cellRepeat_ = 1;
    bool cellHasParagraph_ = false;
    bool textFromParagraphs_ = false;
    bool error_ = false;       // the cell holds an error
    bool formula_ = false;     // the cell holds a formula
    bool valueGiven_ = false;  // its attributes give its value

    int paragraphs_ = 0;
    int annotations_ = 0;
    SheetCell value_;
    std::string text_;
    std::vector<std::pair<std::int64_t, SheetCell>> rowCells_;
};

// Whether the manifest lists a part that is encrypted.
class ManifestReader : public XmlReader {
public:
    bool encrypted = false;

    void start_element(const orcus::sax::parser_element& element) {
        encrypted = encrypted || (spaceOfPrefix(element.ns) == Space::Manifest &&
                                  element.name == "encryption-data");
    }
    void end_element(const orcus::sax::parser_element&) {}
    void characters(std::string_view, bool) {}
};

}  // namespace

// --- The file ---------------------------------------------------------------

struct WorkbookFile::Parts {
    explicit Parts(std::string_view bytes) : package(bytes) {}

    Package package;
    CellLimit limit;
    // XLSX: the workbook part, and each sheet's entry.
    std::string workbookPath;
    std::vector<SheetEntry> entries;
    bool recalculateOnLoad = false;
    // ODS: the content, read once for the names and once for the cells.
    XmlText content;
};

WorkbookFile::WorkbookFile(std::string_view bytes, WorkbookKind kind) : kind_(kind) {
    if (isEncryptedCompoundFile(bytes)) {
        refusal_ = encrypted;
        return;
    }
    parts_ = std::make_unique<Parts>(bytes);
    if (!parts_->package.opened()) {
        refusal_ = notAWorkbook(kind);
        return;
    }
    if (parts_->package.repeatsAPart()) {
        refusal_ = damaged;
        return;
    }
    try {
        Package& package = parts_->package;
        switch (kind) {
            case WorkbookKind::Xlsx: {
                RelationshipsReader root;
                parts_->workbookPath = "xl/workbook.xml";
                if (const auto rels = package.part("_rels/.rels")) {
                    parseXml(*rels, root);
                    if (const auto found = root.targetOfType.find("officeDocument");
                        found != root.targetOfType.end()) {
                        parts_->workbookPath = partPath({}, found->second);
                    }
                }
                const std::optional<XmlText> workbookXml = package.part(parts_->workbookPath);
                if (!workbookXml) {
                    refusal_ = notAWorkbook(kind);
                    return;
                }
                WorkbookPartReader sheets;
                parseXml(*workbookXml, sheets);
                parts_->entries = std::move(sheets.sheets);
                parts_->recalculateOnLoad = sheets.recalculateOnLoad;
                for (const SheetEntry& entry : parts_->entries) {
                    names_.push_back(entry.name);
                    hidden_.push_back(entry.hidden);
                }
                break;
            }
            case WorkbookKind::Ods: {
                if (const auto manifest = package.part("META-INF/manifest.xml")) {
                    ManifestReader reader;
                    parseXml(*manifest, reader);
                    if (reader.encrypted) {
                        refusal_ = encrypted;
                        return;
                    }
                }
                std::optional<XmlText> content = package.part("content.xml");
                if (!content) {
                    refusal_ = notAWorkbook(kind);
                    return;
                }
                parts_->content = std::move(*content);
                OdsNamesReader reader;
                parseXml(parts_->content, reader);
                names_ = std::move(reader.names);
                hidden_ = std::move(reader.hidden);
                break;
            }
        }
    } catch (const ReadingStopped& stopped) {
        refusal_ = stopped.refusal;
        names_.clear();
        hidden_.clear();
    }
}

WorkbookFile::~WorkbookFile() = default;

Result<void> WorkbookFile::opening() const {
    if (!refusal_.empty()) {
        return refused(refusal_);
    }
    return {};
}

const std::vector<std::string>& WorkbookFile::sheetNames() const {
    return names_;
}

bool WorkbookFile::sheetHidden(std::size_t index) const {
    return index < hidden_.size() && hidden_[index];
}

std::size_t WorkbookFile::firstVisibleSheet() const {
    const auto visible = std::find(hidden_.begin(), hidden_.end(), false);
    return visible == hidden_.end() ? 0 : static_cast<std::size_t>(visible - hidden_.begin());
}

Result<Workbook> WorkbookFile::read(const std::vector<std::size_t>& indexes) {
    if (!refusal_.empty()) {
        return refused(refusal_);
    }
    std::vector<std::size_t> ordered = indexes;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    Workbook workbook;
    try {
        Package& package = parts_->package;
        switch (kind_) {
            case WorkbookKind::Xlsx: {
                RelationshipsReader parts;
                const std::optional<XmlText> partsXml =
                    package.part(relationshipsOf(parts_->workbookPath));
                if (!partsXml) {
                    throw ReadingStopped{damaged};
                }
                parseXml(*partsXml, parts);
                const std::string folder = folderOf(parts_->workbookPath);
                std::vector<std::uint32_t> shared;
                if (const auto found = parts.targetOfType.find("sharedStrings");
                    found != parts.targetOfType.end() && !ordered.empty()) {
                    SharedStringsReader strings(workbook);
                    const std::optional<XmlText> xml =
                        package.part(partPath(folder, found->second));
                    if (!xml) {
                        throw ReadingStopped{damaged};
                    }
                    parseXml(*xml, strings);
                    shared = std::move(strings.texts);
                }
                // A part named by several entries is read once.
                std::map<std::string, std::size_t> sheetOfPart;
                for (std::size_t index : ordered) {
                    const SheetEntry& entry = parts_->entries.at(index);
                    const auto target = parts.targets.find(entry.relationship);
                    if (target == parts.targets.end()) {
                        throw ReadingStopped{damaged};
                    }
                    const std::string path = partPath(folder, target->second);
                    if (const auto read = sheetOfPart.find(path); read != sheetOfPart.end()) {
                        Sheet copy = workbook.sheets[read->second];
                        parts_->limit.count(copy.cellCount());
                        copy.name = entry.name;
                        workbook.sheets.push_back(std::move(copy));
                        continue;
                    }
                    workbook.sheets.emplace_back(entry.name);
                    const std::optional<XmlText> xml = package.part(path);
                    if (!xml) {
                        throw ReadingStopped{damaged};
                    }
                    WorksheetReader reader(workbook, workbook.sheets.back(), shared, parts_->limit,
                                           parts_->recalculateOnLoad);
                    parseXml(*xml, reader);
                    sheetOfPart.emplace(path, workbook.sheets.size() - 1);
                }
                break;
            }
            case WorkbookKind::Ods: {
                std::vector<bool> wanted(names_.size());
                for (std::size_t index : ordered) {
                    wanted.at(index) = true;
                }
                OdsContentReader reader(workbook, wanted, parts_->limit);
                parseXml(parts_->content, reader);
                break;
            }
        }
    } catch (const ReadingStopped& stopped) {
        return refused(stopped.refusal);
    }
    return workbook;
}

Result<Workbook> readWorkbook(std::string_view bytes, WorkbookKind kind) {
    WorkbookFile file(bytes, kind);
    std::vector<std::size_t> all(file.sheetNames().size());
    for (std::size_t index = 0; index < all.size(); ++index) {
        all[index] = index;
    }
    return file.read(all);
}

}  // namespace valembra
