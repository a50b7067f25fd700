// The analysis of a run on the largest document, against one evaluation run
// of the same document.

#include <benchmark/benchmark.h>

#include "LargeDocument.h"
#include "engine/Analysis.h"
#include "engine/ResultsListing.h"

namespace {

void BM_EvaluateLargeDocumentOnce(benchmark::State& state) {
    Document document = makeLargeDocument();
    Engine engine;
    for (auto _ : state) {
        Evaluation evaluation = evaluate(document, engine, "Grand.vmb");
        benchmark::DoNotOptimize(evaluation);
    }
}
BENCHMARK(BM_EvaluateLargeDocumentOnce)->Unit(benchmark::kMillisecond);

void BM_AnalyseLargeDocument(benchmark::State& state) {
    Document document = makeLargeDocument();
    Engine engine;
    evaluate(document, engine, "Grand.vmb");
    for (auto _ : state) {
        RunAnalysis analysis = analyse(document, engine);
        benchmark::DoNotOptimize(analysis);
    }
}
BENCHMARK(BM_AnalyseLargeDocument)->Unit(benchmark::kMillisecond);

}  // namespace
