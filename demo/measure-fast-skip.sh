#!/usr/bin/env bash
# Measures fast skip over the demo's opening in a window under Xvfb: the
# title and the opening are first read headless (their lines go into the
# read-text record of a save folder of the script's own), then the game starts
# again in a window, Ctrl goes down at the title, and the time is taken until
# fast skip stops by itself at the first page not read before (the lobby's):
# the "▶▶" mark at the window's top right shows and goes again.
#
#   demo/measure-fast-skip.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-5}
cmake --build "$build" --target quenlow demo >/dev/null

# shellcheck source=demo/xvfb-session.sh
source "$(dirname "$0")/xvfb-session.sh"

game="$build/demo"
options=(--game "$game" --config-dir "$work/config" --save-dir "$work/read")

# The title's page and the opening's six waits (the last in the message
# sub-script it calls), each read to its end; the program ends before the
# lobby's first line shows.
{
  for _ in $(seq 7); do printf 'until-wait\nclick 320 200\n'; done
  printf 'quit\n'
} >"$work/read-opening.events"
"$build/src/quenlow" --headless "${options[@]}" --events "$work/read-opening.events"

# A pixel of the mark's first triangle, white while fast skip is on.
mark_shown() {
  [ "$(import -window "$1" -crop 1x1+618+11 -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s ' ')" = " 255 255 255" ]
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

echo "fast skip over the read opening, Ctrl down at the title to the stop at the lobby (ms):"
times=()
for _ in $(seq "$runs"); do
  # Each run starts from the record of the opening alone: a run stores what
  # it showed of the lobby when it ends.
  rm -rf "$work/saves" && cp -r "$work/read" "$work/saves"
  "$build/src/quenlow" --game "$game" --config-dir "$work/config" --save-dir "$work/saves" --scale 1 2>/dev/null &
  program=$!
  window=$(xdotool search --sync --onlyvisible --pid "$program" | head -1)
  # The title waits for its click once its line is out.
  sleep 2
  xdotool mousemove --window "$window" 320 200
  start=$(now_ms)
  xdotool keydown ctrl
  seen=0
  for _ in $(seq 200); do
    if mark_shown "$window"; then seen=1; elif [ "$seen" = 1 ]; then break; fi
  done
  stop=$(now_ms)
  xdotool keyup ctrl
  if [ "$seen" = 1 ]; then
    echo "  $((stop - start))"
    times+=("$((stop - start))")
  else
    echo "  (the mark never showed)"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
done
[ "${#times[@]}" -gt 0 ] &&
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END{printf "  min %s  median %s  max %s\n", a[1], a[int((NR+1)/2)], a[NR]}'
