#!/usr/bin/env bash
# Starts the built program on a headless Wayland compositor (weston) with no X server, as on
# a Wayland-only session: it must start, paint its window, name itself by the desktop id,
# and end with status 0 when the session asks it to (SIGTERM).
# Usage: wayland.sh PROGRAM APP_ID
set -euo pipefail
program="$1"
app_id="$2"

fail() { echo "$*" >&2; exit 1; }
command -v weston >/dev/null || fail "weston is not installed (scripts/packages.txt)"

# weston and the program need a runtime folder of the user's own, mode 0700.
work=$(mktemp -d)
weston_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && wait "$weston_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" XDG_SESSION_TYPE=wayland
printf '[shell]\nstartup-animation=none\nanimation=none\npanel-position=none\n' >"$work/weston.ini"

socket="calverdon-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --config="$work/weston.ini" \
    --log="$work/weston.log" &
weston_pid=$!
# Ready when its socket is there (some 15 ms).
for _ in $(seq 1000); do
    [ -S "$work/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston ended"; }
    sleep 0.01
done
[ -S "$work/$socket" ] || fail "weston did not open its socket within 10 s"

# The program picks Wayland itself on a Wayland session; WAYLAND_DEBUG traces its requests. It
# runs from a copy of its folder, where it writes its case log.
cp -r "$(dirname "$program")" "$work/program"
: >"$work/trace"
WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client "$work/program/$(basename "$program")" 2>"$work/trace" &
pid=$!

# Painted: a buffer attached to the window's surface and committed after the compositor's
# first configure was acknowledged.
painted() {
    local surface
    surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@\([0-9]*\)).*/\1/p' "$work/trace" | head -1)
    [ -n "$surface" ] && sed -n '/ack_configure/,$p' "$work/trace" | grep -q "wl_surface@$surface\.attach(wl_buffer@"
}
for _ in $(seq 1000); do
    painted && break
    kill -0 "$pid" 2>/dev/null || { grep -v '^\[' "$work/trace" >&2 || true; fail "the program ended"; }
    sleep 0.01
done
painted || { grep -v '^\[' "$work/trace" >&2 || true; fail "the program did not paint its window within 10 s"; }

named=$(sed -n 's/.*set_app_id("\(.*\)").*/\1/p' "$work/trace" | head -1)
[ "$named" = "$app_id" ] || fail "the window's app id is '$named', expected $app_id"
title=$(sed -n 's/.*set_title("\(.*\)").*/\1/p' "$work/trace" | head -1)
[ "$title" = "Calverdon" ] || fail "the window's title is '$title'"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { grep -v '^\[' "$work/trace" >&2 || true; fail "the program ended with status $status on SIGTERM"; }
echo "ok"
