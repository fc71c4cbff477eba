#!/usr/bin/env bash
# scripts/run as a user starts it: with no display to show the program on it says in one line
# what is missing and how to run the tests instead, and exits with status 1 before it
# installs or builds anything; with a display it builds the program alone and starts it.
# cmake, dpkg-query, apt-get and sudo are stand-ins that record what they are asked.
# Usage: run_script.sh SOURCE_FOLDER   (DISPLAY must name a running X server)
set -euo pipefail
source_folder="$1"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set"; exit 1; }
fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_folder/scripts/run" "$source_folder/scripts/setup.sh" "$source_folder/scripts/packages.txt" \
    "$work/tree/scripts/"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
if [ "$1" = "--build" ]; then
    mkdir -p "$2/bin"
    printf '#!/bin/sh\necho "started on ${DISPLAY:-}" >>"$CALLS"\n' >"$2/bin/calverdon"
    chmod +x "$2/bin/calverdon"
fi
STUB
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$work/bin/dpkg-query"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\nexit 1\n' "$tool" >"$work/bin/$tool"
done
chmod +x "$work/bin/"*
export CALLS="$work/calls" PATH="$work/bin:$PATH"

# A display number no X server has.
dead=900
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done

run() {
    : >"$CALLS"
    status=0
    env "$@" bash "$work/tree/scripts/run" >"$work/out" 2>&1 || status=$?
}

for display in none dead; do
    if [ "$display" = none ]; then
        run -u DISPLAY -u WAYLAND_DISPLAY
    else
        run DISPLAY=":$dead" WAYLAND_DISPLAY="calverdon-none-$$" XDG_RUNTIME_DIR="$work"
    fi
    [ "$status" -eq 1 ] || fail "with no display ($display) scripts/run ended with status $status: $(cat "$work/out")"
    [ "$(wc -l <"$work/out")" -eq 1 ] || fail "with no display ($display) scripts/run wrote more than one line: $(cat "$work/out")"
    grep -q "DISPLAY" "$work/out" && grep -q "WAYLAND_DISPLAY" "$work/out" \
        || fail "the line does not say what is missing: $(cat "$work/out")"
    grep -q "scripts/test" "$work/out" || fail "the line does not say how to run the tests: $(cat "$work/out")"
    [ ! -s "$CALLS" ] || fail "with no display ($display) scripts/run went on: $(cat "$CALLS")"
done

run -u WAYLAND_DISPLAY
[ "$status" -eq 0 ] || fail "with a display scripts/run ended with status $status: $(cat "$work/out")"
grep -q -- "--build .* --target calverdon$" "$CALLS" || fail "the program alone was not built: $(cat "$CALLS")"
[ "$(grep -c -- "--build" "$CALLS")" -eq 1 ] || fail "more than the program was built: $(cat "$CALLS")"
grep -qx "started on $DISPLAY" "$CALLS" || fail "the program was not started: $(cat "$CALLS")"
echo "ok"
