#pragma once
// The sensitivity chart of the "Simulation" page: for one criterion and one
// strategy, each alternative's score as a line over the coefficient's range,
// the current coefficient as a vertical line, and each point where the first
// alternative changes, marked and labelled. The same painting serves the
// screen, the PNG and SVG files and the printer. The figures come from
// Analysis.h (sensitivity); choosing the criterion is the page's business.

#include <QByteArray>
#include <QWidget>
#include <string>

#include "core/RegionalSettings.h"
#include "engine/Analysis.h"

namespace valembra {

// Paints the chart of `sensitivity` over 0 to `upTo` into `area` of any paint
// device, titled `title`, its numbers written with `decimalSeparator`. Pens,
// marks and text grow with the area.
void paintSensitivityChart(QPainter& painter, const QRectF& area, const Sensitivity& sensitivity,
                           double upTo, const QString& title, char decimalSeparator);

// "<heading> selon le coefficient de <criterion>".
QString sensitivityChartTitle(const std::string& heading, const std::string& criterion);

class SensitivityChart final : public QWidget {
    Q_OBJECT
public:
    explicit SensitivityChart(QWidget* parent = nullptr);

    // The lines of one criterion over 0 to `upTo` (0 to 10 when `upTo` is no
    // positive finite number), titled with the strategy's heading and the
    // criterion's name.
    void showSensitivity(Sensitivity sensitivity, double upTo, const std::string& heading,
                         const std::string& criterion, const RegionalSettings& settings);

    const Sensitivity& sensitivity() const { return sensitivity_; }

    // Paints the chart into `area` of any paint device.
    void paintChart(QPainter& painter, const QRectF& area) const;

    // The bytes of the chart as an SVG image, or else as a PNG image; where
    // they go is the caller's business.
    QByteArray imageBytes(bool svg) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Sensitivity sensitivity_;
    double upTo_ = 10;
    QString title_;
    RegionalSettings settings_;
};

}  // namespace valembra
