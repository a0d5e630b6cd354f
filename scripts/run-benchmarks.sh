#!/usr/bin/env bash
# Runs every benchmark program of a build, then times the headless
# playthrough.
# Usage: run-benchmarks.sh BUILD_DIR [BENCHMARK ARGS...]
set -euo pipefail
build=$1
shift
shopt -s nullglob
for program in "$build"/bench/*/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
done
echo "== headless playthrough"
"$(dirname "$0")/../demo/measure-playthrough.sh" "$build" 5
