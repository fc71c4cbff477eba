#!/usr/bin/env bash
# Drives a copy of the built program folder on a real X server, as a user would: the copy
# must start from any folder, answer the keyboard, compute, and end from Alt+X.
# Usage: program_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../support/drive_program.sh"

cd /
start_program

# The typical request, moving with Enter, then Alt+Y for the payment.
type_entries 10000 0 "" 10 12 6
calculator_key y
sleep 0.2

# Read the payment box back through the clipboard: click into it, select all, copy.
eval "$(xdotool getwindowgeometry --shell "$calculator")"
menu=$((HEIGHT - 364))
xdotool mousemove --window "$calculator" 224 $((menu + 80 + 12)) click 1
xdotool key ctrl+a ctrl+c
sleep 0.3
payment=$(xclip -o -selection clipboard)
[ "$payment" = "-1,027.71" ] || fail "payment box shows '$payment', expected -1,027.71"

end_program
echo "ok"
