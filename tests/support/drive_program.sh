# Shared by the tests that drive the program on a real X server, as a user does. Sourced by a
# test script whose first argument is the program folder (or the build folder, for a test that
# installs the program); DISPLAY must name a running X server (there is no window manager:
# windowfocus, not windowactivate).
set -euo pipefail
program_folder="$1"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set"; exit 1; }

work=$(mktemp -d)
# Settings Qt keeps (the Save As dialog's folders and columns) stay with this run.
export XDG_CONFIG_HOME="$work/config"
# The program meets none of the desktop that runs the tests (its theme, the desktop's own
# Save As dialog, which the scripts do not drive); a test that wants one sets it.
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
pid=""
calculator=""
# Ends the processes $@ (a program stopped mid-build by start_long_build is let go on to
# take its SIGTERM) and waits for them: none may outlive its test, showing windows that the
# next test would find or writing its settings into a folder already removed. One that
# has not ended within five seconds is killed.
end_processes() {
    local process
    kill "$@" 2>/dev/null || true
    kill -CONT "$@" 2>/dev/null || true
    for _ in $(seq 50); do
        for process in "$@"; do
            kill -0 "$process" 2>/dev/null && break
            process=""
        done
        [ -z "$process" ] && break
        sleep 0.1
    done
    kill -KILL "$@" 2>/dev/null || true
    for process in "$@"; do
        wait "$process" 2>/dev/null || true
    done
}
cleanup() {
    [ -n "$pid" ] && end_processes "$pid"
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

# The visible window whose name matches the pattern $1, if any.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

# The visible window named exactly $1, waiting up to five seconds for it.
window_named() {
    local id
    for _ in $(seq 50); do
        id=$(visible "^$1\$")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to ten seconds until no window named exactly $1 is shown.
wait_gone() {
    for _ in $(seq 100); do
        [ -z "$(visible "^$1\$")" ] && return 0
        sleep 0.1
    done
    fail "the window '$1' stayed"
}

# The folder that must hold no case log once the program has ended.
log_folder="$work/Calverdon"

# Starts the command "$@" (the program) from the current folder and waits for the calculator.
start_command() {
    "$@" &
    pid=$!
    calculator=$(window_named Calverdon) || fail "the calculator window did not appear"
    xdotool windowfocus --sync "$calculator"
    sleep 0.3
}

# Starts a copy of the program folder from the current folder and waits for the calculator.
start_program() {
    cp -r "$program_folder" "$work/Calverdon"
    rm -f "$work/Calverdon"/CV*.tmp # a log left behind by an earlier run that was killed
    start_command "$work/Calverdon/calverdon"
}

# Types the entries into the calculator from the box that has the focus, each followed by
# Enter, which moves to the next box; an empty argument leaves a box as it is.
type_entries() {
    local entry
    for entry in "$@"; do
        [ -n "$entry" ] && xdotool type --delay 20 -- "$entry"
        xdotool key Return
    done
}

# Presses Alt+$1 in the calculator; a mnemonic presses its button after a short animation.
calculator_key() {
    xdotool windowfocus --sync "$calculator"
    xdotool key "alt+$1"
    sleep 0.3
}

# The text on the X clipboard.
clipboard() {
    xclip -o -selection clipboard 2>/dev/null
}

# Presses the keys $@, which copy something, and waits up to five seconds until the program
# holds the X clipboard. The clipboard first holds a marker no copy of the program's makes,
# so that what was there before is not taken for the copy however long the program takes.
copy_keys() {
    local marker="(nothing copied yet)" holder
    printf '%s' "$marker" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    holder=$!
    local ready=""
    for _ in $(seq 50); do
        [ "$(clipboard)" = "$marker" ] && { ready=yes; break; }
        sleep 0.1
    done
    [ -n "$ready" ] || fail "the X clipboard could not be cleared"
    xdotool key "$@"
    for _ in $(seq 50); do
        if [ "$(clipboard)" != "$marker" ]; then
            wait "$holder" 2>/dev/null || true # it ends when the program takes the clipboard
            return 0
        fi
        sleep 0.1
    done
    kill "$holder" 2>/dev/null || true
    fail "nothing was copied by $*"
}

# The text of the calculator's entry box number $1 (0 Present Value, 1 Future Value, 2
# Payment/Deposit, ... 5 Interest Rate), read through the clipboard: a click into the box,
# select all, copy. The boxes lie 32 pixels apart from 16 pixels below the menu bar.
entry_text() {
    eval "$(xdotool getwindowgeometry --shell "$calculator")"
    local menu=$((HEIGHT - 364))
    xdotool mousemove --window "$calculator" 224 $((menu + 16 + 32 * $1 + 12)) click 1
    copy_keys ctrl+a ctrl+c
    clipboard
}

# Waits up to ten seconds until the calculator's entry box number $1 shows $2 (a result
# comes a moment after its button's Alt key) and fails naming what it shows instead.
expect_entry() {
    local shown=""
    for _ in $(seq 20); do
        shown=$(entry_text "$1")
        [ "$shown" = "$2" ] && return 0
        sleep 0.5
    done
    fail "entry box $1 shows '$shown', expected $2"
}

# Saves from the window $1 through File > Save As and the real dialog, under the name $2 in
# the folder the dialog opens in, the program's current folder. The name has no folder in it:
# the dialog judges a typed path through a model of the file system that loads folders on a
# thread of its own, and while that model catches up it may take Return for "open this
# folder" or Tab for a completion. The keys go to the dialog only once it has the focus.
save_as() {
    xdotool windowfocus --sync "$1"
    xdotool key alt+f
    sleep 0.3
    xdotool key a
    local dialog
    dialog=$(window_named "Save As") || fail "the Save As dialog did not open"
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
}

# Starts the Detail command on 5,000,000 periods and prints the id of its progress window;
# fails when that window does not appear. The build takes a fraction of a second, less than
# a key or click takes to arrive, so the program is stopped (SIGSTOP) as soon as the window
# shows: what the test then types or clicks waits in the X server's queue, and
# continue_build lets the program go on and read it at the build's next step.
start_long_build() {
    calculator_key c
    type_entries 100000 "" -0.05 5000000 12 0.001
    calculator_key f
    xdotool key alt+d
    local id end=$((SECONDS + 5))
    while [ "$SECONDS" -le "$end" ]; do
        id=$(visible '^Please Wait$')
        if [ -n "$id" ]; then
            kill -STOP "$pid"
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Lets the program stopped by start_long_build go on.
continue_build() { kill -CONT "$pid"; }

# After a Cancel ($1 names how it was given) in the progress window: the window goes, no
# Detail window opens and the calculator is back.
expect_build_cancelled() {
    continue_build
    wait_gone "Please Wait"
    sleep 0.3
    [ -z "$(visible '^Detail$')" ] || fail "$1 did not discard the schedule"
    [ -n "$(visible '^Calverdon$')" ] || fail "the calculator did not come back"
}

# Ends the program with Alt+X in the calculator: it must end with status 0 and leave no case
# log in $log_folder.
end_program() {
    calculator_key x
    expect_ended "Alt+X"
}

# After $1 (the keys or the signal) that ends the program: it ends within ten seconds with
# status $2 (0 unless given) and leaves no case log in $log_folder.
expect_ended() {
    local status=0 expected="${2:-0}"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end on $1"
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq "$expected" ] || fail "the program ended with status $status after $1"
    if ls "$log_folder"/CV*.tmp >/dev/null 2>&1; then
        fail "the case log was left in $log_folder after $1"
    fi
}
