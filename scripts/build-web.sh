#!/usr/bin/env bash
# Builds the browser build into BUILD/web/ (the page, the engine, its data and
# the page's scripts) and BUILD/web-build/quenlow-node.js (the same program
# on node), over the C libraries that scripts/build-web-deps.sh builds once
# into BUILD/web-deps. The native build (BUILD) must be there: its demo is
# the page's game.   scripts/build-web.sh BUILD [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
jobs=${2:-$(nproc)}
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs

prefix=$("$here/scripts/build-web-deps.sh" "$build/web-deps")
cmake -S "$here" -B "$build/web-build" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release "-DQUENLOW_WEB_PREFIX=$prefix" "-DQUENLOW_WEB_DEMO=$build/demo" >/dev/null
cmake --build "$build/web-build" -j "$jobs"

# The page's npm packages, pinned by the lock file, installed in the build.
npm_dir=$build/web-npm
if ! cmp -s "$here/web/package-lock.json" "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  mkdir -p "$npm_dir"
  cp "$here/web/package.json" "$here/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
fi

site=$build/web
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$build/web-build/site/quenlow.js" "$build/web-build/site/quenlow.wasm" "$build/web-build/site/quenlow.data" \
  "$site.new/"
cp "$here"/web/page/* "$site.new/"
cp -r "$build/web-build/fonts" "$site.new/fonts"
synth=$npm_dir/node_modules/js-synthesizer
mkdir -p "$site.new/synth"
cp "$synth/externals/libfluidsynth-2.4.6.js" "$synth/dist/js-synthesizer.min.js" "$synth/LICENSE" \
  "$synth/externals/LICENSE.fluidsynth.txt" "$site.new/synth/" 2>/dev/null ||
  cp "$synth/externals/libfluidsynth-2.4.6.js" "$synth/dist/js-synthesizer.min.js" "$site.new/synth/"
# The SoundFont the native build plays with, fetched by the first track.
for sf in /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/default-GM.sf2; do
  if [ -e "$sf" ]; then
    cp -L "$sf" "$site.new/TimGM6mb.sf2"
    break
  fi
done
rm -rf "$site"
mv "$site.new" "$site"
echo "The page is in $site: python3 -m http.server -d $site"
