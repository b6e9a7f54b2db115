#!/usr/bin/env bash
# Checks the manual pages, English and Polish: groff and man render them without a warning,
# in plain ASCII, with the sections a reader looks for.
#
#   manual_page_test.sh MAN-DIRECTORY
set -euo pipefail
. "$(dirname "$0")/skip.sh"
man_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }

while read -r page sections; do
  source="$man_dir/$page"
  [ -f "$source" ] || fail "$page exists"
  warnings="$(groff -ww -z -man "$source" 2>&1)"
  [ -z "$warnings" ] || fail "groff -ww -z on $page reports: $warnings"
  MANWIDTH=80 man -l "$source" >"$work/page" 2>"$work/page-errors" || fail "man -l renders $page"
  [ ! -s "$work/page-errors" ] || fail "man -l warns on $page: $(cat "$work/page-errors")"
  grep -q 'PRINTF_EXPONENT_DIGITS' "$work/page" || fail "$page names the environment variable"
  LC_ALL=C grep -q '[^[:print:][:space:]]' "$source" && fail "$page is plain ASCII"
  grep -q '@[A-Za-z_]*@' "$source" && fail "$page has its version and date filled in"
  IFS=, read -ra wanted <<<"$sections"
  for section in "${wanted[@]}"; do
    grep -q "^${section}\$" "$work/page" || fail "$page has the section $section"
  done
  check "$page renders without warnings, in plain ASCII, with ${sections//,/, }"
done <<'PAGES'
przelicznik-czasu.1 NAME,SYNOPSIS,DESCRIPTION,ENVIRONMENT,EXIT STATUS,BUGS,AUTHORS,SEE ALSO
pl/przelicznik-czasu.1 NAZWA,SKLADNIA,OPIS,SRODOWISKO,STATUS WYJSCIA,BLEDY,AUTORZY,ZOBACZ TAKZE
PAGES
echo "manual pages: $passed passed, 0 failed"
