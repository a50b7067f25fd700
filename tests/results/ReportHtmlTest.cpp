// The HTML report of each example as an HTML5 checker takes it: the doctype,
// the language and the character set, every image with its text and its
// size in whole pixels, tables with a head and a body and their borders in
// the style sheet, no attribute HTML5 made obsolete and no inline style;
// and the characters a page may not hold replaced. When html-validate or
// vnu is installed, it must find no error either.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "document/VmbFile.h"
#include "presentation/ReportOutline.h"
#include "results/ReportDocument.h"
#include "serialization/ReportHtml.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// Each name serves twice: SetUp loads it with .vmb and writes the report with .html.
const char* const examples[] = {"Demenagement", "Fournisseur", "OffreEmploi", "Voiture"};

// The outline stays beside the page made from it, so that a test can compare the page's title and
// images with what they were written from.
struct WrittenReport {
    ReportOutline outline;
    std::string path;
    QString page;
};

class ReportHtmlTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each TEST_F, so the reports are written again for each. A
    // failed ASSERT here also keeps the test body from running, so a body can count on one report
    // per example.
    void SetUp() override {
        for (const char* name : examples) {
            const Result<LoadedFile> loaded =
                loadVmbFile(std::string(VALEMBRA_EXAMPLES "/") + name + ".vmb");
            ASSERT_TRUE(messageOf(loaded).empty()) << messageOf(loaded);
            const std::string file = std::string(name) + ".vmb";
            WrittenReport report{documentReport(loaded.value().document, file, file,
                                                "3 janvier 2027", documentReportSections()),
                                 folder.file(std::string(name) + ".html"),
                                 {}};
            ASSERT_EQ(messageOf(writeReport(report.outline, ReportFormat::Html, report.path)), "");
            // The page is read back from the disk, so the tests see the bytes that a checker
            // opens. This must come before the push_back, which moves the report away.
            report.page = QString::fromStdString(readFile(report.path));
            reports.push_back(std::move(report));
        }
    }

    // Holds the written files, which must last until the test body ends, because the checkers open
    // them by path.
    TempFolder folder;
    std::vector<WrittenReport> reports;
};

// A tag's attributes by name; a repeated one counts once.
std::map<QString, QString> attributesOf(const QString& attributes) {
    // The value is optional and must be in double quotes: src="a.png" alt gives src with a.png and
    // alt with an empty text. Values stay as written in the page, entities included.
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z][A-Za-z0-9-]*)(?:=\"([^\"]*)\")?"));
    std::map<QString, QString> found;
    for (auto match = attribute.globalMatch(attributes); match.hasNext();) {
        const auto next = match.next();
        // Names are put in lower case, so that WIDTH is found as width; the last value of a
        // repeated attribute wins.
        found[next.captured(1).toLower()] = next.captured(2);
    }
    return found;
}

}  // namespace

TEST_F(ReportHtmlTest, EachExampleIsAnHtml5PageWithoutObsoleteMarkup) {
    // Matches opening tags only: a letter must follow the "<", which leaves out "</td>" and
    // "<!DOCTYPE". The second group runs to the first ">", and the slash of a self-closed tag in
    // it is ignored by attributesOf.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)([^>]*)>"));
    // Refuses "0", "12.5", "100%" and the empty text.
    static const QRegularExpression wholeNumber(QStringLiteral("^[1-9][0-9]*$"));
    // Presentation that HTML5 leaves to the style sheet.
    static const std::set<QString> obsolete = {"align",       "bgcolor", "border", "cellpadding",
                                               "cellspacing", "valign",  "style",  "nowrap"};
    for (const WrittenReport& report : reports) {
        SCOPED_TRACE(report.path);
        const QString& page = report.page;
        EXPECT_TRUE(
            page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n"
                                           "<meta charset=\"utf-8\">\n")));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>") +
                                  QString::fromStdString(report.outline.title).toHtmlEscaped() +
                                  QStringLiteral("</title>")));
        EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("</html>")));

        // Kept in page order, because they are paired below with the outline's charts by index.
        std::vector<std::map<QString, QString>> images;
        int tables = 0;
        int heads = 0;
        int bodies = 0;
        for (auto match = tag.globalMatch(page); match.hasNext();) {
            const auto found = match.next();
            const QString name = found.captured(1).toLower();
            const std::map<QString, QString> attributes = attributesOf(found.captured(2));
            for (const auto& [attribute, value] : attributes) {
                EXPECT_FALSE(obsolete.contains(attribute)) << found.captured(0).toStdString();
                if (name != QStringLiteral("img")) {
                    EXPECT_NE(attribute, QStringLiteral("width"))
                        << found.captured(0).toStdString();
                    EXPECT_NE(attribute, QStringLiteral("height"))
                        << found.captured(0).toStdString();
                }
            }
            // The comparison adds 1 when it holds and 0 otherwise.
            tables += name == QStringLiteral("table");
            heads += name == QStringLiteral("thead");
            bodies += name == QStringLiteral("tbody");
            if (name == QStringLiteral("img")) {
                images.push_back(attributes);
            }
        }
        // Without this, a page with no table at all would pass the two equalities below as 0 = 0.
        EXPECT_GT(tables, 0);
        EXPECT_EQ(heads, tables);
        EXPECT_EQ(bodies, tables);
        // Every cell is ruled, from the style sheet in the head.
        const qsizetype headEnd = page.indexOf(QStringLiteral("</head>"));
        // indexOf gives -1 for a missing text: a missing rule then fails the first comparison
        // below, and a missing head the second.
        const qsizetype rule = page.indexOf(QStringLiteral("th, td { border: 1px solid"));
        EXPECT_TRUE(rule > 0 && rule < headEnd);

        const std::vector<const ReportChart*> charts = chartsOf(report.outline);
        // Must stop the test on a difference, since the loop reads charts[k] for each image.
        ASSERT_EQ(images.size(), charts.size());
        for (std::size_t k = 0; k < images.size(); ++k) {
            // Not const, because operator[] adds an empty text for a missing attribute; a missing
            // width then fails the whole number check instead of needing a test of its own.
            std::map<QString, QString>& image = images[k];
            EXPECT_TRUE(wholeNumber.match(image[QStringLiteral("width")]).hasMatch());
            EXPECT_TRUE(wholeNumber.match(image[QStringLiteral("height")]).hasMatch());
            EXPECT_TRUE(image[QStringLiteral("src")].contains(QStringLiteral(".html-images/")));
            // The text says which chart it is: its criterion, in quotes.
            const QString alt = image[QStringLiteral("alt")];
            EXPECT_TRUE(alt.startsWith(QStringLiteral("Graphique")));
            // The alt text was captured still escaped, so the criterion is escaped too: "Prix &
            // délai" is looked for as "Prix &amp; délai".
            EXPECT_TRUE(alt.contains(QString::fromStdString(charts[k]->criterion).toHtmlEscaped()))
                << alt.toStdString();
        }
    }
}

TEST_F(ReportHtmlTest, ACheckerOnThePathFindsNoError) {
    // Each checker as it is installed: html-validate's recommended rules, or
    // the Nu checker's errors.
    const std::vector<std::pair<QString, QStringList>> checkers = {
        {QStringLiteral("html-validate"), {}},
        {QStringLiteral("vnu"), {QStringLiteral("--errors-only")}}};
    // Counts the checkers found, so that the test is skipped only when there is none; a single one
    // is enough for it to count.
    int run = 0;
    for (const auto& [name, options] : checkers) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty()) {
            continue;
        }
        ++run;
        // Options come first, then the path of each report, so one run of a checker covers them
        // all.
        QStringList arguments = options;
        for (const WrittenReport& report : reports) {
            arguments.push_back(QString::fromStdString(report.path));
        }
        QProcess checker;
        // With the error channel merged in, the readAll below shows the checker's complaints
        // whichever channel it writes them to.
        checker.setProcessChannelMode(QProcess::MergedChannels);
        checker.start(program, arguments);
        // Waits two minutes at most. It is also false when the program could not start, and the
        // test stops there because an exit code means something only after a normal end.
        ASSERT_TRUE(checker.waitForFinished(120000)) << name.toStdString();
        EXPECT_EQ(checker.exitCode(), 0) << name.toStdString() << "\n"
                                         << checker.readAll().toStdString();
    }
    if (run == 0) {
        GTEST_SKIP() << "neither html-validate nor vnu is installed";
    }
}

TEST(HtmlText, EscapesMarkupAndReplacesWhatAPageMayNotHold) {
    // Tab, line feed and carriage return stay, while other control characters, U+007F to U+009F
    // and noncharacters each become one U+FFFD. The null case gives its length, 2, because a
    // string built from the literal alone would end before the "x". In the last case the lone byte
    // E9 is not valid UTF-8 and is replaced as well.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>\"Prix\" & 'TTC'</b>", "&lt;b&gt;&quot;Prix&quot; &amp; 'TTC'&lt;/b&gt;"},
        {"tab\tligne\nfin\r", "tab\tligne\nfin\r"},
        {"é € 😀 \u2028", "é € 😀 \u2028"},
        {"\x1b[31mrouge\x07", "\uFFFD[31mrouge\uFFFD"},
        {"\u0085\u009f\x7f", "\uFFFD\uFFFD\uFFFD"},
        {"\uFDD0 \uFFFE \U0001FFFF", "\uFFFD \uFFFD \uFFFD"},
        {std::string("\0x", 2), "\uFFFDx"},
        {"caf\xe9", "caf\uFFFD"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(htmlText(text), expected) << text;
    }
}
