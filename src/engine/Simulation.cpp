#include "engine/Simulation.h"

#include <algorithm>
#include <utility>

#include "core/NumberText.h"
#include "document/PageFormat.h"
#include "document/ValueBounds.h"

Simulation::Simulation(RunReading reading, std::vector<CriterionWeight> documentWeights)
    : reading_(std::move(reading)), documentWeights_(std::move(documentWeights)) {
    for (const NamedAlternative& alternative : reading_.alternatives) {
        names_[alternative.entry] = alternative.name;
    }
    std::vector<double> coefficients;
    for (const CriterionWeight& weight : documentWeights_) {
        coefficients.push_back(weight.weight);
    }
    setDocumentCoefficients(coefficients);
}

// Every coefficient is brought into the bounds a run reads a coefficient cell
// with, whoever gives it: the scores stay finite and the sliders whole.
std::vector<CriterionWeight> Simulation::weightsOf(const std::vector<double>& coefficients) const {
    std::vector<CriterionWeight> weights = documentWeights_;
    for (std::size_t c = 0; c < weights.size() && c < coefficients.size(); ++c) {
        weights[c].weight = countedCoefficient(coefficients[c]);
    }
    return weights;
}

Simulation::Sorted Simulation::sorted(const std::vector<double>& coefficients) const {
    Sorted result;
    const std::array<ScoreList, 4> byEntry = readingScores(reading_, weightsOf(coefficients));
    for (int s = 0; s < strategyCount; ++s) {
        for (int entry = 0; entry < alternativeRows; ++entry) {
            result.entries[s][entry] = entry;
        }
        result.scores[s] = byEntry[s];
        // The run's own sort, so that level scores keep the run's order.
        sortList(result.entries[s], result.scores[s]);
    }
    return result;
}

void Simulation::setDocumentCoefficients(const std::vector<double>& coefficients) {
    for (std::size_t c = 0; c < documentWeights_.size() && c < coefficients.size(); ++c) {
        documentWeights_[c].weight = countedCoefficient(coefficients[c]);
    }
    const Sorted document = sorted(coefficients);
    for (int s = 0; s < strategyCount; ++s) {
        for (int place = 0; place < alternativeRows; ++place) {
            documentPlaces_[s][document.entries[s][place]] = place;
        }
    }
}

SimulationStep Simulation::step(const std::vector<double>& coefficients) const {
    const Sorted sorted = this->sorted(coefficients);
    SimulationStep step;
    ScoreLists& lists = step.lists;
    lists.criterionWeights = weightsOf(coefficients);
    const std::array<NameList*, strategyCount> names = {&lists.ratingNames, &lists.comparisonNames,
                                                        &lists.rankNames, &lists.totalNames};
    const std::array<ScoreList*, strategyCount> scores = {
        &lists.ratingScores, &lists.comparisonScores, &lists.rankScores, &lists.totalScores};
    for (int s = 0; s < strategyCount; ++s) {
        *scores[s] = sorted.scores[s];
        for (int place = 0; place < alternativeRows; ++place) {
            const int entry = sorted.entries[s][place];
            (*names[s])[place] = names_[entry];
            if (!names_[entry].empty()) {
                step.ranked[s].push_back({place + 1, names_[entry], sorted.scores[s][place],
                                          documentPlaces_[s][entry] - place});
            }
        }
    }
    step.analysis = analyse(reading_, lists, Contradictions::LeftOut);
    return step;
}

double Simulation::sliderMaximum() const {
    return coefficientRangeEnd(documentWeights_);
}

double coefficientRangeEnd(const std::vector<CriterionWeight>& weights) {
    double largest = 0;
    for (const CriterionWeight& weight : weights) {
        largest = std::max(largest, weight.weight);
    }
    return std::min(std::max(10.0, 2 * largest), largestCoefficient);
}

std::vector<CoefficientCell> coefficientChanges(const Document& document,
                                                const std::vector<double>& coefficients,
                                                char decimalSeparator) {
    std::vector<CoefficientCell> changes;
    std::size_t c = 0;
    const int last = document.criteria.lastStoredRow(lastInputRow);
    for (int row = 1; row <= last && c < coefficients.size(); ++row) {
        if (document.criteria.cell(1, row).empty()) {
            continue;
        }
        const double coefficient = coefficients[c++];
        // The weight the run reads from the cell, an empty one counted as 1:
        // a coefficient left as the run counted it stays empty.
        if (criterionWeight(document.criteria, row) != coefficient) {
            changes.push_back({row, formatGeneral(coefficient, decimalSeparator)});
        }
    }
    return changes;
}

bool writeCoefficients(Document& document, const std::vector<double>& coefficients,
                       char decimalSeparator) {
    const auto changes = coefficientChanges(document, coefficients, decimalSeparator);
    for (const CoefficientCell& cell : changes) {
        document.criteria.setCell(2, cell.row, cell.text);
    }
    if (!changes.empty()) {
        document.modified = true;
    }
    return !changes.empty();
}

int replaceCoefficient(Document& document, const std::string& name, const std::string& value) {
    int replaced = 0;
    const int last = document.criteria.lastStoredRow(lastInputRow);
    for (int row = 1; row <= last; ++row) {
        if (!name.empty() && document.criteria.cell(1, row) == name) {
            document.criteria.setCell(2, row, value);
            ++replaced;
        }
    }
    return replaced;
}
