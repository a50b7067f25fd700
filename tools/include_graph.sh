#!/usr/bin/env bash
# Prints which folder of src/ includes which, with the number of includes,
# and fails when two folders include each other (directly).
set -euo pipefail
cd "$(dirname "$0")/../src"
edges=$(for file in $(find . -name '*.h' -o -name '*.cpp'); do
    from=$(echo "$file" | cut -d/ -f2)
    grep -oE '^#include "[a-z]+/' "$file" | sed -E 's/#include "//; s#/##' \
        | grep -vx "$from" | sed "s#^#$from #" || true
done | sort | uniq -c)
echo "$edges"
status=0
while read -r _ from to; do
    if echo "$edges" | grep -qE "^ *[0-9]+ $to $from\$"; then
        echo "cycle: $from <-> $to" >&2
        status=1
    fi
done <<<"$edges"
exit $status
