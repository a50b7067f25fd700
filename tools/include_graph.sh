#!/usr/bin/env bash
# Checks the includes of src/ against the libraries CMake builds, and both
# against the order of README.md; prints which folder includes which, with
# the number of includes. Reads the target graph that configuring writes
# into a build tree (build/ by default, or the folder given):
#   - a file includes from another folder of src/ only if every target that
#     builds it links a target of that folder, directly or through others
#     (a header goes with the source of the same name; a header without one
#     with every target of its folder);
#   - the "## Source tree" block of README.md lists the folders of src/ from
#     the top down, each once, and no target of a folder links a target of a
#     folder listed above its own: so no two folders include each other,
#     directly or round a cycle;
#   - no target set down as Qt-free (valembra_qt_free in CMake) links Qt,
#     directly or through another target.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
graph="$build/target_graph.txt"

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "include check: $build/ is not configured; run bash scripts/build.sh first" >&2
    exit 1
fi
# A graph older than a CMakeLists.txt is written again.
if [ ! -f "$graph" ] || [ -n "$(find . -path "./$build" -prune -o -name CMakeLists.txt \
    -newer "$graph" -print -quit)" ]; then
    cmake -S . -B "$build" >/dev/null
fi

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

# Every source file of src/ as "file<TAB>", then every quoted include as
# "file:line<TAB>included path".
sources=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
includes=$(sed 's/$/\t/' <<<"$sources"
    tr '\n' '\0' <<<"$sources" | xargs -0 awk '
        match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"/) {
            line = substr($0, RSTART, RLENGTH)
            sub(/^[^"]*"/, "", line)
            sub(/"$/, "", line)
            print FILENAME ":" FNR "\t" line
        }')

# The edges of the graph as "from to", one per include; the faults on
# standard error. An include whose first part is no folder of src/ stays
# inside its own folder (a subfolder of it).
edges=$(awk -F'\t' -v order="$order" -v graph="$graph" '
    function fault(text) {
        print "include check: " text > "/dev/stderr"
        faults = 1
    }
    function is_qt(name) { return name ~ /^Qt[0-9]*::/ }
    BEGIN {
        count = split(order, names, "\n")
        for (i = 1; i <= count; ++i) rank[names[i]] = i
        while ((getline line < graph) > 0) {
            split(line, field, " ")
            if (field[1] == "target") {
                targets[++target_count] = field[2]
                folder[field[2]] = field[3]
                qt_free[field[2]] = (field[4] == "qt-free")
                if (field[3] != "-") folder_targets[field[3]] = folder_targets[field[3]] " " field[2]
            } else if (field[1] == "link") {
                links[field[2]] = links[field[2]] " " field[3]
            } else if (field[1] == "source") {
                built_by[field[3]] = built_by[field[3]] " " field[2]
            }
        }
        close(graph)
        if (target_count == 0) fault(graph " names no target")
        for (i = 1; i <= count; ++i)
            if (folder_targets[names[i]] == "") fault("src/" names[i] "/ has no target in " graph)

        # What each target reaches, through any number of links; and the
        # folders whose headers it may include: its own and those of the
        # targets it reaches.
        for (i = 1; i <= target_count; ++i) {
            start = targets[i]
            depth = 0
            stack[++depth] = start
            while (depth > 0) {
                current = stack[depth--]
                n = split(links[current], direct, " ")
                for (j = 1; j <= n; ++j) {
                    if ((start, direct[j]) in reaches) continue
                    reaches[start, direct[j]] = current
                    reached[start] = reached[start] " " direct[j]
                    stack[++depth] = direct[j]
                }
            }
            allowed[start, folder[start]] = 1
            n = split(reached[start], all, " ")
            for (j = 1; j <= n; ++j)
                if (all[j] in folder) allowed[start, folder[all[j]]] = 1
        }

        for (i = 1; i <= target_count; ++i) {
            target = targets[i]
            from = folder[target]
            # The order: a folder links only folders listed below it.
            n = split(links[target], direct, " ")
            for (j = 1; j <= n && from != "-"; ++j) {
                to = folder[direct[j]]
                if (to == "" || to == "-" || to == from) continue
                if (rank[to] < rank[from])
                    fault(target " (src/" from "/) links " direct[j] " of src/" to \
                          "/, which README.md lists above src/" from "/")
            }
            # Qt-free targets: no Qt library among all they reach.
            if (!qt_free[target]) continue
            n = split(reached[target], all, " ")
            for (j = 1; j <= n; ++j) {
                if (!is_qt(all[j])) continue
                through = reaches[target, all[j]]
                fault(target " must not link Qt, but reaches " all[j] \
                      (through == target ? "" : " through " through))
                break
            }
        }
    }
    $2 == "" {
        file = $1
        if (file ~ /\.cpp$/ && built_by[file] == "")
            fault(file " is built by no target (add it to its folder'"'"'s CMakeLists.txt)")
        next
    }
    {
        where = $1
        file = where
        sub(/:[0-9]+$/, "", file)
        split(file, parts, "/")
        from = parts[2]
        target = $2
        if (target ~ /(^|\/)\.\.\//) {
            fault(where ": #include \"" target "\" climbs out of its folder;" \
                  " name the folder of src/ instead")
            next
        }
        slash = index(target, "/")
        if (slash == 0) next
        to = substr(target, 1, slash - 1)
        if (!(to in rank) || to == from) next
        print from, to
        builders = built_by[file]
        if (builders == "" && file ~ /\.h$/) {
            source = file
            sub(/\.h$/, ".cpp", source)
            builders = built_by[source]
        }
        if (builders == "" && file ~ /\.cpp$/) next
        if (builders == "") builders = folder_targets[from]
        n = split(builders, builder, " ")
        for (j = 1; j <= n; ++j)
            if (!((builder[j], to) in allowed))
                fault(where ": #include \"" target "\": " builder[j] \
                      " links no target of src/" to "/")
    }
    END { exit faults }
' <<<"$includes") || status=1

if [ -n "$edges" ]; then
    sort <<<"$edges" | uniq -c
fi
exit $status
