#!/bin/sh
# The start-up in the window: from process start to a returning player's home
# taking input, timed against bare_window (a window that only clears) in turns,
# nine pairs by default. The player is made as one is: a first visit headless
# that picks the puppy offered and skips the tutorial, in a HOME of its own.
#
#   bench/startup.sh [-n PAIRS] [--build DIR] [--against PROGRAM]
#
# --against times the game against another build of it (before and after a
# change) instead of the bare window; both play the same player. It needs
# farm-bench and xvfb-run, and the release build (cmake --build --preset release).
set -eu

pairs=9
build=build/release
against=
while [ $# -gt 0 ]; do
  case "$1" in
    -n) pairs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --against) against=$2; shift 2 ;;
    *) echo "usage: bench/startup.sh [-n PAIRS] [--build DIR] [--against PROGRAM]" >&2; exit 2 ;;
  esac
done
for tool in farm-bench xvfb-run; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench/startup.sh: $tool is needed" >&2; exit 1; }
done
[ -x "$build/woofden" ] && [ -x "$build/bench/bare_window" ] ||
  { echo "bench/startup.sh: build the release preset first ($build/woofden, $build/bench/bare_window)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

cat > "$work/first-visit" <<'EOF'
until-scene PuppySelectionScene 40
wait 2
click Proceed
until-scene MainScene 40
wait 3
click ButtonSkip
wait 1
print state
EOF
# The home takes input once its loading panel has gone: the level loader holds
# it for half a second after the record and the level catalog are in. Seed 7
# draws 0 for the loading scene's wait of 0 to 4 seconds before it changes scene.
cat > "$work/to-the-home" <<'EOF'
until-scene MainScene 40
wait 0.55
click ARButton
quit
EOF

HOME="$work/home" "$build/woofden" --headless --seed 7 --script "$work/first-visit" > "$work/first-visit.out" 2>&1 ||
  { echo "bench/startup.sh: the first visit failed:" >&2; cat "$work/first-visit.out" >&2; exit 1; }
grep -q '"tutorial":{"on":false' "$work/first-visit.out" ||
  { echo "bench/startup.sh: the first visit did not leave the tutorial behind" >&2; exit 1; }

yardstick=${against:-$build/bench/bare_window}
[ -n "$against" ] && yardstick="$against --seed 7 --script $work/to-the-home"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
HOME="$work/home" xvfb-run -a -s "-screen 0 1280x720x24" \
  farm-bench -n "$pairs" --vs "$yardstick" -- "$build/woofden" --seed 7 --script "$work/to-the-home"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
