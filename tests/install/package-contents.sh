#!/usr/bin/env bash
# Builds the Debian package of this build tree with CPack and reads it back:
# its control fields (section, maintainer, the runtime libraries it depends on)
# and its files, every one under /usr where a package of the game puts it.
# Usage: package-contents.sh BUILD_FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/woofden-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package-contents: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
packages=("$scratch"/woofden_*.deb)
[[ ${#packages[@]} -eq 1 ]] || fail "cpack made ${#packages[@]} packages: $(ls "$scratch")"
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == woofden ]] || fail "the package is named $(field Package)"
[[ "$(field Section)" == games ]] || fail "the package is in section $(field Section)"
[[ "$(field Maintainer)" == *'<'*'@'*'>' ]] || fail "the maintainer is '$(field Maintainer)'"
[[ -n "$(field Description)" ]] || fail "the package has no description"
depends=$(field Depends)
# The libraries the program links, found by dpkg-shlibdeps, and the font it reads at run time.
for library in libsdl2-2.0-0 libepoxy0 libopenal1 libbullet libcurl4 libsqlite3-0 libstdc++6 fonts-comfortaa; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -c "$deb" >"$scratch/contents"
for path in ./usr/bin/woofden \
            ./usr/share/woofden/StreamingAssets/Woofden_UserDB.json \
            ./usr/share/woofden/Resources/Data/Woofden_StoreDBAWS.json \
            ./usr/share/applications/woofden.desktop \
            ./usr/share/icons/hicolor/16x16/apps/woofden.png \
            ./usr/share/icons/hicolor/48x48/apps/woofden.png \
            ./usr/share/icons/hicolor/256x256/apps/woofden.png \
            ./usr/share/man/man6/woofden.6; do
  grep -q " $path\$" "$scratch/contents" || fail "the package lacks $path"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/woofden$' "$scratch/contents" || fail "the program is not root's and executable"
outside=$(awk '{print $6}' "$scratch/contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
[[ -z "$outside" ]] || fail "the package puts files outside /usr: $outside"
owners=$(awk '{print $2}' "$scratch/contents" | sort -u)
[[ "$owners" == root/root ]] || fail "the package's files belong to $owners"
echo "package-contents: $(basename "$deb") holds the game under /usr and depends on $depends"
