#!/usr/bin/env bash
# Packs the Windows program as a Windows user downloads it, a ZIP, unpacks it, checks that it
# holds one folder with the stripped program (with its version resource), a README for
# Windows users and the licence side by side, as CR LF text, and
# runs a scripted dialogue with the unpacked program under Wine.
#
#   windows_zip_test.sh WINDOWS-BUILD-DIRECTORY WINE      (WINEPREFIX set, its server running)
set -euo pipefail
. "$(dirname "$0")/skip.sh"
build="$(realpath "$1")"
wine="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }

(cd "$build" && cpack -G ZIP -B "$work/package" >/dev/null)
zip="$(ls "$work"/package/*.zip)"
unzip -q "$zip" -d "$work/unpacked"
folders="$(ls "$work/unpacked")"
[ "$(wc -l <<<"$folders")" = 1 ] || fail "the ZIP holds one folder, not: $folders"
folder="$work/unpacked/$folders"
[ "$(ls "$folder" | sort | tr '\n' ' ')" = "LICENSE.txt README.txt przelicznik-czasu.exe " ] ||
  fail "the folder holds the program, the README and the licence, not: $(ls "$folder")"
check "$(basename "$zip") unpacks to $folders/ with przelicznik-czasu.exe, README.txt and LICENSE.txt"
for text in README.txt LICENSE.txt; do
  # Every line ends in CR LF: no LF without its CR.
  if grep -q $'[^\r]$' "$folder/$text" || grep -qx '' "$folder/$text"; then
    fail "$text has CR LF line ends"
  fi
done
grep -q 'echo 2 90 2 | przelicznik-czasu.exe' "$folder/README.txt" &&
  grep -q 'set PRINTF_EXPONENT_DIGITS=2' "$folder/README.txt" &&
  grep -q 'Explorer' "$folder/README.txt" || fail "README.txt tells a Windows user how to start and script it"
check "README.txt (for a Windows user) and LICENSE.txt have CR LF line ends"
# Each title's rule, the line of = or - under it, as long as the title.
awk '{ sub(/\r$/, "") } /^(=+|-+)$/ && NR > 1 && length($0) != length(previous) { bad = 1 }
     { previous = $0 } END { exit bad }' "$folder/README.txt" ||
  fail "every title in README.txt is underlined to its length"
check "every title in README.txt is underlined to its length"
if grep -q '\.debug' <<<"$(x86_64-w64-mingw32-objdump -h "$folder/przelicznik-czasu.exe")"; then
  fail "the packed program is stripped"
fi
check "the packed program is stripped ($(wc -c <"$folder/przelicznik-czasu.exe") bytes)"
# The hardening it has is the linker's default, as the README says: ASLR and DEP.
characteristics="$(x86_64-w64-mingw32-objdump -p "$folder/przelicznik-czasu.exe")"
for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
  grep -qw "$flag" <<<"$characteristics" || fail "the packed program is marked $flag"
done
check "the packed program is marked for ASLR (DYNAMIC_BASE, HIGH_ENTROPY_VA) and DEP (NX_COMPAT)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")"
grep -A1 -x 'ProductVersion' <<<"$(strings -el "$folder/przelicznik-czasu.exe")" | grep -qx "$version" ||
  fail "the program's version resource names the version $version"
check "the program's version resource names the version $version, as Properties shows it"

. "$(dirname "$0")/dialogue_texts.sh"
printf '%s' "$ninety_minutes_dialogue" | sed 's/$/\r/' >"$work/expected"
(cd "$folder" && printf '2 90 2\n' | "$wine" ./przelicznik-czasu.exe >"$work/output" 2>/dev/null)
cmp -s "$work/output" "$work/expected" || fail "the unpacked program runs a scripted dialogue"
check "the unpacked program runs a scripted dialogue under Wine, each line ending in CR LF"
echo "windows zip: $passed passed, 0 failed"
