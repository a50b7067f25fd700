#!/usr/bin/env bash
# Retakes the pictures of the README (docs/main-window.png and
# docs/results-window.png) and of the guide (src/shell/guide/*.png): builds
# valembra_screenshots and runs it under a virtual display, from the example
# documents. Run it again whenever the windows change.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target valembra_screenshots
mkdir -p docs
# The interface is French: so are the numbers and the time in the pictures.
LANG=fr_FR.UTF-8 LC_ALL= xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/valembra_screenshots" docs src/shell/guide examples/Fournisseur.vmb examples/Voiture.vmb
echo "Wrote docs/main-window.png, docs/results-window.png and the guide's pictures"
