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
#   source     the source package: the sources and nothing else, and two Debian packages
#              built from it in two places, without git, with debug information, the same
#              bytes;
#   debhelper  a maintainer's plain debhelper build of the source package (dh with its cmake
#              build system): it runs the suite and passes, honours nocheck, and makes the
#              same package either way.
# Installs and packs write manifests into the build tree: the user's own are put back.
# Inside a Debian package build, the checks that make packages are skipped: the packages are
# that build's own to make (and lintian's and hardening-check's to check after it), and one
# made inside it would run the suite inside itself again.
#
#   package_test.sh CHECK BUILD-DIRECTORY COMPILER-ID PROGRAM [CONFIGURATION]
set -euo pipefail
check_name="$1"
build="$(realpath "$2")"
compiler="$3"
program="$4"
configuration="${5:-}"
. "$(dirname "$0")/skip.sh"
[ -z "${PRZELICZNIK_EMULATOR:-}" ] ||
  skip_test "a cross build: its program and packages are for another processor, and this machine's tools check its own"
if [ "$check_name" != install ] && [ -n "${DEB_RULES_REQUIRES_ROOT:-}" ]; then
  skip_test "inside a Debian package build (dpkg-buildpackage), which makes the packages itself"
fi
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
# A multi-configuration build installs and packs the configuration under test.
config_option=()
[ -z "$configuration" ] || config_option=(--config "$configuration")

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
  (cd "$1" && cpack -G DEB ${configuration:+-C "$configuration"} -B "$2" >"$2.log" 2>&1) ||
    fail "cpack makes the package: $(cat "$2.log")"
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
  # A prefix below a folder with a space in its name, which the install makes.
  prefix="$work/a folder/prefix"
  cmake --install "$build" "${config_option[@]}" --prefix "$prefix" --strip >/dev/null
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
  cmake --build "$build" "${config_option[@]}" --target uninstall >/dev/null
  [ -z "$(find "$prefix" -mindepth 1)" ] || fail "uninstall removes every file and folder it made: $(find "$prefix")"
  check "the target uninstall removes every file the install put in place, and the folders it made"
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

# Makes the source package of build folder $1 in folder $2 and lists its files, sorted, in
# $2.files.
make_source_package() {
  (cd "$1" && cpack --config CPackSourceConfig.cmake -B "$2" >"$2.log" 2>&1) ||
    fail "cpack makes the source package: $(cat "$2.log")"
  tarball="$2/przelicznik-czasu-$version.tar.gz"
  [ -f "$tarball" ] || fail "the source package is przelicznik-czasu-$version.tar.gz"
  tar -tzf "$tarball" | grep -v '/$' | sed "s|^przelicznik-czasu-$version/||" | sort >"$2.files"
}

check_source() {
  make_source_package "$build" "$work/source"
  for wanted in CMakeLists.txt src/dialogue/menu_loop.cpp man/przelicznik-czasu.1.in \
    packaging/changelog.in LICENSE README.md; do
    grep -qx "$wanted" "$work/source.files" || fail "the source package holds $wanted"
  done
  source="$(cache_value przelicznik-czasu_SOURCE_DIR)"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files | while read -r file; do [ -f "$file" ] && echo "$file"; done |
      sort) >"$work/tracked"
    diff "$work/tracked" "$work/source.files" >&2 ||
      fail "the source package holds the files git tracks, and nothing else"
    check "the source package holds the files git tracks and nothing else ($(wc -l <"$work/tracked") files)"
  elif grep -E '(^|/)(\.git|build[^/]*|_CPack_Packages)/|CMakeCache\.txt|\.(deb|zip)$' \
    "$work/source.files" >&2; then
    fail "the source package holds no build tree, history or package"
  fi

  needs_dpkg_dev
  # Two unpackings at different times, in two places, each built without git and without
  # SOURCE_DATE_EPOCH, with debug information as a distribution's build has it.
  for copy in first second; do
    mkdir -p "$work/$copy"
    tar -xzf "$tarball" -C "$work/$copy"
    tree="$work/$copy/przelicznik-czasu-$version"
    [ "$copy" = second ] && find "$tree" -exec touch -d '2030-01-01' {} +
    env -u SOURCE_DATE_EPOCH CXXFLAGS="-g -O2" cmake -S "$tree" -B "$tree/out" \
      -DCMAKE_BUILD_TYPE=Release -DPRZELICZNIK_TESTS=OFF \
      -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" >"$work/$copy.log" 2>&1 &&
      cmake --build "$tree/out" --parallel 4 >>"$work/$copy.log" 2>&1 || fail "the unpacked sources build: $(cat "$work/$copy.log")"
    env -u SOURCE_DATE_EPOCH bash -c "cd '$tree/out' && cpack -G DEB -B '$work/$copy-deb'" \
      >>"$work/$copy.log" 2>&1 || fail "the unpacked sources pack: $(cat "$work/$copy.log")"
  done
  cmp "$work"/first-deb/*.deb "$work"/second-deb/*.deb >&2 ||
    fail "two packages built from the same sources are the same bytes"
  check "two packages built from the source package in two places, without git, with -g, are the same bytes"
  # Where the sources are not a git checkout, the documented list of the sources decides.
  make_source_package "$work/first/przelicznik-czasu-$version/out" "$work/again"
  diff "$work/source.files" "$work/again.files" >&2 ||
    fail "the source package made from the unpacked sources holds the same files"
  check "the source package made from the unpacked sources, without git, holds the same files"
}

# The sources as a maintainer starts from them, the source package unpacked, with a minimal
# debian/ folder of the maintainer's own; dpkg-buildpackage makes the package, with the
# options given, and its log goes to $work/$1.log.
debhelper_build() {
  local name="$1" options="$2"
  mkdir -p "$work/$name"
  tar -xzf "$tarball" -C "$work/$name"
  local tree="$work/$name/przelicznik-czasu-$version"
  mkdir -p "$tree/debian/source"
  echo '3.0 (native)' >"$tree/debian/source/format"
  cp "$build/packaging/changelog" "$tree/debian/changelog"
  cp "$(cache_value przelicznik-czasu_SOURCE_DIR)/packaging/copyright" "$tree/debian/copyright"
  cat >"$tree/debian/control" <<CONTROL
Source: przelicznik-czasu
Section: utils
Priority: optional
Maintainer: $(cache_value PRZELICZNIK_MAINTAINER)
Build-Depends: debhelper-compat (= 13), cmake, libgtest-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: przelicznik-czasu
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: converter of a span of time between seconds, minutes, hours and days
 An interactive console program with a Polish dialogue.
CONTROL
  printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' >"$tree/debian/rules"
  chmod +x "$tree/debian/rules"
  (cd "$tree" && DEB_BUILD_OPTIONS="$options parallel=$(nproc)" dpkg-buildpackage -us -uc -b \
    >"$work/$name.log" 2>&1) || fail "dpkg-buildpackage ($options) builds: $(tail -40 "$work/$name.log")"
  ls "$work/$name"/przelicznik-czasu_*.deb
}

check_debhelper() {
  # It builds with the distribution's compiler and flags, whatever this build's are.
  [ -z "$sanitized" ] || skip_test "a sanitized build: the debhelper build is tried by a plain one"
  [ "$compiler" = GNU ] ||
    skip_test "built with $compiler: the debhelper build, with the distribution's g++, is tried by a build with g++"
  needs_dpkg_dev
  for tool in dh dpkg-buildpackage; do
    command -v "$tool" >/dev/null || skip_test "a debhelper build needs $tool: apt-get install debhelper dpkg-dev"
  done
  make_source_package "$build" "$work/source"
  unchecked="$(debhelper_build nocheck nocheck)"
  grep -q 'Tests: OFF (DEB_BUILD_OPTIONS holds nocheck' "$work/nocheck.log" ||
    fail "with nocheck the tests are not built"
  if grep -q 'Test project' "$work/nocheck.log"; then fail "with nocheck no test runs"; fi
  check "with DEB_BUILD_OPTIONS=nocheck the debhelper build builds and runs no test"
  checked="$(debhelper_build checked "")"
  summary="$(grep -E '^[0-9]+% tests passed' "$work/checked.log")" ||
    fail "the debhelper build runs the suite: $(tail -40 "$work/checked.log")"
  check "a plain debhelper build runs the suite: $summary"
  cmp -s "$unchecked" "$checked" || fail "the package is the same with the tests and without"
  dpkg -x "$checked" "$work/root"
  runs_the_dialogue "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program runs"
  check "both builds make the same package, $(basename "$checked"), and its program runs"
}

case "$check_name" in
  install | deb | lintian | hardening | source | debhelper) "check_$check_name" ;;
  *) fail "no check named $check_name" ;;
esac
echo "package_$check_name: $passed passed, 0 failed"
