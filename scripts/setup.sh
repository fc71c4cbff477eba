# Shared set-up of scripts/run, scripts/test and scripts/package: installs the missing Debian
# packages of scripts/packages.txt and builds the program. Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The number of compile jobs: all processors unless JOBS says otherwise.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Runs a command as root (through sudo for an ordinary user), with apt asking no questions.
as_root() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# A line "a|b" of packages.txt is met by either package; the first is installed when neither is.
install_missing_packages() {
    local wanted missing=() pkg alternative met
    wanted=$(sed -e 's/#.*//' "$ROOT/scripts/packages.txt" | tr -s ' \t' '\n' | sed '/^$/d')
    for pkg in $wanted; do
        met=""
        for alternative in ${pkg//|/ }; do
            installed "$alternative" && met=yes
        done
        [ -n "$met" ] || missing+=("${pkg%%|*}")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -q
    as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# copy_source DEST: the checkout copied into the new folder DEST, without its build folders
# and version control (nor DEST itself when it lies in the checkout).
copy_source() {
    local dest="$1"
    local excluded=(--exclude=./.git --exclude=./.cache --exclude=./build --exclude='./build-*')
    mkdir -p "$dest"
    dest="$(cd "$dest" && pwd)"
    [[ "$dest/" == "$ROOT/"* ]] && excluded+=(--exclude="./${dest#"$ROOT/"}")
    tar -C "$ROOT" "${excluded[@]}" -cf - . | tar -C "$dest" -xf -
}

# build DIR [cmake options...]
build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$ROOT/$dir" "$@"
    cmake --build "$ROOT/$dir" -j "$JOBS"
}
