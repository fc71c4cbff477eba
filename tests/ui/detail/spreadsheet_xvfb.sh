#!/usr/bin/env bash
# Copies a 30-year mortgage's schedule from the Detail window, as a user does, in an English
# and in a German locale, and has LibreOffice Calc of the same language read what the
# clipboard offers: its HTML table and its tab-separated text must both give a number in
# every cell (spreadsheet_reads.py). The flavours are taken from the X clipboard with xclip.
# Usage: spreadsheet_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
# Exit code 77: skipped, when there is no X server to copy on.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIPPED: no X server (DISPLAY is not set): the clipboard needs one"
    exit 77
fi
command -v soffice >/dev/null || { echo "soffice is missing (package libreoffice-calc-nogui)"; exit 1; }
# python3-uno is installed for Debian's own Python, which another python3 on PATH may not be.
/usr/bin/python3 -c "import uno" 2>/dev/null || { echo "the Python bridge is missing (package python3-uno)"; exit 1; }
source "$here/../../support/drive_program.sh"

# The TARGETS, text/html or UTF8_STRING flavour of the clipboard, once its owner answers.
flavour() {
    xclip -o -selection clipboard -t "$1"
}

copy_schedule() {
    local locale="$1" rate="$2"
    start_command env LC_ALL="$locale" "$work/Calverdon/calverdon"
    calculator_key c
    type_entries 200000 0 "" 360 12 "$rate"
    calculator_key y
    xdotool key alt+d
    window_named "Detail" >/dev/null || fail "no window 'Detail' appeared in $locale"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        flavour TARGETS 2>/dev/null | grep -qx "text/html" && break
        sleep 0.1
    done
    flavour TARGETS | grep -qx "text/html" || fail "the clipboard offers no HTML in $locale: $(flavour TARGETS | tr '\n' ' ')"
    flavour text/html >"$work/copied.html"
    flavour UTF8_STRING >"$work/copied.txt"
    xdotool key alt+c
    window_named "Calverdon" >/dev/null || fail "the calculator did not come back"
    end_program
}

cp -r "$program_folder" "$work/Calverdon"
failed=0
for run in "en_US.UTF-8 en-US 6.5 1,200000,-1264.14,1083.33,199819.19,1083.33" \
           "de_DE.UTF-8 de-DE 6,5 1,200000,-1264.14,1083.33,199819.19,1083.33"; do
    read -r locale lang rate first <<<"$run"
    copy_schedule "$locale" "$rate"
    # The program wrote its locale's decimal separator and no grouping.
    case "$lang" in
    de-DE) expected=$'1\t200000,00\t-1264,14\t1083,33\t199819,19\t1083,33' ;;
    *) expected=$'1\t200000.00\t-1264.14\t1083.33\t199819.19\t1083.33' ;;
    esac
    [ "$(sed -n 2p "$work/copied.txt")" = "$expected" ] || fail "the text's first row in $locale is $(sed -n 2p "$work/copied.txt")"
    /usr/bin/python3 "$here/spreadsheet_reads.py" "$lang" "$work/copied.html" "$work/copied.txt" 360 "$first" || failed=1
done
[ "$failed" -eq 0 ] || fail "LibreOffice read cells of the copy as text"
echo "ok"
