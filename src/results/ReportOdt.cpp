/*
 * Turns a report outline and its chart pictures into the bytes of an OpenDocument text file. A
 * visitor takes the blocks in order and fills two buffers, the body and the styles of its tables,
 * which become content.xml; separate functions build the named styles with the page, the metadata
 * and the manifest, and a ZIP package holds the whole. One cache of Qt text measures serves the
 * table columns, the bars and the foot's title. The blocks have to be visited before content.xml
 * is asked for, and the style names used in the body have to match those defined in the styles.
 */
#include "results/ReportOdt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/Version.h"
#include "document/TextEncoding.h"
#include "exchange/ZipPackage.h"
#include "results/SensitivityChart.h"

namespace valembra {

namespace {

constexpr std::string_view mediaType = "application/vnd.oasis.opendocument.text";
constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The namespaces the content and the styles both declare.
constexpr std::string_view namespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"";

// Every length below is in points.
constexpr double pointsPerMillimetre = 72 / 25.4;
// The page as the PDF has it: A4, 2 cm margins and 1.4 cm at the foot, the
// foot's line taking 8 mm of the body.
constexpr double textWidth = (210 - 2 * 20) * pointsPerMillimetre;

// The fonts, as on paper.
constexpr double fontSize = 9.5;
// The styles repeat these two sizes as text, "9.5pt" in the default paragraph style and "8pt" in
// the footer's: a size changed here alone would make the measured widths wrong.
constexpr double footSize = 8;

// A table cell's padding and rule.
constexpr double cellPadding = 1.875;
// The cell styles in ContentWriter::xml repeat the padding and this rule as text ("1.875pt",
// "0.5pt"), so they change together with these constants, or the columns are measured for other
// cells than the ones written.
constexpr double ruleWidth = 0.5;
// What a column is given beyond its longest word as Qt measures it, so that
// a reader whose layout differs a little still sets the word on one line.
constexpr double wordSlack = 1.04;
constexpr double cellSlack = 2;

constexpr double barHeight = 7;

// The characters XML 1.0 can hold, beside tab, line feed and return.
bool xmlCharacter(char32_t c) {
    // Controls below U+0020 are forbidden in XML 1.0 even as character references, so escaping
    // cannot save them and the callers drop them. Tab, line feed and return fail this test too,
    // hence the callers ask about those first.
    return c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
}

bool lineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

// Calls `each` with every character of `text` and its bytes, a byte that
// belongs to no well-formed sequence as U+FFFD.
template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
    while (!text.empty()) {
        // A length of 0 marks a byte that starts no well-formed sequence. Only that byte is
        // consumed, so reading resumes at the very next one and the loop always advances.
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            each(char32_t{0xFFFD}, std::string_view("\xEF\xBF\xBD"));
            text.remove_prefix(1);
            continue;
        }
        const auto byte = [&](std::size_t k) {
            return static_cast<char32_t>(static_cast<unsigned char>(text[k]));
        };
        char32_t c = 0;
        switch (length) {
            case 1:
                c = byte(0);
                break;
            case 2:
                // The bytes C3 A9, for example: 0xC3 & 0x1F is 3, shifted to 0xC0, and 0xA9 & 0x3F
                // is 0x29, which together make U+00E9, "é".
                c = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
                break;
            case 3:
                c = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
                break;
            default:
                c = (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                    (byte(3) & 0x3F);
                break;
        }
        each(c, text.substr(0, length));
        text.remove_prefix(length);
    }
}

// Adds one character, escaping the four listed here. The rest go in as the bytes handed over, so
// an ill-formed byte arrives as the replacement character's UTF-8.
void appendEscaped(std::string& xml, char32_t c, std::string_view bytes) {
    switch (c) {
        case U'&':
            xml += "&amp;";
            return;
        case U'<':
            xml += "&lt;";
            return;
        case U'>':
            xml += "&gt;";
            return;
        case U'"':
            xml += "&quot;";
            return;
        default:
            xml += bytes;
    }
}

void appendNumber(std::string& xml, long long number) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    xml.append(digits, static_cast<std::size_t>(end - digits));
}

// Writes a length with two decimals: textWidth, about 481.8898, becomes "481.89pt". std::to_chars
// ignores the locale, so the decimal mark stays a point where a locale-aware function might write
// a comma.
void appendLength(std::string& xml, double points) {
    char digits[32];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, points, std::chars_format::fixed, 2).ptr;
    xml.append(digits, static_cast<std::size_t>(end - digits));
    xml += "pt";
}

// The text as the character data of a paragraph. A reader collapses a run
// of spaces into one, drops the spaces at a paragraph's ends and takes a
// tab or a line break as a space: so one space between two characters is
// written as it is and every other counted in <text:s>, a tab and a line
// break are elements (CR LF one break), and what XML cannot hold is left out.
void appendParagraphText(std::string& xml, std::string_view text) {
    // Spaces are only counted as they come, and written once the next character or the end is
    // known. Two spaces between "a" and "b" give one plain space and one text:s element. Two
    // spaces at the start of a paragraph give a single element with a count of 2, since no
    // character stands before them.
    std::size_t spaces = 0;
    bool afterCharacter = false;
    bool afterReturn = false;
    const auto writeSpaces = [&](bool beforeCharacter) {
        if (spaces > 0 && afterCharacter && beforeCharacter) {
            xml += ' ';
            --spaces;
        }
        if (spaces == 1) {
            xml += "<text:s/>";
        } else if (spaces > 1) {
            xml += "<text:s text:c=\"";
            appendNumber(xml, static_cast<long long>(spaces));
            xml += "\"/>";
        }
        spaces = 0;
    };
    forEachCharacter(text, [&](char32_t c, std::string_view bytes) {
        // After a return, a line feed is the second half of a pair whose break is already written.
        // The flag is renewed before the early exit, so CR LF LF still gives two breaks.
        const bool secondOfPair = afterReturn && c == U'\n';
        afterReturn = c == U'\r';
        if (secondOfPair) {
            return;
        }
        if (c == U' ') {
            ++spaces;
        } else if (c == U'\t' || lineBreak(c)) {
            writeSpaces(false);
            xml += c == U'\t' ? "<text:tab/>" : "<text:line-break/>";
            // Spaces after a tab or a break are treated as at a paragraph's start, none of them
            // written plain.
            afterCharacter = false;
        } else if (xmlCharacter(c)) {
            writeSpaces(true);
            appendEscaped(xml, c, bytes);
            afterCharacter = true;
        }
    });
    writeSpaces(false);
}

// The text as the character data of an element that holds no markup (a
// title, a picture's description): a tab or a line break as a space.
void appendPlainText(std::string& xml, std::string_view text) {
    forEachCharacter(text, [&](char32_t c, std::string_view bytes) {
        if (c == U'\t' || lineBreak(c)) {
            xml += ' ';
        } else if (xmlCharacter(c)) {
            appendEscaped(xml, c, bytes);
        }
    });
}

// The widths of texts in the report's font, from Qt's measure of each
// character (a word's kerning left to the slack above).
class TextWidths {
public:
    // Qt needs a QGuiApplication before any font is made, so this object cannot be built earlier.
    TextWidths() : regular_(font(false)), bold_(font(true)) {}

    // Each weight has its own cache, keyed by character, so Qt is asked once for each character
    // and weight. Widths are kept in points at fontSize: an advance of 120 at the measuring size
    // of 200 gives 120 * 9.5 / 200 = 5.7.
    double of(char32_t c, bool bold) {
        auto& cache = bold ? boldCache_ : regularCache_;
        const auto found = cache.find(c);
        if (found != cache.end()) {
            return found->second;
        }
        const QString character = QString::fromUcs4(&c, 1);
        const double width =
            (bold ? bold_ : regular_).horizontalAdvance(character) * fontSize / measureSize;
        cache.emplace(c, width);
        return width;
    }

    // The text's width on one line, and the width of its longest word.
    std::pair<double, double> lineAndWord(std::string_view text, bool bold) {
        double line = 0;
        double word = 0;
        double longest = 0;
        // A line break ends the word but not the line: a text of several lines is measured as if
        // set on one. A no-break space is none of the characters tested, so a figure grouped with
        // one stays a single word.
        forEachCharacter(text, [&](char32_t c, std::string_view) {
            const double width = of(c, bold);
            line += width;
            if (c == U' ' || c == U'\t' || lineBreak(c)) {
                word = 0;
            } else {
                word += width;
                longest = std::max(longest, word);
            }
        });
        return {line, longest};
    }

private:
    // Measured large, so that no screen's resolution rounds the figures.
    static constexpr int measureSize = 200;

    static QFont font(bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(measureSize);
        font.setBold(bold);
        return font;
    }

    QFontMetricsF regular_;
    QFontMetricsF bold_;
    std::unordered_map<char32_t, double> regularCache_;
    std::unordered_map<char32_t, double> boldCache_;
};

// The length of a bar as textBar writes it, in eighths of a block: a full
// block for eight, then one of U+2589 (seven) to U+258F (one).
int barEighths(std::string_view bar) {
    // Two full blocks and U+258C make 8 + 8 + 4 = 20 eighths, for 0x2590 - 0x258C is 4. Anything
    // else in the text adds nothing, so a cell without blocks has length 0.
    int eighths = 0;
    forEachCharacter(bar, [&](char32_t c, std::string_view) {
        if (c == 0x2588) {
            eighths += 8;
        } else if (c >= 0x2589 && c <= 0x258F) {
            eighths += static_cast<int>(0x2590 - c);
        }
    });
    return eighths;
}

// The title in a page's foot, cut with "…" to leave room for the page number
// on the same line, as on paper.
std::string footTitle(const std::string& anyTitle, TextWidths& widths) {
    // An ill-formed byte would reach the callback below as the three bytes of U+FFFD, and the
    // running offset would then move ahead of its true place in the title.
    const std::string title = validUtf8(anyTitle);  // cut at its characters
    // TextWidths measures at the body's 9.5 points; the foot is set in 8, so every width is scaled
    // by 8 / 9.5.
    const double scale = footSize / fontSize;
    const double room =
        textWidth -
        (widths.lineAndWord("Page 888 / 888", false).first + 4 * widths.of(U'x', false)) * scale;
    double width = 0;
    const double ellipsis = widths.of(U'…', false) * scale;
    std::size_t at = 0;
    std::size_t fitting = 0;
    // Keeps the last offset at which the title so far and the ellipsis still fit. The whole width
    // is summed even past that point, since a title that fits without the ellipsis is returned
    // uncut.
    forEachCharacter(title, [&](char32_t c, std::string_view bytes) {
        width += widths.of(c, false) * scale;
        at += bytes.size();
        if (width + ellipsis <= room) {
            fitting = at;
        }
    });
    if (width <= room) {
        return title;
    }
    return title.substr(0, fitting) + "…";
}

// Each column's width: wide enough for its longest word, and for all of its
// texts on one line where the page allows. Where it does not, the rest of
// the page's width goes to the columns as their rows want it, a title
// wrapping at its words: so names are not cut to three lines beside eight
// columns of figures under long titles.
std::vector<double> columnWidths(const ReportTable& table, TextWidths& widths) {
    const std::size_t columns = table.header.size();
    std::vector<double> least(columns, 0);
    std::vector<double> most(columns, 0);
    std::vector<double> rowsWant(columns, 0);
    // What a cell adds around its text: 2 * 1.875 + 0.5 + 2 = 6.25 points. It also keeps the sums
    // below above zero, even for a table of empty texts.
    const double frame = 2 * cellPadding + ruleWidth + cellSlack;
    const double block = widths.of(0x2588, false);
    // Widens one column for one text. A header asks for its longest word alone in rowsWant, a
    // row's text for its whole line, so for each column least <= rowsWant <= most holds, which the
    // sharing below relies on.
    const auto take = [&](std::size_t column, const std::string& text, bool header) {
        double line = 0;
        double word = 0;
        // A bar has no words to wrap at, so its least and greatest widths are the same: the shape
        // appendBar draws.
        if (!header && table.barColumn == column) {
            line = word = block * barEighths(text) / 8;
        } else {
            std::tie(line, word) = widths.lineAndWord(text, header);
        }
        least[column] = std::max(least[column], word * wordSlack + frame);
        most[column] = std::max(most[column], line * wordSlack + frame);
        rowsWant[column] =
            std::max({rowsWant[column], least[column], (header ? word : line) * wordSlack + frame});
    };
    for (std::size_t column = 0; column < columns; ++column) {
        take(column, table.header[column], true);
        for (const auto& row : table.rows) {
            if (column < row.size()) {
                take(column, row[column], false);
            }
        }
    }
    const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
    const double mostSum = std::accumulate(most.begin(), most.end(), 0.0);
    const double wantSum = std::accumulate(rowsWant.begin(), rowsWant.end(), 0.0);
    std::vector<double> shares(columns);
    // Each case makes the shares add up to the text width, and the order of the tests keeps its
    // divisor above zero: wantSum, for one, is below mostSum wherever their difference divides.
    for (std::size_t column = 0; column < columns; ++column) {
        if (mostSum <= textWidth) {
            // Room for everything: the columns grow in proportion. Widths of 100 and 141 double to
            // 200 and 282 for a text width of about 482.
            shares[column] = most[column] * textWidth / mostSum;
        } else if (wantSum <= textWidth) {
            // The rows fit but the titles do not: each column gets what its rows want plus a share
            // of the spare width in proportion to what its title still lacks. With wants of 100
            // and 200 and mosts of 300 and 400, the spare 182 gives each 200 * 182 / 400 = 91, so
            // 191 and 291.
            shares[column] = rowsWant[column] + (most[column] - rowsWant[column]) *
                                                    (textWidth - wantSum) / (mostSum - wantSum);
        } else if (leastSum < textWidth) {
            // The longest words fit but not the rows' lines: the same sharing, one step lower.
            // Leasts of 82 and 100 with wants of 282 and 500 leave 300 to spread over a lack of
            // 600, so each column gets half of its lack: 182 and 300.
            shares[column] = least[column] + (rowsWant[column] - least[column]) *
                                                 (textWidth - leastSum) / (wantSum - leastSum);
        } else {
            // Too many words for the page: they break, each column in proportion.
            shares[column] = least[column] * textWidth / leastSum;
        }
    }
    return shares;
}

// The body of content.xml, block after block, with the styles of its
// tables' columns, and the names of the pictures it shows.
class ContentWriter {
public:
    // Both arguments are kept by reference and have to outlive the writer. Pictures belong to
    // charts by position: the first chart takes the first picture.
    ContentWriter(TextWidths& widths, const std::vector<OdtPicture>& pictures)
        : widths_(widths), pictures_(pictures) {}

    void operator()(const ReportHeading& heading) {
        // The styles define three levels, counted from 1: level 0 or less becomes 1, and level 2
        // or anything deeper becomes 3.
        const int level = std::clamp(heading.level, 0, 2) + 1;
        body_ += "<text:h text:style-name=\"Heading_20_";
        appendNumber(body_, level);
        body_ += "\" text:outline-level=\"";
        appendNumber(body_, level);
        body_ += "\">";
        appendParagraphText(body_, heading.text);
        body_ += "</text:h>";
    }

    void operator()(const ReportParagraph& paragraph) {
        body_ += "<text:p text:style-name=\"Text_20_body\">";
        appendParagraphText(body_, paragraph.text);
        body_ += "</text:p>";
    }

    void operator()(const ReportList& list) {
        if (list.items.empty()) {
            return;
        }
        // Each list block opens a list of its own, so numbered items start again at 1.
        body_ += list.numbered ? "<text:list text:style-name=\"Numbering_20_123\">"
                               : "<text:list text:style-name=\"List_20_1\">";
        for (const std::string& item : list.items) {
            body_ += "<text:list-item><text:p text:style-name=\"List_20_Contents\">";
            appendParagraphText(body_, item);
            body_ += "</text:p></text:list-item>";
        }
        body_ += "</text:list>";
    }

    void operator()(const ReportTable& table) {
        const std::size_t columns = table.header.size();
        if (columns == 0) {
            return;
        }
        // The name also prefixes the column styles ("Tableau1.C1"), which keeps them apart between
        // tables. Definitions go to styles_ and their uses to body_ in the same pass.
        const std::string name = "Tableau" + std::to_string(++tables_);
        const std::vector<double> widths = columnWidths(table, widths_);
        styles_ += "<style:style style:name=\"" + name +
                   "\" style:family=\"table\"><style:table-properties style:width=\"";
        appendLength(styles_, textWidth);
        styles_ +=
            "\" style:rel-width=\"100%\" table:align=\"margins\" fo:margin-top=\"0pt\" "
            "fo:margin-bottom=\"4.5pt\" table:border-model=\"collapsing\"/></style:style>";
        body_ += "<table:table table:name=\"" + name + "\" table:style-name=\"" + name + "\">";
        for (std::size_t column = 0; column < columns; ++column) {
            const std::string columnStyle = name + ".C" + std::to_string(column + 1);
            styles_ += "<style:style style:name=\"" + columnStyle +
                       "\" style:family=\"table-column\"><style:table-column-properties "
                       "style:column-width=\"";
            appendLength(styles_, widths[column]);
            styles_ += "\" style:rel-column-width=\"";
            // The relative width repeats the absolute one in hundredths of a point: 120.5 points
            // give "12050*". At least 1, so that no column is left without a share.
            appendNumber(styles_, std::max(1LL, std::llround(widths[column] * 100)));
            styles_ += "*\"/></style:style>";
            body_ += "<table:table-column table:style-name=\"" + columnStyle + "\"/>";
        }
        // Set apart as header rows, which a reader repeats on each page the table runs over.
        body_ += "<table:table-header-rows>";
        writeRow(table, table.header, true);
        body_ += "</table:table-header-rows>";
        for (const auto& row : table.rows) {
            writeRow(table, row, false);
        }
        body_ += "</table:table>";
    }

    void operator()(const ReportChart& chart) {
        // Counted before the test below, so that a chart without a usable picture still uses up
        // its place and later charts keep their own pictures. The test also keeps a zero width out
        // of the height's division.
        const std::size_t index = charts_++;
        if (index >= pictures_.size() || pictures_[index].width <= 0 ||
            pictures_[index].height <= 0) {
            return;
        }
        const OdtPicture& picture = pictures_[index];
        // A point short of the line, so that no rounding sends it to the next.
        const double width = textWidth - 1;
        body_ +=
            "<text:p text:style-name=\"Chart\"><draw:frame draw:style-name=\"Chart\" "
            "draw:name=\"graphique ";
        appendNumber(body_, static_cast<long long>(index + 1));
        body_ += "\" text:anchor-type=\"as-char\" svg:width=\"";
        appendLength(body_, width);
        body_ += "\" svg:height=\"";
        // Keeps the picture's proportions: 1600 by 800 gives 480.89 by 240.44 points.
        appendLength(body_, width * picture.height / picture.width);
        body_ += "\" draw:z-index=\"0\"><draw:image xlink:href=\"" + pictureName(index) +
                 "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
                 "<svg:title>";
        appendPlainText(body_, sensitivityChartTitle(chart.heading, chart.criterion).toStdString());
        body_ += "</svg:title></draw:frame></text:p>";
    }

    // The one place that names a picture inside the package: the link in the content, the ZIP
    // entry and the manifest all call it, since the three have to agree. Index 0 gives
    // "Pictures/graphique-01.png", index 9 "Pictures/graphique-10.png".
    static std::string pictureName(std::size_t index) {
        std::string name = "Pictures/graphique-";
        if (index + 1 < 10) {
            name += '0';
        }
        return name + std::to_string(index + 1) + ".png";
    }

    // Joins what the visits have gathered, so it is called after the last block. The fixed styles
    // come first, then the tables' own, then the body that refers to them: the format puts
    // automatic styles ahead of the body.
    std::string xml() const {
        std::string xml(declaration);
        xml += "<office:document-content ";
        xml += namespaces;
        xml +=
            " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\">"
            "<office:automatic-styles>"
            "<style:style style:name=\"Cell\" style:family=\"table-cell\">"
            "<style:table-cell-properties fo:padding=\"1.875pt\" "
            "fo:border=\"0.5pt solid #969696\"/></style:style>"
            "<style:style style:name=\"Header_20_Cell\" style:family=\"table-cell\">"
            "<style:table-cell-properties fo:background-color=\"#e8e8e8\" "
            "fo:padding=\"1.875pt\" fo:border=\"0.5pt solid #969696\"/></style:style>"
            "<style:style style:name=\"Bar\" style:family=\"graphic\"><style:graphic-properties "
            "draw:fill=\"solid\" draw:fill-color=\"#466eaa\" draw:stroke=\"none\"/>"
            "</style:style>";
        xml += styles_;
        xml += "</office:automatic-styles><office:body><office:text>";
        xml += body_;
        xml += "</office:text></office:body></office:document-content>";
        return xml;
    }

private:
    void writeRow(const ReportTable& table, const std::vector<std::string>& texts, bool header) {
        body_ += "<table:table-row>";
        // Runs over the header's columns, not the row's texts, so each row has as many cells as
        // the table has columns: missing texts become empty cells and surplus ones are not
        // written.
        for (std::size_t column = 0; column < table.header.size(); ++column) {
            const std::string empty;
            const std::string& text = column < texts.size() ? texts[column] : empty;
            const bool figure = column < table.figures.size() && table.figures[column];
            body_ += header ? "<table:table-cell table:style-name=\"Header_20_Cell\">"
                            : "<table:table-cell table:style-name=\"Cell\">";
            // The header is tested first, so the bar column's title is written as text; below it,
            // a bar takes precedence over the alignment of figures.
            if (header) {
                body_ += figure ? "<text:p text:style-name=\"Figure_20_Heading\">"
                                : "<text:p text:style-name=\"Table_20_Heading\">";
                appendParagraphText(body_, text);
            } else if (table.barColumn == column) {
                body_ += "<text:p text:style-name=\"Table_20_Contents\">";
                appendBar(barEighths(text));
            } else {
                body_ += figure ? "<text:p text:style-name=\"Figure\">"
                                : "<text:p text:style-name=\"Table_20_Contents\">";
                appendParagraphText(body_, text);
            }
            body_ += "</text:p></table:table-cell>";
        }
        body_ += "</table:table-row>";
    }

    // A bar as a shape as long as the blocks it was written in would be.
    void appendBar(int eighths) {
        if (eighths <= 0) {
            return;
        }
        body_ +=
            "<draw:rect draw:style-name=\"Bar\" text:anchor-type=\"as-char\" draw:z-index=\"0\" "
            "svg:width=\"";
        // One block's measured width for eight eighths, the same reckoning as in columnWidths: 20
        // eighths give two and a half blocks.
        appendLength(body_, widths_.of(0x2588, false) * eighths / 8);
        body_ += "\" svg:height=\"";
        appendLength(body_, barHeight);
        body_ += "\"/>";
    }

    TextWidths& widths_;
    const std::vector<OdtPicture>& pictures_;
    std::string body_;
    std::string styles_;
    int tables_ = 0;
    std::size_t charts_ = 0;
};

// A list's label, then a tab to the text: "1." and its text never run
// together. At the indent the lists have on paper.
std::string listStyle(bool numbered) {
    std::string xml = numbered ? "<text:list-style style:name=\"Numbering_20_123\" "
                                 "style:display-name=\"Numbering 123\">"
                                 "<text:list-level-style-number text:level=\"1\" "
                                 "style:num-suffix=\".\" style:num-format=\"1\">"
                               : "<text:list-style style:name=\"List_20_1\" "
                                 "style:display-name=\"List 1\">"
                                 "<text:list-level-style-bullet text:level=\"1\" "
                                 "text:bullet-char=\"\u2022\">";
    // The label hangs 5 mm left of the margin at 10 mm, so it starts at 5 mm, and the tab stop at
    // the margin brings the text to 10 mm.
    xml +=
        "<style:list-level-properties text:list-level-position-and-space-mode=\"label-alignment\">"
        "<style:list-level-label-alignment text:label-followed-by=\"listtab\" "
        "text:list-tab-stop-position=\"10mm\" fo:text-indent=\"-5mm\" fo:margin-left=\"10mm\"/>"
        "</style:list-level-properties>";
    xml += numbered ? "</text:list-level-style-number></text:list-style>"
                    : "</text:list-level-style-bullet></text:list-style>";
    return xml;
}

// Builds styles.xml: the named styles the content refers to, the page and its foot. A name changed
// here has to change in ContentWriter too, or its blocks lose their formatting. "Chart" is defined
// twice without conflict, once as a paragraph style and once as a graphic one, since a style name
// need only be unique within its family.
std::string stylesXml(const std::string& title, TextWidths& widths) {
    std::string xml(declaration);
    xml += "<office:document-styles ";
    xml += namespaces;
    xml +=
        " office:version=\"1.2\">"
        "<office:font-face-decls><style:font-face style:name=\"DejaVu Sans\" "
        "svg:font-family=\"'DejaVu Sans'\" style:font-family-generic=\"swiss\" "
        "style:font-pitch=\"variable\"/></office:font-face-decls>"
        "<office:styles>"
        "<style:default-style style:family=\"paragraph\">"
        "<style:paragraph-properties fo:orphans=\"2\" fo:widows=\"2\"/>"
        "<style:text-properties style:font-name=\"DejaVu Sans\" fo:font-size=\"9.5pt\" "
        "fo:language=\"fr\" fo:country=\"FR\" fo:hyphenate=\"false\"/></style:default-style>"
        "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
        "<style:style style:name=\"Text_20_body\" style:display-name=\"Text body\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"text\">"
        "<style:paragraph-properties fo:margin-top=\"0pt\" fo:margin-bottom=\"3.75pt\"/>"
        "</style:style>"
        "<style:style style:name=\"List_20_Contents\" style:display-name=\"List Contents\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Text_20_body\" "
        "style:class=\"list\"/>"
        // The title, the sections and their parts, as on paper.
        "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
        "style:next-style-name=\"Text_20_body\" style:default-outline-level=\"1\" "
        "style:class=\"text\"><style:paragraph-properties fo:margin-top=\"0pt\" "
        "fo:margin-bottom=\"4.5pt\" fo:keep-with-next=\"always\"/>"
        "<style:text-properties fo:font-size=\"18pt\" fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"Heading_20_2\" style:display-name=\"Heading 2\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
        "style:next-style-name=\"Text_20_body\" style:default-outline-level=\"2\" "
        "style:class=\"text\"><style:paragraph-properties fo:margin-top=\"8.25pt\" "
        "fo:margin-bottom=\"4.5pt\" fo:keep-with-next=\"always\"/>"
        "<style:text-properties fo:font-size=\"14pt\" fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"Heading_20_3\" style:display-name=\"Heading 3\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
        "style:next-style-name=\"Text_20_body\" style:default-outline-level=\"3\" "
        "style:class=\"text\"><style:paragraph-properties fo:margin-top=\"6pt\" "
        "fo:margin-bottom=\"4.5pt\" fo:keep-with-next=\"always\"/>"
        "<style:text-properties fo:font-size=\"11.5pt\" fo:font-weight=\"bold\"/>"
        "</style:style>"
        "<style:style style:name=\"Table_20_Contents\" style:display-name=\"Table Contents\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"extra\"/>"
        "<style:style style:name=\"Table_20_Heading\" style:display-name=\"Table Heading\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Table_20_Contents\" "
        "style:class=\"extra\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"Figure\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Table_20_Contents\" style:class=\"extra\">"
        "<style:paragraph-properties fo:text-align=\"end\"/></style:style>"
        "<style:style style:name=\"Figure_20_Heading\" style:display-name=\"Figure Heading\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Table_20_Heading\" "
        "style:class=\"extra\"><style:paragraph-properties fo:text-align=\"end\"/>"
        "</style:style>"
        "<style:style style:name=\"Chart\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\" style:class=\"extra\">"
        "<style:paragraph-properties fo:text-align=\"center\" fo:margin-top=\"0pt\" "
        "fo:margin-bottom=\"7.5pt\" fo:keep-together=\"always\"/></style:style>"
        // The foot's line: the title on the left, the page number on the right.
        "<style:style style:name=\"Footer\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\" style:class=\"extra\">"
        "<style:paragraph-properties><style:tab-stops><style:tab-stop style:position=\"";
    // A right-aligned stop at the full text width sets the page number against the right margin.
    appendLength(xml, textWidth);
    xml +=
        "\" style:type=\"right\"/></style:tab-stops></style:paragraph-properties>"
        "<style:text-properties fo:font-size=\"8pt\" fo:color=\"#5a5a5a\"/></style:style>"
        "<style:style style:name=\"Chart\" style:family=\"graphic\"><style:graphic-properties "
        "fo:border=\"none\" fo:padding=\"0pt\" style:vertical-pos=\"top\" "
        "style:vertical-rel=\"baseline\"/></style:style>";
    xml += listStyle(true);
    xml += listStyle(false);
    // The page's millimetres are those textWidth is computed from: 210 less 20 on each side. The
    // foot's 5 mm and its 3 mm of distance are the 8 mm taken from the body.
    xml +=
        "</office:styles><office:automatic-styles><style:page-layout style:name=\"Page\">"
        "<style:page-layout-properties fo:page-width=\"210mm\" fo:page-height=\"297mm\" "
        "style:print-orientation=\"portrait\" fo:margin-top=\"20mm\" fo:margin-bottom=\"14mm\" "
        "fo:margin-left=\"20mm\" fo:margin-right=\"20mm\"/><style:footer-style>"
        "<style:header-footer-properties fo:min-height=\"5mm\" fo:margin-top=\"3mm\"/>"
        "</style:footer-style></style:page-layout></office:automatic-styles>"
        "<office:master-styles><style:master-page style:name=\"Standard\" "
        "style:page-layout-name=\"Page\"><style:footer><text:p text:style-name=\"Footer\">";
    // The title is cut here once for all pages; the number and count after the tab are fields,
    // whose "1" stands only until the reader works them out.
    appendParagraphText(xml, footTitle(title, widths));
    xml +=
        "<text:tab/>Page <text:page-number text:select-page=\"current\">1</text:page-number> / "
        "<text:page-count>1</text:page-count></text:p></style:footer></style:master-page>"
        "</office:master-styles></office:document-styles>";
    return xml;
}

// The title goes in whole, not cut as in the foot. VALEMBRA_VERSION has to be a string literal,
// since it is joined to the literals around it.
std::string metaXml(const std::string& title) {
    std::string xml(declaration);
    xml +=
        "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\"><office:meta>"
        "<meta:generator>Valembra/" VALEMBRA_VERSION "</meta:generator><dc:title>";
    appendPlainText(xml, title);
    xml += "</dc:title><dc:language>fr-FR</dc:language></office:meta></office:document-meta>";
    return xml;
}

// Lists the parts of the package for the reader. The mimetype entry and the manifest itself are
// left out, and "/" stands for the document as a whole. A part added to the package in
// odtReportBytes needs an entry here as well.
std::string manifestXml(std::size_t pictures) {
    std::string xml(declaration);
    xml +=
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
        "manifest:version=\"1.2\" manifest:media-type=\"";
    xml += mediaType;
    xml += "\"/>";
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
        xml += "<manifest:file-entry manifest:full-path=\"";
        xml += part;
        xml += "\" manifest:media-type=\"text/xml\"/>";
    }
    for (std::size_t index = 0; index < pictures; ++index) {
        xml += "<manifest:file-entry manifest:full-path=\"" + ContentWriter::pictureName(index) +
               "\" manifest:media-type=\"image/png\"/>";
    }
    xml += "</manifest:manifest>";
    return xml;
}

}  // namespace

std::string odtReportBytes(const ReportOutline& outline, const std::vector<OdtPicture>& pictures) {
    TextWidths widths;
    ContentWriter content(widths, pictures);
    for (const ReportBlock& block : outline.blocks) {
        // The writer is passed as itself, not as a temporary: its buffers and counters carry over
        // from block to block, and the order of the charts decides which picture each gets.
        std::visit(content, block);
    }
    ZipPackage zip;
    // The media type first and stored, as a reader finds it at a fixed place.
    zip.add("mimetype", mediaType, true);
    zip.add("content.xml", content.xml());
    zip.add("styles.xml", stylesXml(outline.title, widths));
    zip.add("meta.xml", metaXml(outline.title));
    // All pictures go in, shown by a chart or not, and the manifest is given the same count.
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        // Already packed: deflating them again would only cost time.
        zip.add(ContentWriter::pictureName(index), pictures[index].png, true);
    }
    zip.add("META-INF/manifest.xml", manifestXml(pictures.size()));
    return zip.bytes();
}

}  // namespace valembra
