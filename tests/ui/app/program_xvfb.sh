#!/usr/bin/env bash
# Drives a copy of the built program folder on a real X server, as a user would: the copy
# must start from any folder, answer the keyboard, compute, and end from Alt+X, and end as
# Exit ends it when the system asks it to (SIGTERM) and when its X connection breaks (the
# window killed), also while a PDF file is written.
# Usage: program_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"

cd /
start_program

# The typical request, moving with Enter, then Alt+Y for the payment.
type_entries 10000 0 "" 10 12 6
calculator_key y
expect_entry 2 "-1,027.71"

end_program

# While the viewer writes a PDF file of a long guide, the program is ended from outside: it
# ends at once, and neither the case log nor any part of the PDF file is left. $1 says how:
# "term", a logout's SIGTERM, after which it ends as Exit does, with status 0; "windowkill",
# its connection to the X server closed by the server (as when the session ends), after which
# Qt ends it with status 1.
guide="$work/Calverdon/Calverdo.txt"
cp "$guide" "$work/guide.txt"
for _ in $(seq 300); do cat "$work/guide.txt"; done >"$guide"
mkdir "$work/out"
cd "$work/out"
end_while_saving() {
    local expected=0
    start_command "$work/Calverdon/calverdon"
    type_entries 10000 0 "" 10 12 6
    calculator_key y
    ls "$log_folder"/CV*.tmp >/dev/null 2>&1 || fail "the case log was not written"
    xdotool key F1
    viewer=$(window_named Documentation) || fail "the User's Guide did not open"
    save_as "$viewer" guide.pdf
    # The wait window shows while the pages go into the new file (unnamed, where the file
    # system allows it: nothing shows in the folder).
    window_named "Please Wait" >/dev/null || fail "the PDF file was done before the end could come"
    if [ "$1" = term ]; then
        kill -TERM "$pid"
    else
        xdotool windowkill "$viewer"
        expected=1
    fi
    expect_ended "$1" "$expected"
    left=$(ls -A "$work/out")
    [ -z "$left" ] || fail "$1 left '$left' of the PDF file"
}
end_while_saving term
end_while_saving windowkill
echo "ok"
