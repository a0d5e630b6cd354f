#!/usr/bin/env bash
# Builds the C libraries of the browser build as static WebAssembly libraries
# from Debian's own source packages, into a cache in the build folder:
#   scripts/build-web-deps.sh CACHE_DIR
# prints the prefix (CACHE_DIR/KEY/prefix) that holds include/ and lib/. KEY
# names the source versions and the compiler, so a new version builds anew
# and an unchanged one is not built again. Writes nothing outside CACHE_DIR.
set -euo pipefail

cache=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$cache"

# Autoconf's "can run programs" check runs node, whose fetch support breaks it.
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs

# apt of our own: the host's Debian archives with their source lines, lists
# and downloads in the cache.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  # Only Debian's own archives: signed by Debian's keyring.
  grep -q 'debian-archive-keyring' "$f" || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -e /etc/apt/sources.list ]; then
  sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State "$apt_dir/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG=$apt_dir/apt.conf
# The source lists, fetched again once a day at most.
stamp=$apt_dir/updated
if [ ! -e "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  apt-get update -qq >/dev/null
  touch "$stamp"
fi

sources=(zlib libpng1.6 freetype expat fontconfig libsdl2 libsdl2-mixer benchmark)
versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "build-web-deps: no source package $s" >&2; exit 1; }
  versions+="$s=$v "
done
compiler=$(emcc --version | head -1)
key=$(printf '%s\n%s\n' "$versions" "$compiler" | cat - "$0" | sha256sum | cut -c1-16)
out=$cache/$key
prefix=$out/prefix
if [ -e "$out/done" ]; then
  echo "$prefix"
  exit 0
fi
# Builds of older versions go.
find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name apt -exec rm -rf {} +
mkdir -p "$out/src" "$prefix/lib/pkgconfig" "$prefix/include" "$out/logs"
echo "$versions" >"$out/versions"

# The sources, each at its version.
(
  cd "$out/src"
  for pair in $versions; do
    apt-get source -qq "${pair%%=*}=${pair#*=}" >/dev/null 2>&1 ||
      { echo "build-web-deps: apt-get source ${pair} failed" >&2; exit 1; }
  done
)
dir_of() { find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
export CFLAGS="-O2"
cmake_common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF)

build_zlib() {
  cd "$(dir_of zlib)"
  # Its CMake build fails on Debian's tarball; its configure works.
  emconfigure ./configure --static "--prefix=$prefix"
  emmake make -j2 libz.a
  emmake make install
}
build_libpng() {
  cd "$(dir_of libpng1.6)"
  emcmake cmake -S . -B web "${cmake_common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    "-DZLIB_ROOT=$prefix"
  cmake --build web -j2 && cmake --install web
}
build_freetype() {
  cd "$(dir_of freetype)"
  # The desktop's FreeType (64-bit) flattens curves in DDA steps; on wasm32
  # it would halve them instead, and glyph edges would come out a level off.
  sed -i 's/^#if FT_SSE2                || \\$/#if FT_SSE2 || defined( __wasm__ ) || \\/' src/smooth/ftgrays.c
  grep -q '__wasm__' src/smooth/ftgrays.c
  # Against our zlib: its bundled inflate clashes with zlib's symbols.
  emcmake cmake -S . -B web "${cmake_common[@]}" -DFT_REQUIRE_ZLIB=ON "-DZLIB_ROOT=$prefix" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build web -j2 && cmake --install web
}
build_expat() {
  cd "$(dir_of expat)"
  local src=.
  [ -d expat ] && src=expat
  emcmake cmake -S "$src" -B web "${cmake_common[@]}" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
  # Debian's security patch tests `#if XML_DTD == 1`; CMake defines them bare.
  sed -i -e 's/^#define XML_DTD$/#define XML_DTD 1/' -e 's/^#define XML_NS$/#define XML_NS 1/' web/expat_config.h
  cmake --build web -j2 && cmake --install web
}
build_fontconfig() {
  cd "$(dir_of fontconfig)"
  # Without --host: emconfigure's compiler runs its programs through node.
  emconfigure ./configure "--prefix=$prefix" --disable-shared --enable-static --disable-docs \
    --disable-cache-build --disable-nls --with-default-fonts=/fonts "--with-baseconfigdir=$prefix/etc/fonts" \
    FREETYPE_CFLAGS="-I$prefix/include/freetype2" FREETYPE_LIBS="-L$prefix/lib -lfreetype -lz" \
    EXPAT_CFLAGS="-I$prefix/include" EXPAT_LIBS="-L$prefix/lib -lexpat"
  emmake make -j2 -C fontconfig
  emmake make -j2 -C src
  # Only the library, its headers and its .pc: the conf.d install writes the
  # host's /etc/fonts.
  emmake make -C src install-libLTLIBRARIES
  emmake make -C fontconfig install
  emmake make install-pkgconfigDATA
}
build_sdl2() {
  cd "$(dir_of libsdl2)"
  emcmake cmake -S . -B web "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build web -j2 && cmake --install web
}
build_mixer() {
  cd "$(dir_of libsdl2-mixer)"
  emcmake cmake -S . -B web "${cmake_common[@]}" "-DSDL2_DIR=$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF
  cmake --build web -j2 && cmake --install web
}
build_benchmark() {
  local dir
  dir=$(dir_of benchmark)
  cd "$dir"
  # Debian's source reads its version from git no more; its packaging names it.
  emcmake cmake -S . -B web "${cmake_common[@]}" "-DGIT_VERSION=${dir##*-}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON
  cmake --build web -j2 && cmake --install web
}

step() {
  local name=$1
  local rc
  # set -e holds inside the subshell only outside a condition.
  set +e
  (set -e; "build_$name") >"$out/logs/$name.log" 2>&1
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    echo "build-web-deps: $name failed; the end of $out/logs/$name.log:" >&2
    tail -30 "$out/logs/$name.log" >&2
    return 1
  fi
}

# Three chains side by side, fontconfig when its two inputs are there.
( step zlib && { step libpng & p=$!; step freetype; f=$?; wait $p && [ $f -eq 0 ]; } ) & chain1=$!
( step expat && step benchmark ) & chain2=$!
( step sdl2 && step mixer ) & chain3=$!
ok=1
wait $chain1 || ok=0
wait $chain2 || ok=0
if [ $ok -eq 1 ]; then step fontconfig || ok=0; fi
wait $chain3 || ok=0
[ $ok -eq 1 ] || exit 1

rm -rf "$out/src"
touch "$out/done"
echo "$prefix"
