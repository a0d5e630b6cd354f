#!/usr/bin/env bash
# A tree of two folders where the lower one includes the upper one's header:
# the check must fail and name the file and the line.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/base" "$work/src/engine"
printf '#pragma once\n' > "$work/src/engine/engine.h"
printf '// bytes\n#include <cstdint>\n#include "engine/engine.h"\n' > "$work/src/base/bytes.h"
printf '#include "base/bytes.h"\n' > "$work/src/engine/engine.cpp"
if out=$(/usr/bin/python3 "$check" "$work/src"); then
  echo "the check passed a tree with an upward include"; exit 1
fi
expected="$work/src/base/bytes.h:3: base includes engine/engine.h, which is not below it"
[ "$out" = "$expected" ] || { echo "got: $out"; echo "expected: $expected"; exit 1; }
