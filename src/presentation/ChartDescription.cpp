#include "presentation/ChartDescription.h"

#include <cmath>

#include "core/NumberText.h"
#include "presentation/AnalysisText.h"

namespace valembra {

namespace {

constexpr char decimalComma = ',';

// The range and the document's coefficient as the chart's axis reads them.
std::string axisNumber(double value) {
    return formatGeneral(value, decimalComma, 6);
}

// Who leads along the range: the first at 0, then each one that takes the
// lead, named at the coefficient where the one before gives it up.
std::string leadersSentence(const Sensitivity& sensitivity) {
    if (sensitivity.lines.empty()) {
        return "Aucun choix n'y figure.";
    }
    if (sensitivity.changes.empty()) {
        return sensitivity.leaderAtZero + " est premier sur tout l'intervalle.";
    }
    std::string sentence = sensitivity.leaderAtZero + " est premier";
    for (const LeaderChange& change : sensitivity.changes) {
        sentence += " jusqu'à " +
                    formatEnd(change.coefficient, sensitivity.coefficient, decimalComma) +
                    ", puis " + change.leader;
    }
    return sentence + ".";
}

}  // namespace

std::string chartDescription(const ReportChart& chart) {
    const double upTo = std::isfinite(chart.upTo) && chart.upTo > 0 ? chart.upTo : 10;
    return frenchSpacing(
        "Graphique : score de chaque choix (" + chart.heading + ") selon le coefficient de « " +
        chart.criterion + " », de 0 à " + axisNumber(upTo) + ", celui du document étant " +
        axisNumber(chart.sensitivity.coefficient) + ". " + leadersSentence(chart.sensitivity));
}

}  // namespace valembra
