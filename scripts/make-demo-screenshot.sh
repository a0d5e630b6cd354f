#!/usr/bin/env bash
# Makes docs/demo.png, the README's picture of the demo game: the caretaker at
# dusk, shot from a headless run of the built program.
#
#   scripts/make-demo-screenshot.sh [BUILD_DIR] [OUTPUT.png]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
out=${2:-$root/docs/demo.png}
cmake --build "$build" --target quenlow demo >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The title, the first page, then the caretaker's first words.
cat >"$work/events" <<EVENTS
until-wait
click 320 200
until-wait
click 320 200
until-wait
shot $work/demo.bmp
quit
EVENTS
"$build/src/quenlow" --headless --game "$build/demo" --config-dir "$work/config" --events "$work/events"
mkdir -p "$(dirname "$out")"
# No time stamps in the file, so the same run gives the same bytes.
/usr/bin/convert "$work/demo.bmp" -strip -define png:exclude-chunks=date,time "$out"
echo "wrote $out"
