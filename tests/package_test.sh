#!/usr/bin/env bash
# The program as a user installs it and as a distribution packs it, one check a call, each
# skipped (exit 77) where its tool is missing:
#   install    cmake --install --strip into a temporary prefix: the files any system expects,
#              none of Debian's own, the program stripped, needing only the C library, and
#              running from there;
#   deb        the Debian package: the same bytes twice, its metadata, Depends as
#              dpkg-shlibdeps computes it, its contents, and the program unpacked from it;
#   lintian    lintian on the package;
#   hardening  hardening-check on the packaged program;
#   source     the source package: no build trees, history or packages in it, and two Debian
#              packages built from it in two places, without git, the same bytes.
# Installs and packs write manifests into the build tree: the user's own are put back.
#
#   package_test.sh CHECK BUILD-DIRECTORY COMPILER-ID
set -euo pipefail
check_name="$1"
build="$(realpath "$2")"
compiler="$3"
PRZELICZNIK_TEST_NAME="package_$check_name"
. "$(dirname "$0")/skip.sh"
[ -z "${PRZELICZNIK_EMULATOR:-}" ] ||
  skip_test "a cross build: its program and packages are for another processor, and this machine's tools check its own"
work="$(mktemp -d)"
manifest="$build/install_manifest.txt"
mkdir "$work/user-manifests"
find "$build" -maxdepth 1 -name 'install_manifest*.txt' -exec cp -p {} "$work/user-manifests/" \;
restore_manifests() {
  find "$build" -maxdepth 1 -name 'install_manifest*.txt' -delete
  find "$work/user-manifests" -type f -exec cp -p {} "$build/" \;
  rm -rf "$work"
}
trap restore_manifests EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
build_type="$(cache_value CMAKE_BUILD_TYPE)"
sanitized="$(cache_value PRZELICZNIK_SANITIZE)"
hardened="$(cache_value PRZELICZNIK_HARDENING)"
version="$(cache_value CMAKE_PROJECT_VERSION)"
program="$build/przelicznik-czasu"

printf '2 90 2\n' >"$work/input"
. "$(dirname "$0")/dialogue_texts.sh"
printf '%s' "$ninety_minutes_dialogue" >"$work/expected"
runs_the_dialogue() { "$1" <"$work/input" >"$work/output" && cmp -s "$work/output" "$work/expected"; }
is_stripped() { ! readelf -S "$1" | grep -q '\.symtab'; }

needs_dpkg_dev() {
  for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip_test "the Debian package needs $tool: apt-get install dpkg-dev"
  done
}

# Makes the Debian package of build folder $1 in folder $2 and prints its path.
make_deb() {
  (cd "$1" && cpack -G DEB -B "$2" >"$2.log" 2>&1) || fail "cpack makes the package: $(cat "$2.log")"
  ls "$2"/*.deb
}

check_install() {
  if [ -n "$sanitized" ]; then
    echo "not checked: what the program needs at run time (a sanitizer build brings its own runtimes)"
  else
    needed="$(readelf -d "$program" | awk '/NEEDED/ { print $NF }' | tr -d '[]' | tr '\n' ' ')"
    [ "$needed" = "libc.so.6 " ] || fail "the program needs only the C library, not: $needed"
    if nm -D --undefined-only "$program" | grep -Eq 'pthread_create|thrd_create|clone'; then
      fail "the program calls no thread-creation routine"
    fi
    check "the program needs only the C library and starts no thread"
  fi
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  (cd "$prefix" && find . -type f | sort) >"$work/installed"
  cat >"$work/expected-files" <<FILES
./bin/przelicznik-czasu
./share/doc/przelicznik-czasu/LICENSE
./share/doc/przelicznik-czasu/README.md
./share/man/man1/przelicznik-czasu.1.gz
./share/man/pl/man1/przelicznik-czasu.1.gz
FILES
  diff "$work/expected-files" "$work/installed" >&2 ||
    fail "cmake --install puts the program, the manual pages, README and LICENSE in place, and nothing else"
  check "cmake --install puts the program, both manual pages, README and LICENSE in place, and nothing else"
  gzip -cd "$prefix/share/man/man1/przelicznik-czasu.1.gz" | head -1 |
    grep -q "\"przelicznik-czasu $version\"" || fail "the manual page names the version $version"
  check "the installed manual page names the version $version"
  is_stripped "$prefix/bin/przelicznik-czasu" || fail "cmake --install --strip strips the program"
  check "cmake --install --strip strips the program"
  runs_the_dialogue "$prefix/bin/przelicznik-czasu" || fail "the installed program runs"
  check "the installed program runs a scripted dialogue"
  xargs rm -- <"$manifest"
  [ -z "$(find "$prefix" -type f)" ] || fail "the manifest names every installed file"
  check "removing what install_manifest.txt names uninstalls it all"
}

check_deb() {
  needs_dpkg_dev
  deb="$(make_deb "$build" "$work/package")"
  again="$(make_deb "$build" "$work/again")"
  cmp -s "$deb" "$again" || fail "two builds of the package are the same bytes"
  check "cpack builds $(basename "$deb"), the same bytes twice"

  info="$(dpkg-deb --field "$deb")"
  for field in "Package: przelicznik-czasu" "Version: $version" "Section: utils" \
    "Priority: optional" "Maintainer: " "Architecture: $(dpkg --print-architecture)" \
    "Description: converter of a span of time"; do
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

  dpkg-deb --contents "$deb" | awk '{ print $NF }' | grep -v '/$' | sort >"$work/contents"
  cat >"$work/expected-contents" <<FILES
./usr/bin/przelicznik-czasu
./usr/share/doc/przelicznik-czasu/README.md
./usr/share/doc/przelicznik-czasu/changelog.gz
./usr/share/doc/przelicznik-czasu/copyright
./usr/share/man/man1/przelicznik-czasu.1.gz
./usr/share/man/pl/man1/przelicznik-czasu.1.gz
FILES
  diff "$work/expected-contents" "$work/contents" >&2 ||
    fail "the package holds the program, the manual pages, README, the copyright and the changelog"
  dpkg-deb --contents "$deb" | grep -v '^d' | awk '$2 != "root/root" { exit 1 }' ||
    fail "root owns every file"
  gzip -cd <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/przelicznik-czasu/changelog.gz) |
    head -1 | grep -q "^przelicznik-czasu ($version) " || fail "the changelog names the version"
  check "the package holds the program, the manual pages, README, the copyright and the changelog"

  dpkg -x "$deb" "$work/root"
  is_stripped "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program is stripped"
  runs_the_dialogue "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program runs"
  check "the program unpacked from the package is stripped and runs a scripted dialogue"
}

check_lintian() {
  needs_dpkg_dev
  command -v lintian >/dev/null || skip_test "lintian is not installed: apt-get install lintian"
  deb="$(make_deb "$build" "$work/package")"
  # The placeholder maintainer address is the one thing left for whoever publishes it.
  lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
  unexpected="$(grep -E '^[EW]: ' "$work/lintian" | grep -v 'bogus-mail-host' || true)"
  [ -z "$unexpected" ] || fail "lintian finds no error or warning but the maintainer address: $unexpected"
  check "lintian finds no error or warning but the placeholder maintainer address"
}

check_hardening() {
  needs_dpkg_dev
  command -v hardening-check >/dev/null ||
    skip_test "hardening-check is not installed: apt-get install devscripts"
  [ "$hardened" != OFF ] || skip_test "a build without the hardening flags (PRZELICZNIK_HARDENING=OFF)"
  [ -z "$sanitized" ] || skip_test "a sanitized build has no hardening flags"
  [ "$build_type" != Debug ] || skip_test "a Debug build is not fortified"
  deb="$(make_deb "$build" "$work/package")"
  dpkg -x "$deb" "$work/root"
  # What the build found this compiler, linker and processor to take, and the caller left to
  # it: hardening-check expects just that.
  features=" $(cache_value PRZELICZNIK_HARDENED_WITH | tr ';' ' ') "
  options=()
  shown=""
  for feature in pie stack-protector fortify relro bindnow; do
    option="--no${feature/-/}"
    if [[ "$features" != *" $feature "* ]]; then
      echo "not checked: $feature (this build has only:$features)"
      options+=("$option")
    elif [ "$feature" = fortify ] && [ "$compiler" = Clang ]; then
      # clang proves at compile time that each of the program's calls fits its buffer and
      # calls the plain routine, so no fortified (_chk) call is left for the check to see.
      echo "not checked: fortify (clang proves every call safe and leaves no _chk call to see)"
      options+=("$option")
    else
      shown+="${shown:+, }$feature"
    fi
  done
  # Control-flow protection cannot show: Debian's C library start files, linked into every
  # program, carry no IBT marking, so the linker drops it (the program's own code has it);
  # elsewhere than on x86 there is none to see.
  options+=(--nocfprotection)
  hardening-check "${options[@]}" "$work/root/usr/bin/przelicznik-czasu" >"$work/hardening" ||
    fail "hardening-check passes: $(cat "$work/hardening")"
  check "hardening-check passes: $shown"
}

check_source() {
  (cd "$build" && cpack --config CPackSourceConfig.cmake -B "$work/source" >"$work/source.log" 2>&1) ||
    fail "cpack makes the source package: $(cat "$work/source.log")"
  tarball="$work/source/przelicznik-czasu-$version.tar.gz"
  [ -f "$tarball" ] || fail "the source package is przelicznik-czasu-$version.tar.gz"
  tar -tzf "$tarball" >"$work/entries"
  for wanted in CMakeLists.txt src/dialogue/menu_loop.cpp man/przelicznik-czasu.1.in \
    packaging/changelog.in LICENSE README.md; do
    grep -qx "przelicznik-czasu-$version/$wanted" "$work/entries" ||
      fail "the source package holds $wanted"
  done
  if grep -E '/(\.git|build[^/]*|_CPack_Packages)/|CMakeCache\.txt|\.(deb|zip)$' "$work/entries" >&2; then
    fail "the source package holds no build tree, history or package"
  fi
  check "the source package holds the sources only ($(wc -l <"$work/entries") entries)"

  needs_dpkg_dev
  # Two unpackings at different times, in two places, each built without git and without
  # SOURCE_DATE_EPOCH.
  for copy in first second; do
    mkdir -p "$work/$copy"
    tar -xzf "$tarball" -C "$work/$copy"
    tree="$work/$copy/przelicznik-czasu-$version"
    [ "$copy" = second ] && find "$tree" -exec touch -d '2030-01-01' {} +
    env -u SOURCE_DATE_EPOCH cmake -S "$tree" -B "$tree/out" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" >"$work/$copy.log" 2>&1 &&
      cmake --build "$tree/out" --parallel 4 >>"$work/$copy.log" 2>&1 || fail "the unpacked sources build: $(cat "$work/$copy.log")"
    env -u SOURCE_DATE_EPOCH bash -c "cd '$tree/out' && cpack -G DEB -B '$work/$copy-deb'" \
      >>"$work/$copy.log" 2>&1 || fail "the unpacked sources pack: $(cat "$work/$copy.log")"
  done
  cmp "$work"/first-deb/*.deb "$work"/second-deb/*.deb >&2 ||
    fail "two packages built from the same sources are the same bytes"
  check "two packages built from the source package in two places, without git, are the same bytes"
}

case "$check_name" in
  install | deb | lintian | hardening | source) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "package_$check_name: $passed passed, 0 failed"
