#!/usr/bin/env bash
# The build's flags where a toolchain leaves no room for ours, one check a call, each a build
# of the program alone from the sources:
#   linker  a linker that takes no -z keyword and no --as-needed (as Apple's and some BSDs'
#           do not): the program still builds, without them, and runs;
#   float   options that let the compiler change float results (-ffast-math and its parts,
#           x87 precision control), given in the flags or in CXX, stop the build, saying why.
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
  skip_test "a cross build: the build's flags are tried by a native build"
[ "$(uname -s)" = Linux ] || skip_test "the checks read ELF programs"
command -v readelf >/dev/null || skip_test "readelf is not installed: apt-get install binutils"

# What each check builds with is the check's own: no flags from the environment (a package
# build's CXXFLAGS and LDFLAGS).
unset CXXFLAGS CPPFLAGS LDFLAGS

# Configures and builds the program alone in $work/build with the given cache entries; the
# configure output goes to $work/configure.log.
build_program() {
  cmake -S "$source_dir" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
    -DPRZELICZNIK_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/configure.log" 2>&1 ||
    fail "configures: $(cat "$work/configure.log")"
  cmake --build "$work/build" --target przelicznik-czasu >"$work/build.log" 2>&1 ||
    fail "builds: $(cat "$work/build.log")"
}
runs() { printf '2 90 2\n' | "$work/build/przelicznik-czasu" | grep -q '^sekundy:5400$'; }

check_linker() {
  # A compiler whose linker refuses every -z keyword and --as-needed, and whose driver has no
  # -static-libgcc, as Apple's do not; the system's own defaults, which may hold either, pass.
  mkdir "$work/linker"
  # The options reach the linker as -Wl,... from g++, and as -Xlinker and the option apart
  # from clang.
  cat >"$work/linker/c++" <<COMPILER
#!/bin/sh
to_linker=
for argument; do
  case "\$to_linker\$argument" in
    -Wl,*-z* | -Wl,*--as-needed* | -static-libgcc | linker-z* | linker--as-needed*)
      echo "ld: unknown option: \$argument" >&2; exit 1 ;;
  esac
  to_linker=
  [ "\$argument" = -Xlinker ] && to_linker=linker
done
exec "$compiler" "\$@"
COMPILER
  chmod +x "$work/linker/c++"
  compiler="$work/linker/c++"
  build_program
  for test in PRZELICZNIK_LINKER_TAKES_AS_NEEDED PRZELICZNIK_LINKER_TAKES_STATIC_LIBGCC; do
    grep -q "$test - Failed" "$work/configure.log" ||
      fail "configure tried the linker's option ($test) and found the linker refuses it"
  done
  runs || fail "the program runs"
  check "with a linker that takes no -z, no --as-needed and no -static-libgcc, the program builds without them and runs"
}

check_float() {
  # Each option, in the flags of the build type or as part of the compiler's command (where
  # neither the flags nor, for clang's -freciprocal-math, the compiler's macros show it), and
  # x87 precision control, which rounds results twice below the normal range (g++ on x86
  # only): float_layout.h refuses to compile, or the build's run of the program finds a
  # changed result, and the build stops saying why.
  local given=()
  for flag in -ffast-math -Ofast -ffinite-math-only -freciprocal-math -mdaz-ftz; do
    # Each that this compiler takes (g++ before 13 has no -mdaz-ftz).
    if echo 'int main() {}' | "$compiler" $flag -x c++ -o /dev/null - 2>/dev/null; then
      given+=("flags:$flag")
    fi
  done
  given+=("compiler:-freciprocal-math")
  local machine
  machine="$("$compiler" -dumpmachine)"
  if [[ "$machine" == x86_64-* || "$machine" == i?86-* ]] &&
    "$compiler" --version | grep -q 'Free Software Foundation'; then
    given+=("compiler:-mfpmath=387 -mpc32")
  fi
  for way in "${given[@]}"; do
    local option="${way#*:}"
    local cxx="$compiler" flags="-O2"
    if [ "${way%%:*}" = compiler ]; then cxx="$compiler $option"; else flags+=" $option"; fi
    if CXX="$cxx" cmake -S "$source_dir" -B "$work/float" -DBUILD_TESTING=OFF \
      "-DCMAKE_CXX_FLAGS_RELEASE=$flags" >"$work/float.log" 2>&1 &&
      cmake --build "$work/float" >>"$work/float.log" 2>&1; then
      fail "$option (${way%%:*}) stops the build"
    fi
    grep -Eq "change float results|changed a float result" "$work/float.log" ||
      fail "$option (${way%%:*}) stops the build saying why: $(grep -B2 -A4 'rror' "$work/float.log" | head -20)"
    rm -rf "$work/float"
  done
  check "each of ${given[*]} stops the build, saying why"
}

case "$check_name" in
  linker | float) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "build_flags_$check_name: $passed passed, 0 failed"
