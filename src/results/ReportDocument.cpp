#include "results/ReportDocument.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "core/FileRead.h"
#include "core/MessageText.h"
#include "core/SafeWrite.h"
#include "document/TextEncoding.h"
#include "results/PagedText.h"
#include "results/ReportImageFiles.h"
#include "results/ReportOdt.h"
#include "results/SensitivityChart.h"
#include "serialization/MarkdownText.h"
#include "serialization/ReportHtml.h"

namespace valembra {

namespace {

// A chart in the text, drawn by ChartObjects when the report is painted.
constexpr int chartObjectType = QTextFormat::UserObject + 1;
constexpr int chartIndexProperty = QTextFormat::UserProperty + 1;

constexpr double millimetresPerInch = 25.4;
// The chart's height for its width, as the simulation page shows it.
constexpr double chartAspect = 0.58;
// In the files, a chart is an image this many pixels wide on a page of text
// (the breadth of an A4 page's text at 96 dots per inch), drawn twice as fine.
constexpr int imageWidth = 640;
constexpr int imagePixelRatio = 2;
constexpr int imageHeight = static_cast<int>(imageWidth * chartAspect);

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Draws the charts of a painted report as vector graphics, at the size the
// layout gave them.
class ChartObjects final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    ChartObjects(std::vector<const ReportChart*> charts, double width)
        : charts_(std::move(charts)), width_(width) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override {
        return {width_, width_ * chartAspect};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        const int index = format.intProperty(chartIndexProperty);
        if (index < 0 || index >= static_cast<int>(charts_.size())) {
            return;
        }
        const ReportChart& chart = *charts_[static_cast<std::size_t>(index)];
        paintSensitivityChart(*painter, rect, chart.sensitivity, chart.upTo,
                              sensitivityChartTitle(chart.heading, chart.criterion), ',');
    }

private:
    std::vector<const ReportChart*> charts_;
    double width_;
};

// What the text is set for: paper, where the charts are drawn in place, or
// a file, where they are images; a Markdown file also takes every text
// escaped, since Qt's writer puts the texts in as they are.
struct TextTarget {
    bool paper = true;
    QString folderLink;  // the image folder as the links name it
    std::string imageTag;
    bool markdown = false;
};

QString chartImageLink(const TextTarget& target, int index) {
    return target.folderLink + QLatin1Char('/') +
           QString::fromStdString(chartImageFileName(index, target.imageTag));
}

QImage chartImage(const ReportChart& chart) {
    const QSize size(imageWidth * imagePixelRatio, imageHeight * imagePixelRatio);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintSensitivityChart(painter, QRectF(QPointF(0, 0), size), chart.sensitivity, chart.upTo,
                          sensitivityChartTitle(chart.heading, chart.criterion), ',');
    return image;
}

// A column of names followed by six columns of figures or more, or by one
// column of text: the names get a fair share, so that they do not wrap
// letter by letter beside eight criteria; other tables share the width as
// Qt sees fit.
QList<QTextLength> columnWidths(const ReportTable& table) {
    const std::size_t columns = table.header.size();
    const auto isFigure = [&](std::size_t column) {
        return column < table.figures.size() && table.figures[column];
    };
    bool namesThenFigures = columns >= 7 && !isFigure(0);
    for (std::size_t column = 1; column < columns; ++column) {
        namesThenFigures = namesThenFigures && isFigure(column);
    }
    const bool namesThenText = columns == 2 && !isFigure(0) && !isFigure(1);
    if (!namesThenFigures && !namesThenText) {
        return {};
    }
    const double names = namesThenText ? 24 : 26;
    QList<QTextLength> widths{QTextLength(QTextLength::PercentageLength, names)};
    for (std::size_t column = 1; column < columns; ++column) {
        widths.push_back(QTextLength(QTextLength::PercentageLength,
                                     (100 - names) / static_cast<double>(columns - 1)));
    }
    return widths;
}

// Sets the outline as text at the end of a document.
class TextSetter {
public:
    TextSetter(QTextDocument& document, const TextTarget& target)
        : document_(document), cursor_(&document), target_(target) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9.5);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        body_.setBottomMargin(5);
        bold_.setFontWeight(QFont::Bold);
    }

    void operator()(const ReportHeading& heading) {
        static const double sizes[] = {18, 14, 11.5};
        const int level = std::clamp(heading.level, 0, 2);
        QTextBlockFormat format;
        format.setHeadingLevel(level + 1);
        format.setTopMargin(level == 0 ? 0 : 14 - 3 * level);
        format.setBottomMargin(6);
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCharFormat text;
        text.setFontWeight(QFont::Bold);
        text.setFontPointSize(sizes[level]);
        newBlock(format, text);
        cursor_.insertText(textOf(heading.text), text);
    }

    void operator()(const ReportParagraph& paragraph) {
        newBlock(body_, QTextCharFormat());
        cursor_.insertText(textOf(paragraph.text));
    }

    void operator()(const ReportList& list) {
        QTextListFormat format;
        format.setStyle(list.numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        format.setIndent(1);
        for (std::size_t k = 0; k < list.items.size(); ++k) {
            if (k == 0) {
                newBlock(body_, QTextCharFormat());
                cursor_.createList(format);
            } else {
                cursor_.insertBlock();  // the next item of the same list
            }
            cursor_.insertText(textOf(list.items[k]));
        }
    }

    void operator()(const ReportTable& table) {
        const int columns = static_cast<int>(table.header.size());
        if (columns == 0) {
            return;
        }
        newBlock(body_, QTextCharFormat());
        QTextTableFormat format;
        format.setHeaderRowCount(1);
        format.setCellPadding(2.5);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBottomMargin(6);
        format.setColumnWidthConstraints(columnWidths(table));
        QTextTable* grid =
            cursor_.insertTable(static_cast<int>(table.rows.size()) + 1, columns, format);
        QTextTableCellFormat headerCell;
        headerCell.setBackground(QColor(232, 232, 232));
        for (int column = 0; column < columns; ++column) {
            grid->cellAt(0, column).setFormat(headerCell);
        }
        // A cursor that moves from cell to cell is far quicker than asking
        // the table for each cell.
        QTextCursor cell = grid->cellAt(0, 0).firstCursorPosition();
        QTextBlockFormat rightTitle;
        rightTitle.setAlignment(Qt::AlignRight);
        // On paper a figure is never cut across lines, though its column's
        // title may be. The files leave that to their readers: Markdown would
        // take such a cell for code.
        QTextBlockFormat right = rightTitle;
        right.setNonBreakableLines(target_.paper);
        QTextCharFormat bar;
        bar.setForeground(QColor(70, 110, 170));
        const auto write = [&](const std::vector<std::string>& texts, bool header) {
            for (int column = 0; column < columns; ++column) {
                const auto at = static_cast<std::size_t>(column);
                if (at < table.figures.size() && table.figures[at]) {
                    cell.setBlockFormat(header ? rightTitle : right);
                }
                const QTextCharFormat& format =
                    header ? bold_ : (table.barColumn == at ? bar : plain_);
                cell.insertText(textOf(texts[at]), format);
                cell.movePosition(QTextCursor::NextCell);
            }
        };
        write(table.header, true);
        for (const auto& row : table.rows) {
            write(row, false);
        }
        cursor_.movePosition(QTextCursor::End);
        afterTable_ = true;
    }

    void operator()(const ReportChart& chart) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setBottomMargin(10);
        // Kept whole on paper; Markdown would take the images for code.
        centred.setNonBreakableLines(target_.paper);
        newBlock(centred, QTextCharFormat());
        const int index = chartCount_++;
        if (target_.paper) {
            QTextCharFormat object;
            object.setObjectType(chartObjectType);
            object.setProperty(chartIndexProperty, index);
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
            return;
        }
        const QString name = chartImageLink(target_, index);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), chartImage(chart));
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(imageWidth);
        image.setHeight(imageWidth * chartAspect);
        cursor_.insertImage(image);
    }

private:
    QString textOf(const std::string& text) const {
        return qtext(target_.markdown ? markdownText(text) : text);
    }

    // A new block for the next part: the document's first block is used as
    // it is, and after a list or a table a plain block takes over.
    void newBlock(const QTextBlockFormat& format, const QTextCharFormat& text) {
        if (first_) {
            first_ = false;
            cursor_.setBlockFormat(format);
            cursor_.setCharFormat(text);
            return;
        }
        if (afterTable_ && cursor_.block().text().isEmpty() && !cursor_.block().textList()) {
            // The empty block Qt keeps after a table takes the part.
            cursor_.setBlockFormat(format);
            cursor_.setCharFormat(text);
        } else {
            cursor_.insertBlock(format, text);
        }
        afterTable_ = false;
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    const TextTarget& target_;
    QTextBlockFormat body_;
    QTextCharFormat bold_;
    QTextCharFormat plain_;
    bool first_ = true;
    bool afterTable_ = false;
    int chartCount_ = 0;
};

// The title is left to each writer: Qt's HTML writer would put it in as it is.
void setText(QTextDocument& document, const ReportOutline& outline, const TextTarget& target) {
    TextSetter setter(document, target);
    for (const ReportBlock& block : outline.blocks) {
        std::visit(setter, block);
    }
}

std::string bytesOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The PDF of the report, A4 with margins of 2 cm.
std::string pdfBytes(const ReportOutline& outline) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 14), QPageLayout::Millimeter));
        writer.setResolution(1200);
        writer.setTitle(qtext(outline.title));
        writer.setCreator(QStringLiteral("Valembra"));
        QPainter painter(&writer);
        paintReport(outline, painter, writer, writer.resolution());
    }
    return bytesOf(buffer.data());
}

// The title on the left of a page's foot, cut to leave room for the page
// number on the right.
void paintFoot(QPainter& painter, QPaintDevice& device, const QRectF& foot, const QString& title,
               const QString& number) {
    painter.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(QFont(font, &device));
    painter.setPen(QColor(90, 90, 90));
    const QFontMetricsF metrics(painter.font(), &device);
    const double numberRoom = metrics.horizontalAdvance(number) + metrics.averageCharWidth() * 4;
    painter.drawText(foot.adjusted(0, 0, -numberRoom, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideRight, foot.width() - numberRoom));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, number);
    painter.restore();
}

// The ODT is written from the outline itself, its charts' pictures painted
// here as the other files' are. Painting and packing them is most of the
// time a large report takes, and each picture is a painting of its own: they
// are made side by side, each thread taking the next chart left.
std::string odtBytes(const ReportOutline& outline) {
    const std::vector<const ReportChart*> charts = chartsOf(outline);
    std::vector<OdtPicture> pictures(charts.size());
    std::atomic<std::size_t> next = 0;
    const auto paint = [&] {
        for (std::size_t k = next++; k < charts.size(); k = next++) {
            const QImage image = chartImage(*charts[k]);
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            image.save(&png, "PNG");
            pictures[k] = {bytesOf(png.data()), image.width(), image.height()};
        }
    };
    const std::size_t threads =
        std::min<std::size_t>(charts.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> painters;
    for (std::size_t k = 1; k < threads; ++k) {
        painters.push_back(std::async(std::launch::async, paint));
    }
    paint();
    for (std::future<void>& painter : painters) {
        painter.get();  // a failure of its painting is this call's
    }
    return odtReportBytes(outline, pictures);
}

// The folder "<name>-images" beside `file`. The links name the folder as
// text: a name whose bytes are no UTF-8 text could not be linked, so its
// other bytes become "_".
std::string imageFolderBeside(const std::filesystem::path& file, std::string name) {
    if (!isValidUtf8(name)) {
        std::replace_if(
            name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; },
            '_');
    }
    return (file.parent_path() / (name + "-images")).string();
}

// The image folder as the links name it: relatively, its bytes escaped, so
// that any file name reads back in a browser.
QString imageFolderLink(const std::string& folder) {
    return QString::fromLatin1(
        QUrl::toPercentEncoding(QByteArray::fromStdString(fileNameOf(folder))));
}

// The HTML page's links to the images, shown at the size of a page's text.
HtmlChartImages htmlChartImages(const TextTarget& target, std::size_t charts) {
    HtmlChartImages images{{}, imageWidth, imageHeight};
    for (std::size_t k = 0; k < charts; ++k) {
        images.links.push_back(chartImageLink(target, static_cast<int>(k)).toStdString());
    }
    return images;
}

// An earlier report past this size is no report of ours: its images, if
// any, are left where they are.
constexpr std::int64_t earlierReportLimit = 256 << 20;

// The images the report now at `path` shows, to remove once the new one has
// taken its place; none when no report of ours is there.
std::vector<std::string> earlierImages(const std::string& path, const std::string& folderLink) {
    const Result<std::string> earlier =
        readRegularFile(path, earlierReportLimit, FailureKind::TooLargeToImport);
    if (!earlier) {
        return {};
    }
    return linkedImageNames(earlier.value(), folderLink);
}

// The folder a report's images went to before each report had a folder of
// its own: "<name>-images", the name without its suffix, which an HTML and a
// Markdown report of the same name shared.
std::string formerImageFolder(const std::string& path) {
    const std::filesystem::path file(path);
    return imageFolderBeside(file, file.stem().string());
}

// The earlier images that no other report beside links: in a folder of the
// former naming an HTML and a Markdown report of the same name shared the
// images, and before images had tags of their own their names too; and a
// former folder may bear the name of a present one ("r.html.md" put its
// images in "r.html-images").
std::vector<std::string> imagesOfNoOtherReport(std::vector<std::string> images,
                                               const std::string& path, const std::string& folder) {
    const std::string folderLink = imageFolderLink(folder).toStdString();
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(parent.empty() ? "." : parent, error), end;
         !error && entry != end && !images.empty(); entry.increment(error)) {
        const std::string other = (parent / entry->path().filename()).string();
        const auto format = reportFormatOf(other);
        if (other == path || !format ||
            (*format != ReportFormat::Html && *format != ReportFormat::Markdown) ||
            (reportImageFolder(other) != folder && formerImageFolder(other) != folder)) {
            continue;
        }
        for (const std::string& linked : earlierImages(other, folderLink)) {
            std::erase(images, linked);
        }
    }
    return images;
}

void removeImages(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        ::unlink((folder + "/" + name).c_str());
    }
}

}  // namespace

QString reportSuffix(ReportFormat format) {
    switch (format) {
        case ReportFormat::Odt:
            return QStringLiteral(".odt");
        case ReportFormat::Html:
            return QStringLiteral(".html");
        case ReportFormat::Pdf:
            return QStringLiteral(".pdf");
        case ReportFormat::Markdown:
            break;
    }
    return QStringLiteral(".md");
}

std::string reportImageFolder(const std::string& path) {
    const std::filesystem::path file(path);
    return imageFolderBeside(file, file.filename().string());
}

std::vector<ReportFile> reportFiles(const ReportOutline& outline, ReportFormat format,
                                    const std::string& path, const std::string& imageTag) {
    if (format == ReportFormat::Pdf) {
        return {{path, pdfBytes(outline)}};
    }
    if (format == ReportFormat::Odt) {
        return {{path, odtBytes(outline)}};
    }
    const std::string folder = reportImageFolder(path);
    const TextTarget target{false, imageFolderLink(folder), imageTag,
                            format == ReportFormat::Markdown};
    const std::vector<const ReportChart*> charts = chartsOf(outline);
    QTextDocument document;
    std::vector<ReportFile> files;
    switch (format) {
        case ReportFormat::Html:
            files.push_back({path, reportHtml(outline, htmlChartImages(target, charts.size()))});
            break;
        case ReportFormat::Markdown:
        case ReportFormat::Odt:
        case ReportFormat::Pdf:
            setText(document, outline, target);
            files.push_back(
                {path,
                 bytesOf(document.toMarkdown(QTextDocument::MarkdownDialectGitHub).toUtf8())});
            break;
    }
    for (std::size_t k = 0; k < charts.size(); ++k) {
        const int index = static_cast<int>(k);
        // The Markdown's text document holds each image already; the HTML is
        // written without one.
        const QImage image =
            format == ReportFormat::Html
                ? chartImage(*charts[k])
                : document
                      .resource(QTextDocument::ImageResource, QUrl(chartImageLink(target, index)))
                      .value<QImage>();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        files.push_back({folder + "/" + chartImageFileName(index, imageTag), bytesOf(png.data())});
    }
    return files;
}

void paintReport(const ReportOutline& outline, QPainter& painter, QPagedPaintDevice& device,
                 int resolution) {
    const double scale = resolution / paperDotsPerInch;
    const QRectF area(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size());
    const double footer = 8 * resolution / millimetresPerInch;
    const QSizeF body(area.width() / scale, (area.height() - footer) / scale);

    // Set before the layout is made: a layout present while the text goes in
    // is redone at each insertion.
    QTextDocument document;
    setText(document, outline, TextTarget{});
    const PaperLayout layout(document);
    ChartObjects charts(chartsOf(outline), body.width());
    document.documentLayout()->registerHandler(chartObjectType, &charts);
    document.setPageSize(body);
    paintTextPages(document, painter, device, body, scale, [&](int page, int pages) {
        paintFoot(painter, device,
                  QRectF(0, area.height() - footer * 0.6, area.width(), footer * 0.6),
                  qtext(outline.title), QStringLiteral("Page %1 / %2").arg(page + 1).arg(pages));
    });
}

Result<void> writeReport(const ReportOutline& outline, ReportFormat format,
                         const std::string& path) {
    if (format == ReportFormat::Pdf || format == ReportFormat::Odt) {
        const ReportFile file = reportFiles(outline, format, path, {}).front();
        return writeFileSafely(file.path, file.bytes);
    }
    // The images go in under names of their own, the report last: until it
    // takes the earlier report's place, that report and its images are whole,
    // and after it, the earlier report's images go.
    const std::string folder = reportImageFolder(path);
    const int charts = static_cast<int>(chartsOf(outline).size());
    const EntryKind folderKind = entryKind(folder);
    if (charts > 0 && folderKind == EntryKind::SymbolicLink) {
        return fileFailure(FailureKind::ImageFolderIsLink, folder);
    }
    const std::vector<std::string> earlier =
        folderKind == EntryKind::Folder ? earlierImages(path, imageFolderLink(folder).toStdString())
                                        : std::vector<std::string>{};
    // An earlier report written before each report had its images' folder
    // links its images in the former one: they go too, unless another report
    // links them. A former folder that is a link is left alone.
    const std::string formerFolder = formerImageFolder(path);
    const std::vector<std::string> formerImages =
        formerFolder != folder && entryKind(formerFolder) == EntryKind::Folder
            ? earlierImages(path, imageFolderLink(formerFolder).toStdString())
            : std::vector<std::string>{};
    const std::vector<ReportFile> files =
        reportFiles(outline, format, path, freshImageTag(folder, charts));
    bool folderMade = false;
    if (files.size() > 1 && folderKind != EntryKind::Folder) {
        if (::mkdir(folder.c_str(), 0777) != 0) {
            return systemFailure(FailureKind::FolderNotMade, folder, errno);
        }
        folderMade = true;
    }
    std::vector<std::string> written;
    const auto takeBack = [&] {
        removeImages(folder, written);
        if (folderMade) {
            ::rmdir(folder.c_str());
        }
    };
    for (std::size_t k = 1; k < files.size(); ++k) {
        if (const Result<void> image = writeFileSafely(files[k].path, files[k].bytes); !image) {
            takeBack();
            return image;
        }
        written.push_back(fileNameOf(files[k].path));
    }
    if (const Result<void> report = writeFileSafely(files.front().path, files.front().bytes);
        !report) {
        takeBack();
        return report;
    }
    removeImages(folder, imagesOfNoOtherReport(earlier, path, folder));
    if (files.size() == 1 && !earlier.empty()) {
        ::rmdir(folder.c_str());  // left empty by the earlier report's images: it goes with them
    }
    if (!formerImages.empty()) {
        removeImages(formerFolder, imagesOfNoOtherReport(formerImages, path, formerFolder));
        ::rmdir(formerFolder.c_str());  // only when nothing else is left there
    }
    return {};
}

}  // namespace valembra

#include "ReportDocument.moc"
