// The worst shapes a CSV file can give the decision-table reader: cells as
// far apart as a sheet allows (A1, XFD1, A1048576), a million rows of
// blanks before the one alternative, and a full table with a row of blanks
// as wide as the sheet. Each is read from bytes in memory into a document
// (or its refusal), next to its floor: one pass counting the line ends of
// the same bytes. The first shape is also read from its sheet alone, the
// way a workbook gives it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "exchange/CsvRead.h"
#include "exchange/DecisionTable.h"

using namespace valembra;

namespace {

constexpr int sheetRows = 1048576;
constexpr int sheetColumns = 16384;

std::string farCells() {
    return "Q" + std::string(sheetColumns - 1, ';') + "Prix\n" + std::string(sheetRows - 2, '\n') +
           "Loin\n";
}

std::string emptyRows() {
    std::string bytes = "Q;Prix;Confort\n";
    for (int row = 2; row < sheetRows; ++row) {
        bytes += "; ;\n";
    }
    return bytes + "Loin;5;6\n";
}

std::string wideRow() {
    std::string bytes = "Q";
    for (int criterion = 1; criterion <= 62; ++criterion) {
        bytes += ";Critère " + std::to_string(criterion);
    }
    bytes += '\n';
    for (int alternative = 1; alternative <= 60; ++alternative) {
        bytes += "Possibilité " + std::to_string(alternative);
        for (int criterion = 1; criterion <= 62; ++criterion) {
            bytes += ';' + std::to_string((alternative + criterion) % 10);
        }
        bytes += '\n';
    }
    for (int column = 1; column <= sheetColumns; ++column) {
        bytes += column == 1 ? " " : "; ";
    }
    return bytes + '\n';
}

void readTable(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        const Result<Workbook> reading = readCsv(bytes, "tableau");
        if (!reading) {
            state.SkipWithError(reading.reason().detail.c_str());
            break;
        }
        benchmark::DoNotOptimize(
            readDecisionTable(reading.value(), reading.value().sheets.front(), ','));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void countLineEnds(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void BM_CsvTableFarCells(benchmark::State& state) {
    readTable(state, farCells());
}
void BM_CsvTableFarCellsFloor(benchmark::State& state) {
    countLineEnds(state, farCells());
}
void BM_CsvTableEmptyRows(benchmark::State& state) {
    readTable(state, emptyRows());
}
void BM_CsvTableEmptyRowsFloor(benchmark::State& state) {
    countLineEnds(state, emptyRows());
}
void BM_CsvTableWideRow(benchmark::State& state) {
    readTable(state, wideRow());
}
void BM_CsvTableWideRowFloor(benchmark::State& state) {
    countLineEnds(state, wideRow());
}

void BM_SheetTableFarCells(benchmark::State& state) {
    Workbook workbook;
    Sheet& sheet = workbook.sheets.emplace_back("Notes");
    sheet.set(1, 1, {SheetCell::Kind::Text, workbook.addText("Q"), 0});
    sheet.set(1, sheetColumns, {SheetCell::Kind::Text, workbook.addText("Prix"), 0});
    sheet.set(sheetRows, 1, {SheetCell::Kind::Text, workbook.addText("Loin"), 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(readDecisionTable(workbook, workbook.sheets.front(), ','));
    }
}

}  // namespace

BENCHMARK(BM_CsvTableFarCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTableFarCellsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTableEmptyRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTableEmptyRowsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTableWideRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTableWideRowFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetTableFarCells)->Unit(benchmark::kMillisecond);
