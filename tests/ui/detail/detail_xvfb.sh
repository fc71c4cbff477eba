#!/usr/bin/env bash
# Drives the Detail command on a real X server, as a user does: the Detail window replaces
# the calculator and gives it back on Alt+C; Ctrl+A and Ctrl+C put the schedule on the X
# clipboard, Ctrl+S saves it as CSV through the real Save As dialog (the type chosen with
# the keyboard), F1 opens the user's guide; the total interest is copied from its context
# menu; a long schedule shows the progress window, whose Cancel button, clicked with the
# mouse, discards the schedule.
# Usage: detail_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"

# Clears the calculator, types the six entries moving with Enter, and presses Alt+F for the
# future value.
enter() {
    calculator_key c
    type_entries "$@"
    calculator_key f
}

mkdir "$work/out"
cd "$work/out" # where the Save As dialog opens
start_program

# The typical loan's schedule.
enter 10000 "" -1027.71 10 12 6
xdotool key alt+d
detail=$(window_named "Detail") || fail "no window 'Detail' appeared"
wait_gone "Calverdon"

# Every row copied: the header line, then the rows in plain numbers, tab-separated.
copy_keys ctrl+a ctrl+c
[ "$(clipboard | head -1)" = "$(printf 'Period\tPresent Value\tPayment/Deposit\tInterest This Period\tFuture Value\tTotal Interest')" ] \
    || fail "the clipboard's first line is $(clipboard | head -1)"
[ "$(clipboard | wc -l)" -eq 11 ] || fail "the clipboard holds $(clipboard | wc -l) lines"
[ "$(clipboard | tail -1)" = "$(printf '10\t1022.55\t-1027.71\t5.11\t-0.04\t277.06')" ] \
    || fail "the clipboard's last line is $(clipboard | tail -1)"

# Ctrl+S; Tab to the file types, "c" for CSV and back to the name, which is typed without an
# extension and without a folder (see save_as), then Enter.
xdotool key ctrl+s
dialog=$(window_named "Save As") || fail "Ctrl+S did not open the Save As dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Tab c shift+Tab ctrl+a
xdotool type --delay 10 plan
xdotool key Return
wait_gone "Save As"
for _ in $(seq 50); do [ -f "$work/out/plan.csv" ] && break; sleep 0.1; done
[ -f "$work/out/plan.csv" ] || fail "no plan.csv was written: $(ls "$work/out")"
printf 'Period,Present Value,Payment/Deposit,Interest This Period,Future Value,Total Interest\r\n1,10000.00,-1027.71,50.00,9022.29,50.00\r\n' \
    | cmp -s - <(head -n 2 "$work/out/plan.csv") || fail "plan.csv begins with $(head -2 "$work/out/plan.csv")"

# F1 in the Detail window: the user's guide.
xdotool windowfocus --sync "$detail"
xdotool key F1
viewer=$(window_named "Documentation") || fail "F1 did not open the user's guide"
xdotool windowfocus --sync "$viewer"
xdotool key alt+c
wait_gone "Documentation"

xdotool windowfocus --sync "$detail"
xdotool key alt+c
window_named "Calverdon" >/dev/null || fail "no window 'Calverdon' appeared"
wait_gone "Detail"

# The total interest from its context menu (the box lies 256 pixels below the menu bar).
eval "$(xdotool getwindowgeometry --shell "$calculator")"
xdotool mousemove --window "$calculator" 224 $((HEIGHT - 364 + 256 + 12)) click 3
copy_keys c
[ "$(clipboard)" = "277.06" ] || fail "the total's Copy gave $(clipboard)"

# A long schedule: Cancel clicked while the progress window runs.
progress=$(start_long_build) || fail "the progress window did not appear"
eval "$(xdotool getwindowgeometry --shell "$progress")"
# The Cancel button's middle: 1080 + 1215 / 2 and 810 + 375 / 2 twips.
xdotool mousemove $((X + 112)) $((Y + 66)) click 1
expect_build_cancelled "Cancel"

end_program
echo "ok"
