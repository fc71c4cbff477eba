#!/usr/bin/env bash
# Two copies of the program started from one folder at the same instant, as far as their
# clocks tell (FIXED_CLOCK, preloaded, stops the wall clock): both draw the same case-log name
# and find it free. The first to record a case takes the name; the other's first case goes to
# a log of its own under another name. Each run's end removes its own log and no other.
# Usage: twocopies_xvfb.sh PROGRAM_FOLDER FIXED_CLOCK   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"
fixed_clock="$(realpath "$2")"

# The sanitizers' runtime must come first among the libraries loaded; the preloaded clock
# comes before it, which the sanitizers are told to allow.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

cp -r "$program_folder" "$work/Calverdon"
rm -f "$work/Calverdon"/CV*.tmp
cd "$work"

# Starts a copy; sets copy_pid and copy_window.
start_copy() {
    LD_PRELOAD="$fixed_clock" "$work/Calverdon/calverdon" &
    copy_pid=$!
    copy_window=""
    for _ in $(seq 100); do
        copy_window=$(xdotool search --all --onlyvisible --pid "$copy_pid" --name '^Calverdon$' 2>/dev/null | head -1 || true)
        [ -n "$copy_window" ] && return 0
        sleep 0.1
    done
    fail "the calculator window of copy $copy_pid did not appear"
}

# The case logs in the program folder, one a line.
logs() { compgen -G "$work/Calverdon/CV*.tmp" || true; }

# Waits up to ten seconds until there are $1 case logs.
wait_logs() {
    for _ in $(seq 100); do
        [ "$(logs | grep -c .)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "expected $1 case logs, found: $(logs | tr '\n' ' ')"
}

# Computes the typical loan's payment in the calculator $1.
compute_in() {
    calculator="$1"
    xdotool windowfocus --sync "$calculator"
    type_entries 10000 0 "" 10 12 6
    xdotool key alt+y
}

# Ends the copy $1 with Alt+X in its calculator $2 and waits for its end.
end_copy() {
    xdotool windowfocus --sync "$2"
    xdotool key alt+x
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && fail "copy $1 did not end on Alt+X"
    wait "$1" || fail "copy $1 ended with status $?"
}

# A copy alone: the name its stopped clock draws, the same for every copy.
start_copy
compute_in "$copy_window"
wait_logs 1
drawn=$(logs)
end_copy "$copy_pid" "$copy_window"
wait_logs 0

start_copy
first_pid=$copy_pid first_window=$copy_window
start_copy
second_pid=$copy_pid second_window=$copy_window
pid="" # the cleanup ends both copies by their own numbers
cleanup_copies() {
    end_processes "$first_pid" "$second_pid"
    cleanup
}
trap cleanup_copies EXIT

compute_in "$first_window"
wait_logs 1
first_log=$(logs)
[ "$first_log" = "$drawn" ] || fail "the copies' clocks did not stand still: $drawn, then $first_log"
compute_in "$second_window"
wait_logs 2
second_log=$(logs | grep -vxF "$first_log")
for log in "$first_log" "$second_log"; do
    [ "$(grep -c $'^Case  ' "$log")" -eq 1 ] || fail "$log does not hold exactly one case: $(grep $'^Case  ' "$log")"
    grep -q $'^Case  1 \r$' "$log" || fail "$log does not hold case 1"
done

end_copy "$first_pid" "$first_window"
[ "$(logs)" = "$second_log" ] || fail "the first copy's end left '$(logs | tr '\n' ' ')'"
end_copy "$second_pid" "$second_window"
[ -z "$(logs)" ] || fail "the second copy's end left '$(logs | tr '\n' ' ')'"
echo "ok"
