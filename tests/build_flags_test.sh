#!/usr/bin/env bash
# The build's flags where a toolchain leaves no room for ours, one check a call, each a build
# of the program alone from the sources:
#   linker  a linker that takes no -z keyword and no --as-needed (as Apple's and some BSDs'
#           do not): the program still builds, without them, and runs;
#   float   options that let the compiler change float results (-ffast-math and its parts)
#           stop the build at configure with one line naming the option, and the compiler's
#           own word for them stops it when the program's sources are compiled.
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
  for flag in -ffast-math -Ofast -ffinite-math-only -freciprocal-math -fno-signed-zeros; do
    if cmake -S "$source_dir" -B "$work/float" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O2 $flag" >"$work/float.log" 2>&1; then
      fail "configure stops on $flag"
    fi
    grep -q "^  $flag lets the compiler change float results" "$work/float.log" ||
      fail "configure names $flag: $(grep -A3 'CMake Error' "$work/float.log")"
    rm -rf "$work/float"
  done
  check "configure stops on -ffast-math, -Ofast, -ffinite-math-only, -freciprocal-math and -fno-signed-zeros, naming each"
  # What the flags cannot show, the compiler's macros do, at configure and in the sources.
  if cmake -S "$source_dir" -B "$work/float" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=-D__FAST_MATH__" >"$work/float.log" 2>&1; then
    fail "configure stops where the compiler says it does fast math"
  fi
  grep -q "does not keep to IEEE 754 float" "$work/float.log" || fail "configure says why"
  if echo '#include "float_layout.h"' | "$compiler" -std=c++20 -ffast-math -I"$source_dir/src/numbers" \
    -x c++ -fsyntax-only - 2>"$work/compile.log"; then
    fail "the program's sources do not compile with -ffast-math"
  fi
  grep -q "change float results" "$work/compile.log" || fail "the compiler says why: $(cat "$work/compile.log")"
  check "the compiler's fast-math macros stop configure, and the program's sources refuse to compile with -ffast-math"
  # Options that neither the flags nor the macros show: given in CXX, as part of the
  # compiler's command, and x87 precision control, which rounds results twice below the
  # normal range (g++ on x86 only). Configure or the build's run of the program stops them.
  options=("-freciprocal-math")
  if [[ "$($compiler -dumpmachine)" == x86_64-* || "$($compiler -dumpmachine)" == i?86-* ]] &&
    "$compiler" --version | grep -q 'Free Software Foundation'; then
    options+=("-mfpmath=387 -mpc32")
  fi
  for option in "${options[@]}"; do
    if CXX="$compiler $option" cmake -S "$source_dir" -B "$work/float" -DBUILD_TESTING=OFF \
      >"$work/float.log" 2>&1 && cmake --build "$work/float" >>"$work/float.log" 2>&1; then
      fail "CXX=\"$compiler $option\" stops configure or the build"
    fi
    grep -Eq "change float results|changed a float result|IEEE 754 float" "$work/float.log" ||
      fail "CXX=\"$compiler $option\" stops it saying why: $(grep -A4 'CMake Error' "$work/float.log")"
    rm -rf "$work/float"
  done
  check "the compiler given each of: ${options[*]}, in CXX, stops configure or the build, saying why"
}

case "$check_name" in
  linker | float) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "build_flags_$check_name: $passed passed, 0 failed"
