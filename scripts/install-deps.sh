#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libfluidsynth-dev libasound2-dev
  libfreetype-dev libfontconfig-dev zlib1g-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  timgm6mb-soundfont fluidr3mono-gm-soundfont
  libcli11-dev nlohmann-json3-dev libpng-dev
  emscripten binaryen chromium dpkg-dev gperf
  libgtest-dev libbenchmark-dev
  xvfb xfonts-base xdotool libx11-dev imagemagick openbox x11-utils
  espeak-ng alsa-utils
  lintian man-db file
  python3 python3-fonttools
)
# Node and npm from Debian unless the machine has its own (a newer Node
# carries its own npm, which Debian's npm package would conflict with).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
