#!/usr/bin/env bash
# Packs the Windows program as a Windows user downloads it, a ZIP, unpacks it, checks that it
# holds one folder with the stripped program (with its version resource), the README and the
# licence side by side, and
# runs a scripted dialogue with the unpacked program under Wine.
#
#   windows_zip_test.sh WINDOWS-BUILD-DIRECTORY WINE      (WINEPREFIX set, its server running)
set -euo pipefail
. "$(dirname "$0")/skip.sh"
build="$(realpath "$1")"
wine="$2"
if ! command -v unzip >/dev/null; then
  skip_test "unzip is not installed: apt-get install unzip"
fi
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
[ "$(ls "$folder" | sort | tr '\n' ' ')" = "LICENSE README.md przelicznik-czasu.exe " ] ||
  fail "the folder holds the program, the README and the licence, not: $(ls "$folder")"
check "$(basename "$zip") unpacks to $folders/ with przelicznik-czasu.exe, README.md and LICENSE"
if x86_64-w64-mingw32-objdump -h "$folder/przelicznik-czasu.exe" | grep -q '\.debug'; then
  fail "the packed program is stripped"
fi
check "the packed program is stripped ($(wc -c <"$folder/przelicznik-czasu.exe") bytes)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")"
strings -el "$folder/przelicznik-czasu.exe" | grep -A1 -x 'ProductVersion' | grep -qx "$version" ||
  fail "the program's version resource names the version $version"
check "the program's version resource names the version $version, as Properties shows it"

printf '============================\r\nWybierz jednostke\r\n-----------------------------\r\n 1  - sekunda\r\n 2  - minuta\r\n 3  - godzina\r\n 4  - dzien\r\n-----------------------------\r\n============================\r\npodaj liczbe\r\n-----------------------------\r\nJednostki \r\n\r\nsekundy:5400\r\n\r\ngodziny1.5\r\n\r\ndni:0.0625\r\n-----------------------------\r\n1 - ide dalej\r\n2 - koniec\r\n' >"$work/expected"
(cd "$folder" && printf '2 90 2\n' | "$wine" ./przelicznik-czasu.exe >"$work/output" 2>/dev/null)
cmp -s "$work/output" "$work/expected" || fail "the unpacked program runs a scripted dialogue"
check "the unpacked program runs a scripted dialogue under Wine, each line ending in CR LF"
echo "windows zip: $passed passed, 0 failed"
