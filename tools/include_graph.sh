#!/usr/bin/env bash
# Prints which folder of src/ includes which, with the number of includes,
# and checks every include between folders against their order in README.md.
# The "## Source tree" block lists the folders of src/ from the top down; a
# file includes only from its own folder and from folders listed below it.
# So no two folders include each other, directly or round a cycle. Fails on
# an include that goes up the list, and when the list and src/ disagree
# about which folders there are.
set -euo pipefail
cd "$(dirname "$0")/.."

# The "  name/" lines of the README's block under "## Source tree", between
# the line "src/" and the line "tests/", top first.
order=$(awk '
    /^## / { section = ($0 == "## Source tree") }
    section && /^```/ { block = !block; listing = 0; next }
    section && block && /^src\/[[:space:]]*$/ { listing = 1; next }
    section && block && /^tests\// { listing = 0 }
    listing && match($0, /^  [^[:space:]\/]+\//) { print substr($0, 3, RLENGTH - 3) }
' README.md)
folders=$(find src -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

status=0
if [ -z "$order" ]; then
    echo "include check: README.md lists no folder of src/ under \"## Source tree\"" >&2
    exit 1
fi
for folder in $(sort <<<"$order" | uniq -d); do
    echo "include check: README.md lists src/$folder/ twice" >&2
    status=1
done
for folder in $(comm -13 <(sort -u <<<"$order") <(echo "$folders")); do
    echo "include check: src/$folder/ is missing from the source tree in README.md" >&2
    status=1
done
for folder in $(comm -23 <(sort -u <<<"$order") <(echo "$folders")); do
    echo "include check: README.md lists src/$folder/, which does not exist" >&2
    status=1
done
[ "$status" -eq 0 ] || exit 1

# Every quoted include of src/ as "file:line<TAB>included path".
includes=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 awk '
        match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"/) {
            line = substr($0, RSTART, RLENGTH)
            sub(/^[^"]*"/, "", line)
            sub(/"$/, "", line)
            print FILENAME ":" FNR "\t" line
        }')

# The edges of the graph as "from to", one per include; the faults on
# standard error. An include whose first part is no folder of src/ stays
# inside its own folder (a subfolder of it).
edges=$(awk -F'\t' -v order="$order" '
    BEGIN {
        count = split(order, names, "\n")
        for (i = 1; i <= count; ++i) rank[names[i]] = i
    }
    {
        where = $1
        split(where, parts, "/")
        from = parts[2]
        target = $2
        if (target ~ /(^|\/)\.\.\//) {
            printf "include check: %s: #include \"%s\" climbs out of its folder;" \
                " name the folder of src/ instead\n", where, target > "/dev/stderr"
            faults = 1
            next
        }
        slash = index(target, "/")
        if (slash == 0) next
        to = substr(target, 1, slash - 1)
        if (!(to in rank) || to == from) next
        print from, to
        if (rank[to] < rank[from]) {
            printf "include check: %s: #include \"%s\" goes up: README.md lists %s/ above" \
                " %s/, so %s/ may not include from it\n", where, target, to, from, from \
                > "/dev/stderr"
            faults = 1
        }
    }
    END { exit faults }
' <<<"$includes") || status=1

if [ -n "$edges" ]; then
    sort <<<"$edges" | uniq -c
fi
exit $status
