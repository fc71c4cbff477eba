#!/usr/bin/env bash
# Drives the Detail command on a real X server, as a user does: the Detail window replaces
# the calculator and gives it back on Alt+C; a long schedule shows the progress window,
# whose Cancel button, clicked with the mouse, discards the schedule.
# Usage: detail_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../support/drive_program.sh"

# Clears the calculator, types the six entries moving with Enter, and presses Alt+F for the
# future value.
enter() {
    calculator_key c
    type_entries "$@"
    calculator_key f
}

start_program

# The typical loan's schedule.
enter 10000 "" -1027.71 10 12 6
xdotool key alt+d
window_named "Detail" >/dev/null || fail "no window 'Detail' appeared"
wait_gone "Calverdon"
xdotool key alt+c
window_named "Calverdon" >/dev/null || fail "no window 'Calverdon' appeared"
wait_gone "Detail"

# A long schedule: Cancel clicked while the progress window runs.
progress=$(start_long_build) || fail "the progress window did not appear"
eval "$(xdotool getwindowgeometry --shell "$progress")"
# The Cancel button's middle: 1080 + 1215 / 2 and 810 + 375 / 2 twips.
xdotool mousemove $((X + 112)) $((Y + 66)) click 1
expect_build_cancelled "Cancel"

end_program
echo "ok"
