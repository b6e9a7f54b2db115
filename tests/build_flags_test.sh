#!/usr/bin/env bash
# The build's flags where a toolchain leaves no room for ours, one check a call, each a build
# of the program alone from the sources:
#   linker  a linker that takes no -z keyword and no --as-needed (as Apple's and some BSDs'
#           do not): the program still builds, without them, and runs;
#   configure  with GoogleTest missing, the default configure builds the program, saying in
#           one line which tests are not built; BUILD_TESTING=ON asked for stops there, at
#           once; a configure again keeps the default a default; a toolchain file's refusal
#           is the configure's one error;
#   float   options that let the compiler change float results (-ffast-math and its parts,
#           -Ofast), given each way a caller gives options, leave the float results exact;
#           x87 precision control, which nothing undoes, stops the configure, saying why.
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

# What each check builds with is the check's own: no flags from the environment (a package
# build's CXXFLAGS and LDFLAGS).
unset CXXFLAGS CPPFLAGS LDFLAGS

# Configures and builds the program alone in $work/build with the given cache entries; the
# configure output goes to $work/configure.log.
build_program() {
  cmake -S "$source_dir" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/configure.log" 2>&1 ||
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

# Builds the program alone in $work/float with OPTION given WAY, and says on what grounds
# the build stopped where it did, in $work/float.log.
build_with() {
  local way="$1" option="$2"
  rm -rf "$work/float" "$work/parent"
  local source="$source_dir" cxx="$compiler" program="$work/float/przelicznik-czasu"
  local cache=(-DBUILD_TESTING=OFF)
  case "$way" in
    flags) cache+=("-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG $option") ;;
    CXX) cxx="$compiler $option" ;;
    toolchain)
      mkdir -p "$work/float"
      printf 'set(CMAKE_CXX_COMPILER "%s")\nset(CMAKE_CXX_FLAGS_INIT "%s")\n' "$compiler" "$option" \
        >"$work/toolchain.cmake"
      cache+=("-DCMAKE_TOOLCHAIN_FILE=$work/toolchain.cmake") ;;
    parent)
      # A project that builds this one as a part of its own, with its options for all of it.
      mkdir "$work/parent"
      cat >"$work/parent/CMakeLists.txt" <<PARENT
cmake_minimum_required(VERSION 3.22)
project(parent CXX)
add_compile_options($option)
add_link_options($option)
add_subdirectory("$source_dir" przelicznik)
PARENT
      source="$work/parent"
      program="$work/float/przelicznik/przelicznik-czasu" ;;
    None) cache+=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O2 $option") ;;
    LDFLAGS) cache+=("-DCMAKE_EXE_LINKER_FLAGS=$option") ;;
  esac
  CXX="$cxx" cmake -S "$source" -B "$work/float" "${cache[@]}" >"$work/float.log" 2>&1 &&
    cmake --build "$work/float" --target przelicznik-czasu >>"$work/float.log" 2>&1 &&
    cmake -DPROGRAM="$program" -P "$source_dir/tests/float_results_test.cmake" >>"$work/float.log" 2>&1
}

check_configure() {
  # No installed GoogleTest, and no source of it.
  local hidden=(-DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DPRZELICZNIK_GOOGLETEST_SOURCE=/nonexistent)
  cmake -S "$source_dir" -B "$work/default" "${hidden[@]}" >"$work/default.log" 2>&1 ||
    fail "the default configure without GoogleTest passes: $(cat "$work/default.log")"
  grep -q '^   unit_tests dialogue_tests terminal_tests: need GoogleTest (apt-get install libgtest-dev' \
    "$work/default.log" || fail "configure names the suites not built and what to install: $(cat "$work/default.log")"
  cmake --build "$work/default" >"$work/default-build.log" 2>&1 ||
    fail "the default build without GoogleTest builds: $(tail -20 "$work/default-build.log")"
  [ -x "$work/default/przelicznik-czasu" ] || fail "the default build without GoogleTest builds the program"
  (cd "$work/default" && ctest -R '^(unit_tests|dialogue_tests|terminal_tests)$' -V >"$work/suites.log" 2>&1) ||
    fail "the suites that need GoogleTest report themselves skipped: $(cat "$work/suites.log")"
  [ "$(grep -c 'Skipped' "$work/suites.log")" -ge 3 ] && grep -q 'skipped: needs GoogleTest' "$work/suites.log" ||
    fail "the suites that need GoogleTest report themselves skipped, with the reason: $(cat "$work/suites.log")"
  check "with GoogleTest missing, the default configure builds the program, names the suites and what to install, and reports them skipped"
  cmake -S "$source_dir" -B "$work/default" >"$work/again.log" 2>&1 ||
    fail "a configure again keeps the default a default: $(cat "$work/again.log")"
  check "a configure again of that build keeps the default a default"
  if cmake -S "$source_dir" -B "$work/asked" -DBUILD_TESTING=ON "${hidden[@]}" >"$work/asked.log" 2>&1; then
    fail "BUILD_TESTING=ON asked for without GoogleTest stops the configure"
  fi
  grep -q 'BUILD_TESTING=ON: the tests need GoogleTest: apt-get install libgtest-dev' "$work/asked.log" ||
    fail "BUILD_TESTING=ON without GoogleTest stops, saying what to install: $(cat "$work/asked.log")"
  check "BUILD_TESTING=ON asked for without GoogleTest stops the configure, saying what to install"
  cmake -S "$source_dir" -B "$work/default" -DBUILD_TESTING=OFF >"$work/off.log" 2>&1 &&
    ! cmake -S "$source_dir" -B "$work/default" -DBUILD_TESTING=ON >"$work/on.log" 2>&1 ||
    fail "tests turned off, and then BUILD_TESTING=ON, is asked for: the configure stops"
  check "after the tests were turned off, BUILD_TESTING=ON is asked for, and stops the configure"
  # A toolchain file's refusal is the configure's one error, not followed by CMake's own.
  ! cmake -S "$source_dir" -B "$work/arm64" --toolchain "$source_dir/cmake/mingw-w64.cmake" \
    -DPRZELICZNIK_MINGW_ARCH=aarch64 >"$work/arm64.log" 2>&1 &&
    [ "$(grep -c 'CMake Error' "$work/arm64.log")" = 1 ] &&
    grep -q "MinGW-w64's g++ does not build for Windows on" "$work/arm64.log" ||
    fail "MinGW-w64 g++ asked to build for ARM64 stops with one error, the reason: $(cat "$work/arm64.log")"
  check "MinGW-w64 g++ asked to build for ARM64 stops the configure with one error, the reason"
}

check_float() {
  # Each option that lets the compiler change float results, given each way a caller can give
  # it: the program builds and its float results are IEEE 754's. x87 precision control, whose
  # start-up code no option takes out (g++ on x86 only), is refused at configure.
  local options=(-ffast-math -Ofast -funsafe-math-optimizations -freciprocal-math
    -ffinite-math-only -fno-signed-zeros)
  # (g++ before 13 and clang have no -mdaz-ftz.)
  if echo 'int main() {}' | "$compiler" -mdaz-ftz -x c++ -o /dev/null - 2>/dev/null; then
    options+=(-mdaz-ftz)
  fi
  local refused=()
  local machine
  machine="$("$compiler" -dumpmachine)"
  if [[ "$machine" == x86_64-* || "$machine" == i?86-* ]] &&
    "$compiler" --version | grep -q 'Free Software Foundation'; then
    refused+=("-mfpmath=387 -mpc32")
  fi
  local way option
  for way in flags CXX toolchain parent None LDFLAGS; do
    for option in "${options[@]}"; do
      build_with "$way" "$option" ||
        fail "$option in $way builds and is exact: $(grep -E '^FAILED: |error: |CMake Error' "$work/float.log" | head -20)"
    done
    for option in ${refused[@]+"${refused[@]}"}; do
      ! build_with "$way" "$option" && grep -q 'mpc32 rounds float results twice' "$work/float.log" ||
        fail "$option in $way is refused at configure, saying why: $(tail -20 "$work/float.log")"
    done
  done
  check "each of ${options[*]} in the flags, CXX, a toolchain file, a parent project, the flags of a build type None and the link's builds a program whose float results are exact"
  [ "${#refused[@]}" -eq 0 ] || check "${refused[*]} is refused at configure, whichever way it is given"
}

case "$check_name" in
  linker | configure | float) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "build_flags_$check_name: $passed passed, 0 failed"
