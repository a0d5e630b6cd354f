#!/usr/bin/env bash
# The package unpacked into a temporary root: every file in its place, the
# installed programs need nothing from the build tree, and the installed
# player plays the demo through exactly as the built one does.
#   installed_deb.sh DEB_DIR BUILD_DIR SOURCE_DIR
set -euo pipefail
deb_dir=$1 build=$2 source=$3
deb=$(ls "$deb_dir"/quenlow_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "FAIL: $*"; exit 1; }

dpkg -x "$deb" "$root"
player=$root/usr/games/quenlow
tools=("$root/usr/bin/quenlow-stf" "$root/usr/bin/quenlow-prs" "$root/usr/bin/quenlow-save")
pages=("$root/usr/share/man/man6/quenlow.6.gz" "$root"/usr/share/man/man1/quenlow-{stf,prs,save}.1.gz)
for file in "$player" "${tools[@]}" "${pages[@]}" \
  "$root/usr/share/applications/quenlow.desktop" \
  "$root/usr/share/doc/quenlow/copyright" "$root/usr/share/doc/quenlow/changelog.gz"; do
  [ -f "$file" ] || fail "the package has no ${file#"$root"}"
done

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
echo "the installed package plays the demo as the build does"
