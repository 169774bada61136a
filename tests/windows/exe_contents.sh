#!/usr/bin/env bash
# What a built Windows program carries, read from the file on the build
# machine: its PE format is the word size's, it imports only Windows' own DLLs
# (the C and C++ runtimes and the thread library are linked in), and, for
# tarmaq.exe, the manifest names the word size's processor architecture and
# the version information says a Windows NT application, version 2.0.
#
# usage: exe_contents.sh OBJDUMP WINDRES FORMAT ARCH TARMAQ_EXE [OTHER_EXE...]
#   FORMAT: pei-i386 or pei-x86-64; ARCH: x86 or amd64
set -u

objdump=$1 windres=$2 format=$3 arch=$4
shift 4
tarmaq_exe=$1

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Windows' own DLLs, as any Windows from Vista on has them.
windows_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll winspool.drv msvcrt.dll advapi32.dll shell32.dll "

for exe in "$@"; do
  name=$(basename "$exe")
  headers=$("$objdump" -p "$exe" 2>&1) || { fail "$name: objdump cannot read it: $headers"; continue; }
  grep -q "file format $format\$" <<<"$headers" || fail "$name: not $format: $(grep -m1 'file format' <<<"$headers")"
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | tr -d '\r')
  [ -n "$dlls" ] || fail "$name: no imports found"
  for dll in $dlls; do
    case "$windows_dlls" in
      *" $dll "*) ;;
      *) fail "$name imports $dll, which is not one of Windows' own DLLs" ;;
    esac
  done
  echo "$name ($format) imports: $(echo $dlls)"
done

# The resources of tarmaq.exe as a resource script.
resources=$("$windres" -i "$tarmaq_exe" -O rc 2>&1) || fail "windres cannot read the resources: $resources"
manifest=$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$resources")
grep -q 'assemblyIdentity type=""win32"" name=""Tarmaq.Tarmaq"" version=""2.0.0.0"" processorArchitecture=""'"$arch"'""' \
  <<<"$manifest" || fail "the manifest does not name Tarmaq.Tarmaq for $arch: $(grep -m1 -o 'name=""Tarmaq[^/]*' <<<"$manifest")"
# The common controls 6 it depends on come in the program's own architecture.
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "the manifest lacks the common controls 6 dependency"
version=$(sed -n '/VERSIONINFO/,/^END/p' <<<"$resources")
for line in 'FILEVERSION 2, 0, 0, 0' 'FILEOS 0x40004' 'FILETYPE 0x1' 'VALUE "OriginalFilename", "tarmaq.exe"' \
  'VALUE "FileVersion", "2.0"'; do
  grep -qF "$line" <<<"$version" || fail "the version information lacks $line"
done

[ "$failures" -eq 0 ] || exit 1
echo "tarmaq.exe: manifest for $arch, version information of a Windows NT application 2.0"
