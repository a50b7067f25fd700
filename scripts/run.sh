#!/usr/bin/env bash
# Installs what is missing, builds Valembra and starts it. Without a display
# it runs under a virtual one (xvfb-run); see README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The program alone: the tests are the test command's to build.
bash scripts/build.sh valembra
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/valembra "$@"
else
    exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/valembra "$@"
fi
