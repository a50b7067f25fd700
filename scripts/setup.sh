#!/usr/bin/env bash
# Installs what building and testing Valembra needs on Debian 12, if missing;
# `setup.sh bench` also installs what the benchmarks need.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev qt6-translations-l10n
    libgtest-dev libbenchmark-dev rapidjson-dev
    liborcus-dev  # its XML parser reads the sheets of .xlsx and .ods files
    libzip-dev    # unpacks and packs those files
    gnumeric      # only for the tests and benchmarks: ssconvert, another spreadsheet program
    clang libclang-rt-14-dev libfuzzer-14-dev
    xvfb xauth
    poppler-utils  # pdftotext reads the printed results back in a window test
    jing           # validates the ODT report against the OpenDocument schema in a test
    desktop-file-utils shared-mime-info dpkg-dev lintian appstream man-db
    locales libc-l10n
)
# The benchmarks (bench/run) also time a numpy script; nothing else needs it.
if [ "${1:-}" = bench ]; then
    packages+=(python3-numpy)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
# The system's own messages in French, as the tests of the headless
# evaluation read them.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
