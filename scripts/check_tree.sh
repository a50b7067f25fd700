#!/usr/bin/env bash
# Fails when a source file drifts from the repository's .clang-format, or
# when two folders of src/ include each other.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.h' '*.cpp' | xargs clang-format --dry-run -Werror
bash tools/include_graph.sh >/dev/null
