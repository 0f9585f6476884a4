#!/usr/bin/env bash
# `check_man_pages.sh PAGE.1.gz...`: each page has the sections NAME, SYNOPSIS and
# DESCRIPTION, and man renders it without a warning.
set -euo pipefail
status=0
for page in "$@"; do
  for section in NAME SYNOPSIS DESCRIPTION; do
    zcat "$page" | grep -qx "\.SH $section" || { echo "$page: no section $section" >&2; status=1; }
  done
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || true
  if [[ -n $warnings ]]; then
    echo "$page: man warns:" >&2
    echo "$warnings" >&2
    status=1
  fi
done
exit $status
