#!/usr/bin/env bash
# The hardening flags where a caller or a toolchain leaves no room for ours, one check a call,
# each a build of the program alone from the sources:
#   caller  the caller's own flags, each the opposite of one of ours, in CMAKE_CXX_FLAGS,
#           CMAKE_CXX_FLAGS_RELEASE and CMAKE_EXE_LINKER_FLAGS, win: the build, with warnings
#           as errors, adds none of ours, and the program has none of those features;
#   linker  a linker that takes no -z keyword at all (as on macOS and some BSDs): the program
#           still builds, without the keywords, and runs.
#
#   build_flags_test.sh CHECK SOURCE-DIRECTORY CXX-COMPILER
set -euo pipefail
check_name="$1"
source_dir="$(realpath "$2")"
compiler="$3"
. "$(dirname "$0")/skip.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
[ -z "${PRZELICZNIK_EMULATOR:-}" ] ||
  skip_test "a cross build: the hardening flags are tried by a native build"
[ "$(uname -s)" = Linux ] || skip_test "the checks read ELF programs"
command -v readelf >/dev/null || skip_test "readelf is not installed: apt-get install binutils"

# Configures and builds the program alone in $work/build with the given cache entries; the
# configure output goes to $work/configure.log.
build_program() {
  cmake -S "$source_dir" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" -DPRZELICZNIK_TESTS=OFF \
    -DPRZELICZNIK_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/configure.log" 2>&1 ||
    fail "configures: $(cat "$work/configure.log")"
  cmake --build "$work/build" --target przelicznik-czasu >"$work/build.log" 2>&1 ||
    fail "builds: $(cat "$work/build.log")"
}
features() { sed -n 's/^-- Hardening: //p' "$work/configure.log"; }
runs() { printf '2 90 2\n' | "$work/build/przelicznik-czasu" | grep -q '^sekundy:5400$'; }

check_caller() {
  build_program "-DCMAKE_CXX_FLAGS=-fno-stack-protector -fno-stack-clash-protection -fcf-protection=none" \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG -D_FORTIFY_SOURCE=2" \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,norelro -Wl,-z,lazy -no-pie"
  [ -z "$(features)" ] || fail "the build adds none of its own hardening, not: $(features)"
  commands="$work/build/compile_commands.json"
  for ours in -fstack-protector-strong -fstack-clash-protection -fcf-protection' ' \
    -D_FORTIFY_SOURCE=3 -fPIE; do
    if grep -qe "$ours" "$commands"; then fail "no compile command has $ours"; fi
  done
  check "with warnings as errors, the build adds none of its own hardening flags"
  program="$work/build/przelicznik-czasu"
  readelf -h "$program" | grep -q 'Type: *EXEC' || fail "-no-pie wins: the program is not PIE"
  if readelf -l "$program" | grep -q GNU_RELRO; then fail "-z norelro wins: no RELRO segment"; fi
  if readelf -d "$program" | grep -Eq 'BIND_NOW|FLAGS.*NOW'; then fail "-z lazy wins: no BIND_NOW"; fi
  if nm -D "$program" | grep -q __stack_chk_fail; then fail "-fno-stack-protector wins"; fi
  runs || fail "the program runs"
  check "the program has the caller's choices: no PIE, no RELRO, lazy binding, no stack protector"
}

check_linker() {
  # A linker that refuses every -z keyword, found before the real one.
  mkdir "$work/linker"
  real_ld="$(command -v ld)"
  cat >"$work/linker/ld" <<LINKER
#!/bin/sh
for argument; do
  case "\$argument" in -z | -z*) echo "ld: unknown option: \$argument" >&2; exit 1 ;; esac
done
exec "$real_ld" "\$@"
LINKER
  chmod +x "$work/linker/ld"
  build_program "-DCMAKE_EXE_LINKER_FLAGS=-B$work/linker/"
  case " $(features | tr ';' ' ') " in
    *" relro "* | *" bindnow "*) fail "the keywords are left out, not: $(features)" ;;
  esac
  grep -q 'PRZELICZNIK_LINKER_TAKES_Z_relro - Failed' "$work/configure.log" ||
    fail "configure tried the keyword and found the linker refuses it"
  runs || fail "the program runs"
  check "with a linker that takes no -z, the program builds without the keywords ($(features)) and runs"
}

case "$check_name" in
  caller | linker) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "build_flags_$check_name: $passed passed, 0 failed"
