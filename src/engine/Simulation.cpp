/*
 * Replays the scoring of a run with other coefficients, and carries chosen coefficients back into
 * the document. Simulation bounds the coefficients, scores them through its terms, sorts each
 * strategy and compares every entry's place with the one it holds at the document's weights. Those
 * reference places are computed in the constructor and again whenever setDocumentCoefficients is
 * called; a step changes no state. The free functions at the end work on the document's cells
 * alone, so after a write the caller has to pass the new coefficients to the simulation itself.
 */
#include "engine/Simulation.h"

#include <algorithm>
#include <utility>

#include "core/NumberText.h"
#include "document/Decision.h"
#include "document/PageFormat.h"
#include "document/ValueBounds.h"

namespace valembra {

// terms_ is built from the member decision_, the parameter having been moved from; this relies on
// decision_ being declared before terms_.
Simulation::Simulation(Decision decision, std::vector<double> documentWeights)
    : decision_(std::move(decision)),
      terms_(decision_),
      documentWeights_(std::move(documentWeights)) {
    for (const DecisionAlternative& alternative : decision_.alternatives) {
        names_[alternative.entry] = alternative.name;
    }
    setDocumentCoefficients(documentWeights_);
}

// Every coefficient is brought into the bounds a run reads a coefficient cell
// with, whoever gives it: the scores stay finite and the sliders whole.
std::vector<double> Simulation::weightsOf(const std::vector<double>& coefficients) const {
    std::vector<double> weights = documentWeights_;
    // Surplus coefficients are ignored, and a criterion without one keeps its document weight.
    for (std::size_t c = 0; c < weights.size() && c < coefficients.size(); ++c) {
        weights[c] = countedCoefficient(coefficients[c]);
    }
    return weights;
}

Simulation::Sorted Simulation::sorted(const std::vector<double>& weights) const {
    StrategyScores scores;
    terms_.scoreAll(weights.data(), scores);
    Sorted result;
    for (int s = 0; s < strategyCount; ++s) {
        // The run's own sort, so that level scores keep the run's order.
        result[s] = sortScores(decision_, scores[s]);
    }
    return result;
}

void Simulation::setDocumentCoefficients(const std::vector<double>& coefficients) {
    // weightsOf returns a new vector before the assignment, so the constructor can pass
    // documentWeights_ itself as the argument.
    documentWeights_ = weightsOf(coefficients);
    const Sorted document = sorted(documentWeights_);
    for (int s = 0; s < strategyCount; ++s) {
        for (int place = 0; place < alternativeRows; ++place) {
            // Inverts the sorted list, from place to entry into entry to place, so that a step
            // finds an entry's former place directly. Places count from 0 here.
            documentPlaces_[s][document[s].entries[place]] = place;
        }
    }
}

SimulationStep Simulation::step(const std::vector<double>& coefficients) const {
    SimulationStep step;
    step.weights = weightsOf(coefficients);
    const Sorted sorted = this->sorted(step.weights);
    std::array<std::string, strategyCount> first;
    for (int s = 0; s < strategyCount; ++s) {
        for (int place = 0; place < alternativeRows; ++place) {
            const int entry = sorted[s].entries[place];
            // Entries without a name are left out of the list but still use up their place, so
            // numbers may have gaps.
            if (!names_[entry].empty()) {
                // The list is still empty only at the first named entry, which is the strategy's
                // leader handed to the analysis; without any named entry it stays an empty string.
                if (step.ranked[s].empty()) {
                    first[s] = names_[entry];
                }
                // An entry at place 3 with the document's coefficients and now at place 1 gets 3 -
                // 1 = 2 places gained, and is numbered 2.
                step.ranked[s].push_back({place + 1, names_[entry], sorted[s].scores[place],
                                          documentPlaces_[s][entry] - place});
            }
        }
    }
    step.analysis = analyse(terms_, decision_, step.weights, first, Contradictions::LeftOut);
    return step;
}

double Simulation::sliderMaximum() const {
    return coefficientRangeEnd(documentWeights_);
}

double coefficientRangeEnd(const std::vector<double>& weights) {
    double largest = 0;
    for (const double weight : weights) {
        largest = std::max(largest, weight);
    }
    // Weights of 3 and 8 give 16; weights of 2 and 4, or none at all, give 10. The cap is applied
    // last, so it wins over both.
    return std::min(std::max(10.0, 2 * largest), largestCoefficient);
}

std::vector<CoefficientCell> coefficientChanges(const Document& document,
                                                const std::vector<double>& coefficients,
                                                char decimalSeparator) {
    std::vector<CoefficientCell> changes;
    const std::vector<DecisionCriterion> criteria = readCriteria(document.criteria);
    // Coefficients pair with the criteria by position in what readCriteria returns, not by sheet
    // row; the row to write comes from the criterion.
    for (std::size_t c = 0; c < criteria.size() && c < coefficients.size(); ++c) {
        // The weight the run reads from the cell, an empty one counted as 1:
        // a coefficient left as the run counted it stays empty.
        if (coefficientWeight(criteria[c].coefficient) != coefficients[c]) {
            changes.push_back({criteria[c].row, formatGeneral(coefficients[c], decimalSeparator)});
        }
    }
    return changes;
}

bool writeCoefficients(Document& document, const std::vector<double>& coefficients,
                       char decimalSeparator) {
    // The whole list of changes is made before the first cell is written, so no comparison sees a
    // half-updated page.
    const auto changes = coefficientChanges(document, coefficients, decimalSeparator);
    for (const CoefficientCell& cell : changes) {
        document.criteria.setCell(2, cell.row, cell.text);
    }
    return !changes.empty();
}

int replaceCoefficient(Document& document, const std::string& name, const std::string& value) {
    int replaced = 0;
    const int last = document.criteria.lastStoredRow(lastInputRow);
    for (int row = 1; row <= last; ++row) {
        // An empty name matches no row, which keeps unnamed rows from being overwritten. Rows that
        // share the name are all replaced, and each counts even if it already held the value.
        if (!name.empty() && document.criteria.cell(1, row) == name) {
            document.criteria.setCell(2, row, value);
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace valembra
