#!/bin/sh
# The HighDpi tests of the Windows test program once more, in a Wine prefix of
# their own whose screen has 144 DPI (its LogPixels value), so that no other
# test runs at that DPI. The prefix is made on the first run, beside the
# build's own, and kept.
#
# usage: high_dpi.sh PREFIX WINE_RUN WINESERVER TEST_EXE
set -u
prefix=$1 wine_run=$2 wineserver=$3 test_exe=$4
WINEPREFIX=$prefix
export WINEPREFIX
trap '"$wineserver" -k >/dev/null 2>&1 </dev/null' EXIT
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f || exit 1
TARMAQ_EXPECT_DPI=144 "$wine_run" "$test_exe" --gtest_filter='HighDpi.*'
