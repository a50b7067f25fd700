#pragma once
// What-if runs over the decision a run has read: the coefficients of the
// criteria move, the pages are never read again. Each step scores the
// alternatives as the run would with those coefficients, analyses the result,
// and tells how far each alternative moved against the document's own
// coefficients. sliders, lists and charts are the simulation page's business.

#include <array>
#include <string>
#include <vector>

#include "document/Document.h"
#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "engine/Scoring.h"

namespace valembra {

// One alternative in a simulated list, best first.
struct RankedEntry {
    int number = 0;  // its place, as the results grid numbers it
    std::string name;
    double score = 0;
    // Places gained against the document's coefficients (negative: lost).
    int placeChange = 0;
};

struct SimulationStep {
    std::vector<double> weights;  // the coefficients as the step counts them
    // Without the contradictions: they do not depend on the coefficients, and
    // the run's own analysis has them.
    RunAnalysis analysis;
    std::array<std::vector<RankedEntry>, strategyCount> ranked;  // in Strategy order
};

class Simulation {
public:
    // The decision of a run and the weights that run used, one per
    // criterion. Here, as in every step, coefficients count within their
    // bounds (ValueBounds.h).
    Simulation(Decision decision, std::vector<double> documentWeights);

    const Decision& decision() const { return decision_; }
    const std::vector<double>& documentWeights() const { return documentWeights_; }

    // Scores and analyses the run with these coefficients, one per criterion
    // of the document's weights, in the same order.
    SimulationStep step(const std::vector<double>& coefficients) const;

    // Makes these coefficients the document's own, the ones place changes are
    // measured against (after they were written into "Critères").
    void setDocumentCoefficients(const std::vector<double>& coefficients);

    // The largest coefficient a slider offers: coefficientRangeEnd of the
    // document's weights.
    double sliderMaximum() const;

private:
    std::vector<double> weightsOf(const std::vector<double>& coefficients) const;
    // By strategy, the sorted entries, best first, and their scores.
    using Sorted = std::array<SortedScores, strategyCount>;
    Sorted sorted(const std::vector<double>& weights) const;

    Decision decision_;
    ScoringTerms terms_;  // of decision_, laid out once for every step
    std::vector<double> documentWeights_;
    NameList names_;                                                                // by entry
    std::array<std::array<int, alternativeRows>, strategyCount> documentPlaces_{};  // by entry
};

// The end of the coefficients a slider or a chart covers: the larger of 10
// and twice the largest of these weights, but never more than a coefficient
// may be (largestCoefficient, ValueBounds.h).
double coefficientRangeEnd(const std::vector<double>& weights);

// One coefficient cell of "Critères" (column 2) and its new text.
struct CoefficientCell {
    int row = 0;
    std::string text;
};

// The cells to write so that the named rows of "Critères" (rows 1 to 62, one
// coefficient per named row, in order) read these coefficients: only those
// whose weight differs, written with the given decimal separator.
std::vector<CoefficientCell> coefficientChanges(const Document& document,
                                                const std::vector<double>& coefficients,
                                                char decimalSeparator);

// Writes those cells; true when one changed.
// Returns whether any changed.
bool writeCoefficients(Document& document, const std::vector<double>& coefficients,
                       char decimalSeparator);

// Puts `value` in place of the coefficient of every named row of "Critères"
// called `name` and gives how many there are (0: no such criterion).
int replaceCoefficient(Document& document, const std::string& name, const std::string& value);

}  // namespace valembra
