#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks the manual page, builds the
# Debian package, unpacks it into a temporary root and runs the installed program there.
#
#   package_test.sh BUILD-DIRECTORY
set -euo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }

expected="$work/expected"
cat >"$expected" <<'TEXT'
============================
Wybierz jednostke
-----------------------------
 1  - sekunda
 2  - minuta
 3  - godzina
 4  - dzien
-----------------------------
============================
podaj liczbe
-----------------------------
Jednostki 

sekundy:5400

godziny1.5

dni:0.0625
-----------------------------
1 - ide dalej
2 - koniec
TEXT

runs_the_dialogue() {
  printf '2 90 2\n' | "$1" >"$work/output" && cmp -s "$work/output" "$expected"
}

program="$build/przelicznik-czasu"
needed="$(readelf -d "$program" | awk '/NEEDED/ { print $NF }' | tr -d '[]' | tr '\n' ' ')"
if [[ "$needed" == *libasan* || "$needed" == *libubsan* ]]; then
  echo "skipped: what the program needs at run time (a sanitizer build brings its own runtimes)"
else
  [ "$needed" = "libc.so.6 " ] || fail "the program needs only the C library, not: $needed"
  nm -D --undefined-only "$program" | grep -Eq 'pthread_create|thrd_create|clone' &&
    fail "the program calls no thread-creation routine"
  check "the program needs only the C library and starts no thread"
fi

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/przelicznik-czasu" ] || fail "bin/przelicznik-czasu is installed"
[ -f "$work/prefix/share/man/man1/przelicznik-czasu.1" ] || fail "the manual page is installed"
check "cmake --install puts bin/przelicznik-czasu and share/man/man1/przelicznik-czasu.1 in place"
runs_the_dialogue "$work/prefix/bin/przelicznik-czasu" || fail "the installed program runs"
check "the installed program runs a scripted dialogue"

page="$work/prefix/share/man/man1/przelicznik-czasu.1"
warnings="$(groff -ww -z -man "$page" 2>&1)"
[ -z "$warnings" ] || fail "groff -ww -z reports: $warnings"
MANWIDTH=80 man -l "$page" >"$work/page" 2>"$work/page-errors" || fail "man -l renders the page"
[ ! -s "$work/page-errors" ] || fail "man -l warns: $(cat "$work/page-errors")"
grep -q 'PRINTF_EXPONENT_DIGITS' "$work/page" || fail "the page names the environment variable"
LC_ALL=C grep -q '[^[:print:][:space:]]' "$page" && fail "the page source is plain ASCII"
check "the manual page renders without warnings, in plain ASCII"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
info="$(dpkg-deb --field "$deb")"
for field in "Package: przelicznik-czasu" "Version: 1.0.0" "Section: utils" "Depends: libc6" \
  "Maintainer: " "Description: "; do
  grep -q "^$field" <<<"$info" || fail "the package has $field"
done
check "cpack builds $(basename "$deb") with its metadata"
dpkg-deb --contents "$deb" | grep -q './usr/share/man/man1/przelicznik-czasu.1' ||
  fail "the package holds the manual page"
dpkg -x "$deb" "$work/root"
runs_the_dialogue "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program runs"
check "the program unpacked from the package runs a scripted dialogue"
echo "package: $passed passed, 0 failed"
