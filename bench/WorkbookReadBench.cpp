// Reading workbooks of the worst shapes: cells far apart, cells listed from
// the bottom up, one part named by many sheets. Each row's time follows the
// cells the sheets hold, not the coordinates they name nor the sheets that
// name them (the complexity line under each set of rows says so).

#include <benchmark/benchmark.h>

#include <string>

#include "exchange/WorkbookRead.h"
#include "exchange/ZipPackage.h"

using namespace valembra;

namespace {

const std::string spreadsheetNamespaces =
    " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// An XLSX file whose sheets (`entries` <sheet> elements, all naming one
// part) hold the rows `rows`.
std::string xlsxFile(const std::string& rows, int entries) {
    const std::string relationships =
        " xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    const std::string types =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string sheets;
    for (int sheet = 1; sheet <= entries; ++sheet) {
        sheets += "<sheet name=\"F" + std::to_string(sheet) + "\" sheetId=\"" +
                  std::to_string(sheet) + "\" r:id=\"rId1\"/>";
    }
    ZipPackage zip;
    zip.add("_rels/.rels", "<Relationships" + relationships + "><Relationship Id=\"rId1\" Type=\"" +
                               types + "officeDocument\" Target=\"xl/workbook.xml\"/>" +
                               "</Relationships>");
    zip.add("xl/workbook.xml",
            "<workbook" + spreadsheetNamespaces + "><sheets>" + sheets + "</sheets></workbook>");
    zip.add("xl/_rels/workbook.xml.rels",
            "<Relationships" + relationships + "><Relationship Id=\"rId1\" Type=\"" + types +
                "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.add("xl/worksheets/sheet1.xml", "<worksheet" + spreadsheetNamespaces + "><sheetData>" +
                                            rows + "</sheetData></worksheet>");
    return zip.bytes();
}

std::string cellAt(long long row, const std::string& column) {
    const std::string number = std::to_string(row);
    return "<row r=\"" + number + "\"><c r=\"" + column + number + "\"><v>1</v></c></row>";
}

void readAll(benchmark::State& state, const std::string& file, long long cells) {
    for (auto _ : state) {
        const Result<Workbook> reading = readWorkbook(file, WorkbookKind::Xlsx);
        if (!reading) {
            state.SkipWithError(reading.reason().detail.c_str());
            break;
        }
        benchmark::DoNotOptimize(reading.value().sheets.size());
    }
    state.SetComplexityN(cells);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["bytes"] = static_cast<double>(file.size());
}

// `count` cells in as many rows spread over the whole sheet, each in the
// last column: A1 and XFD1048576 apart, at most.
void BM_FarCells(benchmark::State& state) {
    const long long count = state.range(0);
    std::string rows;
    for (long long cell = 0; cell < count; ++cell) {
        rows += cellAt(1 + cell * (1048575 / count), cell % 2 ? "XFD" : "A");
    }
    readAll(state, xlsxFile(rows, 1), count);
}
BENCHMARK(BM_FarCells)->RangeMultiplier(8)->Range(8, 32768)->Complexity();

// The floor of the two rows above: `count` rows of one cell side by side
// from row 1 down, as spreadsheets write them.
void BM_AdjacentCells(benchmark::State& state) {
    const long long count = state.range(0);
    std::string rows;
    for (long long row = 1; row <= count; ++row) {
        rows += cellAt(row, "A");
    }
    readAll(state, xlsxFile(rows, 1), count);
}
BENCHMARK(BM_AdjacentCells)->RangeMultiplier(8)->Range(512, 262144)->Complexity();

// `count` rows of one cell, listed from row 1,048,576 upwards.
void BM_BottomUpCells(benchmark::State& state) {
    const long long count = state.range(0);
    std::string rows;
    for (long long row = 1048576; row > 1048576 - count; --row) {
        rows += cellAt(row, "A");
    }
    readAll(state, xlsxFile(rows, 1), count);
}
BENCHMARK(BM_BottomUpCells)->RangeMultiplier(8)->Range(512, 262144)->Complexity();

// One part of two far cells, named by `count` sheets: read whole, each sheet
// is a copy of the one part read; asked for the first sheet alone, as an
// import of a decision table asks, the others cost nothing.
void BM_SheetEntriesNamingOnePart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    readAll(state, xlsxFile(cellAt(1, "A") + cellAt(1048576, "XFD"), count), 2LL * count);
}
BENCHMARK(BM_SheetEntriesNamingOnePart)->RangeMultiplier(4)->Range(4, 4096)->Complexity();

void BM_FirstOfManySheetEntries(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string file = xlsxFile(cellAt(1, "A") + cellAt(1048576, "XFD"), count);
    for (auto _ : state) {
        WorkbookFile workbook(file, WorkbookKind::Xlsx);
        const Result<Workbook> reading = workbook.read({0});
        benchmark::DoNotOptimize(reading.ok() ? reading.value().sheets.size() : 0);
    }
    state.SetComplexityN(count);
    state.counters["entries"] = count;
}
BENCHMARK(BM_FirstOfManySheetEntries)->RangeMultiplier(4)->Range(4, 4096)->Complexity();

}  // namespace
