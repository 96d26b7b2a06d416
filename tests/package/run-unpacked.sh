#!/usr/bin/env bash
# Runs package_tests.exe on the release zip as a user gets it: unpacked into
# an empty folder of a fresh Wine prefix, with the tests and their helper
# copied into that prefix, so nothing of the build tree is on any path the
# program sees. Uses the display of the caller (scripts/test).
#   run-unpacked.sh ZIP TESTS-EXE HELPER-EXE WORK VERSION [gtest options]
set -euo pipefail
zip=$1 tests=$2 helper=$3 work=$4 version=$5
shift 5

BUILD="$work"  # env.sh keeps the prefix in $BUILD/wineprefix
source "$(dirname "$0")/../../scripts/env.sh"
# A run that was killed may have left the old prefix's server behind.
wineserver -k >/dev/null 2>&1 || true
rm -rf "$work"
mkdir -p "$work"
trap cleanup EXIT
start_wine

unpacked="$WINEPREFIX/drive_c/My Tools/Quellan"
mkdir -p "$unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unpacked"
runner="$WINEPREFIX/drive_c/package-tests"
mkdir -p "$runner"
cp "$tests" "$helper" "$runner/"
cd "$runner"
QUELLAN_UNPACKED='C:\My Tools\Quellan' QUELLAN_VERSION="$version" \
    wine "C:\\package-tests\\$(basename "$tests")" "$@"
