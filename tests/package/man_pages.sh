#!/usr/bin/env bash
# The manual pages: groff formats each without a warning, and each names
# every option that its program's --help names.
#   man_pages.sh MAN_DIR BUILD_DIR
set -euo pipefail
man_dir=$1 build=$2
fail() { echo "FAIL: $*"; exit 1; }

# page, program, and the commands whose --help has options of their own
pages=(
  "quenlow.6 src/quenlow"
  "quenlow-stf.1 tools/stf/quenlow-stf list unpack pack"
  "quenlow-prs.1 tools/prs/quenlow-prs encode decode info"
  "quenlow-save.1 tools/save/quenlow-save dump load"
)
for entry in "${pages[@]}"; do
  read -r page program commands <<<"$entry"
  source=$man_dir/$page
  [ -f "$source" ] || fail "no page $source"
  warnings=$(groff -k -man -Tutf8 -ww -z "$source" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(groff -k -man -Tascii -P-cbou "$source" 2>/dev/null)
  help=$("$build/$program" --help)
  for command in $commands; do help+=$'\n'$("$build/$program" "$command" --help); done
  for option in $(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$page does not name $option of ${program##*/} --help"
  done
done
echo "every page formats cleanly and names every option of its program"
