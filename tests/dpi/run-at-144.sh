#!/usr/bin/env bash
# Runs a test executable in a Wine prefix of its own set to 144 DPI, so the
# prefix every other suite shares stays at 96. Uses the caller's display
# (scripts/test). The prefix is made once and kept under WORK.
#   run-at-144.sh TESTS-EXE WORK [gtest options]
set -euo pipefail
tests=$1 work=$2
shift 2

BUILD="$work"  # env.sh keeps the prefix in $BUILD/wineprefix
source "$(dirname "$0")/../../scripts/env.sh"
mkdir -p "$work"
trap cleanup EXIT
start_wine
# Wine reads the scale when its server starts: set it, then start afresh.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 </dev/null
wineserver -k >/dev/null 2>&1 || true
wineserver -w
start_wine
wine "$tests" "$@"
