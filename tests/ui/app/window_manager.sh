#!/usr/bin/env bash
# The program's windows under a window manager (openbox on an X server of this test's own):
# the fixed windows (the calculator, a message box, the About window) tell the window
# manager they cannot be resized or maximised, and it offers neither; the Detail window may
# be resized. (Openbox draws a maximise button on every window with a title bar, a fixed
# one too; it does nothing there.)
# Usage: window_manager.sh PROGRAM_FOLDER
set -euo pipefail
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/packages.txt)" >&2; exit 1; }

# An X server on a display number it picks itself, free whatever else runs.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
wm_pid=""
stop_display() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$display_file"
}
trap stop_display EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$display_file")"
# That X server, whatever platform the suite names for its other tests.
export QT_QPA_PLATFORM=xcb

source "$(dirname "$0")/../../support/drive_program.sh"
trap 'cleanup; stop_display' EXIT

openbox >/dev/null 2>&1 &
wm_pid=$!
# Openbox is ready when it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"

# The actions the window manager allows the window $1, once it manages the window.
allowed() {
    local actions=""
    for _ in $(seq 50); do
        actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep ' = ' || true)
        [ -n "$actions" ] && break
        sleep 0.1
    done
    [ -n "$actions" ] || fail "the window manager does not manage window $1"
    echo "$actions"
}

# The window $1 (named $2) is fixed: its hints say so, and the window manager offers neither
# resizing nor maximising.
expect_fixed() {
    local hints actions
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    local least most
    least=$(echo "$hints" | sed -n 's/.*minimum size: \(.*\)$/\1/p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: \(.*\)$/\1/p')
    [ -n "$least" ] && [ "$least" = "$most" ] || fail "$2: its least size '$least' is not its largest '$most'"
    actions=$(allowed "$1")
    case "$actions" in
        *MAXIMIZE*|*RESIZE*) fail "$2 may be maximised or resized: $actions" ;;
    esac
}

cd /
start_program
expect_fixed "$calculator" "the calculator"

calculator_key y # no entries: a message box
box=$(window_named "Error!") || fail "no message box"
expect_fixed "$box" "the message box"
xdotool key Return
wait_gone "Error!"

calculator_key h
xdotool key a
about=$(window_named "About Calverdon") || fail "the About window did not open"
expect_fixed "$about" "the About window"
xdotool windowfocus --sync "$about"
xdotool key Escape
wait_gone "About Calverdon"

calculator_key c
type_entries 10000 0 "" 10 12 6
calculator_key y
calculator_key d
detail=$(window_named Detail) || fail "the Detail window did not open"
case "$(allowed "$detail")" in
    *RESIZE*) ;;
    *) fail "the window manager does not let the Detail window be resized" ;;
esac
xdotool windowfocus --sync "$detail"
xdotool key Escape
wait_gone Detail
end_program
echo "ok"
