#!/usr/bin/env bash
# A long random session through the demo game, headless, under
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer: at
# least EVENTS random mouse events (default 100000) from a seeded player that
# reaches every screen. Reports the events, the virtual hours played, the
# crashes and the leaks; exit status 0 only when there were none.
# Usage: scripts/soak.sh [EVENTS] [SEED]     (not part of `make test`)
# SOAK_BUILD=DIR is the sanitizer build (default build-asan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
events=${1:-100000}
seed=${2:-1}
build=${SOAK_BUILD:-$root/build-asan}
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_C_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quenlow demo >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quenlow-soak.XXXXXX")
echo "soak: $events events, seed $seed, in $work"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
/usr/bin/python3 "$root/scripts/soak.py" --quenlow "$build/src/quenlow" --game "$build/demo" \
  --work "$work" --events "$events" --seed "$seed" || status=$?
[ $status -eq 0 ] && rm -rf "$work"
exit $status
