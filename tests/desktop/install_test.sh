#!/usr/bin/env bash
# Installs the build into a temporary prefix, or packages it, and checks that
# a desktop finds there what it needs: the program, a valid menu entry, the
# ".vmb" file type, the icon, AppStream data, the manual page, the copyright
# and changelog; and that the package is one Debian accepts.
#   install_test.sh install BUILD_DIR
#   install_test.sh package BUILD_DIR
set -euo pipefail

mode=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() {
    [ -f "$1" ] || fail "missing $1"
}

# Checks the files of an installed tree rooted at $1 (a prefix such as /usr).
check_tree() {
    local prefix=$1
    local desktop=$prefix/share/applications/valembra.desktop
    local mime=$prefix/share/mime/packages/valembra.xml
    local icon=$prefix/share/icons/hicolor/scalable/apps/valembra.svg

    [ -x "$prefix/bin/valembra" ] || fail "no executable $prefix/bin/valembra"
    [ -x "$prefix/libexec/valembra/valembra-windows" ] || fail "no window program"
    [ -x "$prefix/libexec/valembra/valembra-spreadsheets" ] || fail "no spreadsheet program"
    expect_file "$desktop"
    expect_file "$mime"
    expect_file "$icon"
    expect_file "$prefix/share/doc/valembra/examples/Voiture.vmb"

    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    grep -qx 'Exec=valembra %F' "$desktop" || fail "Exec line"
    grep -qx 'Icon=valembra' "$desktop" || fail "Icon line"

    # The entry's type is the one the MIME file defines, and that type owns *.vmb.
    local type
    type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")
    [ -n "$type" ] || fail "no MimeType in the entry"
    update-mime-database "$prefix/share/mime" || fail "update-mime-database rejects $mime"
    grep -q "^50:$type:\*\.vmb" "$prefix/share/mime/globs2" || fail "*.vmb is not $type"
    grep -q '<comment xml:lang="fr">' "$mime" || fail "no French comment in $mime"

    grep -q '<svg' "$icon" || fail "$icon is not an SVG picture"

    local doc=$prefix/share/doc/valembra
    local metainfo=$prefix/share/metainfo/org.example.valembra.metainfo.xml
    local manual=$prefix/share/man/man1/valembra.1.gz
    expect_file "$doc/copyright"
    expect_file "$doc/changelog.gz"
    expect_file "$metainfo"
    expect_file "$manual"
    head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "copyright is not in the machine-readable format"
    gzip -dc "$doc/changelog.gz" >"$work/changelog"
    dpkg-parsechangelog -l "$work/changelog" -S Version >"$work/version" \
        || fail "changelog does not parse"
    appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null \
        || fail "appstreamcli rejects $metainfo"
    grep -q '<launchable type="desktop-id">valembra.desktop</launchable>' "$metainfo" \
        || fail "metainfo does not launch the menu entry"

    # The manual page reads without warnings and covers options, files and exit status.
    local warnings
    warnings=$(gzip -dc "$manual" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >"$work/manual")
    [ -z "$warnings" ] || fail "man warns about valembra.1: $warnings"
    for part in --evaluate --json --coefficient --convert --help --version FICHIERS \
        "CODE DE RETOUR" Valembra.conf .xlsx .ods .csv; do
        grep -q -- "$part" "$work/manual" || fail "the manual page lacks $part"
    done
}

case $mode in
    install)
        cmake --install "$build" --prefix "$work/prefix" >/dev/null
        check_tree "$work/prefix"
        # The installed program runs on its own.
        "$work/prefix/bin/valembra" --help >/dev/null || fail "the installed program fails --help"
        # And finds its spreadsheet program where it is installed.
        "$work/prefix/bin/valembra" --convert "$work/prefix/share/doc/valembra/examples/Voiture.vmb" \
            "$work/voiture.ods" || fail "the installed program fails --convert"
        [ -s "$work/voiture.ods" ] || fail "the installed program wrote no workbook"
        ;;
    package)
        cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
        deb=$(find "$work/package" -maxdepth 1 -name 'valembra_*.deb' | head -n 1)
        [ -n "$deb" ] || { fail "cpack made no valembra_*.deb"; exit 1; }
        dpkg-deb --field "$deb" Package | grep -qx valembra || fail "package name"
        depends=$(dpkg-deb --field "$deb" Depends)
        grep -q 'libqt6widgets6' <<<"$depends" || fail "no Qt dependency"
        grep -q 'qt6-translations-l10n' <<<"$depends" || fail "no dependency on Qt's translations"
        grep -q 'liborcus-parser' <<<"$depends" || fail "no dependency on liborcus's parser"
        grep -q 'libzip' <<<"$depends" || fail "no dependency on libzip"
        duplicates=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sort | uniq -d)
        [ -z "$duplicates" ] || fail "dependencies listed twice: $duplicates"
        # The version of the package is the changelog's.
        version=$(dpkg-deb --field "$deb" Version)
        dpkg-deb --extract "$deb" "$work/root"
        check_tree "$work/root/usr"
        [ "$(cat "$work/version")" = "$version" ] || fail "changelog version is not $version"
        # No error and no warning from lintian; what it says at the "info"
        # level is explained in the README.
        lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 \
            || fail "lintian reports errors or warnings: $(grep -E '^[EW]:' "$work/lintian")"
        ;;
    *)
        echo "usage: $0 install|package BUILD_DIR" >&2
        exit 2
        ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
