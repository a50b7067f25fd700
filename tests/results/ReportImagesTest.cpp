// The images beside an HTML or Markdown report, written again over an
// earlier report: each report has its images' folder, a report that fails
// leaves the earlier one and its images whole, one that succeeds leaves its
// own images only (also in the folder of the former naming), and nothing is
// written or removed through a link named like an images' folder. Others'
// files stay.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QRegularExpression>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/LaidOutDocument.h"
#include "presentation/ReportOutline.h"
#include "reliability/SaveFaults.h"
#include "results/ReportDocument.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// A report of three alternatives with one sensitivity chart per criterion.
ReportOutline reportWithCharts(int charts) {
    std::vector<std::pair<std::string, std::string>> criteria;
    for (int k = 0; k < charts; ++k) {
        criteria.emplace_back("Critère " + std::to_string(k + 1), std::to_string(k + 1));
    }
    Document document = withInputs({"Citadine", "Break", "SUV"}, criteria);
    layOut(document, noValues(), noNotes(), noValues());
    document.comments = {"Quelle voiture ? (" + std::to_string(charts) + " graphiques)"};
    const ReportOutline report = documentReport(document, "r.vmb", "r.vmb", "3 janvier 2027",
                                                {ReportSection::Question, ReportSection::Charts});
    EXPECT_EQ(std::count_if(report.blocks.begin(), report.blocks.end(),
                            [](const ReportBlock& block) {
                                return std::holds_alternative<ReportChart>(block);
                            }),
              charts);
    return report;
}

// The image names a report's file links, in order.
std::vector<std::string> linkedImages(const std::string& report) {
    static const QRegularExpression link(QStringLiteral("-images/(graphique-[0-9a-f-]+\\.png)"));
    std::vector<std::string> names;
    for (auto match = link.globalMatch(QString::fromStdString(report)); match.hasNext();) {
        names.push_back(match.next().captured(1).toStdString());
    }
    return names;
}

// Every file under `folder` with its bytes, by its path inside.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] =
                readFile(entry.path().string());
        }
    }
    return files;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return sorted(names);
}

}  // namespace

TEST(ReportImages, EachReportHasItsOwnFolderAndLeavesItsOwnImagesOnly) {
    const TempFolder folder;
    const std::string md = folder.file("r.md");
    const std::string html = folder.file("r.html");
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(5), ReportFormat::Markdown, md)), "");
    // The HTML report of the same name puts its images apart; the user keeps
    // files of their own beside the Markdown's, one of them named like an
    // image.
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(2), ReportFormat::Html, html)), "");
    const std::string mdImages = folder.file("r.md-images");
    const std::string htmlImages = folder.file("r.html-images");
    writeFile(mdImages + "/notes.txt", "mes notes");
    writeFile(mdImages + "/graphique-07.png", "une image à moi");
    const std::vector<std::string> ofHtml = linkedImages(readFile(html));
    ASSERT_EQ(ofHtml.size(), 2u);
    EXPECT_EQ(entriesOf(htmlImages), sorted(ofHtml));
    const std::map<std::string, std::string> htmlFiles = filesUnder(htmlImages);

    ASSERT_EQ(messageOf(writeReport(reportWithCharts(3), ReportFormat::Markdown, md)), "");
    const std::vector<std::string> ofMd = linkedImages(readFile(md));
    ASSERT_EQ(ofMd.size(), 3u);
    std::vector<std::string> expected{"notes.txt", "graphique-07.png"};
    expected.insert(expected.end(), ofMd.begin(), ofMd.end());
    EXPECT_EQ(entriesOf(mdImages), sorted(expected));
    EXPECT_EQ(filesUnder(htmlImages), htmlFiles);

    // A report without charts takes its earlier images away, and the
    // others' stay.
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(0), ReportFormat::Markdown, md)), "");
    EXPECT_EQ(entriesOf(mdImages), sorted({"notes.txt", "graphique-07.png"}));
    EXPECT_EQ(filesUnder(htmlImages), htmlFiles);

    // The last report of a folder that was only its own takes the folder too.
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(0), ReportFormat::Html, html)), "");
    EXPECT_FALSE(std::filesystem::exists(htmlImages));
    EXPECT_TRUE(std::filesystem::exists(mdImages));
}

TEST(ReportImages, TheFolderOfTheFormerNamingLosesTheImagesNoReportLinksAnyMore) {
    // An HTML and a Markdown report as they were written before each had a
    // folder of its own, and before images had tags: both link the same
    // first image in the folder named without the suffix.
    const TempFolder folder;
    const std::string former = folder.file("r-images");
    std::filesystem::create_directory(former);
    const std::string shared =
        "![image](r-images/graphique-01.png)\n\n"
        "![image](r-images/graphique-02.png)\n";
    writeFile(folder.file("r.md"), "# Question\n\n" + shared);
    writeFile(folder.file("r.html"),
              "<html><body><img src=\"r-images/graphique-01.png\" /></body></html>");
    writeFile(former + "/graphique-01.png", "image 1");
    writeFile(former + "/graphique-02.png", "image 2");

    ASSERT_EQ(
        messageOf(writeReport(reportWithCharts(2), ReportFormat::Markdown, folder.file("r.md"))),
        "");
    // The HTML report still shows its image; the other one was the
    // Markdown's only. The new images are in the Markdown's own folder.
    EXPECT_EQ(entriesOf(former), std::vector<std::string>{"graphique-01.png"});
    EXPECT_EQ(entriesOf(folder.file("r.md-images")).size(), 2u);

    // Once the HTML is written again the former folder has nothing left to
    // show, and goes; with a file of the user's in it, it would stay.
    ASSERT_EQ(
        messageOf(writeReport(reportWithCharts(1), ReportFormat::Html, folder.file("r.html"))), "");
    EXPECT_FALSE(std::filesystem::exists(former));
    EXPECT_EQ(entriesOf(folder.file("r.html-images")).size(), 1u);
}

TEST(ReportImages, AReportThatFailsLeavesTheEarlierOneWhole) {
    enum class Fault { ReadOnlyReport, DiskFullAtTheImages, DiskFullAtTheSecondImage };
    for (const Fault fault :
         {Fault::ReadOnlyReport, Fault::DiskFullAtTheImages, Fault::DiskFullAtTheSecondImage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        const TempFolder scratch;
        const std::string folder = scratch.file("disque");
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        std::optional<SmallFileSystem> disk;
        if (fault != Fault::ReadOnlyReport) {
            disk.emplace(folder, 4 << 20);
            if (!disk->available()) {
                GTEST_SKIP() << "a small file system needs root";
            }
        }
        const std::string md = folder + "/r.md";
        ASSERT_EQ(messageOf(writeReport(reportWithCharts(5), ReportFormat::Markdown, md)), "");
        switch (fault) {
            case Fault::ReadOnlyReport:
                ASSERT_EQ(::chmod(md.c_str(), 0444), 0);
                break;
            case Fault::DiskFullAtTheImages:
                disk->fill();
                break;
            case Fault::DiskFullAtTheSecondImage: {
                // Room for one image and a little more.
                struct statvfs space;
                ASSERT_EQ(::statvfs(folder.c_str(), &space), 0);
                const auto free = static_cast<std::size_t>(space.f_bavail) * space.f_frsize;
                const std::size_t image =
                    readFile(folder + "/r.md-images/" + linkedImages(readFile(md)).front()).size();
                writeFile(folder + "/.plein", std::string(free - image * 3 / 2, 'x'));
                break;
            }
        }
        const std::map<std::string, std::string> before = filesUnder(folder);
        const std::string failure =
            messageOf(writeReport(reportWithCharts(3), ReportFormat::Markdown, md));
        ASSERT_NE(failure, "");
        EXPECT_NE(failure.find("n'a pas pu être enregistré"), std::string::npos) << failure;
        // The earlier report and its five images, and nothing else.
        EXPECT_EQ(filesUnder(folder), before);
        const std::vector<std::string> earlier = linkedImages(readFile(md));
        EXPECT_EQ(earlier.size(), 5u);
        for (const std::string& name : earlier) {
            EXPECT_TRUE(std::filesystem::exists(folder + "/r.md-images/" + name)) << name;
        }
    }
}

TEST(ReportImages, AFolderThatIsALinkIsNeverWrittenThrough) {
    const TempFolder folder;
    const TempFolder elsewhere;
    const std::string md = folder.file("r.md");
    // An earlier report whose images' folder is now a link elsewhere, where
    // a file has the name of one of its images.
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(2), ReportFormat::Markdown, md)), "");
    const std::vector<std::string> earlier = linkedImages(readFile(md));
    std::filesystem::remove_all(folder.file("r.md-images"));
    writeFile(elsewhere.file(earlier.front()), "pas une image du rapport");
    std::filesystem::create_directory_symlink(elsewhere.path(), folder.file("r.md-images"));
    const std::map<std::string, std::string> outside = filesUnder(elsewhere.path());
    const std::string report = readFile(md);

    const std::string failure =
        messageOf(writeReport(reportWithCharts(3), ReportFormat::Markdown, md));
    ASSERT_NE(failure, "");
    EXPECT_NE(failure.find("lien symbolique"), std::string::npos) << failure;
    EXPECT_EQ(readFile(md), report);
    EXPECT_EQ(filesUnder(elsewhere.path()), outside);

    // Without charts the report is written, and nothing is removed there.
    ASSERT_EQ(messageOf(writeReport(reportWithCharts(0), ReportFormat::Markdown, md)), "");
    EXPECT_EQ(filesUnder(elsewhere.path()), outside);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("r.md-images")));
}

TEST(ReportImages, AFolderOfTheFormerNamingThatIsALinkIsLeftAlone) {
    // A report as written before, whose images' folder of the former naming
    // is a link elsewhere, to a file named like its image.
    const TempFolder folder;
    const TempFolder elsewhere;
    writeFile(elsewhere.file("graphique-01.png"), "pas une image du rapport");
    std::filesystem::create_directory_symlink(elsewhere.path(), folder.file("r-images"));
    writeFile(folder.file("r.md"), "# Question\n\n![image](r-images/graphique-01.png)\n");
    const std::map<std::string, std::string> outside = filesUnder(elsewhere.path());

    ASSERT_EQ(
        messageOf(writeReport(reportWithCharts(1), ReportFormat::Markdown, folder.file("r.md"))),
        "");
    EXPECT_EQ(filesUnder(elsewhere.path()), outside);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("r-images")));
}
