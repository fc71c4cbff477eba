#!/usr/bin/env bash
# Drives the document viewer and the About window of a copy of the built program on a real
# X server: Review Cases and the User's Guide share one viewer of most of the screen, Save As
# through the real dialog writes an exact copy, and the About window opens from Alt+H, A.
# Usage: viewer_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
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
fail() { echo "$*"; exit 1; }

# The one visible window named exactly $1, waiting up to five seconds for it.
window_named() {
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

cp -r "$source" "$work/Calverdon"
rm -f "$work/Calverdon"/CV*.tmp # a log left behind by an earlier run that was killed
mkdir "$work/out"
cd "$work/out"
"$work/Calverdon/calverdon" &
pid=$!

calculator=$(window_named Calverdon) || fail "the calculator window did not appear"
xdotool windowfocus --sync "$calculator"
sleep 0.3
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
sleep 0.3
xdotool key alt+r

viewer=$(window_named "Review Cases") || fail "Review Cases did not open the viewer"
eval "$(xdotool getwindowgeometry --shell "$viewer")"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
want_w=$(( (screen_w * 95 + 50) / 100 ))
want_h=$(( (screen_h * 85 + 50) / 100 ))
[ "$WIDTH" -eq "$want_w" ] && [ "$HEIGHT" -eq "$want_h" ] \
    || fail "the viewer is ${WIDTH}x${HEIGHT}, expected ${want_w}x${want_h}"
[ "$X" -eq $(( (screen_w - WIDTH) / 2 )) ] && [ "$Y" -eq $(( (screen_h - HEIGHT) / 2 )) ] \
    || fail "the viewer is not centred: $X,$Y"

# The User's Guide turns the same window into "Documentation".
xdotool windowfocus --sync "$calculator"
xdotool key alt+h
sleep 0.3
xdotool key u
guide=$(window_named Documentation) || fail "the User's Guide did not open"
[ "$guide" = "$viewer" ] || fail "the User's Guide opened a second viewer"

# Save As through the real dialog: a name without an extension gets ".txt".
xdotool windowfocus --sync "$viewer"
xdotool key alt+f
sleep 0.3
xdotool key a
window_named "Save As" >/dev/null || fail "the Save As dialog did not open"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$work/out/report"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/out/report.txt" ] && break; sleep 0.1; done
sleep 0.3
cmp -s "$work/out/report.txt" "$work/Calverdon/Calverdo.txt" || fail "report.txt is not an exact copy of the guide"

xdotool windowfocus --sync "$calculator"
xdotool key alt+h
sleep 0.3
xdotool key a
about=$(window_named "About Calverdon") || fail "the About window did not open"
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$WIDTH" -eq 354 ] && [ "$HEIGHT" -eq 295 ] || fail "the About window is ${WIDTH}x${HEIGHT}"

xdotool windowfocus --sync "$calculator"
xdotool key alt+x
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Alt+X"
wait "$pid" || fail "the program ended with status $?"
pid=""
if ls "$work/Calverdon"/CV*.tmp >/dev/null 2>&1; then
    fail "the case log was left in the program folder"
fi
[ -f "$work/out/report.txt" ] || fail "the saved copy was deleted"
echo "ok"
