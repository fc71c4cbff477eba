#!/usr/bin/env bash
# Drives the document viewer and the About window of a copy of the built program on a real
# X server: Review Cases and the User's Guide share one viewer of most of the screen, Save As
# through the real dialog writes an exact copy, and the About window opens from Alt+H, A.
# Usage: viewer_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"

mkdir "$work/out"
cd "$work/out"
start_program
type_entries 10000 0 "" 10 12 6
calculator_key y
calculator_key r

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
calculator_key h
xdotool key u
guide=$(window_named Documentation) || fail "the User's Guide did not open"
[ "$guide" = "$viewer" ] || fail "the User's Guide opened a second viewer"

# Save As through the real dialog: a name without an extension gets ".txt".
save_as "$viewer" report
for _ in $(seq 50); do [ -f "$work/out/report.txt" ] && break; sleep 0.1; done
cmp -s "$work/out/report.txt" "$work/Calverdon/Calverdo.txt" || fail "report.txt is not an exact copy of the guide"

calculator_key h
xdotool key a
about=$(window_named "About Calverdon") || fail "the About window did not open"
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$WIDTH" -eq 354 ] && [ "$HEIGHT" -eq 295 ] || fail "the About window is ${WIDTH}x${HEIGHT}"

end_program
[ -f "$work/out/report.txt" ] || fail "the saved copy was deleted"
echo "ok"
