/*
 * Turns a report outline into one complete HTML page held in a string. reportHtml writes the head,
 * then visits the outline's blocks in order with a single BodyWriter, which has an overload for
 * each kind of block and appends to that same string. Text taken from the outline goes through
 * htmlText, which first makes it valid UTF-8 and then walks it one code point at a time, escaping
 * or replacing as needed. The writer also counts the charts it meets, so that each one finds its
 * image link by position.
 */
#include "serialization/ReportHtml.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "document/TextEncoding.h"
#include "presentation/ChartDescription.h"

namespace valembra {

namespace {

const std::string replacement = "\uFFFD";

// The page's one style: the report's type, tables ruled as on paper, figures
// flush right, the charts centred and never wider than the window.
constexpr std::string_view styleSheet =
    "body { font-family: \"DejaVu Sans\", Verdana, sans-serif; font-size: 10pt; "
    "line-height: 1.35; max-width: 48em; margin: 2em auto; padding: 0 1em; color: #1e1e1e; }\n"
    "h1 { font-size: 18pt; margin: 0 0 6px; }\n"
    "h2 { font-size: 14pt; margin: 18px 0 6px; }\n"
    "h3 { font-size: 11.5pt; margin: 12px 0 6px; }\n"
    "p, li { margin: 0 0 5px; }\n"
    "table { border-collapse: collapse; width: 100%; margin: 0 0 10px; }\n"
    "th, td { border: 1px solid #969696; padding: 3px 5px; text-align: left; "
    "vertical-align: top; }\n"
    "th { background: #e8e8e8; }\n"
    "th.figure, td.figure { text-align: right; }\n"
    "td.figure { white-space: nowrap; }\n"
    "td.bar { color: #466eaa; white-space: nowrap; }\n"
    "p.chart { text-align: center; margin: 0 0 12px; }\n"
    "p.chart img { max-width: 100%; height: auto; }\n";

// The code point at the front of well-formed UTF-8 `text` and its length.
std::pair<std::uint32_t, std::size_t> codePointAt(std::string_view text) {
    // Read as unsigned, since a plain char may be signed and a byte from 0x80 up would then
    // compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    // The lead byte tells the length: 0xC0 to 0xDF begins two bytes, 0xE0 to 0xEF three, 0xF0 and
    // up four. A continuation byte would pass for a lead here, hence the need for well-formed
    // input.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The shift leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For "é", bytes C3 A9, the lead gives 3, and the loop then makes (3 << 6) | 0x29 =
    // 0xE9.
    std::uint32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && k < text.size(); ++k) {
        point = (point << 6) | (byte(k) & 0x3F);
    }
    return {point, length};
}

// What HTML forbids in a page's text, even as a reference.
bool isForbidden(std::uint32_t point) {
    // The vertical tab is not among these blanks, so it counts as a control below.
    const bool blank = point == '\t' || point == '\n' || point == '\f' || point == '\r';
    const bool control = (point < 0x20 && !blank) || (point >= 0x7F && point <= 0x9F);
    // The mask drops the lowest bit and everything above the low sixteen, so one test catches the
    // last two code points of every plane: U+FFFE and U+FFFF, U+1FFFE and U+1FFFF, and so on.
    const bool nonCharacter = (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
    return control || nonCharacter;
}

// Writes the parts of the outline as the body of the page.
class BodyWriter {
public:
    // Keeps references only, so the page and the images must outlive the writer.
    BodyWriter(std::string& page, const HtmlChartImages& images) : page_(page), images_(images) {}

    void operator()(const ReportHeading& heading) {
        // Levels 0, 1 and 2 become h1, h2 and h3; a level outside that range takes the nearest
        // one, so 5 gives h3.
        const std::string tag = "h" + std::to_string(std::clamp(heading.level, 0, 2) + 1);
        page_ += "<" + tag + ">" + htmlText(heading.text) + "</" + tag + ">\n";
    }

    void operator()(const ReportParagraph& paragraph) {
        page_ += "<p>" + htmlText(paragraph.text) + "</p>\n";
    }

    void operator()(const ReportList& list) {
        if (list.items.empty()) {
            return;  // a list must hold an item
        }
        const std::string tag = list.numbered ? "ol" : "ul";
        page_ += "<" + tag + ">\n";
        for (const std::string& item : list.items) {
            page_ += "<li>" + htmlText(item) + "</li>\n";
        }
        page_ += "</" + tag + ">\n";
    }

    // The header decides the number of columns, so a table without one writes nothing, even if it
    // has rows.
    void operator()(const ReportTable& table) {
        if (table.header.empty()) {
            return;
        }
        page_ += "<table>\n<thead>\n";
        row(table, table.header, "th");
        page_ += "</thead>\n<tbody>\n";
        for (const auto& cells : table.rows) {
            row(table, cells, "td");
        }
        page_ += "</tbody>\n</table>\n";
    }

    void operator()(const ReportChart& chart) {
        // Counted before the test for a link, so the index stays the chart's position among all
        // the charts of the outline.
        const auto index = static_cast<std::size_t>(charts_++);
        if (index >= images_.links.size()) {
            return;
        }
        // The link is escaped for a URL already, but it also stands in an attribute, where a "&"
        // between parameters must be written as a reference. The attributes need double quotes,
        // because htmlText leaves apostrophes as they are.
        page_ += "<p class=\"chart\"><img src=\"" + htmlText(images_.links[index]) + "\" width=\"" +
                 std::to_string(images_.width) + "\" height=\"" + std::to_string(images_.height) +
                 "\" alt=\"" + htmlText(chartDescription(chart)) + "\"></p>\n";
    }

private:
    // A row as wide as the header, its figures and bars marked for the style.
    void row(const ReportTable& table, const std::vector<std::string>& cells,
             std::string_view tag) {
        page_ += "<tr>";
        // Runs over the header's columns, not the row's cells: a short row is filled up with empty
        // cells and cells beyond the header are dropped.
        for (std::size_t column = 0; column < table.header.size(); ++column) {
            // The list of figure columns may be shorter than the header; the columns past its end
            // are plain text.
            const bool figure = column < table.figures.size() && table.figures[column];
            // Only body cells can be bars, and a bar takes precedence over a figure. The heading
            // above a bar column is thus styled as a figure if the column is marked so, and plain
            // otherwise.
            const bool bar = tag == "td" && table.barColumn == column;
            page_ += "<" + std::string(tag);
            if (tag == "th") {
                page_ += " scope=\"col\"";
            }
            if (figure || bar) {
                page_ += bar ? " class=\"bar\"" : " class=\"figure\"";
            }
            page_ += ">" + htmlText(column < cells.size() ? cells[column] : std::string()) + "</" +
                     std::string(tag) + ">";
        }
        page_ += "</tr>\n";
    }

    std::string& page_;
    const HtmlChartImages& images_;
    // The number of charts met so far, with or without an image; it makes the writer good for one
    // pass over one outline.
    int charts_ = 0;
};

}  // namespace

std::string htmlText(std::string_view text) {
    // Must come before the walk, since codePointAt relies on well-formed bytes to find each
    // character's length.
    const std::string valid = validUtf8(text);
    std::string escaped;
    escaped.reserve(valid.size());
    for (std::size_t at = 0; at < valid.size();) {
        const auto [point, length] = codePointAt(std::string_view(valid).substr(at));
        switch (point) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                if (isForbidden(point)) {
                    escaped += replacement;
                } else {
                    // Copies the character's bytes unchanged, so accents stay UTF-8 and need no
                    // reference.
                    escaped.append(valid, at, length);
                }
        }
        at += length;
    }
    return escaped;
}

std::string reportHtml(const ReportOutline& outline, const HtmlChartImages& images) {
    // A page must have a title: a report always has one, but an empty one
    // would not do.
    const std::string title = outline.title.empty() ? "Rapport" : outline.title;
    // The style sheet goes in unescaped, because HTML does not resolve references inside a style
    // element.
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"Valembra\">\n<title>" +
        htmlText(title) + "</title>\n<style>\n" + std::string(styleSheet) +
        "</style>\n</head>\n<body>\n";
    BodyWriter writer(page, images);
    for (const ReportBlock& block : outline.blocks) {
        // The writer is passed as the same object each time, which keeps its chart count from one
        // block to the next.
        std::visit(writer, block);
    }
    return page + "</body>\n</html>\n";
}

}  // namespace valembra
