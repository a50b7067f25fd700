#!/usr/bin/env bash
# Builds Valembra and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there. Any
# report stops the test that made it, so the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVALEMBRA_SANITIZE=ON >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The packaging tests check the installed tree, not the code: the plain build
# has run them already.
ctest --test-dir build-asan --output-on-failure --timeout 600 -j 2 -E '^desktop_'
