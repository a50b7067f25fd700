#!/usr/bin/env bash
# The valembra command as built: what needs no window runs without any Qt
# library, and a start with windows goes on in the window program.
#   command_test.sh BUILD_DIR EXAMPLE.vmb
set -euo pipefail

build=$1
example=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The libraries the dynamic loader brings in for a headless run.
loaded=$(LD_DEBUG=libs "$build/valembra" --evaluate "$example" --json 2>&1 >/dev/null |
    sed -n 's/.*calling init: //p')
if grep -q "libQt6" <<<"$loaded"; then
    fail "--evaluate loads $(grep -o 'libQt6[A-Za-z]*' <<<"$loaded" | sort -u | tr '\n' ' ')"
fi
if ldd "$build/valembra" | grep -q "libQt6"; then
    fail "valembra links $(ldd "$build/valembra" | grep -o 'libQt6[A-Za-z]*' | sort -u | tr '\n' ' ')"
fi
"$build/valembra" --evaluate "$example" | grep -q "Total des Stratégies" || fail "--evaluate"
set +e
"$build/valembra" --no-such-option 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || fail "an unknown option exits with $status, not 2"

# Without an option the process becomes the window program.
QT_QPA_PLATFORM=offscreen "$build/valembra" "$example" >/dev/null 2>&1 &
pid=$!
became=""
for _ in $(seq 50); do
    became=$(readlink "/proc/$pid/exe" || true)
    [[ "$became" == */valembra-windows ]] && break
    sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[[ "$became" == */valembra-windows ]] || fail "the windows start in '$became', not the window program"

[ "$failures" -eq 0 ] || exit 1
echo "command: ok"
