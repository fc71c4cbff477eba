#!/usr/bin/env bash
# The Debian package as scripts/package builds it, made twice from the same source in two
# folders: the two must be byte for byte the same; lintian may find no error or warning in it
# or in its source; the program in it is hardened; its control fields carry the build's
# settings; it holds exactly its files; and its desktop entry, icon and AppStream metadata pass
# the desktop's own validators and name one another by the program's id.
# Usage: package.sh SOURCE_FOLDER APP_ID VERSION SUMMARY [PROGRAM]
# PROGRAM, when given, is a program built outside the package, hardened as the package's is.
set -euo pipefail
source_folder="$1"
id="$2"
version="$3"
summary="$4"
program="${5:-}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# lintian leaves folders of its own (mldbm-elf-*) in the temporary folder: they go with $work.
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
fail() { echo "$*"; exit 1; }

# Settings other than the defaults, to show that the package takes the build's own.
export CALVERDON_HOMEPAGE="https://packaging.calverdon.example/"
export CALVERDON_MAINTAINER="Package Test <package-test@calverdon.example>"

arch=$(dpkg --print-architecture)
build_package() {
    bash "$source_folder/scripts/package" "$1" >"$work/package.log" 2>&1 \
        || { tail -n 60 "$work/package.log"; fail "scripts/package $1 failed"; }
    [ -f "$1/calverdon_${version}_$arch.deb" ] || fail "no package calverdon_${version}_$arch.deb: $(ls "$1")"
}
first="$work/one"
second="$work/two/another/folder"
build_package "$first"
build_package "$second"

# Reproducible: no build path, time or user may reach the packages.
for name in "calverdon_${version}_$arch.deb" "calverdon-dbgsym_${version}_$arch.deb"; do
    if ! cmp -s "$first/$name" "$second/$name"; then
        for folder in "$first" "$second"; do
            mkdir -p "$folder/unpacked"
            dpkg-deb -R "$folder/$name" "$folder/unpacked"
        done
        diff -r --brief "$first/unpacked" "$second/unpacked" || true
        fail "$name differs between the two builds"
    fi
done
deb="$first/calverdon_${version}_$arch.deb"

# lintian on the package and on its source package (debian/control, copyright, rules).
lint() {
    lintian -EIL +pedantic --fail-on error,warning "$@" || fail "lintian finds errors or warnings in $*"
}
lint "$deb"
source_copy="$work/source/calverdon-$version"
(source "$source_folder/scripts/setup.sh" && copy_source "$source_copy")
(cd "$source_copy" && dpkg-source -b . >/dev/null) || fail "dpkg-source cannot build the source package"
lint "$work/source/calverdon_$version.dsc"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package calverdon
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section math
expect_field Priority optional
expect_field Maintainer "$CALVERDON_MAINTAINER"
expect_field Homepage "$CALVERDON_HOMEPAGE"
[ "$(field Description | head -1)" = "$summary" ] || fail "the description does not begin with the summary"

# Every library the program links comes from a package named with the version it needs,
# and the fonts it asks for by name come with it.
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2; do
    grep -Eq "(^|, )${package//+/\\+} \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks $package with a version: $depends"
done
for package in fonts-liberation fonts-dejavu-core; do
    grep -Eq "(^|, )$package(,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# The files, their owners and modes, and nothing else (folders aside).
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$work/files"
sort >"$work/expected" <<EOF
-rwxr-xr-x root/root ./usr/bin/calverdon
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/calverdon/Calverdo.txt
-rw-r--r-- root/root ./usr/share/calverdon/License.txt
-rw-r--r-- root/root ./usr/share/doc/calverdon/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/calverdon/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/lintian/overrides/calverdon
-rw-r--r-- root/root ./usr/share/man/man1/calverdon.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml
EOF
diff -u "$work/expected" "$work/files" || fail "the package's files differ"

dpkg-deb -x "$deb" "$work/tree"
share="$work/tree/usr/share"

# A hardened program: position-independent, its relocations read-only and bound at start,
# its stack protected.
check_hardened() {
    local elf
    elf=$(readelf -hlW --dynamic --dyn-syms "$1")
    grep -Eq 'Type: +DYN' <<<"$elf" || fail "$1 is not position-independent"
    grep -q GNU_RELRO <<<"$elf" || fail "$1 has no read-only relocations"
    grep -Eq '\((FLAGS|FLAGS_1)\).* (BIND_NOW|NOW)' <<<"$elf" || fail "$1 is not bound at start"
    grep -q ' __stack_chk_fail@' <<<"$elf" || fail "$1 has no stack protector"
}
check_hardened "$work/tree/usr/bin/calverdon"
[ -z "$program" ] || check_hardened "$program"

# The licence Debian reads (the text of the last License paragraph) is the one the program shows.
awk '/^License: Expat$/ { terms = ""; next } { terms = terms $0 "\n" } END { printf "%s", terms }' \
    "$share/doc/calverdon/copyright" | sed -e 's/^ //' -e 's/^\.$//' >"$work/copyright-terms"
sed -n '/^Permission/,$p' "$share/calverdon/License.txt" | tr -d '\r' >"$work/licence-terms"
diff -u "$work/licence-terms" "$work/copyright-terms" || fail "debian/copyright has other terms than License.txt"

desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 \
    || { cat "$work/validate.log"; fail "appstreamcli rejects the metadata"; }

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Calverdon ] || fail "the desktop entry's name is '$(entry Name)'"
[ "$(entry Icon)" = "$id" ] || fail "the desktop entry's icon is '$(entry Icon)'"
[ -x "$work/tree/usr/bin/$(entry Exec)" ] || fail "the desktop entry runs '$(entry Exec)'"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata launches another entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
grep -q "<url type=\"homepage\">$CALVERDON_HOMEPAGE</url>" "$metainfo" || fail "the metadata names another home page"

# The package describes the program in the words of its metadata.
words() { tr -s '[:space:]' ' ' | sed -e 's/^ //' -e 's/ $//'; }
package_text=$(field Description | tail -n +2 | words)
metadata_text=$(tr '\n' ' ' <"$metainfo" | sed -e 's/<\/p>.*//' -e 's/.*<description> *<p>//' | words)
[ "$package_text" = "$metadata_text" ] || fail "the package's description differs from the metadata's: '$package_text'"

# The PNG renderings are the sizes their folders say (width and height from the header).
for size in 48 128; do
    png="$share/icons/hicolor/${size}x$size/apps/$id.png"
    read -r width height < <(od -An -j16 -N8 -tu1 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "$png is ${width}x$height"
done
echo "ok"
