#!/usr/bin/env bash
# The Debian package made by CPack from the build: its control fields, its exact file list,
# and its desktop entry, icon and AppStream metadata, which must pass the desktop's own
# validators and name one another by the program's id.
# Usage: package.sh BUILD_FOLDER APP_ID VERSION SUMMARY
set -euo pipefail
build_folder="$1"
id="$2"
version="$3"
summary="$4"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build_folder/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/calverdon_${version}_$arch.deb"
[ -f "$deb" ] || fail "no package calverdon_${version}_$arch.deb: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package calverdon
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section math
expect_field Priority optional
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is no name and address"
[ "$(field Description | head -1)" = "$summary" ] || fail "the description does not begin with the summary"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the description has no long text"

# Every library the program links comes from a package named with the version it needs,
# and the fonts it asks for by name come with it.
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    grep -Eq "(^|, )${package//+/\\+} \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks $package with a version: $depends"
done
grep -Eq '(^|, )fonts-liberation(,|$)' <<<"$depends" || fail "Depends lacks fonts-liberation: $depends"

# The files, their owners and modes, and nothing else (folders aside).
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$work/files"
sort >"$work/expected" <<EOF
-rwxr-xr-x root/root ./usr/bin/calverdon
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/calverdon/Calverdo.txt
-rw-r--r-- root/root ./usr/share/calverdon/License.txt
-rw-r--r-- root/root ./usr/share/doc/calverdon/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml
EOF
diff -u "$work/expected" "$work/files" || fail "the package's files differ"

dpkg-deb -x "$deb" "$work/tree"
share="$work/tree/usr/share"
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

# The PNG renderings are the sizes their folders say (width and height from the header).
for size in 48 128; do
    png="$share/icons/hicolor/${size}x$size/apps/$id.png"
    read -r width height < <(od -An -j16 -N8 -tu1 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "$png is ${width}x$height"
done
echo "ok"
