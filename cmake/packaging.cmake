# Installing, and the packages: a Debian package on Linux, a ZIP on Windows.
include(GNUInstallDirs)

set(PRZELICZNIK_MAINTAINER "przelicznik-czasu maintainers <przelicznik-czasu@localhost>"
    CACHE STRING "The packages' maintainer, as: Name <address>; whoever publishes them sets a real one")

# Dates in the packages: SOURCE_DATE_EPOCH if the caller sets it, else the last commit's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(przelicznik_source_date "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(przelicznik_source_date "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE przelicznik_git_result
                    OUTPUT_VARIABLE przelicznik_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    if(NOT przelicznik_git_result EQUAL 0)
      set(przelicznik_source_date "")
    endif()
  endif()
endif()

# A release program is stripped whenever it is installed, and so whenever it is packed.
install(CODE "if(CMAKE_INSTALL_CONFIG_NAME STREQUAL \"Release\")
  set(CMAKE_INSTALL_DO_STRIP TRUE)
endif()")

if(WIN32)
  # One folder: the program, the README and the licence side by side.
  install(TARGETS przelicznik-czasu RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
else()
  install(TARGETS przelicznik-czasu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual pages, English and Polish, the copyright and the changelog, compressed without
  # names or times, as a Debian package has them.
  set(przelicznik_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/przelicznik-czasu)
  set(przelicznik_staged ${PROJECT_BINARY_DIR}/packaging)
  if(przelicznik_source_date STREQUAL "")
    string(TIMESTAMP przelicznik_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  else()
    set(przelicznik_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${przelicznik_source_date}")
    string(TIMESTAMP przelicznik_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${przelicznik_saved_epoch}")
  endif()
  configure_file(packaging/changelog.in ${przelicznik_staged}/changelog @ONLY)
  find_program(PRZELICZNIK_GZIP gzip REQUIRED)
  set(przelicznik_compressed
      "man/przelicznik-czasu.1|${przelicznik_staged}/man1/przelicznik-czasu.1.gz"
      "man/pl/przelicznik-czasu.1|${przelicznik_staged}/pl/man1/przelicznik-czasu.1.gz"
      "${przelicznik_staged}/changelog|${przelicznik_staged}/changelog.gz")
  foreach(pair ${przelicznik_compressed})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    get_filename_component(folder "${compressed}" DIRECTORY)
    install(CODE "file(MAKE_DIRECTORY \"${folder}\")
execute_process(COMMAND \"${PRZELICZNIK_GZIP}\" -9 -n -c \"${source}\"
                OUTPUT_FILE \"${compressed}\" COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  install(FILES ${przelicznik_staged}/man1/przelicznik-czasu.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${przelicznik_staged}/pl/man1/przelicznik-czasu.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
  install(FILES packaging/copyright ${przelicznik_staged}/changelog.gz
          DESTINATION ${przelicznik_doc_dir})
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
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()
configure_file(packaging/cpack_options.cmake.in ${PROJECT_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_options.cmake)
include(CPack)
