// A chart's text alternative: what it plots and over which range, and who
// leads it from one change of the first to the next, in French typography.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/ChartDescription.h"

using namespace valembra;

namespace {

const std::string nbsp = "\u00A0";

ReportChart chartOf(std::vector<std::string> names, std::vector<LeaderChange> changes,
                    double upTo = 20) {
    ReportChart chart;
    chart.upTo = upTo;
    chart.heading = "Total des Stratégies";
    chart.criterion = "Prix d'achat";
    chart.sensitivity.coefficient = 4;
    for (const std::string& name : names) {
        chart.sensitivity.lines.push_back({0, name, 0, 0});
    }
    if (!names.empty()) {
        chart.sensitivity.leaderAtZero = names.front();
        chart.sensitivity.leaderLineAtZero = 0;
    }
    chart.sensitivity.changes = std::move(changes);
    return chart;
}

}  // namespace

TEST(ChartDescription, SaysWhatIsPlottedAndWhoLeadsWhere) {
    const std::string plotted = "Graphique" + nbsp +
                                ": score de chaque choix (Total des Stratégies) selon le "
                                "coefficient de «" +
                                nbsp + "Prix d'achat" + nbsp + "», de 0 à ";
    struct Case {
        ReportChart chart;
        std::string expected;
    };
    const Case cases[] = {
        {chartOf({"Citadine", "Break"}, {}),
         plotted + "20, celui du document étant 4. Citadine est premier sur tout l'intervalle."},
        {chartOf({"Citadine", "Break", "SUV"}, {{3.5, "Break", 1}, {12.25, "SUV", 2}}),
         plotted + "20, celui du document étant 4. Citadine est premier jusqu'à 3,50, puis Break "
                   "jusqu'à 12,25, puis SUV."},
        // A change next to the document's coefficient keeps the decimals that
        // tell them apart; a range that is no number reads as the chart's.
        {chartOf({"A", "B"}, {{4.001, "B", 1}}, 0),
         plotted + "10, celui du document étant 4. A est premier jusqu'à 4,001, puis B."},
        {chartOf({}, {}), plotted + "20, celui du document étant 4. Aucun choix n'y figure."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chartDescription(c.chart), c.expected);
    }
}
