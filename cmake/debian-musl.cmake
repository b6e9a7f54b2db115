# Builds the program (not the tests) against musl's C library on Debian, with Debian's g++
# and musl-tools: the C headers and start files come from musl (musl-gcc.specs), the C++
# headers from g++'s own library, which the program takes nothing from at run time. A
# stand-in for a musl distribution's toolchain (Alpine's), to check that the program builds,
# needs only musl's C library and behaves the same:
#
#   cmake -S . -B build-musl --toolchain cmake/debian-musl.cmake -DBUILD_TESTING=OFF
#   PRZELICZNIK_PROGRAM=build-musl/przelicznik-czasu build/tests/dialogue_tests
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER g++)
set(przelicznik_musl_specs /usr/lib/x86_64-linux-musl/musl-gcc.specs)
if(NOT EXISTS ${przelicznik_musl_specs})
  message(FATAL_ERROR "cmake/debian-musl.cmake needs musl: apt-get install musl-tools")
endif()
execute_process(COMMAND g++ -dumpversion OUTPUT_VARIABLE przelicznik_gxx_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
# The specs leave out every system include folder, the C++ library's too: its headers go
# back in, and its configuration's one test of glibc's version answers no.
set(CMAKE_CXX_FLAGS_INIT "-specs=${przelicznik_musl_specs} \
-isystem /usr/include/c++/${przelicznik_gxx_version} \
-isystem /usr/include/x86_64-linux-gnu/c++/${przelicznik_gxx_version} \
\"-D__GLIBC_PREREQ(major,minor)=0\"")
