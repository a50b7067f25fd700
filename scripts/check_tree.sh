#!/usr/bin/env bash
# Fails when a source file drifts from the repository's .clang-format, or
# when a file of src/ includes from a folder that README.md's source tree
# lists above its own (tools/include_graph.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.h' '*.cpp' | xargs clang-format --dry-run -Werror
bash tools/include_graph.sh >/dev/null
