#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named
# (scripts/build.sh valembra builds the program alone).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
