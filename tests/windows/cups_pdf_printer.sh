#!/usr/bin/env bash
# A real print under Wine onto a PDF printer: starts a private cupsd (as root)
# with its own folders under WORK, adds a cups-pdf printer as its default, runs
# the ChartPrinterPdf tests of the Windows test program with that server, then
# checks the PDF they printed: the title box texts with pdftotext, and the
# frame and the runway with pdftoppm and a look at pixels. Stops its cupsd on
# the way out. Exits 77 (skipped) when it cannot run here.
#
# usage: cups_pdf_printer.sh WORK WINE_RUN TEST_EXE
set -u

work_root=$1 wine_run=$2 test_exe=$3

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "starting a private cupsd needs root"
for tool in cupsd lpadmin lpstat pdftotext pdftoppm convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (packages cups, poppler-utils, imagemagick)"
done
cups_lib=/usr/lib/cups
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$cups_lib/backend/cups-pdf" ] && [ -f "$ppd" ] || skip "cups-pdf is missing (package printer-driver-cups-pdf)"

# Where cups-pdf puts jobs of unknown users.
anonymous=$(sed -n 's/^[[:space:]]*AnonDirName[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
anonymous=${anonymous:-/var/spool/cups-pdf/ANONYMOUS}

# Only the last run is kept for a look.
rm -rf "$work_root"/run-*
work=$work_root/run-$$
mkdir -p "$work"/{etc/ppd,spool,tmp,cache,state,log} || fail "cannot make $work"
# cupsd's filters run as lp: they need to reach the folders.
chmod 755 "$work_root" "$work"
sock=$work/cups.sock
cupsd_pid=

document=
stop_cupsd() {
  [ -n "$document" ] && rm -f "$anonymous"/*"$document"*.pdf
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=
  fi
}
trap stop_cupsd EXIT

cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/tmp
CacheDir $work/cache
StateDir $work/state
ServerBin $cups_lib
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
FileDevice Yes
CONF
cat >"$work/etc/cupsd.conf" <<CONF
Listen $sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF

show_logs() {
  for f in "$work"/log/error_log "$work"/wine.log; do
    [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }
  done
}

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 1 100); do
  CUPS_SERVER=$sock lpstat -r 2>/dev/null | grep -q 'is running' && break
  kill -0 "$cupsd_pid" 2>/dev/null || { show_logs; cat "$work/log/cupsd.out"; fail "cupsd ended at start"; }
  sleep 0.1
done
CUPS_SERVER=$sock lpstat -r 2>/dev/null | grep -q 'is running' || { show_logs; fail "cupsd does not answer on $sock"; }

printer=TarmaqPdf
CUPS_SERVER=$sock lpadmin -p "$printer" -E -v cups-pdf:/ -P "$ppd" >"$work/log/lpadmin.out" 2>&1 &&
  CUPS_SERVER=$sock lpadmin -d "$printer" >>"$work/log/lpadmin.out" 2>&1 ||
  { cat "$work/log/lpadmin.out"; show_logs; fail "lpadmin could not add the PDF printer"; }
echo "cupsd $cupsd_pid on $sock, default printer $(CUPS_SERVER=$sock lpstat -d)"

# Job numbers start again with every cupsd: a unique document name finds our PDF.
document=tarmaq-chart-$$-$(date +%s)
report=$work/page.txt
echo "== the Windows test prints $document"
CUPS_SERVER=$sock CUPS_USER=tarmaq-print-test-nobody TARMAQ_PRINT_DOCUMENT=$document TARMAQ_PRINT_REPORT=$report \
  "$wine_run" "$test_exe" --gtest_filter='ChartPrinterPdf.*' >"$work/wine.log" 2>&1
rc=$?
cat "$work/wine.log"
[ $rc -eq 0 ] || { show_logs; fail "the Windows print test failed ($rc)"; }
grep -q '^\[  PASSED  \] 3 tests' "$work/wine.log" || fail "the Windows print tests did not all run"
[ -f "$report" ] || fail "no page report $report"

pdf=
for _ in $(seq 1 300); do
  # The file is whole once the queue is empty.
  pdf=$(ls -1 "$anonymous"/*"$document"*.pdf 2>/dev/null | head -n 1)
  [ -n "$pdf" ] && [ -z "$(CUPS_SERVER=$sock lpstat -o 2>/dev/null)" ] && break
  pdf=
  sleep 0.1
done
[ -n "$pdf" ] || { show_logs; ls -la "$anonymous"; fail "no PDF for $document in $anonymous"; }
mv "$pdf" "$work/chart.pdf" || fail "cannot take $pdf"
pdf=$work/chart.pdf
echo "== PDF $pdf"

value() { sed -n "s/^$1=//p" "$report" | tr -d '\r'; }

# The title box: both lines. pdftotext gives the gap in the airport line as
# it measures it, so the two spaces become one or more.
pdftotext -layout "$pdf" "$work/chart.txt" || fail "pdftotext failed"
grep -qF "$(value title)" "$work/chart.txt" || fail "no title \"$(value title)\" in the PDF: $(cat "$work/chart.txt")"
line_pattern=$(value airport_line | sed -e 's/[][\\.*^$()+?{}|/]/\\&/g' -e 's/  / +/g')
grep -qE "^$line_pattern" "$work/chart.txt" ||
  fail "no airport line \"$(value airport_line)\" in the PDF: $(cat "$work/chart.txt")"
echo "texts found: \"$(value title)\", \"$(value airport_line)\""

# The page as a picture at the printer's resolution: one picture pixel is one
# printer pixel, shifted by the printable area's place on the paper.
dpi=$(value dpi_x)
pdftoppm -png -r "$dpi" -aa no -aaVector no -singlefile "$pdf" "$work/chart" || fail "pdftoppm failed"
png=$work/chart.png
read -r png_w png_h < <(identify -format '%w %h\n' "$png")
echo "picture $png_w x $png_h at $dpi dpi; paper $(value paper_width) x $(value paper_height), printable $(value page_width) x $(value page_height) at $(value offset_x),$(value offset_y)"

ox=$(value offset_x) oy=$(value offset_y) pw=$(value page_width) ph=$(value page_height)
# The darkest and the greenest pixel of a box given in page pixels.
darkest() { convert "$png" -crop "$3x$4+$(($1 + ox))+$(($2 + oy))" +repage -colorspace gray -format '%[fx:minima]' info:; }
greenest() { convert "$png" -crop "$3x$4+$(($1 + ox))+$(($2 + oy))" +repage -fx 'g-r' -format '%[fx:maxima]' info:; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
check() { # description, condition result
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
failed=0
mid_y=$((ph / 2)) mid_x=$((pw / 2))
# The frame's four sides, each looked for in a strip across its line (the
# PostScript driver puts the right and bottom sides on the last pixel, not
# one before it as a screen does).
check "left side of the frame"   below "$(darkest 0 $((mid_y - 50)) 5 100)" 0.5
check "right side of the frame"  below "$(darkest $((pw - 5)) $((mid_y - 50)) 10 100)" 0.5
check "top side of the frame"    below "$(darkest $((mid_x + 100)) 0 100 5)" 0.5
check "bottom side of the frame" below "$(darkest $((mid_x - 50)) $((ph - 5)) 100 10)" 0.5
# Inside the frame away from everything the paper is white.
check "white paper inside"       below 0.99 "$(darkest $((pw / 4)) $((ph / 4)) 200 200)"
# The runway: a green line from its west end to its east end at its latitude.
ry=$(value runway_y) rw=$(value runway_west_x) re=$(value runway_east_x)
check "runway, west part" below 0.3 "$(greenest $((rw + 20)) $((ry - 5)) 40 11)"
check "runway, east part" below 0.3 "$(greenest $((re - 60)) $((ry - 5)) 40 11)"
check "no runway beyond its west end" below "$(greenest $((rw - 80)) $((ry - 5)) 40 11)" 0.3
check "no runway above it"      below "$(greenest $((rw + 20)) $((ry - 200)) 40 11)" 0.3
[ $failed -eq 0 ] || fail "the printed page is not as drawn (see $png)"
rm -rf "$work/spool" "$work/tmp" "$work/cache"
echo "PASSED: the chart printed on $(value printer) as $pdf"
