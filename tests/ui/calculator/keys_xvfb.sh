#!/usr/bin/env bash
# Drives the program's keyboard on a real X server, as a user types: Alt with a letter never
# types into an entry box, Tab enters Begin/End at the option selected and an arrow selects
# the other, Alt+C and Escape cancel a schedule being built, the keypad's decimal key types
# the decimal separator of the user's locale, Escape and Ctrl+W close the Detail window and
# the viewer, and Ctrl+Q ends the program from the Detail window as Exit does.
# Usage: keys_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"

start_program

# Alt+R and Alt+D while Review Cases and Detail are disabled, and Alt+Q, which nothing uses.
xdotool type --delay 20 100
calculator_key r
calculator_key d
calculator_key q
typed=$(entry_text 0)
[ "$typed" = "100" ] || fail "Present Value shows '$typed' after Alt+R, Alt+D and Alt+Q, expected 100"

# The loan with payments at the beginning, chosen from the keyboard: from Interest Rate, Tab
# lands on End, which is selected, and Left selects Begin.
calculator_key c
type_entries 10000 0 "" 10 12 6
xdotool key Up Tab Left
calculator_key y
expect_entry 2 "-1,022.59" # Begin

# A long schedule: Alt+C in the progress window discards it.
progress=$(start_long_build) || fail "the progress window did not appear"
xdotool windowfocus --sync "$progress"
xdotool key alt+c
expect_build_cancelled "Alt+C"
progress=$(start_long_build) || fail "the progress window did not appear"
xdotool windowfocus --sync "$progress"
xdotool key Escape
expect_build_cancelled "Escape"

end_program

# A US keyboard in a German locale: the keypad's decimal key types ",", as the locale writes
# numbers ("12.5" would be no number there, and "1.250" one thousand two hundred and fifty).
start_command env LC_ALL=de_DE.UTF-8 "$work/Calverdon/calverdon"
xdotool key KP_1 KP_2 KP_Decimal KP_5
typed=$(entry_text 0)
[ "$typed" = "12,5" ] || fail "the keypad typed '$typed' in a German locale, expected 12,5"
end_program

start_command "$work/Calverdon/calverdon"
type_entries 10000 0 "" 10 12 6
calculator_key y
calculator_key d
detail=$(window_named Detail) || fail "the Detail window did not open"
xdotool windowfocus --sync "$detail"
xdotool key Escape
wait_gone Detail
window_named Calverdon >/dev/null || fail "the calculator did not come back after Escape"
xdotool key F1
viewer=$(window_named Documentation) || fail "F1 did not open the guide"
xdotool windowfocus --sync "$viewer"
xdotool key ctrl+w
wait_gone Documentation
calculator_key d
detail=$(window_named Detail) || fail "the Detail window did not open again"
xdotool windowfocus --sync "$detail"
xdotool key ctrl+q
expect_ended "Ctrl+Q in the Detail window"
echo "ok"
