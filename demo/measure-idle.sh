#!/usr/bin/env bash
# Measures from outside, in windows under Xvfb, the processor time the player
# takes while it waits for a click: first with the main window alone, then
# with the floating text window and the variable editor open beside it. The
# time is the scheduler's count over a stretch of SECONDS, as a share of one
# core, RUNS times each.
#
#   demo/measure-idle.sh [BUILD_DIR] [RUNS] [SECONDS]
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-5}
seconds=${3:-20}
cmake --build "$build" --target quenlow quenlow-stf >/dev/null

# shellcheck source=demo/xvfb-session.sh
source "$(dirname "$0")/xvfb-session.sh"

# A page wait, a choice of five whose fifth branch waits again, and the end.
mkdir -p "$work/scripts" "$work/game"
printf '%s\n' '*gra S840,0' 'はじめ▼' '*select 5' 1 2 3 4 5 ':CASE5' 'ここで待つ▼' '*calc V001=1' \
  >"$work/scripts/main.txt"
stf=$(find "$build/tools" -name quenlow-stf -type f | head -1)
"$stf" pack "$work/scripts" "$work/game/mg_data.stf" >/dev/null

start() {  # $1: the TextWind setting
  mkdir -p "$work/config$1"
  printf '[Software\\Quenlow\\Tarvis]\nTextWind=%s\n' "$1" >"$work/config$1/settings.ini"
  SDL_AUDIODRIVER=dummy "$build/src/quenlow" --game "$work/game" --config-dir "$work/config$1" --scale 1 &
  program=$!
  window=$(xdotool search --sync --onlyvisible --pid "$program" --name '^Quenlow$' | head -1)
  sleep 0.5
}

stop() {
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
}

click() {  # X Y BUTTON on the main window, then a moment for the game
  xdotool mousemove --window "$window" "$1" "$2" click "$3"
  sleep 0.3
}

# Past the first page, and the fifth choice: 5 stays under the pointer.
choose_five() {
  click 320 300 1
  xdotool mousemove --window "$window" 100 178
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

measure() {  # what is measured
  echo "$1 ($runs x $seconds s):"
  for _ in $(seq "$runs"); do
    local before after
    before=$(runtime "$program")
    sleep "$seconds"
    after=$(runtime "$program")
    awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN{printf "  %.2f%% of a core\n", ns / 1e7 / s}'
  done
}

start 0
measure "the main window alone at a page wait, the wait marker blinking"
choose_five
click 320 300 1
measure "the main window alone, the script at its end"
stop

start 1
choose_five
# The system menu clicked before the pointer moves opens the variable
# editor; a right click closes the menu again.
xdotool click 3
sleep 0.3
xdotool click 1
sleep 0.5
for name in Form2 Form4; do
  xdotool search --onlyvisible --pid "$program" --name "^$name\$" >/dev/null || {
    echo "the window $name did not open" >&2
    exit 1
  }
done
click 320 300 3
measure "with the floating text window and the variable editor open, at a page wait"
click 320 300 1
measure "with the floating text window and the variable editor open, the script at its end"
stop
