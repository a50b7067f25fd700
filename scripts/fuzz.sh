#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# on its corpus from fuzz/corpus for a while (FUZZ_SECONDS, 60 by default).
# Inputs found on the way go to build-fuzz/corpus; a crash stops the run and
# leaves its input in build-fuzz/findings. Skipped when clang or libFuzzer is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
targets=(read_document calculator_number calculator_keys entry_rules cell_paste spreadsheet output_text decision_table report_text html_text workbook certainty)

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found, skipped"
    exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
    echo "fuzz: libFuzzer not available to clang++, skipped"
    exit 0
fi

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVALEMBRA_BUILD_FUZZERS=ON -DVALEMBRA_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "fuzz: $target for ${seconds}s"
    (cd build-fuzz/findings &&
        "../fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
            -timeout=30 -rss_limit_mb=2048 "../corpus/$target" "../../fuzz/corpus/$target" \
            2>"$target.log") || {
        tail -n 40 "build-fuzz/findings/$target.log"
        echo "fuzz: $target failed; its input is in build-fuzz/findings"
        exit 1
    }
    grep -E 'number_of_executed_units|average_exec_per_sec|new_units_added' \
        "build-fuzz/findings/$target.log" | sed "s/^/fuzz: $target /"
done
