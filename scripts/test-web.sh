#!/usr/bin/env bash
# The browser build's tests (make test-web), after make web:
#   scripts/test-web.sh BUILD
# 1. the headless player on node, drawing with the page's fonts for the
#    demo, against the native one, on the demo's playthrough; 2. the page in
#    headless Chromium with real clicks.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
"$here/scripts/compare-web-headless.py" "$build/src/quenlow" "$build/web-build/quenlow-node.js" "$build/demo" \
  "$here/tests/demo/playthrough.events" "$build/web/fonts/demo"
# The test's modules beside the npm packages they import.
cp "$here"/web/tests/*.mjs "$build/web-npm/"
node "$build/web-npm/page-test.mjs" "$build/web" "$build/demo" "$build/tools/stf/quenlow-stf"
