# Whether the tests are built when PRZELICZNIK_TESTS is not given: where they can run, as
# CTest's BUILD_TESTING convention has it, so that a distribution's plain build (debhelper's
# among them) builds and runs them. BUILD_TESTING decides when given, and a Debian build asked
# for no tests (nocheck in DEB_BUILD_OPTIONS) builds none. Otherwise they are built where
# GoogleTest is found: installed, or for a cross build with an emulator, its source. Sets
# przelicznik_tests_default and przelicznik_tests_reason.
if(DEFINED BUILD_TESTING)
  set(przelicznik_tests_default ${BUILD_TESTING})
  set(przelicznik_tests_reason "as BUILD_TESTING says")
elseif("$ENV{DEB_BUILD_OPTIONS}" MATCHES "(^| )nocheck( |$)")
  set(przelicznik_tests_default OFF)
  set(przelicznik_tests_reason "DEB_BUILD_OPTIONS holds nocheck")
elseif(WIN32)
  set(przelicznik_tests_default OFF)
  set(przelicznik_tests_reason "a build for Windows; its tests run from a Linux build")
elseif(CMAKE_CROSSCOMPILING)
  if(CMAKE_CROSSCOMPILING_EMULATOR AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(przelicznik_tests_default ON)
    set(przelicznik_tests_reason "GoogleTest's source is there to build")
  else()
    set(przelicznik_tests_default OFF)
    set(przelicznik_tests_reason "a cross build needs an emulator and GoogleTest's source")
  endif()
else()
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(przelicznik_tests_default ON)
    set(przelicznik_tests_reason "GoogleTest is installed")
  else()
    set(przelicznik_tests_default OFF)
    set(przelicznik_tests_reason "GoogleTest is not installed: apt-get install libgtest-dev")
  endif()
endif()
