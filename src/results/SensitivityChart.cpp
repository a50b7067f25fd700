/*
 * Draws a line chart of scores against one coefficient on any paint device. The numbers go first
 * to sensitivityGeometry, which returns boxes, segments and ticks in the painter's coordinates;
 * the helpers turn these into Qt shapes and choose colours and pens. Their order matters, since
 * later layers cover earlier ones and some use the font or pen left by the one before. The widget
 * keeps the last data it was given, and both its screen painting and its image export go through
 * paintChart.
 */
#include "results/SensitivityChart.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "presentation/ChartGeometry.h"

namespace valembra {

namespace {

// The colour of the k-th leader, in its line and in the legend.
QColor leaderColor(std::size_t k) {
    // Steps of 47 degrees keep neighbouring leaders apart in hue: 0, 47, 94 and so on, with k = 8
    // wrapping from 376 to 16. Since 47 and 360 share no factor, no hue comes back before k = 360.
    return QColor::fromHsv((static_cast<int>(k) * 47) % 360, 200, 200);
}

QRectF rectOf(const LabelBox& box) {
    return {box.left, box.top, box.width, box.height};
}

QPointF pointOf(const ChartPoint& point) {
    return {point.x, point.y};
}

void drawSegment(QPainter& painter, const ChartSegment& segment) {
    painter.drawLine(pointOf(segment.from), pointOf(segment.to));
}

// Leaves the painter with the bold font, so the caller sets the plain one again before the axes.
void drawTitle(QPainter& painter, const QFont& font, const LabelBox& box, const QString& title) {
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    // A long criterion name would run off both sides of a centred title; cut
    // to the box, it needs no clipping.
    painter.drawText(
        rectOf(box), Qt::AlignCenter | Qt::TextDontClip,
        QFontMetricsF(bold, painter.device()).elidedText(title, Qt::ElideRight, box.width));
}

void drawAxes(QPainter& painter, const SensitivityGeometry& chart, double unit) {
    const QRectF plot = rectOf(chart.plot);
    painter.setPen(QPen(QColor(220, 220, 220), unit * 0.8));
    for (const AxisTick& tick : chart.coefficientTicks) {
        painter.drawLine(QPointF(tick.at, plot.top()), QPointF(tick.at, plot.bottom()));
    }
    for (const AxisTick& tick : chart.scoreTicks) {
        painter.drawLine(QPointF(plot.left(), tick.at), QPointF(plot.right(), tick.at));
    }
    painter.setPen(QPen(Qt::black, unit));
    painter.drawRect(plot);
    for (const AxisTick& tick : chart.coefficientTicks) {
        painter.drawText(rectOf(tick.textBox), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(tick.text));
    }
    for (const AxisTick& tick : chart.scoreTicks) {
        painter.drawText(rectOf(tick.textBox), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(tick.text));
    }
    painter.drawText(rectOf(chart.coefficientCaption), Qt::AlignCenter,
                     QStringLiteral("Coefficient"));
}

// Every line in grey, then the leaders' in colour over them, and the current
// coefficient dashed; all within the plot.
void drawLines(QPainter& painter, const SensitivityGeometry& chart, double unit) {
    // The clip must not reach the marks and legend drawn next, which are not bound to the plot.
    // IntersectClip narrows a clip the caller has set instead of replacing it.
    painter.save();
    painter.setClipRect(rectOf(chart.plot), Qt::IntersectClip);
    painter.setPen(QPen(QColor(175, 175, 175), unit));
    for (const ChartSegment& line : chart.lines) {
        drawSegment(painter, line);
    }
    for (std::size_t k = 0; k < chart.leaders.size(); ++k) {
        painter.setPen(QPen(leaderColor(k), 2 * unit));
        // Each leader is an index into lines, while its place k picks the colour; the legend uses
        // the same k, so both lists must keep the same order.
        drawSegment(painter, chart.lines[chart.leaders[k]]);
    }
    painter.setPen(QPen(Qt::black, unit, Qt::DashLine));
    drawSegment(painter, chart.current);
    painter.restore();
}

// The labels first, so that the points stay visible over them.
void drawChangeMarks(QPainter& painter, const SensitivityGeometry& chart, double unit) {
    for (const ChangeMark& mark : chart.marks) {
        // A mark may come without a label; it is skipped here but still gets its point in the
        // second loop.
        if (!mark.label) {
            continue;
        }
        if (mark.thread) {
            painter.setPen(QPen(QColor(120, 120, 120), unit * 0.7));
            drawSegment(painter, *mark.thread);
        }
        const QRectF label = rectOf(*mark.label);
        painter.fillRect(label, QColor(255, 255, 255, 215));
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(mark.text));
    }
    painter.setPen(QPen(Qt::black, unit));
    painter.setBrush(QColor(230, 60, 40));
    for (const ChangeMark& mark : chart.marks) {
        painter.drawEllipse(pointOf(mark.at), 3.5 * unit, 3.5 * unit);
    }
    painter.setBrush(Qt::NoBrush);
}

// Sets no pen of its own: the text takes the black one left by drawChangeMarks.
void drawCurrentText(QPainter& painter, const SensitivityGeometry& chart) {
    const QRectF box = rectOf(chart.currentBox);
    painter.fillRect(box, QColor(255, 255, 255, 215));
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(chart.currentText));
}

void drawLegend(QPainter& painter, const SensitivityGeometry& chart, const QFontMetricsF& metrics,
                double unit) {
    for (std::size_t k = 0; k < chart.legend.size(); ++k) {
        const LegendEntry& entry = chart.legend[k];
        painter.setPen(QPen(leaderColor(k), 2 * unit));
        drawSegment(painter, entry.swatch);
        painter.setPen(Qt::black);
        // The metrics must be those of the font in use, or the cut would come at the wrong width.
        painter.drawText(rectOf(entry.textBox), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         metrics.elidedText(QString::fromStdString(entry.text), Qt::ElideRight,
                                            entry.textBox.width));
    }
}

}  // namespace

void paintSensitivityChart(QPainter& painter, const QRectF& area, const Sensitivity& sensitivity,
                           double upTo, const QString& title, char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    // Pens, marks and text grow with the area, so that a printed or exported
    // chart reads as the one on the screen.
    const double unit = std::max(1.0, std::min(area.width(), area.height()) / 300.0);
    QFont font = painter.font();
    // A 900 by 560 area gives a unit of 560 / 300 = 1.87 and text of 21 pixels; when the shorter
    // side is below 300, the unit stays 1 and the text 11.
    font.setPixelSize(static_cast<int>(std::round(11 * unit)));
    const QFontMetricsF metrics(font, painter.device());
    // The lambda holds metrics by reference, so measure must not outlive this call. It measures
    // the plain font for the device painted to, so that the boxes suit the text as drawn there.
    const TextMeasure measure{metrics.height(), [&metrics](const std::string& text) {
                                  return metrics.horizontalAdvance(QString::fromStdString(text));
                              }};
    const SensitivityGeometry chart = sensitivityGeometry(
        sensitivity, upTo, {area.left(), area.top(), area.width(), area.height()}, measure,
        decimalSeparator);
    drawTitle(painter, font, chart.title, title);
    // Without a plot, the white ground and the title are all that is drawn.
    if (chart.plotted) {
        painter.setFont(font);
        drawAxes(painter, chart, unit);
        drawLines(painter, chart, unit);
        drawChangeMarks(painter, chart, unit);
        drawCurrentText(painter, chart);
        drawLegend(painter, chart, metrics, unit);
    }
    painter.restore();
}

QString sensitivityChartTitle(const std::string& heading, const std::string& criterion) {
    return QStringLiteral("%1 selon le coefficient de %2")
        .arg(QString::fromStdString(heading), QString::fromStdString(criterion));
}

SensitivityChart::SensitivityChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SensitivityChart"));
    setMinimumSize(320, 220);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void SensitivityChart::showSensitivity(Sensitivity sensitivity, double upTo,
                                       const std::string& heading, const std::string& criterion,
                                       const RegionalSettings& settings) {
    sensitivity_ = std::move(sensitivity);
    upTo_ = upTo;
    settings_ = settings;
    title_ = sensitivityChartTitle(heading, criterion);
    // Only asks for a repaint; Qt calls paintEvent later, from the event loop, with the values
    // stored above.
    update();
}

void SensitivityChart::paintChart(QPainter& painter, const QRectF& area) const {
    paintSensitivityChart(painter, area, sensitivity_, upTo_, title_, settings_.decimalSeparator);
}

void SensitivityChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter, QRectF(rect()));
}

QByteArray SensitivityChart::imageBytes(bool svg) const {
    const QSize size(900, 560);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(title_);
        // Declared after the generator, the painter is destroyed first, which ends the painting
        // and completes the SVG in the buffer before bytes is returned.
        QPainter painter(&generator);
        paintChart(painter, QRectF(QPointF(0, 0), size));
    } else {
        // Twice the SVG's size, 1800 by 1120 pixels; the unit doubles with it, to 3.73, so the
        // proportions stay nearly the same in finer detail. The pixels start uninitialised, and
        // the chart's white fill covers them all.
        QImage image(size * 2, QImage::Format_RGB32);
        QPainter painter(&image);
        paintChart(painter, QRectF(QPointF(0, 0), size * 2));
        painter.end();
        image.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace valembra
