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
# Nor does it load the spreadsheet libraries, which only the runs on
# spreadsheets need: those go on in their own program, still without Qt.
if grep -qE "liborcus|libzip" <<<"$loaded"; then
    fail "--evaluate loads $(grep -oE '(liborcus|libzip)[-a-z0-9.]*' <<<"$loaded" | sort -u | tr '\n' ' ')"
fi
"$build/valembra" --evaluate "$example" | grep -q "Total des Stratégies" || fail "--evaluate"
scratch=$(mktemp -d)
# A group of two copies of the example, headless too, and a member that
# cannot be read ends with status 1.
cp "$example" "$scratch/Anne.vmb"
cp "$example" "$scratch/Paul.vmb"
grouped=$(LD_DEBUG=libs "$build/valembra" --group "$scratch/Anne.vmb" "$scratch/Paul.vmb" --json 2>&1)
grep -q '"kendallW":1' <<<"$grouped" || fail "--group --json of two copies: no kendallW of 1"
if grep -q "calling init: .*libQt6" <<<"$grouped"; then
    fail "--group loads a Qt library"
fi
set +e
"$build/valembra" --group "$scratch/Anne.vmb" "$scratch/absent.vmb" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "--group with an unreadable member exits with $status, not 1"
loaded=$(LD_DEBUG=libs "$build/valembra" --convert "$example" "$scratch/document.xlsx" 2>&1 |
    sed -n 's/.*calling init: //p')
if grep -q "libQt6" <<<"$loaded"; then
    fail "--convert loads $(grep -o 'libQt6[A-Za-z]*' <<<"$loaded" | sort -u | tr '\n' ' ')"
fi
grep -q "liborcus" <<<"$loaded" || fail "--convert does not run in the spreadsheet program"
"$build/valembra" --convert "$scratch/document.xlsx" "$scratch/back.vmb" ||
    fail "--convert back from .xlsx"
cmp -s "$example" "$scratch/back.vmb" || fail "the example does not come back from .xlsx"
"$build/valembra" --evaluate "$scratch/document.xlsx" | grep -q "Total des Stratégies" ||
    fail "--evaluate of a workbook"
# The robustness draws, from a document and from a workbook, and their mistakes.
"$build/valembra" --evaluate "$example" --robustness --draws 200 | grep -q "^Robustesse, Total des Stratégies" ||
    fail "--robustness prints no table"
"$build/valembra" --evaluate "$scratch/document.xlsx" --robustness --draws 200 --json | grep -q '"robustness": {"draws": 200' ||
    fail "--robustness of a workbook"
set +e
said=$("$build/valembra" --evaluate "$example" --robustness --draws 0 2>&1 >/dev/null | head -n 1)
status=$?
"$build/valembra" --evaluate "$example" --robustness --draws 0 >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 2 ] || fail "--draws 0 exits with $status, not 2"
[ "$said" = "valembra : --draws attend un nombre de tirages de 1 à 10 000 000 : « 0 »." ] ||
    fail "--draws 0 says '$said'"
# A table that breaks an entry rule is refused with where and why, status 1.
printf 'Q;Prix\nCitadine;douze\n' >"$scratch/notes.csv"
set +e
said=$("$build/valembra" --convert "$scratch/notes.csv" "$scratch/notes.ods" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || fail "a refused table exits with $status, not 1"
[ "$said" = "valembra : Le fichier $scratch/notes.csv n'a pas pu être importé : feuille « notes », ligne 2, colonne B : « douze » n'est pas une note de 0 à 9." ] ||
    fail "a refused table says '$said'"
[ ! -e "$scratch/notes.ods" ] || fail "a refused table still wrote a workbook"
rm -rf "$scratch"
set +e
"$build/valembra" --no-such-option 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || fail "an unknown option exits with $status, not 2"

# A coefficient is a number from 0 to 100000000, given once per name; anything
# else ends with a French message and status 2, before any score is printed.
coefficient_mistake() {
    local expected=$1
    shift
    local out err status
    err=$(mktemp)
    set +e
    out=$(timeout 20 "$build/valembra" --evaluate "$example" "$@" 2>"$err")
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "$* exits with $status, not 2"
    [ -z "$out" ] || fail "$* prints results: $(head -c 200 <<<"$out")"
    grep -qF "$expected" "$err" || fail "$* says '$(cat "$err")', not '$expected'"
    rm -f "$err"
}
coefficient_mistake "un coefficient ne peut pas être négatif" --coefficient Coffre=-1
coefficient_mistake "un coefficient ne peut pas être négatif" \
    --coefficient Coffre=-1e308 --coefficient Coffre=1e308
coefficient_mistake "dépasse le plus grand coefficient permis, 100000000" --coefficient Coffre=1e308
coefficient_mistake "le critère « Coffre » reçoit plusieurs coefficients" \
    --coefficient Coffre=2 --coefficient Coffre=3

# A coefficient of 1e308 written into the file counts as 100000000: every
# score is a number, in the text and in the JSON.
huge=$(mktemp --suffix=.vmb)
# The line's own end (CR LF) stays in place.
sed 's/^CTRCoffre\t[0-9]*/CTRCoffre\t1e308/' "$example" >"$huge"
grep -q "^CTRCoffre.1e308" "$huge" || fail "the example has no coefficient Coffre to change"
for format in text json; do
    set +e
    out=$(timeout 20 "$build/valembra" --evaluate "$huge" $([ "$format" = json ] && echo --json) 2>&1)
    status=$?
    set -e
    [ "$status" -eq 0 ] || fail "a coefficient of 1e308 in $format exits with $status"
    # Coffre weighs 100000000: some scores have nine digits before the mark.
    grep -qE '[0-9]{9}' <<<"$out" || fail "a coefficient of 1e308 in $format is not read"
    if grep -qE 'INF|NAN|"score": null' <<<"$out"; then
        fail "a coefficient of 1e308 in $format gives $(grep -oE '.{30}(INF|NAN|null)' <<<"$out" | head -1)"
    fi
done
rm -f "$huge"

# The results CSV as a spreadsheet reads it: names that look like formulas
# stay texts, scores stay numbers.
if command -v ssconvert >/dev/null 2>&1; then
    sheets=$(mktemp -d)
    printf '%s\n' 'Question;Prix' '=1+1;9' '@SUM(1);3' '-2-2;1' >"$sheets/formules.csv"
    "$build/valembra" --convert "$sheets/formules.csv" "$sheets/formules.vmb" ||
        fail "--convert of a decision table with formula names"
    LC_ALL=C.UTF-8 "$build/valembra" --evaluate "$sheets/formules.vmb" --csv >"$sheets/r.csv" ||
        fail "--evaluate --csv"
    LC_ALL=C.UTF-8 ssconvert "$sheets/r.csv" "$sheets/read.csv" >/dev/null 2>&1 ||
        fail "ssconvert cannot read the results CSV"
    # As gnumeric writes them back: the texts as typed, 9.00 as the number 9.
    for row in '1,=1+1,9' '2,@SUM(1),3' '3,-2-2,1'; do
        grep -q "^\"Stratégie des Notations\",$row\$" "$sheets/read.csv" ||
            fail "the results CSV reads back without the row $row: $(tr '\n' ' ' <"$sheets/read.csv")"
    done
    rm -rf "$sheets"
fi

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
