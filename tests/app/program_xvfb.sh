#!/usr/bin/env bash
# Drives a copy of the built program folder on a real X server, as a user would: the copy
# must start from any folder, answer the keyboard, compute, and end from Alt+X.
# Usage: program_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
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

cp -r "$source" "$work/Calverdon"
rm -f "$work/Calverdon"/CV*.tmp # a log left behind by an earlier run that was killed
cd /
"$work/Calverdon/calverdon" &
pid=$!

window=$(timeout 10 xdotool search --sync --name '^Calverdon$' | head -1)
[ -n "$window" ] || { echo "the calculator window did not appear"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3

# The typical request, moving with Enter, then Alt+Y for the payment.
xdotool type --delay 20 "10000"
xdotool key Return
xdotool type --delay 20 "0"
xdotool key Return Return
xdotool type --delay 20 "10"
xdotool key Return
xdotool type --delay 20 "12"
xdotool key Return
xdotool type --delay 20 "6"
xdotool key alt+y
sleep 0.5

# Read the payment box back through the clipboard: click into it, select all, copy.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 364))
xdotool mousemove --window "$window" 224 $((menu + 80 + 12)) click 1
xdotool key ctrl+a ctrl+c
sleep 0.3
payment=$(xclip -o -selection clipboard)
if [ "$payment" != "-1,027.71" ]; then
    echo "payment box shows '$payment', expected -1,027.71"
    exit 1
fi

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
status=$?
pid=""
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
if ls "$work/Calverdon"/CV*.tmp >/dev/null 2>&1; then
    echo "a case log was left in the program folder"
    exit 1
fi
echo "ok"
