#!/usr/bin/env bash
# The desktop's own Save As dialog (GTK's, through Qt's GTK platform theme), driven as a user
# drives it from the Detail window: a name typed without its extension gets it; when that
# makes the name of an existing file, the program asks before replacing it (GTK would not),
# and No or a read-only file shows the dialog again at that name; Cancel writes nothing.
# Usage: saveas_desktop_xvfb.sh PROGRAM_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"

compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null ||
    fail "Qt's GTK platform theme is not installed (package qt6-gtk-platformtheme)"
# As on a GNOME desktop; GTK keeps its settings in memory, talks to no accessibility bus, and
# keeps its list of files used recently (which the dialog adds to) with this run.
export QT_QPA_PLATFORMTHEME=gtk3 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

# The id of the visible window named "Save As" that is GTK's ($1 = gtk) or Qt's ($1 = qt),
# waiting up to ten seconds for it.
save_as_window() {
    local id variant
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null); do
            # A window that went since the search (GTK's dialog closing) is neither.
            variant=$(xprop -id "$id" _GTK_THEME_VARIANT 2>/dev/null) || continue
            if [[ "$variant" == *=* ]]; then
                [ "$1" = gtk ] && { echo "$id"; return 0; }
            else
                [ "$1" = qt ] && { echo "$id"; return 0; }
            fi
        done
        sleep 0.1
    done
    return 1
}

# Gives GTK's Save As dialog the focus, failing with $1 when it does not come.
focus_dialog() {
    local dialog
    dialog=$(save_as_window gtk) || fail "$1"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
}

# Types the name $1 into the GTK dialog and presses Enter.
type_name() {
    focus_dialog "GTK's Save As dialog did not open"
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
}

# Ctrl+S in the Detail window.
save_as() {
    xdotool windowfocus --sync "$detail"
    xdotool key ctrl+s
}

# Presses the key $1 in the program's own box over the dialog (a question or a message).
answer() {
    local box
    box=$(save_as_window qt) || fail "no question or message came ($2)"
    xdotool windowfocus --sync "$box"
    sleep 0.2
    xdotool key "$1"
}

# Presses Escape in the GTK dialog (failing with $1 when it does not come) and waits until
# it has gone.
cancel_dialog() {
    focus_dialog "$1"
    xdotool key Escape
    wait_gone "Save As"
}

# Solves the typical loan in the calculator and opens its Detail window.
show_detail() {
    calculator_key c
    type_entries 10000 0 "" 10 12 6
    calculator_key y
    xdotool key alt+d
    detail=$(window_named "Detail") || fail "no window 'Detail' appeared"
}

inode() { stat -c %i "$out/plan.txt"; }

out="$work/out"
mkdir "$out"
start_program
show_detail

# A new name without its extension: the report in plan.txt, without a question.
save_as
type_name "$out/plan"
for _ in $(seq 50); do [ -f "$out/plan.txt" ] && break; sleep 0.1; done
[ -f "$out/plan.txt" ] || fail "no plan.txt was written: $(ls "$out")"
head -1 "$out/plan.txt" | grep -q '^               Present      Payment/' || fail "plan.txt is no report"
wait_gone "Save As"
before=$(inode)

# The same name again: it now names plan.txt, so the program asks; No shows the dialog again,
# at that name, and Escape there writes nothing.
save_as
type_name "$out/plan"
answer Escape "for plan.txt, which exists"
cancel_dialog "No did not show the dialog again"
[ "$(inode)" = "$before" ] || fail "plan.txt was replaced after No"

# Yes replaces it (saved as every file is: a new file renamed over the old one).
save_as
type_name "$out/plan"
answer alt+y "for plan.txt, which exists"
for _ in $(seq 50); do [ "$(inode)" != "$before" ] && break; sleep 0.1; done
[ "$(inode)" != "$before" ] || fail "Yes did not replace plan.txt"
wait_gone "Save As"

# A read-only file: the program says so (GTK would have let it be chosen), and the dialog
# comes again.
chmod a-w "$out/plan.txt"
before=$(inode)
save_as
type_name "$out/plan.txt"
answer Return "for the read-only plan.txt"
cancel_dialog "the dialog did not come again after the read-only file"
[ "$(inode)" = "$before" ] || fail "the read-only plan.txt was replaced"

# Cancel at once: nothing written, nothing shown.
save_as
cancel_dialog "GTK's Save As dialog did not open"
[ "$(ls "$out")" = "plan.txt" ] || fail "Cancel left files: $(ls "$out")"

xdotool windowfocus --sync "$detail"
xdotool key alt+c
window_named "Calverdon" >/dev/null || fail "the calculator did not come back"
end_program

# The session ends (SIGTERM) while the program asks whether to replace a file: the program
# ends as Exit does, without showing the dialog again.
chmod u+w "$out/plan.txt"
start_command "$work/Calverdon/calverdon"
show_detail
save_as
type_name "$out/plan"
save_as_window qt >/dev/null || fail "no question came for plan.txt"
kill -TERM "$pid"
expect_ended "SIGTERM at the question"
echo "ok"
