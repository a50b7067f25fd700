#!/usr/bin/env bash
# Installs what is missing, builds everything, checks the tree's format and
# include graph (against the targets the build configured) and runs every
# test; then the same tests again under the address and undefined-behaviour
# sanitizers, and a short run of each fuzz target (FUZZ_SECONDS, a minute by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bash scripts/check_tree.sh
# The tools that write the examples and the pictures are built too, so that
# a change of an interface they use cannot leave them broken unseen.
cmake --build build --target valembra_make_examples valembra_screenshots
ctest --test-dir build --output-on-failure --timeout 300 -j 2
bash scripts/sanitize.sh
bash scripts/fuzz.sh
