# Installing, and the packages: a Debian package and a source package on Linux, a ZIP on
# Windows. One version, project(VERSION), and one date, below, go into all of them.
include(GNUInstallDirs)

# The release's date, its one home. The manual pages give it as it stands, the changelog as
# Debian writes it, and the packages' file times are its midnight, UTC, in seconds since 1970
# (SOURCE_DATE_EPOCH), its days counted as Howard Hinnant's days_from_civil counts them.
set(przelicznik_release_date 2026-12-20)
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" przelicznik_ymd ${przelicznik_release_date})
math(EXPR przelicznik_y "${CMAKE_MATCH_1} - (14 - ${CMAKE_MATCH_2}) / 12")  # from March on
math(EXPR przelicznik_release_days "${przelicznik_y} * 365 + ${przelicznik_y} / 4 - \
${przelicznik_y} / 100 + ${przelicznik_y} / 400 + (153 * ((${CMAKE_MATCH_2} + 9) % 12) + 2) / 5 \
+ ${CMAKE_MATCH_3} - 719469")
math(EXPR przelicznik_release_epoch "${przelicznik_release_days} * 86400")
math(EXPR przelicznik_weekday "(${przelicznik_release_days} + 4) % 7")  # 1970-01-01: a Thursday
math(EXPR przelicznik_month "${CMAKE_MATCH_2} - 1")
set(przelicznik_names Sun Mon Tue Wed Thu Fri Sat)
list(GET przelicznik_names ${przelicznik_weekday} przelicznik_weekday)
set(przelicznik_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET przelicznik_names ${przelicznik_month} przelicznik_month)
string(SUBSTRING ${przelicznik_release_date} 8 2 przelicznik_day)
set(przelicznik_changelog_date
    "${przelicznik_weekday}, ${przelicznik_day} ${przelicznik_month} ${CMAKE_MATCH_1} 00:00:00 +0000")

set(PRZELICZNIK_MAINTAINER "przelicznik-czasu maintainers <przelicznik-czasu@localhost>"
    CACHE STRING "The packages' maintainer, as: Name <address>; whoever publishes them sets a real one")

if(WIN32)
  # One folder: the program, a README for Windows users and the licence side by side, as
  # text files that Notepad opens, with CR LF line ends.
  set(przelicznik_windows_title "przelicznik-czasu ${PROJECT_VERSION} for Windows")
  string(LENGTH "${przelicznik_windows_title}" przelicznik_title_length)
  string(REPEAT "=" ${przelicznik_title_length} przelicznik_windows_title_rule)
  configure_file(packaging/README-windows.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY
                 NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS przelicznik-czasu RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  # The manual pages carry the version and the release date. The Debian package has them,
  # its changelog and README compressed, as Debian's policy asks (package_files.cmake); an
  # install copies them as they are.
  configure_file(man/przelicznik-czasu.1.in ${PROJECT_BINARY_DIR}/man/przelicznik-czasu.1 @ONLY)
  configure_file(man/pl/przelicznik-czasu.1.in ${PROJECT_BINARY_DIR}/man/pl/przelicznik-czasu.1
                 @ONLY)
  configure_file(packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
  install(TARGETS przelicznik-czasu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT program)
  install(FILES ${PROJECT_BINARY_DIR}/man/przelicznik-czasu.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${PROJECT_BINARY_DIR}/man/pl/przelicznik-czasu.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1 COMPONENT program)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  # A Debian package states its licence in the copyright file instead.
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  # Only the Debian package has these, as Debian's policy asks.
  install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME przelicznik-czasu)
set(CPACK_PACKAGE_VENDOR "przelicznik-czasu")
set(CPACK_PACKAGE_CONTACT "${PRZELICZNIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converter of a span of time between seconds, minutes, hours and days")
# The lines after the summary, which cpack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An interactive console program with a Polish dialogue: pick the unit from a
numbered menu, type the amount, and read the same span in the other three
units, worked out in single precision and written with six significant
digits. Answers can be typed ahead or piped in, so it serves scripts too.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_files.cmake)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()

# The source package is what git has committed: `cmake --build build --target dist` makes
# przelicznik-czasu-<version>.tar.gz in the build folder with git archive, the same bytes for
# the same commit whoever makes it (each file's mode from the commit, under tar.umask 022,
# whatever the umask). CPack's own source package would pack the whole source folder, build
# folders and all: cpack_options.cmake refuses it.
set(CPACK_SOURCE_GENERATOR TGZ)
add_custom_target(dist
  COMMAND git -C ${PROJECT_SOURCE_DIR} -c tar.umask=022 archive --format=tar.gz
          --prefix=przelicznik-czasu-${PROJECT_VERSION}/
          -o ${PROJECT_BINARY_DIR}/przelicznik-czasu-${PROJECT_VERSION}.tar.gz HEAD
  VERBATIM)
# The values above reach cpack as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)

configure_file(packaging/cpack_options.cmake.in ${PROJECT_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_options.cmake)
include(CPack)
