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

payment=$(entry_text 2)
[ "$payment" = "-1,027.71" ] || fail "payment box shows '$payment', expected -1,027.71"

end_program
echo "ok"
