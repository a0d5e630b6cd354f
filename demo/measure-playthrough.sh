#!/usr/bin/env bash
# Measures the headless demo playthrough: the wall time of
# tests/demo/playthrough.events without its shots and states (the moments the
# tests look at), from exec to exit, each run in a fresh copy of the game
# folder and a fresh settings folder.
#
#   demo/measure-playthrough.sh [BUILD_DIR] [RUNS]
set -euo pipefail

root=$(dirname "$0")/..
build=$(realpath "${1:-build}")
runs=${2:-10}
cmake --build "$build" --target quenlow demo >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -Ev '^[[:space:]]*(shot|state)[[:space:]]' "$root/tests/demo/playthrough.events" >"$work/playthrough.events"

echo "headless playthrough, exec to exit (s):"
times=()
for i in $(seq "$runs"); do
  game="$work/game$i"
  cp -r "$build/demo" "$game"
  start=$(date +%s%N)
  "$build/src/quenlow" --headless --game "$game" --config-dir "$work/config$i" \
    --events "$work/playthrough.events" >/dev/null
  t=$((($(date +%s%N) - start) / 1000000))
  echo "  $(awk -v ms="$t" 'BEGIN{printf "%.3f", ms / 1000}')"
  times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END{printf "  min %.3f  median %.3f  max %.3f\n", a[1]/1000, a[int((NR+1)/2)]/1000, a[NR]/1000}'
