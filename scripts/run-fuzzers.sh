#!/usr/bin/env bash
# Runs fuzz targets of a fuzz build. The inputs kept beside a target's sources
# run first, each once, as regression cases: every input that once broke it
# (fuzz/NAME/regressions) and its seeds (fuzz/NAME/corpus). Then a fuzzing
# pass of SECONDS; a short pass starts from the build's own corpus, and a
# long one (FUZZ_WORK set) from the seeds too, which a short pass would
# spend its few seconds on.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS [NAME...]   (default: every target)
# FUZZ_WORK=DIR keeps the growing corpora, logs and crash files there
# (default BUILD_DIR/corpus); FUZZ_FLAGS adds options for libFuzzer.
set -euo pipefail
build=$1 seconds=$2
shift 2
sources=$(cd "$(dirname "$0")/.." && pwd)
work=${FUZZ_WORK:-$build/corpus}
# Leaks of system libraries, as in the sanitizer build of the tests.
export LSAN_OPTIONS="suppressions=$sources/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
shopt -s nullglob
if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do targets+=("$build"/fuzz/*/fuzz_"$name"); done
else
  targets=("$build"/fuzz/*/fuzz_*)
fi
status=0
for target in "${targets[@]}"; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name=$(basename "$target")
  folder="$sources/fuzz/${name#fuzz_}"
  mkdir -p "$work/$name"
  log="$work/$name.log"
  kept=("$folder"/regressions/* "$folder"/corpus/*)
  if [ ${#kept[@]} -gt 0 ] && ! "$target" -timeout=60 -rss_limit_mb=2048 "${kept[@]}" >"$work/$name.kept.log" 2>&1; then
    echo "fuzz: $name FAILED on a kept input (log: $work/$name.kept.log)"
    tail -n 40 "$work/$name.kept.log"
    status=1
    continue
  fi
  seeds=()
  [ -n "${FUZZ_WORK:-}" ] && [ -d "$folder/corpus" ] && seeds=("$folder/corpus")
  dict=()
  [ -f "$target.dict" ] && dict=(-dict="$target.dict")
  # shellcheck disable=SC2086
  if "$target" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$work/$name-" ${FUZZ_FLAGS:-} \
    "$work/$name" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $name ran ${seconds}s after ${#kept[@]} kept inputs:" \
      "$(grep -a -Eo 'stat::number_of_executed_units: [0-9]+' "$log" | tail -n1 || true)"
  else
    echo "fuzz: $name FAILED (log: $log)"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
