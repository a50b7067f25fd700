// The ODT report as its readers take it: every part valid against the
// OpenDocument schema (with jing), its texts as a reader collapses their
// spaces, its bars, columns, lists and page foot as the XML says them, and
// the page LibreOffice sets from it (with soffice and pdftotext).

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>

#include "document/VmbFile.h"
#include "presentation/ReportOutline.h"
#include "results/ReportDocument.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// Kept as a QString so that it can be added between other strings; the foot check builds the title
// it expects with it, since the report puts U+00A0 before the question mark.
const QString nbsp = QString(QChar(0x00A0));

// Every entry of a zip file by name, and the names in order.
struct Package {
    // Holds the order of the archive, which the map loses by sorting; the schema test needs it to
    // see which entry comes first.
    std::vector<std::string> names;
    std::map<std::string, std::string> parts;
    // Stays false for an archive that has no entry or cannot be opened.
    bool firstStored = false;
};

// An archive that cannot be opened gives an empty Package and no failure of its own, so callers
// assert on the names or parts before they use them.
Package readPackage(const std::string& path) {
    Package package;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return package;
    }
    for (zip_int64_t k = 0; k < zip_get_num_entries(archive, 0); ++k) {
        zip_stat_t stat;
        // The name in stat belongs to libzip and lasts only as long as the archive is open, so
        // names and parts take copies of it before zip_close.
        zip_stat_index(archive, static_cast<zip_uint64_t>(k), 0, &stat);
        package.names.push_back(stat.name);
        // OpenDocument wants the media type as the first entry and uncompressed, so that a program
        // can recognise the file from its first bytes without unpacking it. Only entry 0 is looked
        // at for that reason.
        if (k == 0) {
            package.firstStored = stat.comp_method == ZIP_CM_STORE;
        }
        // stat.size is the uncompressed size, so the buffer takes the whole entry in a single
        // read, zero bytes included, as the chart pictures need.
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(k), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        package.parts[stat.name] = std::move(bytes);
    }
    zip_close(archive);
    return package;
}

Package writtenOdt(const ReportOutline& outline, const TempFolder& folder,
                   const std::string& name) {
    const std::string path = folder.file(name);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a failed write the test goes on, and the caller's own assertions on the package
    // stop it.
    EXPECT_EQ(messageOf(writeReport(outline, ReportFormat::Odt, path)), "");
    return readPackage(path);
}

ReportOutline exampleReport(const std::string& name) {
    const Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/" + name);
    EXPECT_TRUE(messageOf(loaded).empty()) << name << ": " << messageOf(loaded);
    // The date is a fixed text, so the report does not change with the day the tests run.
    return documentReport(loaded.value().document, name, name, "3 janvier 2027",
                          documentReportSections());
}

// A report made here: texts no writer may take as they are, a table of
// figures under long words, two lists and a ranking with its bars.
ReportOutline craftedReport() {
    ReportOutline outline;
    // Three hazards in one title: markup characters that need escaping, a control character that
    // XML 1.0 forbids, and the byte FF, which is never valid in UTF-8. The space after each
    // hexadecimal escape ends it; a letter from a to f there would be taken into the escape.
    outline.title = "Titre <&> \x01 avec\xff octet";
    outline.blocks.push_back(ReportHeading{0, outline.title});
    // Spaces at both ends, two runs of two spaces and a tab: in plain character data a reader
    // would collapse or drop them, so they survive only when written as elements.
    outline.blocks.push_back(ReportParagraph{"  deux  espaces,\ttab, fin "});
    // Three forms of line break, CR LF, a lone CR and U+2028, each of which has to come out as one
    // break, and a vertical tab that XML cannot hold.
    outline.blocks.push_back(ReportParagraph{"ligne\r\nsuivante\rencore\u2028fin\x0b"});
    // The first member asks for numbers, which the LibreOffice test looks for as "1." before Lyon.
    // The order of the blocks matters: two tests reach paragraphs and blocks by their index.
    outline.blocks.push_back(ReportList{true, {"Lyon", "Lyon Part-Dieu"}});
    outline.blocks.push_back(ReportList{false, {"« puce »"}});
    // Eight narrow columns of one-digit figures under much longer words: widths taken from the
    // figures alone would break the headings in the middle of a word.
    ReportTable figures;
    figures.header = {"Choix",    "Autonomie", "Prix",     "Coffre",  "Confort",
                      "Sécurité", "Bruit",     "Recharge", "Garantie"};
    // One flag per column, in the order of the header; only the names in the first column are not
    // figures.
    figures.figures = {false, true, true, true, true, true, true, true, true};
    figures.rows = {{"Berline", "7", "5", "8", "6", "9", "4", "7", "5"},
                    {"Coupé", "6", "4", "9", "7", "8", "5", "8", "6"}};
    outline.blocks.push_back(figures);
    ReportTable ranking;
    ranking.header = {"Place", "Choix", "Score", ""};
    ranking.figures = {true, false, true, false};
    // Counted from zero, so this is the fourth column, the one with the empty heading.
    ranking.barColumn = 3;
    // The lengths are shares of the best score: 80 of 80 gives 1, 30 of 80 gives 0.375 and 0 gives
    // 0, so a full, a partial and an empty bar are all written.
    ranking.rows = {{"1", "Berline", "80,00", textBar(1, 20)},
                    {"2", "Monospace", "30,00", textBar(30.0 / 80, 20)},
                    {"3", "Coupé", "0,00", textBar(0, 20)}};
    outline.blocks.push_back(ranking);
    return outline;
}

// A paragraph's text as a reader takes it: a run of spaces in the character
// data is one space, and none at the paragraph's ends; <text:s> counts its
// spaces, tabs and line breaks are their elements.
std::vector<std::string> paragraphsAsRead(const std::string& content) {
    std::vector<std::string> paragraphs;
    QXmlStreamReader xml(QByteArray::fromStdString(content));
    int depth = 0;  // inside a paragraph
    QString text;
    bool literalSpace = false;  // the text ends with a space of the character data
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement()) {
            if (name == u"text:p" || name == u"text:h") {
                // Only the outermost paragraph starts and ends a text. One nested inside it, as in
                // a text box, adds its characters to the outer one.
                if (depth++ == 0) {
                    text.clear();
                    literalSpace = false;
                }
            } else if (name == u"text:s") {
                const QStringView count = xml.attributes().value(QStringLiteral("text:c"));
                // Without text:c the element stands for one space. These spaces are explicit, so
                // clearing literalSpace keeps them from being cut at the paragraph's end: "a
                // <text:s/>" reads as "a" and two spaces.
                text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
                literalSpace = false;
            } else if (name == u"text:tab") {
                text += QLatin1Char('\t');
                literalSpace = false;
            } else if (name == u"text:line-break") {
                text += QLatin1Char('\n');
                literalSpace = false;
            }
        } else if (xml.isEndElement() && (name == u"text:p" || name == u"text:h")) {
            if (--depth == 0) {
                // Runs were collapsed on the way in, so at most one space of the character data
                // can be left at the end, and cutting one character is enough.
                if (literalSpace) {
                    text.chop(1);
                }
                paragraphs.push_back(text.toStdString());
            }
        } else if (xml.isCharacters() && depth > 0) {
            for (QChar c : xml.text()) {
                // These four are the white space of XML. A no-break space is not among them and
                // stays in the text as it is.
                const bool space = c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
                                   c == QLatin1Char('\n') || c == QLatin1Char('\r');
                if (!space) {
                    text += c;
                    // The first space of a run is kept and the others are skipped; with no text
                    // yet, none is kept. Two plain spaces before "deux" would therefore vanish and
                    // the test would see it.
                    literalSpace = false;
                } else if (!literalSpace && !text.isEmpty()) {
                    text += QLatin1Char(' ');
                    literalSpace = true;
                }
            }
        }
    }
    // Malformed XML also ends the loop, with the paragraphs read so far, so the error has to be
    // asked for afterwards.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return paragraphs;
}

// A length such as "12.50pt" or "3mm" in points; -1 for anything else.
double points(QStringView length) {
    // Anchored at both ends and without a sign, so a percentage, a bare number or a negative
    // length gives -1, which cannot be mistaken for a measured length. It is static so that it is
    // compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(pt|mm|cm|in)$"));
    const auto match = pattern.match(length);
    if (!match.hasMatch()) {
        return -1;
    }
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    // An inch is 72 points or 25.4 mm: 2.54cm gives 2.54 * 720 / 25.4 = 72, the same as 1in.
    return unit == u"pt"   ? value
           : unit == u"mm" ? value * 72 / 25.4
           : unit == u"cm" ? value * 720 / 25.4
                           : value * 72;
}

// What the tests read of content.xml: each column's width, and per table
// its rows of cells, a cell as its text or as the width of its bar.
struct Cell {
    QString text;
    // -1 means that the cell holds no shape, or one whose width points() cannot read; a bar of
    // zero length is 0, so the two stay apart.
    double bar = -1;
};
struct ReadTable {
    // In points, the unit of Cell::bar too, so that a bar can be compared with its column
    // directly.
    std::vector<double> columns;
    std::vector<std::vector<Cell>> rows;
};
struct Content {
    std::map<QString, QString> columnWidths;    // by style
    std::map<QString, QString> relativeWidths;  // by style
    std::vector<ReadTable> tables;
    // Every fo:keep-together value of the part, whichever element carries it.
    std::vector<QString> keepTogether;
    std::vector<QXmlStreamAttributes> images;
    QString text;
};

// Reads the part in one pass, each element being added to the last table, row or cell opened. This
// relies on the order of an OpenDocument part, where the styles come before the body: a column's
// width must be known when the column is reached.
Content readContent(const std::string& bytes) {
    Content content;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    QString columnStyle;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            content.text += xml.text();
            // Text goes to the cell opened last, and end tags are not followed, so what stands
            // between two tables also joins the last cell of the first. Text before the first cell
            // goes to content.text alone.
            if (!content.tables.empty() && !content.tables.back().rows.empty() &&
                !content.tables.back().rows.back().empty()) {
                content.tables.back().rows.back().back().text += xml.text();
            }
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QStringView name = xml.qualifiedName();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.hasAttribute(QStringLiteral("fo:keep-together"))) {
            content.keepTogether.push_back(
                attributes.value(QStringLiteral("fo:keep-together")).toString());
        }
        if (name == u"style:style") {
            // The properties are a child element without a name of their own, so the name of the
            // style around them is kept until they come.
            columnStyle = attributes.value(QStringLiteral("style:name")).toString();
        } else if (name == u"style:table-column-properties") {
            content.columnWidths[columnStyle] =
                attributes.value(QStringLiteral("style:column-width")).toString();
            content.relativeWidths[columnStyle] =
                attributes.value(QStringLiteral("style:rel-column-width")).toString();
        } else if (name == u"table:table") {
            content.tables.emplace_back();
        } else if (name == u"table:table-column") {
            // A style that was not read before gets an empty width here through operator[], which
            // points() turns into -1; the column check then fails on that entry.
            content.tables.back().columns.push_back(
                points(content.columnWidths[attributes.value(QStringLiteral("table:style-name"))
                                                .toString()]));
        } else if (name == u"table:table-row") {
            content.tables.back().rows.emplace_back();
        } else if (name == u"table:table-cell") {
            content.tables.back().rows.back().emplace_back();
        } else if (name == u"draw:rect") {
            // A shape is taken to stand in a table cell: back() needs a table, a row and a cell to
            // have been opened.
            content.tables.back().rows.back().back().bar =
                points(attributes.value(QStringLiteral("svg:width")));
        } else if (name == u"draw:image") {
            content.images.push_back(attributes);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

QString schemaFolder() {
    return QStringLiteral(VALEMBRA_SCHEMAS);
}

// jing's complaints about one part, empty when it is valid.
QString jingErrors(const QString& schema, const std::string& part, const TempFolder& folder,
                   const std::string& name) {
    const std::string file = folder.file(name);
    // The stream is a temporary, closed at the end of this statement, so the part is complete on
    // disk before jing opens it. An earlier part of the same name is overwritten.
    std::ofstream(file, std::ios::binary) << part;
    QProcess jing;
    // The -i option turns off jing's ID and IDREF checks, which are separate from the grammar and
    // which the OpenDocument schema does not pass.
    jing.start(QStringLiteral("jing"),
               {QStringLiteral("-i"), schemaFolder() + "/" + schema, QString::fromStdString(file)});
    // Also false when jing could not be started, so neither case can pass for a valid part.
    if (!jing.waitForFinished(120000)) {
        return QStringLiteral("jing did not finish");
    }
    const QString errors = QString::fromUtf8(jing.readAllStandardOutput());
    // Valid takes both a zero exit code and no output. A run that fails in silence still gives a
    // text, such as " (exit 2)", and so fails the comparison with an empty one.
    return jing.exitCode() == 0 && errors.isEmpty()
               ? QString()
               : errors + " (exit " + QString::number(jing.exitCode()) + ")";
}

}  // namespace

TEST(ReportOdtTest, EveryExampleAndACraftedReportAreValidOpenDocument) {
    // The tool and the schemas come from outside the tests, so a machine without them skips the
    // test and does not fail it.
    if (QStandardPaths::findExecutable(QStringLiteral("jing")).isEmpty()) {
        GTEST_SKIP() << "jing is not installed (scripts/setup.sh installs it)";
    }
    if (!QFile::exists(schemaFolder() + "/odf1.2-schema.rng") ||
        !QFile::exists(schemaFolder() + "/odf1.2-manifest-schema.rng")) {
        GTEST_SKIP() << "the OpenDocument schemas are not in " << schemaFolder().toStdString();
    }
    TempFolder folder;
    std::vector<std::pair<std::string, ReportOutline>> reports;
    for (const char* example :
         {"Demenagement.vmb", "Fournisseur.vmb", "OffreEmploi.vmb", "Voiture.vmb"}) {
        reports.emplace_back(example, exampleReport(example));
    }
    reports.emplace_back("crafted", craftedReport());
    for (const auto& [name, outline] : reports) {
        const Package package = writtenOdt(outline, folder, "rapport.odt");
        // Fatal, because names.front() on an empty list is undefined.
        ASSERT_FALSE(package.names.empty()) << name;
        EXPECT_EQ(package.names.front(), "mimetype") << name;
        EXPECT_TRUE(package.firstStored) << name;
        // The content is compared whole: a line feed after the media type would already be wrong.
        EXPECT_EQ(package.parts.at("mimetype"), "application/vnd.oasis.opendocument.text");
        for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
            // Fatal, so that at() below is not reached for a part that is absent.
            ASSERT_TRUE(package.parts.count(part)) << name << ": " << part;
            EXPECT_EQ(jingErrors(QStringLiteral("odf1.2-schema.rng"), package.parts.at(part),
                                 folder, part)
                          .toStdString(),
                      "")
                << name << ": " << part;
        }
        ASSERT_TRUE(package.parts.count("META-INF/manifest.xml")) << name;
        const std::string& manifest = package.parts.at("META-INF/manifest.xml");
        // Written under its bare name, because the temporary folder has no META-INF folder and the
        // stream would not create one.
        EXPECT_EQ(jingErrors(QStringLiteral("odf1.2-manifest-schema.rng"), manifest, folder,
                             "manifest.xml")
                      .toStdString(),
                  "")
            << name;
        // The manifest names every part but the media type and itself.
        for (const std::string& part : package.names) {
            if (part != "mimetype" && part != "META-INF/manifest.xml") {
                // The quotes are part of the search, so the entry must be the whole path:
                // "content.xml" is not found inside "other/content.xml".
                EXPECT_NE(manifest.find("manifest:full-path=\"" + part + "\""), std::string::npos)
                    << name << ": " << part;
            }
        }
    }
}

TEST(ReportOdtTest, BarsColumnsImagesListsAndTheFootAreWhatReadersNeed) {
    TempFolder folder;
    const Package package = writtenOdt(exampleReport("Voiture.vmb"), folder, "Voiture.odt");
    ASSERT_TRUE(package.parts.count("content.xml"));
    ASSERT_TRUE(package.parts.count("styles.xml"));
    const Content content = readContent(package.parts.at("content.xml"));
    // The same reader serves for styles.xml, of which only the keep-together values are used here.
    const Content styles = readContent(package.parts.at("styles.xml"));

    for (const Content* part : {&content, &styles}) {
        for (const QString& value : part->keepTogether) {
            // OpenDocument knows only these two values for the attribute.
            EXPECT_TRUE(value == u"always" || value == u"auto") << value.toStdString();
        }
    }
    // Columns: absolute lengths, with their share of the table's width.
    ASSERT_FALSE(content.columnWidths.empty());
    for (const auto& [style, width] : content.columnWidths) {
        // A percentage or a missing width reads as -1 and fails here too.
        EXPECT_GT(points(width), 0) << style.toStdString() << " " << width.toStdString();
        EXPECT_TRUE(content.relativeWidths.at(style).endsWith(QLatin1Char('*')))
            << style.toStdString();
    }
    // Charts: pictures of the package, linked as the schema asks.
    ASSERT_EQ(content.images.size(), 5u);
    for (const QXmlStreamAttributes& image : content.images) {
        EXPECT_EQ(image.value(QStringLiteral("xlink:type")), u"simple");
        EXPECT_EQ(image.value(QStringLiteral("xlink:show")), u"embed");
        // The link must be the name of an entry to the letter, as it is looked up in the map of
        // the package's parts.
        EXPECT_TRUE(
            package.parts.count(image.value(QStringLiteral("xlink:href")).toString().toStdString()))
            << image.value(QStringLiteral("xlink:href")).toString().toStdString();
    }
    // Bars: a shape per score, as long against the first as the score is,
    // and within its column; no block characters left to wrap.
    int rankings = 0;
    for (const ReadTable& table : content.tables) {
        // A ranking is known by its shape: a heading row, then a first row of four cells with a
        // bar in the last. Other tables are passed over, and the count after the loop shows that
        // the rankings were not passed over with them.
        if (table.rows.size() < 2 || table.rows[1].size() != 4 || table.rows[1][3].bar < 0) {
            continue;
        }
        ++rankings;
        const double best =
            QString(table.rows[1][2].text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        for (std::size_t row = 1; row < table.rows.size(); ++row) {
            const double score = QString(table.rows[row][2].text)
                                     .replace(QLatin1Char(','), QLatin1Char('.'))
                                     .toDouble();
            const double bar = table.rows[row][3].bar;
            // With scores of 80 and 30 the second bar must be 0.375 of the first, give or take
            // 0.01, which leaves room for lengths rounded in the file.
            EXPECT_NEAR(bar / table.rows[1][3].bar, score / best, 0.01) << row;
            EXPECT_LT(bar, table.columns[3]);
        }
    }
    EXPECT_EQ(rankings, 4);
    // This range is the Block Elements of Unicode, the characters a bar drawn as text would be
    // made of.
    static const QRegularExpression blocks(QStringLiteral("[\u2580-\u259F]"));
    EXPECT_FALSE(content.text.contains(blocks));

    // The foot of every page: the title, then the page's number and count.
    const std::string& stylesXml = package.parts.at("styles.xml");
    const std::size_t footer = stylesXml.find("<style:footer>");
    // Fatal, because substr with npos as its start would throw.
    ASSERT_NE(footer, std::string::npos);
    const std::string foot = stylesXml.substr(footer, stylesXml.find("</style:footer>") - footer);
    EXPECT_NE(
        foot.find(
            QString(QStringLiteral("Quelle voiture pour la famille") + nbsp + "?").toStdString()),
        std::string::npos)
        << foot;
    // The number and the count must be fields, which the reader works out on each page, and not
    // digits fixed when the file was written.
    EXPECT_NE(foot.find("Page <text:page-number"), std::string::npos) << foot;
    EXPECT_NE(foot.find("<text:page-count"), std::string::npos) << foot;
    // A4 upright. The search is on the raw XML, so the order of the two attributes counts as well.
    EXPECT_NE(stylesXml.find("fo:page-width=\"210mm\" fo:page-height=\"297mm\""),
              std::string::npos);
    // A numbered item's label is followed by a tab before its text.
    QXmlStreamReader xml(QByteArray::fromStdString(stylesXml));
    int numbered = 0;
    bool inNumbered = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == u"text:list-level-style-number") {
            inNumbered = true;
        }
        if (xml.isEndElement() && xml.qualifiedName() == u"text:list-level-style-number") {
            inNumbered = false;
        }
        if (inNumbered && xml.isStartElement() &&
            xml.qualifiedName() == u"style:list-level-label-alignment") {
            ++numbered;
            EXPECT_EQ(xml.attributes().value(QStringLiteral("text:label-followed-by")), u"listtab");
        }
    }
    // Without this count the test would pass when no numbered level was found at all.
    EXPECT_EQ(numbered, 1);
}

TEST(ReportOdtTest, TextsKeepTheirSpacesAndBreaksAndLoseWhatXmlCannotHold) {
    TempFolder folder;
    const Package package = writtenOdt(craftedReport(), folder, "crafted.odt");
    ASSERT_TRUE(package.parts.count("content.xml"));
    const std::vector<std::string> paragraphs = paragraphsAsRead(package.parts.at("content.xml"));
    ASSERT_GE(paragraphs.size(), 5u);
    // The control character stood between two spaces and is dropped, which leaves both; the bad
    // byte becomes the replacement character U+FFFD.
    EXPECT_EQ(paragraphs[0], "Titre <&>  avec\uFFFD octet");
    EXPECT_EQ(paragraphs[1], "  deux  espaces,\ttab, fin ");
    // CR LF gives one break and not two, and the vertical tab after "fin" leaves nothing behind.
    EXPECT_EQ(paragraphs[2], "ligne\nsuivante\nencore\nfin");
    EXPECT_EQ(paragraphs[3], "Lyon");
    // Each list item is a paragraph of its own: the heading, two paragraphs and the two numbered
    // items take 0 to 4, so the bullet is 5.
    EXPECT_EQ(paragraphs[5], "« puce »");
    const std::string& meta = package.parts.at("meta.xml");
    // Searched in the raw XML, so the markup characters appear here as entities, where the parsed
    // paragraphs above had them decoded.
    EXPECT_NE(meta.find("<dc:title>Titre &lt;&amp;&gt;  avec\uFFFD octet</dc:title>"),
              std::string::npos)
        << meta;
}

TEST(ReportOdtTest, LibreOfficeSetsEveryWordWholeEveryItemSpacedAndEveryPageNumbered) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    }
    TempFolder folder;
    const ReportOutline outline = craftedReport();
    ASSERT_EQ(messageOf(writeReport(outline, ReportFormat::Odt, folder.file("rapport.odt"))), "");
    QProcess converting;
    // A profile of its own, so that no other LibreOffice running holds it.
    converting.start(
        soffice,
        {"-env:UserInstallation=file://" + QString::fromStdString(folder.file("profile")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), QString::fromStdString(folder.path()),
         QString::fromStdString(folder.file("rapport.odt"))});
    ASSERT_TRUE(converting.waitForFinished(180000));
    // The conversion is judged by the file it leaves, not by the exit code; the error stream is
    // shown when the file is absent.
    ASSERT_TRUE(std::filesystem::exists(folder.file("rapport.pdf")))
        << converting.readAllStandardError().toStdString();
    QProcess reading;
    // The dash sends the text to standard output, where it is read without a second file.
    reading.start(pdftotext, {QString::fromStdString(folder.file("rapport.pdf")), "-"});
    ASSERT_TRUE(reading.waitForFinished(30000));
    const QString text = QString::fromUtf8(reading.readAllStandardOutput());
    // Block 5 of craftedReport, after the heading, two paragraphs and two lists. If the order
    // there changes, std::get throws for a block of another type.
    const ReportTable& figures = std::get<ReportTable>(outline.blocks[5]);
    // A heading broken inside its cell would come out of the PDF in two pieces, and the whole word
    // would not be found.
    for (const std::string& word : figures.header) {
        EXPECT_TRUE(text.contains(QString::fromStdString(word))) << word << "\n"
                                                                 << text.toStdString();
    }
    // At least one blank is needed between label and text, so "1.Lyon" fails.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1\\.\\s+Lyon\\b"))))
        << text.toStdString();
    // The crafted report fits on one page. The word boundary keeps "1 / 1" from matching the start
    // of "1 / 12".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page 1 / 1\\b"))))
        << text.toStdString();
}
