#!/bin/sh
# The command-line companion under the ANSI code page 1251 (Cyrillic), in a
# Wine prefix of its own. Wine takes the code page from the locale of the
# process, and a change of locale also rewrites the regional settings of the
# prefix, which every other test of this build reads from the shared one. The
# prefix is copied from the build's own on the first run (a new one takes
# about 15 s) and kept. Wine names files in UTF-8 only under a locale glibc
# has, so the Russian one is compiled into the build folder.
#
# usage: code_page_1251.sh PREFIX SOURCE_PREFIX LOCALES WINE_RUN WINESERVER TEST_EXE
set -u
prefix=$1 source=$2 locales=$3 wine_run=$4 wineserver=$5 test_exe=$6

if [ ! -f "$locales/ru_RU.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" >"$locales/localedef.log" 2>&1
  if [ ! -f "$locales/ru_RU.UTF-8/LC_CTYPE" ]; then
    cat "$locales/localedef.log"
    echo "FAILED: cannot compile the ru_RU.UTF-8 locale (localedef, package locales)"
    exit 1
  fi
fi

if [ ! -f "$prefix/system.reg" ] && [ -f "$source/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      rm -rf "$prefix.copy" "$prefix" && cp -a "$source" "$prefix.copy" && mv "$prefix.copy" "$prefix"
    fi
  ) 9>"$prefix.lock"
fi
# Without the build's prefix, wine-run.sh makes this one anew.
WINEPREFIX=$prefix
export WINEPREFIX
trap '"$wineserver" -k >/dev/null 2>&1 </dev/null' EXIT
LOCPATH=$locales LC_ALL=ru_RU.UTF-8 TARMAQ_EXPECT_ACP=1251 \
  "$wine_run" "$test_exe" --gtest_filter='NonAsciiFolders.TheCommandLine*'
