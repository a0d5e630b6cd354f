#!/usr/bin/env bash
# Builds the Debian package from this build tree with cpack, into OUT_DIR:
#   build_deb.sh CPACK CPACK_CONFIG OUT_DIR
set -euo pipefail
cpack=$1 config=$2 out=$3
rm -rf "$out"
"$cpack" --config "$config" -G DEB -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
shopt -s nullglob
debs=("$out"/quenlow_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one quenlow_*.deb in $out, found ${#debs[@]}"; exit 1; }
echo "built ${debs[0]}"
