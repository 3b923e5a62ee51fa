#!/usr/bin/env bash
# Installs the built game into a scratch DESTDIR as a package would lay it out
# (prefix /usr) and plays the installed program from there: it must find its
# own data beside itself, not the source tree's, and say so plainly when the
# data is gone. Usage: installed-game.sh BUILD_FOLDER BUILT_IN_DATA_FOLDER
set -euo pipefail
build=$1
built_in_data=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/woofden-install-XXXXXX")
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$scratch"' EXIT
stage="$scratch/stage"
fail() { echo "installed-game: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$scratch/install.log"

for file in usr/bin/woofden \
            usr/share/woofden/StreamingAssets/Woofden_UserDB.json \
            usr/share/woofden/Resources/Data/Woofden_PetCollectionDB.json \
            usr/share/woofden/sounds/click_ok.ogg \
            usr/share/applications/woofden.desktop \
            usr/share/man/man6/woofden.6; do
  [[ -f "$stage/$file" ]] || fail "the install lacks /$file"
done
[[ -x "$stage/usr/bin/woofden" ]] || fail "/usr/bin/woofden is not executable"
for side in 16 32 48 64 128 256 512; do
  icon="$stage/usr/share/icons/hicolor/${side}x${side}/apps/woofden.png"
  [[ -f "$icon" ]] || fail "the install lacks the ${side}x${side} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print ($3*256+$4) "x" ($7*256+$8)}')
  [[ "$size" == "${side}x${side}" ]] || fail "the ${side}x${side} icon is $size"
done
# Nothing of the build or source tree rides along.
unexpected=$(cd "$stage" && find . -type f | grep -Ev '^\./usr/(bin/woofden|share/(woofden|applications|icons/hicolor|man/man6)/)' || true)
[[ -z "$unexpected" ]] || fail "unexpected files installed: $unexpected"
[[ -z "$(find "$stage/usr/share/woofden" -name README.md)" ]] || fail "a developers' README was installed with the data"

entry="$stage/usr/share/applications/woofden.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
for line in 'Name=Woofden' 'Exec=woofden' 'Icon=woofden' 'Type=Application'; do
  grep -qx "$line" "$entry" || fail "the desktop entry lacks $line"
done
grep -Eq '^Categories=(.*;)?Game;' "$entry" || fail "the desktop entry is not in the Game category"

# A new player's first start, in a home of its own, with no hint of where the data is.
printf 'until-scene PuppySelectionScene 40\nwait 1\nprint state\n' >"$scratch/first.script"
run() {
  env -u WOOFDEN_ASSETS -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$scratch/home" ASAN_OPTIONS=detect_leaks=0 \
    "$stage/usr/bin/woofden" --headless --seed 1 --script "$scratch/first.script" "$@"
}
mkdir -p "$scratch/home"
run >"$scratch/out" 2>"$scratch/err" || { cat "$scratch/err" >&2; fail "the installed game did not reach the puppy selection"; }
grep -q '"scene":"PuppySelectionScene"' "$scratch/out" || fail "unexpected state: $(cat "$scratch/out")"
grep -q '"focused":"[A-Za-z]' "$scratch/out" || fail "the carousel shows no puppy: $(cat "$scratch/out")"
grep -q "game data from $stage/usr/share/woofden\$" "$scratch/err" ||
  fail "the installed game did not play its own data: $(grep 'game data' "$scratch/err")"
[[ -f "$scratch/home/.local/share/woofden/Woofden_UserDB.json" ]] || fail "the player file is not in the player's home"
if grep -Ei 'missing|cannot read|not found' "$scratch/err"; then fail "the installed game missed some of its data"; fi

# The data gone: one clear line that names where the game looked, and no start.
# (A copy installed in the built-in prefix on this machine would rightly be found.)
rm -rf "$stage/usr/share/woofden"
if [[ ! -d "$built_in_data/Resources" ]]; then
  status=0
  run >"$scratch/out" 2>"$scratch/err" || status=$?
  [[ $status -eq 1 ]] || fail "without its data the game exits with $status, not 1"
  grep -q "cannot find the game's data.*$stage/usr/share/woofden.*WOOFDEN_ASSETS" "$scratch/err" ||
    fail "without its data the game says: $(cat "$scratch/err")"
fi
echo "installed-game: the installed game plays from $stage/usr and says where it looked when its data is gone"
