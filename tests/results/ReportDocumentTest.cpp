// The report's files read back as another program reads them: the PDF's text
// through pdftotext, the ODT's package through libzip and an XML reader, the
// HTML's images on the disk, the Markdown's tables column by column; and the
// report dialog.

#include <gtest/gtest.h>
#include <zip.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/VmbFile.h"
#include "presentation/ReportOutline.h"
#include "results/ReportDialog.h"
#include "results/ReportDocument.h"
#include "support/ResultMessage.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// The non-breaking space that French typography puts before "?". The ODT check expects it as it
// is, while the PDF's text is compared with plain spaces.
const QString nbsp = QString(QChar(0x00A0));

class ReportDocumentTest : public ::testing::Test {
protected:
    // The loading is done here and not in a constructor because the ASSERT macros need a function
    // that returns void. A fatal failure here also keeps the test body from running on an empty
    // document.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const Result<LoadedFile> loaded = loadVmbFile(VALEMBRA_EXAMPLES "/Voiture.vmb");
        ASSERT_TRUE(messageOf(loaded).empty()) << messageOf(loaded);
        document = loaded.value().document;
    }

    // Builds the report of the loaded example, with every section a document can have unless the
    // caller names fewer. The date is a fixed text, so the output does not depend on the day the
    // tests run.
    ReportOutline outline(
        const std::vector<ReportSection>& sections = documentReportSections()) const {
        return documentReport(document, "Voiture.vmb", "Voiture.vmb", "16 décembre 2026", sections);
    }

    std::string path(const QString& name) const { return folder.filePath(name).toStdString(); }

    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
    // file that does not open is recorded as a failure and reads as an empty text.
    static QString readText(const std::string& file) {
        QFile text(QString::fromStdString(file));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << file;
        return QString::fromUtf8(text.readAll());
    }

    QTemporaryDir folder;
    Document document;
};

// The entries of a zip file in order, and the bytes of one of them.
struct ZipEntries {
    std::vector<std::string> names;
    // Runs parallel to names: stored[k] tells whether names[k] is kept without compression.
    std::vector<bool> stored;
    // Holds the bytes of the wanted entry only, and stays empty if the archive has no entry of
    // that name.
    std::string content;
};

// Walks the archive by index, so the names keep the order they have in the package, which the
// check on the first entry relies on. An archive that cannot be opened gives no names at all, so a
// caller must check that before it uses front().
ZipEntries readZip(const std::string& path, const char* wanted) {
    ZipEntries entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return entries;
    }
    for (zip_int64_t k = 0; k < zip_get_num_entries(archive, 0); ++k) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(k), 0, &stat);
        entries.names.push_back(stat.name);
        entries.stored.push_back(stat.comp_method == ZIP_CM_STORE);
        if (std::string(stat.name) == wanted) {
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(k), 0);
            // stat.size is the uncompressed size, so the buffer has room for the whole entry
            // before libzip fills it.
            entries.content.resize(stat.size);
            zip_fread(file, entries.content.data(), stat.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return entries;
}

}  // namespace

TEST_F(ReportDocumentTest, ThePdfTextHoldsEveryNameCoefficientAndTheTotalInOrder) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The tool belongs to the system and not to the build, so a machine without it skips this test
    // instead of failing it.
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const std::string pdf = path(QStringLiteral("rapport.pdf"));
    ASSERT_EQ(messageOf(writeReport(outline(), ReportFormat::Pdf, pdf)), "");
    QProcess reading;
    // The "-" makes pdftotext write to its standard output, which is read below, in place of a
    // text file.
    reading.start(pdftotext, {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(reading.waitForFinished(30000));
    // The ligatures of the PDF ("ﬀ") read back as their letters.
    const QString text = QString::fromUtf8(reading.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC)
                             .replace(nbsp, QStringLiteral(" "));

    for (const char* name : {"Citadine essence", "Compacte hybride", "Break diesel",
                             "SUV électrique", "Prix d'achat", "Coût à l'usage", "Coffre",
                             "Confort sur autoroute", "Émissions de CO2", "27,3 %", "9,1 %"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_TRUE(text.startsWith(QStringLiteral("Quelle voiture pour la famille ?")))
        << text.left(200).toStdString();
    // The choices are also named in the tables before this point, so the search for the ranking
    // has to begin at the total's heading.
    const qsizetype total = text.indexOf(QStringLiteral("Total des Stratégies"));
    ASSERT_GE(total, 0);
    // The total's ranking, best first, as the results window lists it.
    qsizetype at = total;
    for (const char* name :
         {"SUV électrique", "Break diesel", "Compacte hybride", "Citadine essence"}) {
        // Each search starts where the previous name was found, so the names must follow one
        // another in this order. A name that is missing, or that stands only earlier, gives -1 and
        // fails the check below.
        const qsizetype found = text.indexOf(QString::fromUtf8(name), at);
        EXPECT_GT(found, at) << name;
        at = found;
    }
    // The number of pages is left open, so a change of layout does not break the test.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page 1 / [0-9]+"))));

    QProcess info;
    // pdfinfo comes in the same poppler-utils package as pdftotext, and it writes "(A4)" after the
    // size of a page that has that format.
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
}

TEST_F(ReportDocumentTest, TheOdtIsAValidPackage) {
    const std::string odt = path(QStringLiteral("rapport.odt"));
    ASSERT_EQ(messageOf(writeReport(outline(), ReportFormat::Odt, odt)), "");
    const ZipEntries entries = readZip(odt, "content.xml");
    ASSERT_FALSE(entries.names.empty());
    // The OpenDocument format wants "mimetype" first and uncompressed, so that a program can
    // recognise the file from its first bytes without unpacking anything.
    EXPECT_EQ(entries.names.front(), "mimetype");
    EXPECT_TRUE(entries.stored.front());
    EXPECT_NE(std::find(entries.names.begin(), entries.names.end(), "META-INF/manifest.xml"),
              entries.names.end());
    // One picture per chart, packed in.
    EXPECT_EQ(std::count_if(entries.names.begin(), entries.names.end(),
                            [](const std::string& name) { return name.starts_with("Pictures/"); }),
              5);

    QXmlStreamReader xml(QByteArray::fromStdString(entries.content));
    // The sum checked below is 15, the same tables whose widths the Markdown test lists one by
    // one. A table added to the report changes both tests.
    int tables = 0;
    QString text;
    // atEnd() also becomes true when the reader meets an error, so malformed XML ends the loop
    // too. The hasError() check after it tells the two cases apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("table:table")) {
            ++tables;
        }
        if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Criteria, ratings, ranks, five squares of notes, four rankings,
    // agreement, robustness places and central coefficients.
    EXPECT_EQ(tables, 1 + 1 + 1 + 5 + 4 + 1 + 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Quelle voiture pour la famille") + nbsp + "?"));
}

TEST_F(ReportDocumentTest, TheHtmlImagesExistBesideIt) {
    // The space, the apostrophe and the accents all have to be escaped in the image links, while
    // the files on the disk keep them as they are.
    const std::string html = path(QStringLiteral("mon rapport d'été.html"));
    ASSERT_EQ(messageOf(writeReport(outline(), ReportFormat::Html, html)), "");
    const QString page = readText(html);
    EXPECT_TRUE(page.contains(QStringLiteral("<h1")));
    EXPECT_TRUE(page.contains(QStringLiteral("<table")));
    QStringList sources;
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    for (auto match = image.globalMatch(page); match.hasNext();) {
        sources.push_back(match.next().captured(1));
    }
    // One image per chart, as many as the pictures packed in the ODT.
    ASSERT_EQ(sources.size(), 5);
    for (const QString& source : sources) {
        // The link is relative and escaped, as a browser reads it.
        const QString file =
            folder.filePath(QString::fromUtf8(QByteArray::fromPercentEncoding(source.toUtf8())));
        QFile png(file);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly)) << source.toStdString();
        // The first bytes are the PNG signature, so an empty file or another format under the
        // right name does not pass.
        EXPECT_TRUE(png.read(8).startsWith("\x89PNG")) << source.toStdString();
    }
    // The images' folder is named after the whole file name, suffix included, plus "-images". In
    // the link the space becomes %20, the apostrophe %27, and é its two UTF-8 bytes, %C3%A9.
    EXPECT_TRUE(sources.front().startsWith(
        QStringLiteral("mon%20rapport%20d%27%C3%A9t%C3%A9.html-images/")));
}

TEST_F(ReportDocumentTest, AFileNameThatIsNoTextStillLinksItsImages) {
    // "rapp\xE9\nx.md": a Latin-1 byte and a line break, which Qt's text
    // cannot hold; the files are the system's bytes throughout.
    const TempFolder bytes;
    const std::string md = bytes.file("rapp\xE9\nx.md");
    ASSERT_EQ(messageOf(writeReport(outline({ReportSection::Charts}), ReportFormat::Markdown, md)),
              "");
    // The byte that is no valid UTF-8 becomes "_" in the folder's name, while the line break is
    // kept.
    EXPECT_EQ(std::filesystem::path(reportImageFolder(md)).filename().string(),
              "rapp_\nx.md-images");
    // Opened through the standard library, because a QString could not carry this name to the disk
    // unchanged.
    std::ifstream file(md);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t open = text.find("](");
    ASSERT_NE(open, std::string::npos) << text;
    // Takes what stands between "](" and the next ")". With "](a.png)" found at 10, the ")" is at
    // 17, so 17 - 10 - 2 = 5 characters are taken from 12: "a.png".
    const std::string link = text.substr(open + 2, text.find(')', open) - open - 2);
    const std::string target =
        bytes.file(QByteArray::fromPercentEncoding(QByteArray::fromStdString(link)).toStdString());
    EXPECT_TRUE(std::filesystem::exists(target)) << target;
}

TEST_F(ReportDocumentTest, TheMarkdownTablesHaveTheRightColumns) {
    const std::string md = path(QStringLiteral("rapport.md"));
    ASSERT_EQ(messageOf(writeReport(outline(), ReportFormat::Markdown, md)), "");
    const QStringList lines = readText(md).split(QLatin1Char('\n'));
    std::vector<int> widths;  // the columns of each table, in order
    // -1 means that the current line is outside a table. Any line without a leading pipe sets it
    // back, so two tables parted by a blank line are counted as two.
    int columns = -1;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('|'))) {
            columns = -1;
            continue;
        }
        // A row has one pipe more than it has cells: "|a|b|c|" has 4 pipes and 3 columns. This
        // holds as long as no cell's text contains a pipe.
        const int count = static_cast<int>(line.count(QLatin1Char('|'))) - 1;
        // The first row of a table sets the width that its other rows, the line under the titles
        // included, are compared with.
        if (columns < 0) {
            columns = count;
            widths.push_back(count);
        }
        EXPECT_EQ(count, columns) << line.toStdString();
    }
    // Criteria (3); ratings and ranks (choice + 5 criteria); the five squares
    // (a column of names + 4); four rankings (4); the agreement (2); the
    // robustness places (choice, 4 places, confidence) and the central
    // coefficients (choice + 5 criteria).
    EXPECT_EQ(widths, (std::vector<int>{3, 6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4, 2, 6, 6}));
    EXPECT_TRUE(lines.contains(QStringLiteral("## Critères")));
    EXPECT_TRUE(lines.contains(QStringLiteral("### Total des Stratégies")));
}

TEST_F(ReportDocumentTest, SectionsLeftOutLeaveNoTrace) {
    const std::string md = path(QStringLiteral("court.md"));
    ASSERT_EQ(messageOf(writeReport(outline({ReportSection::Question, ReportSection::Rankings}),
                                    ReportFormat::Markdown, md)),
              "");
    const QString text = readText(md);
    EXPECT_TRUE(text.contains(QStringLiteral("## Résultats")));
    // "![" is how Markdown begins an image, so its absence shows that no chart was linked.
    for (const char* absent : {"## Critères", "## Notations", "## Analyse", "![", "Méthode"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    }
    // Without the charts there are no images to hold, so not even an empty folder may be left
    // beside the file.
    EXPECT_FALSE(std::filesystem::exists(reportImageFolder(md)));
}

TEST_F(ReportDocumentTest, AFailureIsToldWithTheFileAndNothingHalfWritten) {
    const ReportOutline report = outline();
    // /dev/null is not a directory, so no file can be created below it, whatever rights the tests
    // run with.
    const std::string pdf =
        messageOf(writeReport(report, ReportFormat::Pdf, "/dev/null/rapport.pdf"));
    ASSERT_NE(pdf, "");
    EXPECT_NE(pdf.find("/dev/null/rapport.pdf"), std::string::npos) << pdf;

    // The images' folder cannot be made: a file holds its name.
    const std::string html = path(QStringLiteral("r.html"));
    // An ordinary file takes the exact name the images' folder needs, so creating that folder
    // fails although the place itself can be written to.
    QFile blocker(QString::fromStdString(reportImageFolder(html)));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string folderFailure = messageOf(writeReport(report, ReportFormat::Html, html));
    ASSERT_NE(folderFailure, "");
    EXPECT_NE(folderFailure.find("n'a pas pu être créé"), std::string::npos) << folderFailure;
    // The failure lies with the images, yet the page must be absent too: left alone, it would link
    // to pictures that do not exist.
    EXPECT_FALSE(std::filesystem::exists(html));
}

TEST_F(ReportDocumentTest, TheDialogWritesTheChosenSectionsInTheChosenFormat) {
    ScriptedPrompts prompts;
    // Keeps the sections of each request for an outline. It is declared before the dialog, whose
    // callback refers to it, so it is still there for as long as the dialog is.
    std::vector<std::vector<ReportSection>> asked;
    ReportDialog dialog(prompts, documentReportSections(),
                        [&](const std::vector<ReportSection>& sections) {
                            asked.push_back(sections);
                            return outline(sections);
                        });
    // Every section but the group's, which only a group decision has.
    ASSERT_EQ(dialog.sectionBoxes.size(), reportSectionNames().size() - 1);
    for (QCheckBox* box : dialog.sectionBoxes) {
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
    }
    // With no section left there is nothing to write, so both ways out are closed until a box is
    // ticked again.
    EXPECT_FALSE(dialog.saveButton->isEnabled());
    EXPECT_FALSE(dialog.printButton->isEnabled());
    // The index follows the order of the dialog's boxes, so a section added before this one moves
    // it.
    dialog.sectionBoxes[7]->setChecked(true);  // "Résultats"
    EXPECT_TRUE(dialog.saveButton->isEnabled());

    dialog.formatBox->setCurrentIndex(3);  // Markdown
    prompts.saveFiles.push_back(folder.filePath(QStringLiteral("choix")));
    dialog.onSaveClicked();
    EXPECT_TRUE(prompts.errors.empty());
    // A single request, although every box was changed above: the outline is built when the report
    // is saved, and not at each tick.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::vector<ReportSection>{ReportSection::Rankings});
    // The format's suffix is added to a name without one.
    const QString written = readText(path(QStringLiteral("choix.md")));
    // The file opens on the section's own heading, because the question's section was not chosen.
    EXPECT_TRUE(written.startsWith(QStringLiteral("## Résultats")));

    // Printing to a PDF file goes through the same write.
    prompts.printerSetUp = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("imprimé.pdf")));
        return true;
    };
    dialog.onPrintClicked();
    EXPECT_TRUE(prompts.errors.empty());
    QFile printed(folder.filePath(QStringLiteral("imprimé.pdf")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // Reads only the start of the file, enough to show that the print went to a PDF and not to an
    // empty file.
    EXPECT_TRUE(printed.read(5).startsWith("%PDF-"));
}
