#include "results/SensitivityChart.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/NumberText.h"
#include "engine/AnalysisText.h"
#include "engine/ChartLabels.h"
#include "engine/ChartTicks.h"

namespace {

QColor lineColor(int index) {
    return QColor::fromHsv((index * 47) % 360, 200, 200);
}

}  // namespace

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
    // Every coordinate is a share of this range: it must be a width.
    upTo_ = std::isfinite(upTo) && upTo > 0 ? upTo : 10;
    settings_ = settings;
    title_ = QStringLiteral("%1 selon le coefficient de %2")
                 .arg(QString::fromStdString(heading), QString::fromStdString(criterion));
    update();
}

void SensitivityChart::paintChart(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const double unit = std::max(1.0, std::min(area.width(), area.height()) / 300.0);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::round(11 * unit)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double lineHeight = metrics.height();

    painter.setPen(Qt::black);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    // A long criterion name would run off both sides of a centred title.
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.6 * lineHeight),
                     Qt::AlignCenter,
                     QFontMetricsF(bold, painter.device())
                         .elidedText(title_, Qt::ElideRight, area.width() - lineHeight));
    painter.setFont(font);

    const char mark = settings_.decimalSeparator;
    auto number = [&](double value) {
        return QString::fromStdString(formatGeneral(std::round(value * 1e6) / 1e6, mark, 6));
    };
    const auto& lines = sensitivity_.lines;
    const double w0 = sensitivity_.coefficient;
    auto scoreAt = [&](const SensitivityLine& line, double w) {
        return line.atRun + line.slope * (w - w0);
    };
    double low = 0;
    double high = 1;
    bool any = false;
    for (const SensitivityLine& line : lines) {
        for (const double w : {0.0, upTo_}) {
            const double score = scoreAt(line, w);
            if (std::isfinite(score)) {
                low = any ? std::min(low, score) : score;
                high = any ? std::max(high, score) : score;
                any = true;
            }
        }
    }
    // Level lines still get a range; a range of 1 would be lost against
    // scores beyond 2^53.
    if (!(high > low)) {
        high = low + std::max(1.0, std::fabs(low));
    }
    const double yStep = tickStep(high - low, 6);
    low = std::floor(low / yStep) * yStep;
    high = std::ceil(high / yStep) * yStep;

    // The names of the alternatives that lead somewhere go in a column at
    // the right; the others are drawn in grey.
    std::vector<std::string> leaders;
    auto addLeader = [&](const std::string& name) {
        if (!name.empty() && std::find(leaders.begin(), leaders.end(), name) == leaders.end()) {
            leaders.push_back(name);
        }
    };
    addLeader(sensitivity_.leaderAtZero);
    for (const LeaderChange& change : sensitivity_.changes) {
        addLeader(change.leader);
    }
    double legendWidth = 0;
    for (const std::string& name : leaders) {
        legendWidth =
            std::max(legendWidth, metrics.horizontalAdvance(QString::fromStdString(name)));
    }
    legendWidth = std::min(legendWidth + 3 * lineHeight, area.width() / 3);

    const double yLabelWidth = metrics.horizontalAdvance(QStringLiteral("-0000,00")) + lineHeight;
    const QRectF plot(area.left() + yLabelWidth, area.top() + 2 * lineHeight,
                      area.width() - yLabelWidth - legendWidth - lineHeight,
                      area.height() - 4.5 * lineHeight);
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    auto x = [&](double w) { return plot.left() + plot.width() * w / upTo_; };
    auto y = [&](double score) {
        return plot.bottom() - plot.height() * (score - low) / (high - low);
    };

    // Axes and ticks.
    painter.setPen(QPen(QColor(220, 220, 220), unit * 0.8));
    const Ticks xTicks = ticksOver(0, upTo_, tickStep(upTo_, 10));
    const Ticks yTicks = ticksOver(low, high, yStep);
    for (int k = 0; k < xTicks.count; ++k) {
        painter.drawLine(QPointF(x(xTicks.at(k)), plot.top()),
                         QPointF(x(xTicks.at(k)), plot.bottom()));
    }
    for (int k = 0; k < yTicks.count; ++k) {
        painter.drawLine(QPointF(plot.left(), y(yTicks.at(k))),
                         QPointF(plot.right(), y(yTicks.at(k))));
    }
    painter.setPen(QPen(Qt::black, unit));
    painter.drawRect(plot);
    for (int k = 0; k < xTicks.count; ++k) {
        const double w = xTicks.at(k);
        painter.drawText(QRectF(x(w) - 3 * lineHeight, plot.bottom() + 0.2 * lineHeight,
                                6 * lineHeight, lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, number(w));
    }
    for (int k = 0; k < yTicks.count; ++k) {
        const double score = yTicks.at(k);
        painter.drawText(QRectF(area.left(), y(score) - lineHeight / 2,
                                yLabelWidth - 0.4 * lineHeight, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, number(score));
    }
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + 1.3 * lineHeight, plot.width(), lineHeight),
        Qt::AlignCenter, QStringLiteral("Coefficient"));

    // The lines: grey, then the leaders in colour over them.
    painter.save();
    painter.setClipRect(plot);
    auto drawLine = [&](const SensitivityLine& line) {
        painter.drawLine(QPointF(x(0), y(scoreAt(line, 0))),
                         QPointF(x(upTo_), y(scoreAt(line, upTo_))));
    };
    painter.setPen(QPen(QColor(175, 175, 175), unit));
    for (const SensitivityLine& line : lines) {
        drawLine(line);
    }
    for (std::size_t k = 0; k < leaders.size(); ++k) {
        painter.setPen(QPen(lineColor(static_cast<int>(k)), 2 * unit));
        for (const SensitivityLine& line : lines) {
            if (line.name == leaders[k]) {
                drawLine(line);
            }
        }
    }
    // The current coefficient.
    painter.setPen(QPen(Qt::black, unit, Qt::DashLine));
    painter.drawLine(QPointF(x(w0), plot.top()), QPointF(x(w0), plot.bottom()));
    painter.restore();

    // The changes of the first, marked, then labelled with the coefficient and
    // the new first where the labels find room apart.
    std::vector<QPointF> marks;
    std::vector<QString> labels;
    std::vector<LabelAnchor> anchors;
    for (const LeaderChange& change : sensitivity_.changes) {
        const auto leader = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.name == change.leader;
        });
        if (leader == lines.end()) {
            continue;
        }
        const QPointF at(x(change.coefficient), y(scoreAt(*leader, change.coefficient)));
        const QString label = QStringLiteral("%1 : %2").arg(
            QString::fromStdString(formatEnd(change.coefficient, w0, mark)),
            QString::fromStdString(change.leader));
        marks.push_back(at);
        labels.push_back(label);
        anchors.push_back({at.x(), at.y(), metrics.horizontalAdvance(label) + 4, lineHeight});
    }
    const std::vector<std::optional<LabelBox>> boxes = placeLabels(
        anchors, {plot.left(), plot.top(), plot.width(), plot.height()}, 0.4 * lineHeight);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (!boxes[k]) {
            continue;
        }
        const QRectF box(boxes[k]->left, boxes[k]->top, boxes[k]->width, boxes[k]->height);
        // A label pushed away from its point keeps a thread to it.
        const QPointF nearest(std::clamp(marks[k].x(), box.left(), box.right()),
                              std::clamp(marks[k].y(), box.top(), box.bottom()));
        if (QLineF(marks[k], nearest).length() > lineHeight) {
            painter.setPen(QPen(QColor(120, 120, 120), unit * 0.7));
            painter.drawLine(marks[k], nearest);
        }
        painter.fillRect(box, QColor(255, 255, 255, 215));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, labels[k]);
    }
    painter.setPen(QPen(Qt::black, unit));
    painter.setBrush(QColor(230, 60, 40));
    for (const QPointF& at : marks) {
        painter.drawEllipse(at, 3.5 * unit, 3.5 * unit);
    }
    painter.setBrush(Qt::NoBrush);
    // The current coefficient's value, at the foot of its line.
    const QString current = number(w0);
    const QRectF currentBox(x(w0) + 0.3 * lineHeight, plot.bottom() - 1.2 * lineHeight,
                            metrics.horizontalAdvance(current) + 4, lineHeight);
    painter.fillRect(currentBox, QColor(255, 255, 255, 215));
    painter.drawText(currentBox, Qt::AlignCenter, current);

    // The legend of the leaders.
    double legendY = plot.top();
    for (std::size_t k = 0; k < leaders.size() && legendY + lineHeight < plot.bottom(); ++k) {
        const double left = plot.right() + lineHeight;
        painter.setPen(QPen(lineColor(static_cast<int>(k)), 2 * unit));
        painter.drawLine(QPointF(left, legendY + lineHeight / 2),
                         QPointF(left + 1.5 * lineHeight, legendY + lineHeight / 2));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + 2 * lineHeight, legendY, legendWidth, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(QString::fromStdString(leaders[k]), Qt::ElideRight,
                                            legendWidth - 3 * lineHeight));
        legendY += 1.2 * lineHeight;
    }
    painter.restore();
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
        QPainter painter(&generator);
        paintChart(painter, QRectF(QPointF(0, 0), size));
    } else {
        QImage image(size * 2, QImage::Format_RGB32);
        QPainter painter(&image);
        paintChart(painter, QRectF(QPointF(0, 0), size * 2));
        painter.end();
        image.save(&buffer, "PNG");
    }
    return bytes;
}
