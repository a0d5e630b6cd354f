#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short smoke pass. The inputs
# kept beside a target's sources (fuzz/NAME/corpus) run first, each once, as
# regression cases; they do not seed the pass, whose few seconds a slow kept
# input would take up.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1 seconds=$2
sources=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/*/fuzz_*)
status=0
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  dict=()
  [ -f "$target.dict" ] && dict=(-dict="$target.dict")
  kept=("$sources/fuzz/${name#fuzz_}/corpus"/*)
  if [ ${#kept[@]} -gt 0 ] && ! "$target" -timeout=60 -rss_limit_mb=2048 "${kept[@]}" >"$build/$name.kept.log" 2>&1; then
    echo "fuzz: $name FAILED on a kept input (log: $build/$name.kept.log)"
    tail -n 40 "$build/$name.kept.log"
    status=1
    continue
  fi
  if "$target" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$build/$name.log" 2>&1; then
    echo "fuzz: $name ran ${seconds}s: $(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$build/$name.log" | tail -n1 || true)"
  else
    echo "fuzz: $name FAILED (log: $build/$name.log)"
    tail -n 40 "$build/$name.log"
    status=1
  fi
done
exit $status
