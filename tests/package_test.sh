#!/usr/bin/env bash
# Installs the built program into a temporary prefix and runs it there; builds the Debian
# package twice (the same bytes both times), checks its metadata against what
# dpkg-shlibdeps computes, its contents, lintian and hardening-check where they are
# installed, unpacks it into a temporary root and runs the program from there.
#
#   package_test.sh BUILD-DIRECTORY
set -euo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
skip() { echo "skipped: $1"; }
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
sanitized="$(sed -n 's/^PRZELICZNIK_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")"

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
is_stripped() { ! readelf -S "$1" | grep -q '\.symtab'; }

program="$build/przelicznik-czasu"
if [ -n "$sanitized" ]; then
  skip "what the program needs at run time (a sanitizer build brings its own runtimes)"
else
  needed="$(readelf -d "$program" | awk '/NEEDED/ { print $NF }' | tr -d '[]' | tr '\n' ' ')"
  [ "$needed" = "libc.so.6 " ] || fail "the program needs only the C library, not: $needed"
  nm -D --undefined-only "$program" | grep -Eq 'pthread_create|thrd_create|clone' &&
    fail "the program calls no thread-creation routine"
  check "the program needs only the C library and starts no thread"
fi

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/przelicznik-czasu share/man/man1/przelicznik-czasu.1.gz \
  share/man/pl/man1/przelicznik-czasu.1.gz share/doc/przelicznik-czasu/copyright \
  share/doc/przelicznik-czasu/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "cmake --install puts $file in place"
done
gzip -t "$prefix/share/man/man1/przelicznik-czasu.1.gz" || fail "the English page is gzipped"
gzip -cd "$prefix/share/doc/przelicznik-czasu/changelog.gz" | head -1 |
  grep -q '^przelicznik-czasu (1\.0\.0) ' || fail "the changelog names the version"
check "cmake --install puts the program, both manual pages, the copyright and the changelog in place"
if [ "$build_type" = Release ]; then
  is_stripped "$prefix/bin/przelicznik-czasu" || fail "the installed release program is stripped"
  check "the installed release program is stripped"
fi
runs_the_dialogue "$prefix/bin/przelicznik-czasu" || fail "the installed program runs"
check "the installed program runs a scripted dialogue"

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: the Debian package ($tool is not installed: apt-get install dpkg-dev)"
    exit 77
  fi
done
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null && cpack -G DEB -B "$work/again" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
cmp -s "$deb" "$work/again/$(basename "$deb")" || fail "two builds of the package are the same bytes"
check "cpack builds $(basename "$deb"), the same bytes twice"

info="$(dpkg-deb --field "$deb")"
for field in "Package: przelicznik-czasu" "Version: 1.0.0" "Section: utils" "Priority: optional" \
  "Maintainer: " "Description: converter of a span of time"; do
  grep -q "^$field" <<<"$info" || fail "the package has $field"
done
awk '/^ / && length($0) > 80 { exit 1 }' <<<"$info" || fail "the description's lines fit 80 columns"
mkdir -p "$work/shlibs/debian"
printf 'Source: przelicznik-czasu\n\nPackage: przelicznik-czasu\nArchitecture: any\n' \
  >"$work/shlibs/debian/control"
computed="$(cd "$work/shlibs" && dpkg-shlibdeps -O "$program" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
declared="$(sed -n 's/^Depends: //p' <<<"$info")"
[ -n "$computed" ] && [ "$declared" = "$computed" ] ||
  fail "Depends is what dpkg-shlibdeps computes: declared '$declared', computed '$computed'"
check "the package's metadata, with Depends: $declared as dpkg-shlibdeps computes"

contents="$(dpkg-deb --contents "$deb")"
for file in ./usr/bin/przelicznik-czasu ./usr/share/man/man1/przelicznik-czasu.1.gz \
  ./usr/share/man/pl/man1/przelicznik-czasu.1.gz ./usr/share/doc/przelicznik-czasu/copyright \
  ./usr/share/doc/przelicznik-czasu/changelog.gz; do
  grep -q " $file\$" <<<"$contents" || fail "the package holds $file"
done
grep -v '^d' <<<"$contents" | awk '$2 != "root/root" { exit 1 }' || fail "root owns every file"
check "the package holds the program, the manual pages, the copyright and the changelog"

if ! command -v lintian >/dev/null; then
  skip "lintian (not installed)"
else
  # The placeholder maintainer address is the one thing left for whoever publishes it.
  lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
  unexpected="$(grep -E '^[EW]: ' "$work/lintian" | grep -v 'bogus-mail-host' || true)"
  [ -z "$unexpected" ] || fail "lintian finds no error or warning but the maintainer address: $unexpected"
  check "lintian finds no error or warning but the placeholder maintainer address"
fi

dpkg -x "$deb" "$work/root"
packaged="$work/root/usr/bin/przelicznik-czasu"
if ! command -v hardening-check >/dev/null; then
  skip "hardening-check (not installed: apt-get install devscripts)"
elif [ -n "$sanitized" ] || [ "$build_type" != Release ]; then
  skip "hardening-check (a $build_type${sanitized:+, sanitized} build)"
else
  # Control-flow protection cannot show: Debian's C library start files, linked into every
  # program, carry no IBT marking, so the linker drops it (the program's own code has it).
  hardening-check --nocfprotection "$packaged" >"$work/hardening" ||
    fail "hardening-check passes: $(cat "$work/hardening")"
  check "hardening-check passes: PIE, stack protector, fortify, RELRO and bind-now"
fi
runs_the_dialogue "$packaged" || fail "the packaged program runs"
check "the program unpacked from the package runs a scripted dialogue"
echo "package: $passed passed, 0 failed"
