# Whether the tests are built. BUILD_TESTING decides, as CTest's convention has it, once the
# caller gives it. Until then it follows what is installed, asked afresh at every configure
# (install GoogleTest, configure again, and the tests are there): the tests are built where
# GoogleTest is found, installed or as source to build (a cross build's, with an emulator to
# run them), and not where a Debian build asks for none (nocheck in DEB_BUILD_OPTIONS).
# Configure says which and why.
set(PRZELICZNIK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's source, built with the tests where no installed GoogleTest serves (a cross build; Debian: googletest)")
if(DEFINED CACHE{PRZELICZNIK_TESTS})
  message(WARNING "PRZELICZNIK_TESTS is gone, and is dropped: -DBUILD_TESTING=ON or OFF decides")
  unset(PRZELICZNIK_TESTS CACHE)
endif()
if(DEFINED CACHE{BUILD_TESTING})
  set(przelicznik_tests_reason "as BUILD_TESTING says")
else()
  if("$ENV{DEB_BUILD_OPTIONS}" MATCHES "(^| )nocheck( |$)")
    set(BUILD_TESTING OFF)
    set(przelicznik_tests_reason "DEB_BUILD_OPTIONS holds nocheck")
  elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(BUILD_TESTING OFF)
    set(przelicznik_tests_reason "a cross build without an emulator to run them")
  else()
    if(NOT CMAKE_CROSSCOMPILING)
      find_package(GTest QUIET)
    endif()
    if(GTest_FOUND)
      set(BUILD_TESTING ON)
      set(przelicznik_tests_reason "GoogleTest is installed")
    elseif(EXISTS ${PRZELICZNIK_GOOGLETEST_SOURCE}/CMakeLists.txt)
      set(BUILD_TESTING ON)
      set(przelicznik_tests_reason "GoogleTest's source is in ${PRZELICZNIK_GOOGLETEST_SOURCE}")
    else()
      set(BUILD_TESTING OFF)
      set(przelicznik_tests_reason "GoogleTest is not installed: apt-get install libgtest-dev")
    endif()
  endif()
  string(APPEND przelicznik_tests_reason ", asked again at each configure")
endif()
message(STATUS "Tests: ${BUILD_TESTING} (${przelicznik_tests_reason}; "
               "-DBUILD_TESTING=ON or OFF decides)")
