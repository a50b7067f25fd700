// The evaluation run on the largest document, against the floor: one bare
// pass that reads every character of the cells the run reads.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "LargeDocument.h"
#include "engine/Analysis.h"
#include "engine/Simulation.h"
#include "presentation/ResultsListing.h"

using namespace valembra;

namespace {

std::uint64_t sumCharacters(const Table& table, int lastRow, int lastColumn) {
    std::uint64_t sum = 0;
    const int last = table.lastStoredRow(lastRow);
    for (int row = 1; row <= last; ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            for (const char c : table.cell(column, row)) {
                sum += static_cast<unsigned char>(c);
            }
        }
    }
    return sum;
}

void BM_BarePassOverTheSameCells(benchmark::State& state) {
    const Document document = makeLargeDocument();
    for (auto _ : state) {
        std::uint64_t sum = sumCharacters(document.choices, 60, 1);
        sum += sumCharacters(document.criteria, 62, 2);
        sum += sumCharacters(document.ratings, document.ratings.rowCount() - 1, 2);
        sum += sumCharacters(document.comparisons, document.comparisons.rowCount() - 1, 3);
        sum += sumCharacters(document.ranks, document.ranks.rowCount() - 1, 2);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BarePassOverTheSameCells)->Unit(benchmark::kMillisecond);

void BM_EvaluateLargeDocument(benchmark::State& state) {
    Document document = makeLargeDocument();
    for (auto _ : state) {
        Evaluation evaluation = evaluate(document, "Grand.vmb");
        benchmark::DoNotOptimize(evaluation);
    }
}
BENCHMARK(BM_EvaluateLargeDocument)->Unit(benchmark::kMillisecond);

void BM_EvaluateAndListLargeDocument(benchmark::State& state) {
    Document document = makeLargeDocument();
    const RegionalSettings settings = RegionalSettings::french();
    for (auto _ : state) {
        ResultsGrid grid = layoutResults(evaluate(document, "Grand.vmb"), settings);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_EvaluateAndListLargeDocument)->Unit(benchmark::kMillisecond);

// The analysis of the run (weight intervals, agreement, contradictions), which
// "Afficher" adds to every run.
void BM_AnalyseLargeDocument(benchmark::State& state) {
    Document document = makeLargeDocument();
    const Evaluation evaluation = evaluate(document, "Grand.vmb");
    for (auto _ : state) {
        const Decision decision = readDecision(document);
        RunAnalysis analysis =
            analyse(decision, decision.weights(), firstListed(evaluation.blocks));
        benchmark::DoNotOptimize(analysis);
    }
}
BENCHMARK(BM_AnalyseLargeDocument)->Unit(benchmark::kMillisecond);

// One step of the simulation: the run scored and analysed again from the
// values already read, with one coefficient moved, as a slider moves it.
void BM_SimulationStep(benchmark::State& state) {
    Document document = makeLargeDocument();
    const Decision decision = readDecision(document);
    const Simulation simulation(decision, decision.weights());
    std::vector<double> coefficients = decision.weights();
    int tenths = 0;
    for (auto _ : state) {
        coefficients[7] = (tenths++ % 100) / 10.0;
        SimulationStep step = simulation.step(coefficients);
        benchmark::DoNotOptimize(step);
    }
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMillisecond);

}  // namespace
