#!/usr/bin/env bash
# Drives the Detail command on a real X server, as a user does: the Detail window replaces
# the calculator and gives it back on Alt+C; a long schedule shows the progress window,
# whose Cancel button, clicked with the mouse, discards the schedule.
# Usage: detail_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
set -euo pipefail
source="$1"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set"; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_for() { # NAME: waits until a window of that name is shown
    for _ in $(seq 100); do
        [ -n "$(visible "$1")" ] && return 0
        sleep 0.05
    done
    echo "no window '$1' appeared"
    exit 1
}
wait_gone() { # NAME: waits until no window of that name is shown
    for _ in $(seq 200); do
        [ -z "$(visible "$1")" ] && return 0
        sleep 0.05
    done
    echo "the window '$1' stayed"
    exit 1
}
# Clears the calculator, types the six entries moving with Enter, and presses Alt+F for the
# future value.
enter() {
    local calculator
    calculator=$(visible '^Calverdon$')
    xdotool windowfocus --sync "$calculator"
    xdotool key alt+c
    sleep 0.3 # a mnemonic presses its button after a short animation
    for entry in "$@"; do
        [ -n "$entry" ] && xdotool type --delay 10 -- "$entry"
        xdotool key Return
    done
    xdotool key alt+f
    sleep 0.3
}

cp -r "$source" "$work/Calverdon"
rm -f "$work/Calverdon"/CV*.tmp # a log left behind by an earlier run that was killed
"$work/Calverdon/calverdon" &
pid=$!
wait_for '^Calverdon$'
sleep 0.2

# The typical loan's schedule.
enter 10000 "" -1027.71 10 12 6
xdotool key alt+d
wait_for '^Detail$'
wait_gone '^Calverdon$'
xdotool key alt+c
wait_for '^Calverdon$'
wait_gone '^Detail$'

# 5,000,000 periods: Cancel clicked while the progress window runs.
enter 100000 "" -0.05 5000000 12 0.001
xdotool key alt+d
wait_for '^Please Wait$'
progress=$(visible '^Please Wait$')
eval "$(xdotool getwindowgeometry --shell "$progress")"
# The Cancel button's middle: 1080 + 1215 / 2 and 810 + 375 / 2 twips.
xdotool mousemove $((X + 112)) $((Y + 66)) click 1
wait_gone '^Please Wait$'
sleep 0.3
if [ -n "$(visible '^Detail$')" ]; then
    echo "Cancel did not discard the schedule"
    exit 1
fi
[ -n "$(visible '^Calverdon$')" ] || { echo "the calculator did not come back"; exit 1; }

xdotool windowfocus --sync "$(visible '^Calverdon$')"
xdotool key alt+x
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end on Alt+X"
    exit 1
fi
wait "$pid"
pid=""
echo "ok"
