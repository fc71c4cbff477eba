#!/usr/bin/env bash
# The installed program, used as an ordinary user on a real X server: installed with DESTDIR
# into a root that the user may read but not write, it finds both documents in the installed
# data folder, keeps its case log in the user's runtime folder (or in a private folder of its
# own under TMPDIR when there is none), shows it in Review Cases, and leaves nothing behind.
# Moved to a folder the user may write, the tree still keeps no log; the program copied with
# its documents beside it, as a program folder, keeps its log beside itself.
# Run as root, the program runs as the user nobody; otherwise as the user running the test.
# Usage: installed_xvfb.sh BUILD_FOLDER   (DISPLAY must name a running X server)
source "$(dirname "$0")/../../support/drive_program.sh"
build_folder="$program_folder"
source_folder="$(cd "$(dirname "$0")/../../.." && pwd)"

umask 022
# Not in the build folder, which may sit in a private folder, and open to the user.
area=$(mktemp -d /tmp/calverdon-installed.XXXXXX)
chmod 755 "$area"
remove_area() {
    chmod -R u+w "$area" 2>/dev/null || true
    rm -rf "$area"
}
trap 'cleanup; remove_area' EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    user_id=$(id -u nobody)
else
    user_id=$(id -u)
fi
# Folders of the user's own: a home, a runtime folder (mode 0700) and a temporary folder.
user_folder() {
    mkdir -p "$1"
    chmod "$2" "$1"
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$1"
    return 0
}
user_folder "$area/home" 700
user_folder "$area/run" 700
user_folder "$area/tmp" 700

# cmake --install writes the list of what it installed into the build tree: the one there
# before the test (from an install of the user's) is put back, or the test's removed.
manifest="$build_folder/install_manifest.txt"
[ -e "$manifest" ] && cp -p "$manifest" "$area/manifest"
DESTDIR="$area/tree" cmake --install "$build_folder" --prefix /usr >/dev/null
if [ -e "$area/manifest" ]; then mv "$area/manifest" "$manifest"; else rm -f "$manifest"; fi

# A suppressions file of the sanitizers in a checkout the user cannot read goes with it.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
    install -m 644 "${BASH_REMATCH[1]}" "$area/lsan.supp"
    LSAN_OPTIONS="${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$area/lsan.supp}"
fi
chmod -R a-w "$area/tree"

# Starts the program at $1 as the user, in a clean environment; $2 and on are more variables.
start_as_user() {
    local program="$1"
    shift
    local environment=(DISPLAY="$DISPLAY" HOME="$area/home" PATH=/usr/bin:/bin LANG=C.UTF-8)
    local name
    for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [ -n "${!name:-}" ] && environment+=("$name=${!name}")
    done
    start_command "${as_user[@]}" env -i "${environment[@]}" "$@" "$program"
}

# The text shown in the viewer window $1, read back through the clipboard.
viewer_text() {
    xdotool windowfocus --sync "$1"
    xdotool mousemove --window "$1" 300 200 click 1
    copy_keys ctrl+a ctrl+c
    clipboard
}

# The one file matching the pattern $1, waiting up to five seconds for it.
one_file() {
    local found
    for _ in $(seq 50); do
        found=$(compgen -G "$1" || true)
        [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no single file matches $1: '${found:-}'"
}

# Checks the case log at $1: the user's own, private, holding case 1 of the typical loan.
check_log() {
    [ "$(stat -c '%u %a' "$1")" = "$user_id 600" ] || fail "$1 is $(stat -c '%U %a' "$1")"
    grep -q $'^Case  1 \r$' "$1" || fail "$1 does not hold case 1"
    grep -q $'^Payment/Deposit:  -1,027.71\r$' "$1" || fail "$1 does not hold the payment"
}

compute_the_loan() {
    type_entries 10000 0 "" 10 12 6
    calculator_key y
}

no_missing_document() {
    [ -z "$(visible '^File not found!$')" ] || fail "a document was not found"
}

guide="$area/tree/usr/share/calverdon/Calverdo.txt"
licence="$area/tree/usr/share/calverdon/License.txt"

# 1. The installed program with the session's runtime folder.
cd "$area"
start_as_user "$area/tree/usr/bin/calverdon" XDG_RUNTIME_DIR="$area/run" TMPDIR="$area/tmp"
# The window names the class the desktop entry expects.
desktop_entry="$(compgen -G "$area/tree/usr/share/applications/*.desktop")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
xprop -id "$calculator" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "WM_CLASS is not $wm_class"

compute_the_loan
log=$(one_file "$area/run/calverdon/CV*.tmp")
[ "$(stat -c '%u %a' "$area/run/calverdon")" = "$user_id 700" ] || fail "the runtime folder is not private"
check_log "$log"
[ -z "$(find "$area/tree" -name 'CV*.tmp')" ] || fail "a case log was written into the installed tree"
[ -z "$(compgen -G "$area/tmp/calverdon-*")" ] || fail "a temporary folder was made beside the runtime folder"

calculator_key r
viewer=$(window_named "Review Cases") || fail "Review Cases did not open the viewer"
viewer_text "$viewer" | grep -q '^Case  1 $' || fail "Review Cases does not show case 1"

calculator_key h
xdotool key u
window_named Documentation >/dev/null || fail "the User's Guide did not open"
no_missing_document
[ "$(viewer_text "$viewer" | head -1)" = "$(head -1 "$guide" | tr -d '\r')" ] || fail "the viewer does not show the guide"

calculator_key h
xdotool key a
about=$(window_named "About Calverdon") || fail "the About window did not open"
xdotool windowfocus --sync "$about"
xdotool key alt+l
sleep 0.5
no_missing_document
[ "$(viewer_text "$viewer" | head -1)" = "$(head -1 "$licence" | tr -d '\r')" ] || fail "the viewer does not show the licence"

log_folder="$area/run/calverdon"
end_program
[ ! -e "$area/run/calverdon" ] || fail "the runtime folder of the case log was left"
[ -d "$area/run" ] || fail "the session's runtime folder was removed"

# 2. No runtime folder: a private folder of the run's own under TMPDIR.
start_as_user "$area/tree/usr/bin/calverdon" TMPDIR="$area/tmp"
compute_the_loan
log=$(one_file "$area/tmp/calverdon-*/CV*.tmp")
folder=$(dirname "$log")
[ "$(stat -c '%u %a' "$folder")" = "$user_id 700" ] || fail "$folder is not private"
check_log "$log"
log_folder="$folder"
end_program
[ ! -e "$folder" ] || fail "the folder made for the case log was left"

# 3. The installed tree moved to a folder the user may write (an install under the home
# folder): the documents in the moved data folder, and still no log in the tree.
cp -r "$area/tree/usr" "$area/moved"
chmod -R u+w "$area/moved"
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$area/moved"
start_as_user "$area/moved/bin/calverdon" XDG_RUNTIME_DIR="$area/run" TMPDIR="$area/tmp"
compute_the_loan
check_log "$(one_file "$area/run/calverdon/CV*.tmp")"
[ -z "$(find "$area/moved" -name 'CV*.tmp')" ] || fail "a case log was written into the moved tree"
calculator_key h
xdotool key u
window_named Documentation >/dev/null || fail "the moved tree's User's Guide did not open"
no_missing_document
log_folder="$area/run/calverdon"
end_program
[ ! -e "$area/run/calverdon" ] || fail "the runtime folder of the case log was left"

# 4. The installed program copied with its documents beside it into a folder the user may
# write, as a copy of the program folder is used: the log beside the program.
mkdir "$area/copy"
cp "$area/tree/usr/bin/calverdon" "$guide" "$licence" "$area/copy/"
chmod -R u+w "$area/copy"
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$area/copy"
start_as_user "$area/copy/calverdon" XDG_RUNTIME_DIR="$area/run" TMPDIR="$area/tmp"
compute_the_loan
check_log "$(one_file "$area/copy/CV*.tmp")"
[ ! -e "$area/run/calverdon" ] || fail "the copy made a runtime folder"
log_folder="$area/copy"
end_program
[ -z "$(compgen -G "$area/tmp/calverdon-*")" ] || fail "a temporary folder was left"
echo "ok"
