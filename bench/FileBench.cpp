// Saving and loading the largest document, next to the floor: a plain write
// (with and without flushing to the disk) and a plain read of a file of the
// same size. The in-memory writer and reader show the share of the format.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "LargeDocument.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"

using namespace valembra;

namespace {

// Built on the first call and kept for the life of the process, so later calls cost only the
// return of a reference.
const Document& largeDocument() {
    static const Document document = makeLargeDocument();
    return document;
}

// The plain writes and reads use these bytes, which keeps their files the same size as the
// format's own output.
const std::string& largeBytes() {
    static const std::string bytes = writeVmb(largeDocument());
    return bytes;
}

// The folder is made once per process and shared; each benchmark passes its own file name, so none
// overwrites another's file. mkdtemp fills in the X's in place, which is why the pattern is a
// writable string.
std::string scratchPath(const char* name) {
    static const std::string folder = [] {
        std::string pattern = "/tmp/valembra-bench-XXXXXX";
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder + "/" + name;
}

// Called after the timed loop, when iterations() is final. The rate needs the bytes of all
// iterations together, while the counter shows the size of one pass.
void countBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(largeBytes().size()));
    state.counters["bytes"] = static_cast<double>(largeBytes().size());
}

void plainWrite(const std::string& path, const std::string& bytes, bool flush) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes where it stopped: if 60 of 100
    // bytes go first, the next call starts at 60 and asks for 40. A result of zero or less ends
    // it.
    while (done < bytes.size()) {
        const ssize_t count = ::write(file, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    // Without fsync the time covers handing the bytes to the system, not their arrival on the
    // disk.
    if (flush) {
        ::fsync(file);
    }
    ::close(file);
}

// Every byte of a file read through one reused buffer, its line ends
// counted as `wc -l` does: the least a reading of the file can cost.
std::size_t plainRead(const std::string& path) {
    std::size_t lineEnds = 0;
    const int file = ::open(path.c_str(), O_RDONLY);
    char buffer[1 << 16];
    // read gives 0 at the end of the file and a negative value on failure, and both end the loop.
    // Only the first count bytes are fresh: a file of 200,000 bytes fills the buffer three times,
    // then leaves 3,392 in it.
    for (ssize_t count; (count = ::read(file, buffer, sizeof buffer)) > 0;) {
        lineEnds += static_cast<std::size_t>(std::count(buffer, buffer + count, '\n'));
    }
    ::close(file);
    return lineEnds;
}

void BM_SaveLargeDocument(benchmark::State& state) {
    const std::string path = scratchPath("large.vmb");
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveVmbFile(largeDocument(), path));
    }
    countBytes(state);
}

void BM_PlainWriteFlushed(benchmark::State& state) {
    const std::string path = scratchPath("plain-flushed.bin");
    for (auto _ : state) {
        plainWrite(path, largeBytes(), true);
    }
    countBytes(state);
}

void BM_PlainWrite(benchmark::State& state) {
    const std::string path = scratchPath("plain.bin");
    for (auto _ : state) {
        plainWrite(path, largeBytes(), false);
    }
    countBytes(state);
}

void BM_LoadLargeDocument(benchmark::State& state) {
    const std::string path = scratchPath("load.vmb");
    // Written before the loop, so that only the loading is timed.
    plainWrite(path, largeBytes(), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadVmbFile(path));
    }
    countBytes(state);
}

void BM_PlainRead(benchmark::State& state) {
    const std::string path = scratchPath("read.bin");
    plainWrite(path, largeBytes(), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead(path));
    }
    countBytes(state);
}

void BM_WriteVmbInMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeVmb(largeDocument()));
    }
    countBytes(state);
}

void BM_ReadVmbInMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(readVmb(largeBytes()));
    }
    countBytes(state);
}

// Wall-clock time is used for the rates, since waiting for the disk takes no processor time.
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteFlushed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadLargeDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteVmbInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadVmbInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
