#!/usr/bin/env bash
# The package unpacked into a temporary root: every file in its place, the
# installed programs need nothing from the build tree, the installed player
# plays the demo through exactly as the built one does, plays the installed
# demo as a player would (saves in the data folder), and its menu entry's
# command shows the game chooser, whose demo plays with music.
#   installed_deb.sh DEB_DIR BUILD_DIR SOURCE_DIR
set -euo pipefail
deb_dir=$1 build=$2 source=$3
deb=$(ls "$deb_dir"/quenlow_*.deb)
work=$(mktemp -d)
cleanup() { chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
root=$work/root
fail() { echo "FAIL: $*"; exit 1; }

dpkg -x "$deb" "$root"
player=$root/usr/games/quenlow
tools=("$root/usr/bin/quenlow-stf" "$root/usr/bin/quenlow-prs" "$root/usr/bin/quenlow-save")
pages=("$root/usr/share/man/man6/quenlow.6.gz" "$root"/usr/share/man/man1/quenlow-{stf,prs,save}.1.gz)
for file in "$player" "${tools[@]}" "${pages[@]}" \
  "$root/usr/share/applications/quenlow.desktop" \
  "$root/usr/share/doc/quenlow/copyright" "$root/usr/share/doc/quenlow/changelog.gz" \
  "$root/usr/share/games/quenlow/demo/mg_data.stf" "$root/usr/share/games/quenlow/demo/MIDI/01.MID" \
  "$root/usr/share/games/quenlow/demo/translation/en/main.txt"; do
  [ -f "$file" ] || fail "the package has no ${file#"$root"}"
done

# SDL_mixer and FluidSynth are opened at run time; the package names them.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-mixer-2.0-0 libfluidsynth3; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q "Expat" "$root/usr/share/doc/quenlow/copyright" || fail "the copyright file names no licence"

# apt resolves what the package needs on a system that has nothing yet
# installed (an empty package status), from the archive's package lists.
if command -v apt-get >/dev/null && [ -n "$(ls /var/lib/apt/lists/*_Packages 2>/dev/null)" ]; then
  plan=$(apt-get install -s -o Dir::State::status=/dev/null "$deb" 2>&1) ||
    fail "apt cannot install the package on an empty system: $plan"
  for needed in quenlow libsdl2-mixer-2.0-0 libfluidsynth3 fonts-ipafont-gothic; do
    grep -q "^Inst $needed " <<<"$plan" || fail "apt would not install $needed: $plan"
  done
else
  echo "apt has no package lists here; its resolution of the package was not tried"
fi

for size in 64 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/quenlow.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "${icon#"$root"}: $(file -b "$icon")"
done

for program in "$player" "${tools[@]}"; do
  name=${program#"$root"}
  ! readelf -d "$program" | grep -qE '\((RPATH|RUNPATH)\)' || fail "$name has a run path"
  libraries=$(ldd "$program")
  ! grep -q "not found" <<<"$libraries" || fail "$name misses a library: $libraries"
  ! grep -qF "$build" <<<"$libraries" || fail "$name uses a library of the build tree"
  file -b "$program" | grep -q ", stripped" || fail "$name is not stripped"
  "$program" --help >/dev/null || fail "$name --help failed"
done

for page in "${pages[@]}"; do
  warnings=$(MANPAGER=cat MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l ${page#"$root"}: $warnings"
  MANPAGER=cat MANWIDTH=80 man -l "$page" | grep -q "^SYNOPSIS" || fail "man -l ${page#"$root"} shows no synopsis"
done

# The tools on the demo's files.
"$root/usr/bin/quenlow-stf" list "$build/demo/mg_data.stf" | grep -q " main " || fail "quenlow-stf list"
"$root/usr/bin/quenlow-prs" info "$build/demo/GRA/A/A001.PRS" >/dev/null || fail "quenlow-prs info"
head -c 8256 /dev/urandom >"$work/save1.qx"
"$root/usr/bin/quenlow-save" dump "$work/save1.qx" >"$work/save1.json"
"$root/usr/bin/quenlow-save" load "$work/save1.json" "$work/again.qx"
cmp -s "$work/save1.qx" "$work/again.qx" || fail "quenlow-save: dump and load changed the save"

# The demo played through by the installed player and by the built one, each
# on a copy of the game folder.
play() {
  mkdir -p "$2"
  cp -r "$build/demo" "$2/game"
  (cd "$2" && "$1" --headless --game game --config-dir config --save-dir saves \
    --events "$source/tests/demo/playthrough.events")
}
play "$player" "$work/installed" || fail "the installed player did not play the demo through"
play "$build/src/quenlow" "$work/built" || fail "the built player did not play the demo through"
final=$work/installed/final.json
grep -q '"errors":\[\]' "$final" || fail "the installed player showed errors: $(grep -o '"errors":[^]]*]' "$final")"
grep -q '"scriptActive":0' "$final" || fail "the installed player did not play the story to its end"
diff -r --exclude=game --exclude=config "$work/built" "$work/installed" ||
  fail "the installed player's pictures and states differ from the built one's"

# The installed demo, played as a player plays it: a folder the player
# cannot write, so the save of the playthrough lands in the data folder.
# Root may write anywhere; the player is nobody then.
as_player=()
if [ "$(id -u)" -eq 0 ]; then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
chmod -R a-w "$root/usr/share/games"
chmod 755 "$work"
player_home=$work/home
mkdir -p "$player_home/run"
chmod -R 777 "$player_home"
(cd "$player_home/run" && HOME=$player_home XDG_DATA_HOME=$player_home/.local/share \
  XDG_CONFIG_HOME=$player_home/.config "${as_player[@]}" "$player" --headless \
  --game "$root/usr/share/games/quenlow/demo" --events "$source/tests/demo/playthrough.events" >/dev/null) ||
  fail "the installed player did not play the installed demo through"
[ -f "$player_home/.local/share/quenlow/demo/save1.qx" ] || fail "no save in the data folder"
[ ! -e "$root/usr/share/games/quenlow/demo/save1.qx" ] || fail "a save in the installed demo's folder"

# The menu entry's command in a fresh home: the game chooser, whose first
# row is the installed demo; the demo's title music then reaches the sound
# device (SDL's disk device, a file of samples).
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/quenlow.desktop")
[ "$command" = quenlow ] || fail "the menu entry runs $command"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  fresh=$work/fresh
  mkdir -p "$fresh"
  chmod 777 "$fresh"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null & xvfb=$!
  game=""
  trap 'kill $xvfb $game 2>/dev/null; cleanup' EXIT
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n 1 "$work/display")
  (cd "$fresh" && HOME=$fresh PATH=$root/usr/games:$PATH SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE=$fresh/music.raw exec "${as_player[@]}" $command 2>"$fresh/menu.log") & game=$!
  chooser=$(timeout 20 xdotool search --sync --onlyvisible --pid $game | head -1)
  [ -n "$chooser" ] || fail "the menu entry's command showed no window: $(cat "$fresh/menu.log")"
  xdotool mousemove --window "$chooser" 260 46 click 1
  heard=""
  for _ in $(seq 1 200); do
    if [ -s "$fresh/music.raw" ] && head -c 4000000 "$fresh/music.raw" | od -An -v -t d2 -w2 |
      awk '$1 > 300 || $1 < -300 { found = 1 } END { exit !found }'; then
      heard=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$heard" ] || fail "the demo chosen in the chooser played no music: $(cat "$fresh/menu.log")"
  grep -qx "$root/usr/share/games/quenlow/demo" "$fresh/.config/quenlow/games.txt" ||
    fail "the chooser did not remember the demo"
  kill $game
fi
echo "the installed package plays the demo as the build does, and from its menu entry with music"
