#!/usr/bin/env bash
# Fails when a source file drifts from the repository's .clang-format, or
# when the includes of src/, the libraries' links and README.md's source tree
# disagree (tools/include_graph.sh, on the configured tree build/, or the
# one given).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.h' '*.cpp' | xargs clang-format --dry-run -Werror
bash tools/include_graph.sh "$@" >/dev/null
