// A report of texts typed as an attacker would (tags, scripts, links,
// images, entities, quotes, a comment that would hide the rest, a pipe in a
// table's cell, Markdown's line starts, a line break in a name), read back as
// the readers of each file read it: every text comes out as itself, and
// nothing of it is markup.

#include <gtest/gtest.h>
#include <zip.h>

#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/LaidOutDocument.h"
#include "presentation/ReportOutline.h"
#include "results/ReportDocument.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

using namespace testing_documents;

namespace {

const std::string question = "</title><script>alert(1)</script> & \"cité\"";
const std::vector<std::string> hostileNames = {
    "<img src=x onerror=alert(1)>", "[clic](javascript:alert(1))",
    "![x](http://evil.example/p.png)", "&amp; 'simples' \"doubles\""};
const std::vector<std::string> hostileCriteria = {"Prix | TTC", "<script>alert(2)</script>",
                                                  "# Titre *gras* _x_ `code`"};

// Words that begin markup at a line's start, often enough that the writer's
// wrapping puts each of them there.
std::string lineStarts() {
    const char* marks[] = {"1.",  "-",     "+",   "=====", ">",
                           "#",   "*",     "1)",  "---",   "<b>x</b>",
                           "```", "~~~",   "|",   "[a]:",  "http://e.example",
                           "_",   "&amp;", "<!--"};
    std::string text;
    for (int round = 0; round < 5; ++round) {
        for (const char* mark : marks) {
            text += std::string(text.empty() ? "" : " ") + "mot " + mark;
        }
    }
    return text;
}

// One line as a reader sees its text: a blank for each break or run of blanks,
// and the non-breaking spaces a writer may wrap at as plain ones.
std::string oneLine(const std::string& text) {
    QString line = QString::fromStdString(text);
    line.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
    return line.simplified().toStdString();
}

class ReportEscapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, std::string>> criteria;
        for (const std::string& name : hostileCriteria) {
            criteria.emplace_back(name, "2");
        }
        criteria.emplace_back("Coût\u2028total", "1");  // a line break inside a name
        document = withInputs(hostileNames, criteria);
        layOut(document, noValues(), noNotes(), noValues());
        document.comments = {question, "<!-- tout le reste serait caché", lineStarts(),
                             "    quatre espaces, du code pour Markdown"};
        report = documentReport(document, "hostile.vmb", "hostile.vmb", "3 janvier 2027",
                                documentReportSections());
    }

    std::string write(const std::string& name, ReportFormat format) const {
        const std::string path = folder.file(name);
        EXPECT_EQ(messageOf(writeReport(report, format, path)), "");
        return readFile(path);
    }

    // Every text of the report, as a reader should show it.
    std::vector<std::string> texts() const {
        std::vector<std::string> all{report.title};
        for (const ReportBlock& block : report.blocks) {
            if (const auto* heading = std::get_if<ReportHeading>(&block)) {
                all.push_back(heading->text);
            } else if (const auto* paragraph = std::get_if<ReportParagraph>(&block)) {
                all.push_back(paragraph->text);
            } else if (const auto* list = std::get_if<ReportList>(&block)) {
                all.insert(all.end(), list->items.begin(), list->items.end());
            }
        }
        return all;
    }

    Document document;
    ReportOutline report;
    TempFolder folder;
};

// --- Markdown as a CommonMark reader takes it, block by block -------------

// A text in the file back as the reader shows it: backslash escapes and the
// character references the report writes resolved. Marks left bare would be
// markup, and are returned as a mistake.
struct ReadText {
    std::string text;
    std::string bareMarks;
};

ReadText readText(std::string_view escaped) {
    ReadText read;
    static const std::pair<std::string_view, char> references[] = {
        {"&lt;", '<'}, {"&amp;", '&'}, {"&#126;", '~'}, {"&#61;", '='}, {"&#58;", ':'}};
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        const char c = escaped[at];
        if (c == '\\' && at + 1 < escaped.size() &&
            std::ispunct(static_cast<unsigned char>(escaped[at + 1]))) {
            read.text += escaped[++at];
            continue;
        }
        bool referenced = false;
        for (const auto& [reference, character] : references) {
            if (escaped.substr(at).starts_with(reference)) {
                read.text += character;
                at += reference.size() - 1;
                referenced = true;
                break;
            }
        }
        if (referenced) {
            continue;
        }
        if (std::string_view("<>[]`*_&~!|\\").find(c) != std::string_view::npos) {
            read.bareMarks += c;
        }
        read.text += c;
    }
    for (const char* link : {"://", "www."}) {
        if (read.text.find(link) != std::string::npos && escaped.find(link) != std::string::npos) {
            read.bareMarks += link;
        }
    }
    return read;
}

// The cells of a table's line, split at the pipes that are no text.
std::vector<std::string> cellsOf(std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t at = 1; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            cell += line.substr(at++, 2);
        } else if (line[at] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += line[at];
        }
    }
    return cells;
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The blocks a CommonMark reader finds in `markdown`, each as "kind: text",
// with every text read back; marks that are left bare are told as mistakes.
struct ReadMarkdown {
    std::vector<std::string> blocks;
    std::vector<std::string> mistakes;
};

ReadMarkdown readMarkdown(const std::string& markdown) {
    static const QRegularExpression heading(QStringLiteral("^(#{1,6}) (.*)$"));
    static const QRegularExpression listItem(QStringLiteral("^(\\d{1,9}[.)]|[-+*])( +)(.*)$"));
    static const QRegularExpression image(QStringLiteral("^!\\[image\\]\\([^ )]+\\)$"));
    // What begins another block: a quote, a fence, a rule, HTML, code.
    static const QRegularExpression otherBlock(
        QStringLiteral("^( {0,3}(>|```|~~~|<|(\\* *){3,}$|(- *){3,}$|(_ *){3,}$|=+ *$)| {4}|\\t)"));
    ReadMarkdown read;
    const auto textOf = [&](const std::string& escaped) {
        const ReadText text = readText(escaped);
        if (!text.bareMarks.empty()) {
            read.mistakes.push_back("bare " + text.bareMarks + " in: " + escaped);
        }
        return oneLine(text.text);
    };
    std::vector<std::string> lines;
    std::istringstream stream(markdown);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    for (std::size_t k = 0; k < lines.size();) {
        const QString line = QString::fromStdString(lines[k]);
        if (line.trimmed().isEmpty()) {
            ++k;
        } else if (line.startsWith(QLatin1Char('|'))) {
            std::string table = "table:";
            const std::size_t columns = cellsOf(lines[k]).size();
            for (std::size_t row = 0; k < lines.size() && lines[k].starts_with('|'); ++k, ++row) {
                const std::vector<std::string> cells = cellsOf(lines[k]);
                if (cells.size() != columns) {
                    read.mistakes.push_back("a row of another width: " + lines[k]);
                }
                if (row == 1) {
                    continue;  // the line under the titles
                }
                for (const std::string& cell : cells) {
                    table += " [" + textOf(trimmed(cell)) + "]";
                }
            }
            read.blocks.push_back(table);
        } else if (const auto match = heading.match(line); match.hasMatch()) {
            read.blocks.push_back("h" + std::to_string(match.captured(1).size()) + ": " +
                                  textOf(match.captured(2).toStdString()));
            ++k;
        } else if (image.match(line).hasMatch()) {
            read.blocks.push_back("image");
            ++k;
        } else if (otherBlock.match(line).hasMatch()) {
            read.blocks.push_back("other: " + lines[k]);
            ++k;
        } else {
            // A paragraph, or a list item, with the lines that carry on it
            // up to a blank line or a line that begins a block of its own.
            const auto item = listItem.match(line);
            std::string text = item.hasMatch() ? item.captured(3).toStdString() : lines[k];
            for (++k; k < lines.size(); ++k) {
                const QString next = QString::fromStdString(lines[k]);
                if (next.trimmed().isEmpty() || next.startsWith(QLatin1Char('|')) ||
                    heading.match(next).hasMatch() ||
                    (listItem.match(next).hasMatch() && !next.startsWith(QLatin1Char(' '))) ||
                    otherBlock.match(next.trimmed()).hasMatch()) {
                    break;
                }
                text += " " + lines[k];
            }
            read.blocks.push_back((item.hasMatch() ? "item: " : "p: ") + textOf(text));
        }
    }
    return read;
}

// The blocks the report should show, in the same form.
std::vector<std::string> expectedBlocks(const ReportOutline& report) {
    std::vector<std::string> blocks;
    for (const ReportBlock& block : report.blocks) {
        if (const auto* heading = std::get_if<ReportHeading>(&block)) {
            blocks.push_back("h" + std::to_string(heading->level + 1) + ": " +
                             oneLine(heading->text));
        } else if (const auto* paragraph = std::get_if<ReportParagraph>(&block)) {
            blocks.push_back("p: " + oneLine(paragraph->text));
        } else if (const auto* list = std::get_if<ReportList>(&block)) {
            for (const std::string& item : list->items) {
                blocks.push_back("item: " + oneLine(item));
            }
        } else if (const auto* table = std::get_if<ReportTable>(&block)) {
            std::string text = "table:";
            for (const std::string& cell : table->header) {
                text += " [" + oneLine(cell) + "]";
            }
            for (const auto& row : table->rows) {
                for (const std::string& cell : row) {
                    text += " [" + oneLine(cell) + "]";
                }
            }
            blocks.push_back(text);
        } else {
            blocks.push_back("image");
        }
    }
    return blocks;
}

}  // namespace

TEST_F(ReportEscapingTest, MarkdownReadsBackAsTheSameBlocksAndTexts) {
    const std::string markdown = write("hostile.md", ReportFormat::Markdown);
    const ReadMarkdown read = readMarkdown(markdown);
    EXPECT_EQ(read.mistakes, std::vector<std::string>{});
    const std::vector<std::string> expected = expectedBlocks(report);
    EXPECT_EQ(read.blocks.size(), expected.size());
    for (std::size_t k = 0; k < std::min(read.blocks.size(), expected.size()); ++k) {
        EXPECT_EQ(read.blocks[k], expected[k]) << "block " << k;
        if (read.blocks[k] != expected[k]) {
            break;  // the blocks after a shift tell nothing more
        }
    }
}

TEST_F(ReportEscapingTest, TheHtmlHoldsOnlyItsOwnTagsAndShowsEveryTextAsTyped) {
    const QString page = QString::fromStdString(write("hostile.html", ReportFormat::Html));
    // Each tag is one that the report's writer makes, and each image one of
    // ours, with its size in pixels and its text.
    static const std::set<QString> ownTags = {
        "!DOCTYPE", "html", "head", "meta", "title", "style", "body",  "h1",
        "h2",       "h3",   "p",    "span", "table", "thead", "tbody", "tr",
        "td",       "th",   "ol",   "ul",   "li",    "img",   "br"};
    static const QRegularExpression tag(QStringLiteral("<(/?)([!A-Za-z][A-Za-z0-9]*)([^>]*)>"));
    static const QRegularExpression imageAttributes(
        QStringLiteral("^ src=\"hostile\\.html-images/graphique-0[1-4]-[0-9a-f]{8}\\.png\" "
                       "width=\"[0-9]+\" height=\"[0-9]+\" alt=\"[^\"<>]+\"$"));
    int images = 0;
    for (auto match = tag.globalMatch(page); match.hasNext();) {
        const auto found = match.next();
        EXPECT_TRUE(ownTags.contains(found.captured(2))) << found.captured(0).toStdString();
        if (found.captured(2) == QStringLiteral("img")) {
            ++images;
            EXPECT_TRUE(imageAttributes.match(found.captured(3)).hasMatch())
                << found.captured(0).toStdString();
        }
    }
    EXPECT_EQ(images, 4);

    // Read back by an HTML reader: the title and every text as typed.
    QTextDocument back;
    back.setHtml(page);
    EXPECT_EQ(back.metaInformation(QTextDocument::DocumentTitle).toStdString(), report.title);
    const std::string shown = oneLine(back.toRawText().toStdString());
    for (const std::string& text : texts()) {
        EXPECT_NE(shown.find(oneLine(text)), std::string::npos) << text;
    }
}

TEST_F(ReportEscapingTest, TheOdtIsWellFormedAndHoldsEveryTextAsTyped) {
    const std::string odt = folder.file("hostile.odt");
    ASSERT_EQ(messageOf(writeReport(report, ReportFormat::Odt, odt)), "");
    int error = 0;
    zip_t* archive = zip_open(odt.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(archive, "content.xml", 0, &stat), 0);
    std::string content(stat.size, '\0');
    zip_file_t* file = zip_fopen(archive, "content.xml", 0);
    zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    zip_close(archive);

    QXmlStreamReader xml(QByteArray::fromStdString(content));
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name().contains(QStringLiteral("script"))) {
            ADD_FAILURE() << "an element " << xml.name().toString().toStdString();
        }
        if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const std::string& name : hostileNames) {
        EXPECT_TRUE(text.contains(QString::fromStdString(name))) << name;
    }
    EXPECT_TRUE(text.contains(QString::fromStdString(report.title)));
}
