#!/bin/sh
# Plays the desktop game with --record under the X display this runs in
# (xvfb-run gives one), with xdotool's mouse and keys as the player's hands:
# a newcomer turns the carousel, picks a puppy and goes on to the home, then
# drags, clicks, scrolls, holds and presses keys there, and the session ends
# on SIGTERM, as a closed terminal ends it.
# With "returning" after the folder, the player of that first session comes
# back: the home opens, they open the sleep activity and press the back key.
# Usage: play-a-recorded-session.sh GAME RECORDING FOLDER [returning]
set -u
game=$1
recording=$2
folder=$3
name=${4:-recorded}
log="$folder/$name.log"

"$game" --record "$recording" --seed 5 --data-dir "$folder/data" --config-dir "$folder/config" \
  >"$folder/$name.out" 2>"$log" &
pid=$!

give_up() {
  echo "gave up waiting for $1" >&2
  kill -TERM $pid 2>/dev/null
  wait $pid
  exit 3
}

# Waits (up to 120 s: the sanitizers and the software renderer make frames slow) for the game to log a line.
await() {
  tries=0
  until grep -q "$1" "$log" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 1200 ] || ! kill -0 $pid 2>/dev/null; then give_up "$1"; fi
    sleep 0.1
  done
}

# Window points of the 1280x720 window, y down; a press and a release a little apart, as a hand makes them.
click() {
  xdotool mousemove "$1" "$2"
  xdotool mousedown "${3:-1}"
  sleep 0.1
  xdotool mouseup "${3:-1}"
  sleep 0.4
}

if [ "$name" = returning ]; then
  await 'Loaded scene "MainScene"'
  sleep 4
  click 1219 331
  sleep 1
  xdotool key Escape
  sleep 1
  kill -TERM $pid
  wait $pid
  echo "exit $?" >"$folder/$name.exit"
  exit 0
fi

await 'Loaded scene "PuppySelectionScene"'
sleep 1.5
# The carousel's next arrow and back, then Select on the second puppy's card, then Continue.
click 873 240
click 407 240
click 873 240
click 640 455
click 640 659
await 'Loaded scene "MainScene"'
sleep 3
# In the home: a drag across the room, a right click, a wheel notch, an arrow key held, the back key twice.
xdotool mousemove 400 400 mousedown 1
xdotool mousemove 500 420
sleep 0.1
xdotool mousemove 600 430 mouseup 1
click 700 300 3
xdotool click 4
xdotool keydown Left
sleep 0.2
xdotool keyup Left
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 1
kill -TERM $pid
wait $pid
echo "exit $?" >"$folder/$name.exit"
