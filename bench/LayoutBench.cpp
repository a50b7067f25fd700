// Laying out the derived pages of the largest document, next to the floor:
// a bare loop that writes the same cell texts into a plain vector.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "LargeDocument.h"
#include "document/DerivedPages.h"

using namespace valembra;

namespace {

void layOutAll(Document& document) {
    layOutRatings(document);
    layOutComparisons(document);
    layOutRanks(document);
}

// The texts the three layouts write, one string per cell, into a vector.
void BM_Floor(benchmark::State& state) {
    const Document inputs = makeLargeInputs();
    std::vector<std::string> names;
    for (int row = 1; row <= largeAlternatives; ++row) {
        names.emplace_back(inputs.choices.cell(1, row));
    }
    const std::string indent(10, ' ');
    for (auto _ : state) {
        std::vector<std::string> cells;
        for (int criterion = 1; criterion <= largeCriteria; ++criterion) {
            for (int page = 0; page < 2; ++page) {
                cells.emplace_back(inputs.criteria.cell(1, criterion));
                cells.push_back("////////////");
                cells.push_back(std::to_string(cells.size()));
                for (const std::string& name : names) {
                    cells.push_back(indent + name);
                    cells.push_back(std::string());
                    cells.push_back(std::to_string(cells.size()));
                }
            }
            cells.emplace_back(inputs.criteria.cell(1, criterion));
            cells.push_back("////////");
            cells.push_back("////////");
            cells.push_back(std::to_string(cells.size()));
            for (std::size_t a = 0; a < names.size(); ++a) {
                for (std::size_t b = a + 1; b < names.size(); ++b) {
                    cells.push_back(indent + names[a] + " / " + names[b]);
                    cells.push_back(std::string());
                    cells.push_back(std::string());
                    cells.push_back(std::to_string(cells.size()));
                }
            }
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// First layout of a fresh document: every cell is new.
void BM_LayOutFreshPages(benchmark::State& state) {
    const Document inputs = makeLargeInputs();
    for (auto _ : state) {
        state.PauseTiming();
        Document document = inputs;
        state.ResumeTiming();
        layOutAll(document);
        benchmark::DoNotOptimize(document.comparisons.storedRowCount());
    }
}
BENCHMARK(BM_LayOutFreshPages)->Unit(benchmark::kMillisecond);

// Showing a page again with nothing changed: every value is already in place.
void BM_LayOutAgain(benchmark::State& state) {
    Document document = makeLargeDocument();
    layOutAll(document);
    for (auto _ : state) {
        layOutAll(document);
    }
}
BENCHMARK(BM_LayOutAgain)->Unit(benchmark::kMillisecond);

// An alternative typed above all others: every row and its values move.
void BM_LayOutAfterInsertion(benchmark::State& state) {
    Document filled = makeLargeDocument();
    filled.choices.setCell(1, 60, "");  // make room: 60 alternatives at most are paired
    layOutAll(filled);
    for (auto _ : state) {
        state.PauseTiming();
        Document document = filled;
        document.choices.setCell(1, 60, document.choices.cell(1, 1));
        document.choices.setCell(1, 1, "Nouvelle alternative");
        state.ResumeTiming();
        layOutAll(document);
        benchmark::DoNotOptimize(document.comparisons.storedRowCount());
    }
}
BENCHMARK(BM_LayOutAfterInsertion)->Unit(benchmark::kMillisecond);

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// Laying out the same pages a hundred times must not grow the memory.
void BM_HundredLayoutsMemory(benchmark::State& state) {
    Document document = makeLargeDocument();
    layOutAll(document);
    const long before = residentKilobytes();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            layOutAll(document);
        }
    }
    state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - before);
    state.counters["rows"] = document.comparisons.rowCount();
}
BENCHMARK(BM_HundredLayoutsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
