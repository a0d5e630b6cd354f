#!/usr/bin/env bash
# lintian on the package: no error. Its warnings and notes are shown.
#   lintian_deb.sh DEB_DIR
set -euo pipefail
deb=$(ls "$1"/quenlow_*.deb)
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/install-deps.sh installs it); skipped"
  exit 77
fi
status=0
report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ $status -eq 0 ] || { echo "FAIL: lintian found errors (status $status)"; exit 1; }
