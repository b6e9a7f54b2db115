#!/usr/bin/env bash
# The program as a user installs it and as a distribution packs it, each check skipped (exit
# 77) where its tool is missing:
#   install    cmake --install --strip into a temporary prefix: the files any system expects,
#              none of Debian's own, the program stripped, needing only the C library (and
#              what the build's own flags ask for), and running from there, with nothing
#              written into the build folder but CMake's own install manifest;
#   deb        the Debian package: the same bytes twice, and the same contents under another
#              umask, its metadata, Depends as dpkg-shlibdeps computes it, its contents, and
#              the program unpacked from it;
#   lintian    lintian on the package;
#   hardening  hardening-check on the packaged program, for what the build's flags ask (the
#              project adds none of its own: a distribution's build flags do);
#   source     the source package (the target dist): what git has committed and nothing
#              else, the same bytes under any umask, and two Debian packages built from it in
#              two places, without git, with debug information, the same bytes;
#   debhelper  a maintainer's plain debhelper build of the source package (dh with its cmake
#              build system): it runs the suite and passes, honours nocheck, and makes the
#              same package either way.
# CTest runs the first four; the last two build the sources again, and a maintainer runs them
# by this one command, as CI does:
#
#   tests/package_test.sh BUILD-DIRECTORY CHECK...      (tests/package_test.sh build source debhelper)
#
# PRZELICZNIK_CONFIGURATION names the configuration of a multi-configuration build (CTest
# gives it). Installs and packs write manifests into the build tree: the user's own are put
# back. Inside a Debian package build, the checks that make packages are skipped: the
# packages are that build's own to make (and lintian's and hardening-check's to check after
# it).
set -euo pipefail
build="$(realpath "$1")"
shift
. "$(dirname "$0")/skip.sh"
[ -z "${PRZELICZNIK_EMULATOR:-}" ] ||
  skip_test "a cross build: its program and packages are for another processor, and this machine's tools check its own"
for check_name; do
  if [ "$check_name" != install ] && [ -n "${DEB_RULES_REQUIRES_ROOT:-}" ]; then
    skip_test "inside a Debian package build (dpkg-buildpackage), which makes the packages itself"
  fi
done
work="$(mktemp -d)"
manifest="$build/install_manifest.txt"
mkdir "$work/user-manifests"
# (POSIX tools only, and bash 3.2's syntax, as macOS and the BSDs have them.)
for saved in "$build"/install_*.txt; do
  [ ! -f "$saved" ] || cp -p "$saved" "$work/user-manifests/"
done
restore_manifests() {
  rm -f "$build"/install_*.txt
  for saved in "$work/user-manifests"/*; do
    [ ! -f "$saved" ] || cp -p "$saved" "$build/"
  done
  rm -rf "$work"
}
trap restore_manifests EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
build_type="$(cache_value CMAKE_BUILD_TYPE)"
# The flags the build was given, compile and link, one word a flag (-Wl,-z,now as -Wl -z now),
# with a space at each end.
build_type_upper="$(printf '%s' "$build_type" | tr '[:lower:]' '[:upper:]')"
given_flags=" $(cache_value CMAKE_CXX_FLAGS) $(cache_value "CMAKE_CXX_FLAGS_$build_type_upper") $(cache_value CMAKE_EXE_LINKER_FLAGS) "
given_flags="${given_flags//,/ }"
sanitized=""
case "$given_flags" in *" -fsanitize="*) sanitized=1 ;; esac
version="$(cache_value CMAKE_PROJECT_VERSION)"
# Where GNUInstallDirs puts each kind of file on this system (the manual pages under man, not
# share/man, on OpenBSD, NetBSD and DragonFly): as configure found them, which CTest gives;
# run by hand, the cache's, or else GNUInstallDirs' defaults on Linux.
bindir="${PRZELICZNIK_INSTALL_BINDIR:-$(cache_value CMAKE_INSTALL_BINDIR)}"
docdir="${PRZELICZNIK_INSTALL_DOCDIR:-$(cache_value CMAKE_INSTALL_DOCDIR)}"
mandir="${PRZELICZNIK_INSTALL_MANDIR:-$(cache_value CMAKE_INSTALL_MANDIR)}"
bindir="${bindir:-bin}" docdir="${docdir:-share/doc/przelicznik-czasu}" mandir="${mandir:-share/man}"
# The compiler's kind (GNU, Clang), as CMake found it when it configured the build.
compiler="$(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -1)"
configuration="${PRZELICZNIK_CONFIGURATION:-}"
# A multi-configuration build has each configuration's program in a folder of its own, and
# installs and packs the configuration under test.
config_option=()
if [ -n "$(cache_value CMAKE_CONFIGURATION_TYPES)" ]; then
  configuration="${configuration:-Release}"
  program="$build/$configuration/przelicznik-czasu"
  config_option=(--config "$configuration")
else
  program="$build/przelicznik-czasu"
fi
[ -x "$program" ] || fail "the program is built: $program"
# A build of the sources elsewhere takes this build's toolchain: its toolchain file, where one
# set the compiler, or else its compiler.
toolchain=()
if [ -n "$(cache_value CMAKE_TOOLCHAIN_FILE)" ]; then
  toolchain=("-DCMAKE_TOOLCHAIN_FILE=$(cache_value CMAKE_TOOLCHAIN_FILE)")
elif [ -n "$(cache_value CMAKE_CXX_COMPILER)" ]; then
  toolchain=("-DCMAKE_CXX_COMPILER=$(cache_value CMAKE_CXX_COMPILER)")
fi

printf '2 90 2\n' >"$work/input"
. "$(dirname "$0")/dialogue_texts.sh"
printf '%s' "$ninety_minutes_dialogue" >"$work/expected"
runs_the_dialogue() { "$1" <"$work/input" >"$work/output" && cmp -s "$work/output" "$work/expected"; }
# (Each listing is read whole before it is searched: grep -q stops at the first match, and
# under pipefail the writer it leaves behind would fail the pipe.)
is_stripped() { ! grep -q '\.symtab' <<<"$(readelf -S "$1")"; }

# Makes the Debian package of build folder $1 in folder $2 and prints its path.
make_deb() {
  (cd "$1" && cpack -G DEB ${configuration:+-C "$configuration"} -B "$2" >"$2.log" 2>&1) ||
    fail "cpack makes the package: $(cat "$2.log")"
  ls "$2"/*.deb
}

# The shared libraries that the program may need: the C library, whatever its name (glibc's
# libc.so.6, musl's libc.musl-<arch>.so.1 on Alpine and libc.so on Debian, a BSD's libc.so.7),
# and libstdc++ where the build's
# own flags turn on the C++ library's assertions (_GLIBCXX_ASSERTIONS, as Fedora's and Arch's
# do), whose failure handler lives there.
allowed_libraries() {
  allowed='libc\.so(\.[0-9]+)?|libc\.musl-[a-z0-9_]+\.so\.1'
  allowed_because=""
  if [[ "$given_flags" == *-D_GLIBCXX_ASSERTIONS* ]]; then
    allowed+='|libstdc\+\+\.so\.[0-9]+|libm\.so\.[0-9]+'
    allowed_because=" (and libstdc++, whose assertion handler _GLIBCXX_ASSERTIONS calls)"
  fi
}

# Installs into $1 and checks the files there; prints nothing.
install_into() {
  cmake --install "$build" ${config_option[@]+"${config_option[@]}"} --prefix "$1" --strip >/dev/null
  (cd "$1" && find . -type f | sort) >"$work/installed"
  sort >"$work/expected-files" <<FILES
./$bindir/przelicznik-czasu
./$docdir/LICENSE
./$docdir/README.md
./$mandir/man1/przelicznik-czasu.1
./$mandir/pl/man1/przelicznik-czasu.1
FILES
  diff "$work/expected-files" "$work/installed" >&2 ||
    fail "cmake --install puts the program, the manual pages, README and LICENSE in place, and nothing else"
}

check_install() {
  if [ -n "$sanitized" ]; then
    echo "not checked: what the program needs at run time (a sanitizer build brings its own runtimes)"
  else
    allowed_libraries
    needed="$(readelf -d "$program" | awk '/NEEDED/ { print $NF }' | tr -d '[]')"
    unexpected="$(grep -Evx "$allowed" <<<"$needed" || true)"
    [ -z "$unexpected" ] && grep -Eqx 'libc\..*' <<<"$needed" ||
      fail "the program needs only the C library$allowed_because, not: $(echo $needed)"
    if grep -Eq 'pthread_create|thrd_create|clone' <<<"$(nm -D --undefined-only "$program")"; then
      fail "the program calls no thread-creation routine"
    fi
    check "the program needs only the C library$allowed_because and starts no thread: $(echo $needed)"
  fi
  # The input and output buffers, 320 KiB, are zero when the program starts: they take no room
  # in the file, but lie in .bss, whichever compiler laid it out (and whatever a sanitizer
  # adds to the file).
  bss="$(readelf -SW "$program" | sed -n 's/.*\] \.bss  *NOBITS  *[0-9a-f]*  *[0-9a-f]*  *\([0-9a-f]*\) .*/\1/p')"
  [ -n "$bss" ] && [ "$((16#$bss))" -ge $((320 * 1024)) ] ||
    fail "the program's buffers lie in .bss, taking no room in its file: .bss has ${bss:-no} bytes (hex)"
  check "the program's buffers lie in .bss, taking no room in its file ($((16#$bss)) bytes of it; the file $(wc -c <"$program") bytes)"
  # A prefix below a folder with a space in its name, both made by the install.
  prefix="$work/a folder/prefix"
  touch "$work/before-install"
  sleep 1  # file times of a second's resolution
  install_into "$prefix"
  check "cmake --install puts the program, both manual pages, README and LICENSE in place, and nothing else"
  written="$(find "$build/." ! -name . -prune -type f -newer "$work/before-install" | sed 's|.*/||' | tr '\n' ' ')"
  [ "$written" = "install_manifest.txt " ] ||
    fail "the install writes nothing into the build folder but install_manifest.txt, not: $written"
  check "the install writes nothing into the build folder but CMake's install_manifest.txt"
  head -1 "$prefix/$mandir/man1/przelicznik-czasu.1" |
    grep -q "\"przelicznik-czasu $version\"" || fail "the manual page names the version $version"
  check "the installed manual page names the version $version"
  is_stripped "$prefix/bin/przelicznik-czasu" || fail "cmake --install --strip strips the program"
  check "cmake --install --strip strips the program"
  runs_the_dialogue "$prefix/bin/przelicznik-czasu" || fail "the installed program runs"
  check "the installed program runs a scripted dialogue"
  # A staged install: the manifest names the files without DESTDIR, and the removal line the
  # README gives for it takes away the staged files, and nothing of the real prefix's.
  stage="$work/stage"
  DESTDIR="$stage" cmake --install "$build" ${config_option[@]+"${config_option[@]}"} \
    --prefix "$prefix" >/dev/null
  [ "$(head -1 "$manifest")" = "$prefix/$bindir/przelicznik-czasu" ] ||
    fail "a staged install's manifest names the files without DESTDIR: $(head -1 "$manifest")"
  sed "s|^|$stage|" "$manifest" | tr '\n' '\0' | xargs -0 rm -f --
  [ -z "$(find "$stage" -type f)" ] && [ -x "$prefix/$bindir/przelicznik-czasu" ] ||
    fail "the README's removal after a staged install takes the staged files away, and only those"
  check "the README's removal after a staged install takes the staged files away, and only those"
}

check_deb() {
  deb="$(make_deb "$build" "$work/package")"
  again="$(make_deb "$build" "$work/again")"
  cmp -s "$deb" "$again" || fail "two builds of the package are the same bytes"
  check "cpack builds $(basename "$deb"), the same bytes twice"
  # Packed by someone whose umask lets no one else read: the same folders and files, modes and
  # all (only the archive's own headers follow the umask, as cpack writes them).
  umasked="$( (umask 077 && make_deb "$build" "$work/umasked") )"
  for member in control.tar.gz data.tar.gz; do
    cmp -s <(ar p "$deb" "$member") <(ar p "$umasked" "$member") ||
      fail "the package made under umask 077 holds the same $member"
  done
  if dpkg-deb --contents "$umasked" | grep '^d' | grep -v '^drwxr-xr-x'; then
    fail "every folder in the package made under umask 077 is drwxr-xr-x"
  fi
  check "under umask 077 the package holds the same files and folders, every folder drwxr-xr-x"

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
./usr/share/doc/przelicznik-czasu/README.md.gz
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
  gzip -cd <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/pl/man1/przelicznik-czasu.1.gz) |
    cmp -s - "$build/man/pl/przelicznik-czasu.1" || fail "the packaged manual page is the built one"
  check "the package holds the program, the manual pages, README, the copyright and the changelog"

  dpkg -x "$deb" "$work/root"
  is_stripped "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program is stripped"
  runs_the_dialogue "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program runs"
  check "the program unpacked from the package is stripped and runs a scripted dialogue"
}

check_lintian() {
  deb="$(make_deb "$build" "$work/package")"
  # The placeholder maintainer address is the one thing left for whoever publishes it.
  # lintian leaves its databases (mldbm-*) in the temporary folder: here, the test's own.
  shared_tmp="${TMPDIR:-/tmp}"
  before="$(find "$shared_tmp" -maxdepth 1 -name 'mldbm-*' | sort)"
  mkdir "$work/tmp"
  TMPDIR="$work/tmp" lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
  after="$(find "$shared_tmp" -maxdepth 1 -name 'mldbm-*' | sort)"
  [ "$before" = "$after" ] || fail "lintian leaves nothing in $shared_tmp: $(comm -13 <(echo "$before") <(echo "$after"))"
  # And no PIE where the build's flags ask for none (Debian's hardening=-all does, by specs).
  allowed='bogus-mail-host'
  if [[ "$given_flags" =~ \ (-no-pie|-fno-PIE|-fno-pie|-specs=[^ ]*no-pie[^ ]*)\  ]]; then
    allowed+='|hardening-no-pie'
  fi
  unexpected="$(grep -E '^[EW]: ' "$work/lintian" | grep -Ev "$allowed" || true)"
  [ -z "$unexpected" ] || fail "lintian finds no error or warning but what is allowed ($allowed): $unexpected"
  check "lintian finds no error or warning but what is allowed ($allowed)"
}

check_hardening() {
  [ -z "$sanitized" ] || skip_test "a sanitized build: its runtimes stand in for the hardening"
  # What the build's flags ask for, as a distribution gives them (dpkg-buildflags,
  # redhat-rpm-config, makepkg.conf): hardening-check expects just that.
  asked=""
  [[ "$given_flags" =~ \ -fstack-protector(-strong|-all)?\  ]] && asked+=" stack-protector"
  [[ "$given_flags" =~ \ -D_FORTIFY_SOURCE=[1-3]\  ]] && [ "$build_type" != Debug ] && asked+=" fortify"
  [[ "$given_flags" =~ \ -z\ relro\  ]] && asked+=" relro"
  [[ "$given_flags" =~ \ -z\ now\  ]] && asked+=" bindnow"
  [[ "$given_flags" =~ \ -f(PIE|pie)\  ]] && asked+=" pie"
  [ -n "$asked" ] ||
    skip_test "the build was given no hardening flags (the distribution's build flags give them: see README.md)"
  deb="$(make_deb "$build" "$work/package")"
  dpkg -x "$deb" "$work/root"
  options=()
  shown=""
  for feature in pie stack-protector fortify relro bindnow; do
    option="--no${feature/-/}"
    if [[ "$asked " != *" $feature "* ]]; then
      echo "not checked: $feature (the build's flags ask only for:$asked)"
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
  hardening-check ${options[@]+"${options[@]}"} "$work/root/usr/bin/przelicznik-czasu" >"$work/hardening" ||
    fail "hardening-check passes: $(cat "$work/hardening")"
  check "hardening-check passes: $shown"
}

# Makes the source package (the target dist) of build folder $1 and lists its files, sorted,
# in $work/$2.files; the tarball's path is in $tarball.
make_source_package() {
  cmake --build "$1" --target dist >"$work/$2.log" 2>&1 ||
    fail "the target dist makes the source package: $(cat "$work/$2.log")"
  tarball="$1/przelicznik-czasu-$version.tar.gz"
  [ -f "$tarball" ] || fail "the source package is przelicznik-czasu-$version.tar.gz"
  tar -tzf "$tarball" | grep -v '/$' | sed "s|^przelicznik-czasu-$version/||" | sort >"$work/$2.files"
}

check_source() {
  command -v git >/dev/null || skip_test "the source package is made with git: apt-get install git"
  source="$(cache_value przelicznik-czasu_SOURCE_DIR)"
  git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    skip_test "the sources are not a git checkout, which the source package is made from"
  # A clone of the checkout at its commit, with an edit and a stray file that are not
  # committed, built and packed once under each umask.
  git clone --quiet --no-hardlinks "$source" "$work/clone"
  git -C "$work/clone" checkout --quiet "$(git -C "$source" rev-parse HEAD)"
  echo "// not committed" >>"$work/clone/src/dialogue/menu_loop.cpp"
  echo stray >"$work/clone/src/stray.txt"
  for mask in 022 077; do
    (umask "$mask" && cmake -S "$work/clone" -B "$work/clone-$mask" -DBUILD_TESTING=OFF \
      ${toolchain[@]+"${toolchain[@]}"} >"$work/clone-$mask.log" 2>&1) ||
      fail "the clone configures: $(cat "$work/clone-$mask.log")"
    (umask "$mask" && make_source_package "$work/clone-$mask" "source-$mask")
  done
  tarball="$work/clone-022/przelicznik-czasu-$version.tar.gz"
  cmp -s "$tarball" "$work/clone-077/przelicznik-czasu-$version.tar.gz" ||
    fail "the source package is the same bytes under umask 022 and 077"
  git -C "$work/clone" ls-tree -r --name-only HEAD | sort >"$work/committed"
  diff "$work/committed" "$work/source-022.files" >&2 ||
    fail "the source package holds the files git has committed, and nothing else"
  tar -xzOf "$tarball" "przelicznik-czasu-$version/src/dialogue/menu_loop.cpp" |
    cmp -s - <(git -C "$work/clone" show HEAD:src/dialogue/menu_loop.cpp) ||
    fail "the source package holds each file as committed, not as edited since"
  check "the source package holds what git has committed ($(wc -l <"$work/committed") files), not an uncommitted edit or a stray file, the same bytes under umask 022 and 077"
  # CPack's own source package would pack the whole folder, this build's too: it is refused.
  if cmake --build "$work/clone-022" --target package_source >"$work/cpack-source.log" 2>&1; then
    fail "CPack's source package is refused"
  fi
  grep -q 'The source package is what git has committed' "$work/cpack-source.log" ||
    fail "CPack's source package names the target dist: $(cat "$work/cpack-source.log")"
  [ -z "$(find "$work/clone-022" -maxdepth 1 -name '*-Source.*')" ] || fail "no CPack source package is made"
  check "CPack's source package is refused, naming the target dist"

  # Run by hand, not by CTest, it checks its own tools.
  for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip_test "the Debian package needs $tool: apt-get install dpkg-dev"
  done
  # Two unpackings at different times, in two places, each built without git and without
  # SOURCE_DATE_EPOCH, with debug information as a distribution's build has it.
  for copy in first second; do
    mkdir -p "$work/$copy"
    tar -xzf "$tarball" -C "$work/$copy"
    tree="$work/$copy/przelicznik-czasu-$version"
    [ "$copy" = second ] && find "$tree" -exec touch -d '2030-01-01' {} +
    env -u SOURCE_DATE_EPOCH CXXFLAGS="-g -O2" cmake -S "$tree" -B "$tree/out" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF ${toolchain[@]+"${toolchain[@]}"} >"$work/$copy.log" 2>&1 &&
      cmake --build "$tree/out" --parallel 4 >>"$work/$copy.log" 2>&1 || fail "the unpacked sources build: $(cat "$work/$copy.log")"
    env -u SOURCE_DATE_EPOCH bash -c "cd '$tree/out' && cpack -G DEB -B '$work/$copy-deb'" \
      >>"$work/$copy.log" 2>&1 || fail "the unpacked sources pack: $(cat "$work/$copy.log")"
  done
  cmp "$work"/first-deb/*.deb "$work"/second-deb/*.deb >&2 ||
    fail "two packages built from the same sources are the same bytes"
  check "two packages built from the source package in two places, without git, with -g, are the same bytes"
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
Multi-Arch: foreign
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: converter of a span of time between seconds, minutes, hours and days
 An interactive console program with a Polish dialogue.
CONTROL
  # As a maintainer writes it: all of Debian's hardening, and the tests built unless nocheck
  # says otherwise.
  printf '#!/usr/bin/make -f\nexport DEB_BUILD_MAINT_OPTIONS = hardening=+all\n%%:\n\tdh $@ --buildsystem=cmake\n%s\n\t%s\n' \
    'override_dh_auto_configure:' \
    'dh_auto_configure -- -DBUILD_TESTING=$(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),OFF,ON)' \
    >"$tree/debian/rules"
  chmod +x "$tree/debian/rules"
  # The options head the log as a build daemon's do: blhc reads the jobs from them and looks
  # that far ahead for each compile line, which a parallel build prints apart from its banner.
  local build_options="$options parallel=$(nproc)"
  echo "DEB_BUILD_OPTIONS=$build_options" >"$work/$name.log"
  (cd "$tree" && DEB_BUILD_OPTIONS="$build_options" dpkg-buildpackage -us -uc -b \
    >>"$work/$name.log" 2>&1) || fail "dpkg-buildpackage ($options) builds: $(tail -40 "$work/$name.log")"
  ls "$work/$name"/przelicznik-czasu_*.deb
}

check_debhelper() {
  # It builds with the distribution's compiler and flags, whatever this build's are.
  [ -z "$sanitized" ] || skip_test "a sanitized build: the debhelper build is tried by a plain one"
  [ "$compiler" = GNU ] ||
    skip_test "built with $compiler: the debhelper build, with the distribution's g++, is tried by a build with g++"
  for tool in dh dpkg-buildpackage dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip_test "a debhelper build needs $tool: apt-get install debhelper dpkg-dev"
  done
  source="$(cache_value przelicznik-czasu_SOURCE_DIR)"
  command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    skip_test "the debhelper build starts from the source package, which is made from a git checkout"
  make_source_package "$build" source
  unchecked="$(debhelper_build nocheck nocheck)"
  grep -q -- '-DBUILD_TESTING=OFF' "$work/nocheck.log" || fail "with nocheck the tests are not built"
  if grep -q 'Test project' "$work/nocheck.log"; then fail "with nocheck no test runs"; fi
  check "with DEB_BUILD_OPTIONS=nocheck the debhelper build builds and runs no test"
  checked="$(debhelper_build checked "")"
  summary="$(grep -E '^[0-9]+% tests passed' "$work/checked.log")" ||
    fail "the debhelper build runs the suite: $(tail -40 "$work/checked.log")"
  check "a plain debhelper build runs the suite: $summary"
  if command -v blhc >/dev/null; then
    # hardening=+all gives bind-now beyond the default flags; PIE is Debian's compiler's
    # default, which no flag shows (hardening-check sees it in the program).
    blhc --bindnow "$work/checked.log" >"$work/blhc" 2>&1 || fail "blhc finds the build flags on every line: $(cat "$work/blhc")"
    check "blhc finds the distribution's hardening flags, bind-now too, on every compile and link line"
  else
    echo "not checked: the build flags on every line (blhc is not installed: apt-get install blhc)"
  fi
  cmp -s "$unchecked" "$checked" || fail "the package is the same with the tests and without"
  dpkg -x "$checked" "$work/root"
  runs_the_dialogue "$work/root/usr/bin/przelicznik-czasu" || fail "the packaged program runs"
  check "both builds make the same package, $(basename "$checked"), and its program runs"
  if command -v hardening-check >/dev/null; then
    # Control-flow protection cannot show: Debian's C library start files carry no marking.
    hardening-check --nocfprotection "$work/root/usr/bin/przelicznik-czasu" >"$work/hardening" ||
      fail "hardening-check passes on the package: $(cat "$work/hardening")"
    check "hardening-check passes on the package: the hardening is the distribution's flags'"
  else
    echo "not checked: hardening-check (apt-get install devscripts)"
  fi
}

for check_name; do
  case "$check_name" in
    install | deb | lintian | hardening | source | debhelper) "check_$check_name" ;;
    *) fail "no check named $check_name" ;;
  esac
done
echo "package ($*): $passed passed, 0 failed"
