// The derived pages of the largest document, one by one: laying each out
// again with its values in place, and showing Comparaisons in a real document
// window (layout, grid refresh, cursor), each next to its floor, a bare pass
// that copies the same cells into a vector. With --write FILE it writes the
// largest document to FILE (with --write-pairs-open FILE, its notes left
// empty); with --peak-memory FILE it opens FILE in a
// document window, shows the derived pages a hundred times and prints the
// process's peak resident memory, so that nothing else is counted.
// It also holds the floor of loading the document file: the same bytes
// read and cut into one string per cell, and the cell commands' pastes in a
// window: a whole derived page over its own layout, and a block of 60 rows
// of 62 names over "Choix".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "LargeDocument.h"
#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "editing/CellClipboard.h"
#include "editor/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

using namespace valembra;

namespace {

const Document& largeDocument() {
    static const Document document = [] {
        Document laidOut = makeLargeDocument();
        for (const Page page : derivedPages) {
            layOutPage(laidOut, page);
        }
        return laidOut;
    }();
    return document;
}

// Every cell a layout of `page` leaves, copied into a vector.
void copyCells(const Table& table, std::vector<std::string>& cells) {
    cells.clear();
    for (int row = 1; row < table.storedRowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            cells.emplace_back(table.cell(column, row));
        }
    }
}

void BM_LayOutPage(benchmark::State& state) {
    const Page page = derivedPages[state.range(0)];
    Document document = largeDocument();
    for (auto _ : state) {
        layOutPage(document, page);
        benchmark::DoNotOptimize(document.table(page)->storedRowCount());
    }
    state.counters["rows"] = document.table(page)->storedRowCount();
}
BENCHMARK(BM_LayOutPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CopyPageCells(benchmark::State& state) {
    const Page page = derivedPages[state.range(0)];
    const Table& table = *largeDocument().table(page);
    std::vector<std::string> cells;
    for (auto _ : state) {
        copyCells(table, cells);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_CopyPageCells)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The floor of loading: the same file read with plain reads, its lines cut
// at CR LF and tabs into one string per cell.
void BM_ReadFileIntoCells(benchmark::State& state) {
    const std::string path = "/tmp/valembra-read-floor.vmb";
    saveVmbFile(largeDocument(), path);
    std::vector<std::string> cells;
    for (auto _ : state) {
        std::string bytes;
        std::ifstream in(path, std::ios::binary);
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        cells.clear();
        std::size_t start = 0;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (bytes[at] == '\t' || bytes[at] == '\r') {
                cells.emplace_back(bytes, start, at - start);
                start = at + (bytes[at] == '\r' ? 2 : 1);
            }
        }
        benchmark::DoNotOptimize(cells.data());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadFileIntoCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// A document window holding a document read from a file, as "&Ouvrir"
// reads it.
class DocumentWindowOn {
public:
    explicit DocumentWindowOn(const std::string& path) : window_(prompts_, settings_) {
        window_.load(path);
        window_.resize(900, 600);
        window_.show();
    }
    void showPage(Page page) { window_.pages()->setCurrentIndex(static_cast<int>(page)); }
    DocumentWindow& window() { return window_; }
    int rows() { return window_.document().comparisons.rowCount(); }

private:
    QtPrompts prompts_;
    RegionalSettings settings_ = RegionalSettings::french();
    DocumentWindow window_;
};

void BM_ShowComparaisons(benchmark::State& state) {
    const std::string path = "/tmp/valembra-page-bench.vmb";
    saveVmbFile(largeDocument(), path);
    DocumentWindowOn window(path);
    std::remove(path.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        window.showPage(Page::Choices);
        state.ResumeTiming();
        window.showPage(Page::Comparisons);
        QApplication::processEvents();
    }
    state.counters["rows"] = window.rows();
}
BENCHMARK(BM_ShowComparaisons)->Unit(benchmark::kMillisecond);

// The page's values changed, each still in its range: the text a paste of
// the whole page brings.
std::string otherValuesOf(Page page) {
    Document document = largeDocument();
    Table& table = *document.table(page);
    const RegionalSettings french = RegionalSettings::french();
    for (int row = 1; row < table.storedRowCount(); ++row) {
        const auto value = parseInteger(table.cell(2, row));
        if (!value) {
            continue;  // a title row
        }
        switch (page) {
            case Page::Ratings:
                table.setCell(2, row, std::to_string((*value + 1) % 10));
                break;
            case Page::Comparisons:
                table.setCell(2, row, std::to_string(9 - *value));
                table.setCell(3, row, std::to_string(*value));
                break;
            default:
                table.setCell(2, row, std::to_string(*value % largeAlternatives + 1));
                break;
        }
    }
    return writeTabText(copyCells(document, page, usedRange(table), french));
}

// Ctrl+A, Ctrl+V of a whole derived page with other values, taken back
// outside the timing.
void BM_PastePage(benchmark::State& state) {
    const Page page = derivedPages[state.range(0)];
    const std::string path = "/tmp/valembra-paste-bench.vmb";
    saveVmbFile(largeDocument(), path);
    DocumentWindowOn window(path);
    std::remove(path.c_str());
    window.showPage(page);
    const QString text = QString::fromStdString(otherValuesOf(page));
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        window.window().selectAllCells();
        window.window().pasteCells();
        QApplication::processEvents();
        state.PauseTiming();
        window.window().undo();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.window().document().table(page)->storedRowCount();
}
BENCHMARK(BM_PastePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Ctrl+V of 60 rows of 62 names on "Choix": the first name of each row
// renames an alternative, so the derived pages are laid out again; the
// other 61 are refused.
void BM_PasteBlockOnChoices(benchmark::State& state) {
    const std::string path = "/tmp/valembra-paste-bench.vmb";
    saveVmbFile(largeDocument(), path);
    DocumentWindowOn window(path);
    std::remove(path.c_str());
    window.showPage(Page::Choices);
    CellBlock block;
    for (int row = 1; row <= largeAlternatives; ++row) {
        std::vector<std::string>& names = block.emplace_back();
        for (int column = 1; column <= largeCriteria; ++column) {
            names.push_back("Nom " + std::to_string(row) + "." + std::to_string(column));
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(writeTabText(block)));
    for (auto _ : state) {
        window.window().grid(Page::Choices)->setCurrentCell(1, 1);
        window.window().pasteCells();
        QApplication::processEvents();
        state.PauseTiming();
        window.window().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteBlockOnChoices)->Unit(benchmark::kMillisecond);

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return 0;
}

int printPeakMemory(const std::string& path) {
    DocumentWindowOn window(path);
    for (int layout = 0; layout < 100; ++layout) {
        window.showPage(Page::Choices);
        window.showPage(derivedPages[layout % 3]);
        QApplication::processEvents();
    }
    std::printf("peak_kB,%ld\nresident_kB,%ld\n", statusKilobytes("VmHWM:"),
                statusKilobytes("VmRSS:"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0) {
        return saveVmbFile(makeLargeDocument(), argv[2]).ok() ? 0 : 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--write-pairs-open") == 0) {
        return saveVmbFile(makeLargeDocumentWithPairsOpen(), argv[2]).ok() ? 0 : 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--peak-memory") == 0) {
        return printPeakMemory(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
