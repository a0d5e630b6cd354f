#!/usr/bin/env bash
# Measures the demo from outside, in a window under Xvfb: the time from exec
# to the title picture on screen (the probe reads the window's pixels from the
# X server), the resident memory while the demo is played through with real
# clicks, and the processor time the program takes while the title waits for
# a click (its wait marker blinking), with its music and with music switched
# off in the settings. Environment variables reach the program, so SDL hints
# can be compared (for example SDL_FRAMEBUFFER_ACCELERATION=1, which draws
# the window through a GPU renderer again).
#
#   demo/measure-startup.sh [BUILD_DIR] [RUNS] [CLICKS] [SECONDS]
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-10}
clicks=${3:-90}
seconds=${4:-30}
cmake --build "$build" --target quenlow demo quenlow-demo-probe >/dev/null

# shellcheck source=demo/xvfb-session.sh
source "$(dirname "$0")/xvfb-session.sh"

game="$build/demo"
run=("$build/src/quenlow" --game "$game" --config-dir "$work/config" --scale 1)

# The title's moon: the first frame that shows it is the title on screen.
echo "start-up, exec to the title picture on screen (ms):"
times=()
for _ in $(seq "$runs"); do
  out=$("$build/demo/quenlow-demo-probe" 120 96 250 244 220 -- "${run[@]}" 2>/dev/null || true)
  t=$(awk '/^picture/{print $2}' <<<"$out")
  rss=$(awk '/^VmRSS/{print $2}' <<<"$out")
  echo "  $t  (resident then: $((rss / 1024)) MiB)"
  times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END{printf "  min %s  median %s  max %s\n", a[1], a[int((NR+1)/2)], a[NR]}'

echo "resident memory while the demo is played through ($clicks clicks, one a second):"
"${run[@]}" 2>/dev/null &
program=$!
window=$(xdotool search --sync --onlyvisible --pid "$program" | head -1)
peak=0
for _ in $(seq "$clicks"); do
  sleep 1
  xdotool mousemove --window "$window" 320 200 click 1 2>/dev/null || break
  rss=$(awk '/^VmRSS/{print $2}' "/proc/$program/status" 2>/dev/null || echo 0)
  [ "$rss" -gt "$peak" ] && peak=$rss
done
hwm=$(awk '/^VmHWM/{print $2}' "/proc/$program/status")
echo "  largest VmRSS seen: $((peak / 1024)) MiB; VmHWM (peak): $((hwm / 1024)) MiB"
# Where the memory is at the end: shared libraries and files, anonymous
# memory (heap, stacks, libraries' written pages), the X framebuffer.
awk '/^(VmRSS|RssAnon|RssFile|RssShmem|Threads)/{printf "  %s %s %s\n", $1, $2, $3}' "/proc/$program/status"

kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""

# Processor time of all threads over a stretch of waiting, as a share of one
# core.
waiting() {
  local config=$1
  "$build/src/quenlow" --game "$game" --config-dir "$config" --scale 1 2>/dev/null &
  program=$!
  xdotool search --sync --onlyvisible --pid "$program" >/dev/null
  sleep 5  # the title is up and its music has started
  local before after
  before=$(runtime "$program")
  sleep "$seconds"
  after=$(runtime "$program")
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN{printf "%.2f%% of one core\n", ns / 1e7 / s}'
}
echo "processor while the title waits for a click (${seconds} s):"
echo "  with its music: $(waiting "$work/config")"
mkdir -p "$work/quiet"
printf '[Software\\Quenlow\\Tarvis]\nBGM=1\n' >"$work/quiet/settings.ini"
echo "  music switched off: $(waiting "$work/quiet")"
