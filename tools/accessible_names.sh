#!/usr/bin/env bash
# Starts Valembra on an example under a virtual display with a window manager
# and its own accessibility bus, opens the calculator, and prints the names a
# screen reader finds (tools/accessible_names.py). Needs xvfb, openbox,
# xdotool, at-spi2-core and python3-pyatspi.
#   bash tools/accessible_names.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exec dbus-run-session -- bash -s "$build" <<'INNER'
set -u
build=$1
export DISPLAY=:${VALEMBRA_DISPLAY:-71}
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=fr_FR.UTF-8
export XDG_CONFIG_HOME=$(mktemp -d)
Xvfb "$DISPLAY" -screen 0 1280x800x24 >/dev/null 2>&1 & display=$!
sleep 1
openbox >/dev/null 2>&1 & manager=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
"./$build/valembra" examples/Voiture.vmb >/dev/null 2>&1 & program=$!
sleep 4
xdotool key alt+u; sleep 0.3; xdotool key a; sleep 1; xdotool type 12,5; sleep 1
/usr/bin/python3 tools/accessible_names.py
kill "$program" "$bus" "$manager" "$display" 2>/dev/null
rm -rf "$XDG_CONFIG_HOME"
INNER
