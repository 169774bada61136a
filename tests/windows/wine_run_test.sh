#!/bin/sh
# wine-run.sh itself: a program that prints nothing is reported with Wine's
# exit status, and is a failure even when that status is 0; two programs that
# start at once on a prefix that has not yet named its wineserver folder both
# run. The second part works on a copy of the build's prefix made of hard
# links (Wine replaces its registry files by renaming, so the build's own
# stay as they are), removed afterwards.
#
# usage: wine_run_test.sh WINE_RUN WINESERVER PREFIX WORK
set -u
wine_run=$1 wineserver=$2 source=$3 work=$4
failed=0
fail() { echo "FAILED: $*"; failed=1; }

for status in 3 0; do
  out=$("$wine_run" cmd /c exit "$status" 2>&1)
  rc=$?
  echo "$out"
  case $out in *"printed nothing"*"exit status $status"*) ;; *) fail "cmd /c exit $status was not reported" ;; esac
  [ "$rc" -ne 0 ] || fail "cmd /c exit $status printed nothing and passed"
  [ "$status" -eq 0 ] || [ "$rc" -eq "$status" ] || fail "cmd /c exit $status gave exit status $rc"
done

prefix=$work/wineprefix-links
rm -rf "$prefix"
mkdir -p "$work"
cp -al "$source" "$prefix" || { echo "FAILED: cannot copy $source"; exit 1; }
WINEPREFIX=$prefix
export WINEPREFIX
trap '"$wineserver" -k >/dev/null 2>&1 </dev/null; rm -rf "$prefix"' EXIT
for round in 1 2 3; do
  "$wineserver" -k >/dev/null 2>&1 </dev/null
  "$wineserver" -w >/dev/null 2>&1 </dev/null
  rm -f "$prefix/wineserver"
  "$wine_run" cmd /c echo started a >"$work/a.log" 2>&1 &
  a=$!
  "$wine_run" cmd /c echo started b >"$work/b.log" 2>&1
  b_rc=$?
  wait "$a"
  a_rc=$?
  for run in a b; do
    eval "rc=\$${run}_rc"
    grep -q "started $run" "$work/$run.log" && [ "$rc" -eq 0 ] ||
      fail "round $round: run $run of two at once ended with status $rc: $(cat "$work/$run.log")"
  done
done
[ "$failed" -eq 0 ] && echo "wine-run.sh: all checks passed"
exit "$failed"
