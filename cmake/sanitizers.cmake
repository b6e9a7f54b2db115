# A build under the sanitizers that PRZELICZNIK_SANITIZE names, comma-separated, as
# -fsanitize= takes them (address,undefined; float-divide-by-zero; spaces after the commas are
# no matter). Checked here, so that a mistake stops at configure with one line: the whole a
# combination this compiler builds and links, and no build for Windows, whose MinGW-w64 has no
# sanitizer runtime. A sanitized build checks the program's own assertions too, whatever its
# build type.
if(NOT PRZELICZNIK_SANITIZE)
  return()
endif()
if(WIN32)
  message(FATAL_ERROR "MinGW-w64 has no sanitizer runtime: leave PRZELICZNIK_SANITIZE out of a "
                      "build for Windows")
endif()
string(REGEX REPLACE "[ \t]+" "" przelicznik_sanitizers "${PRZELICZNIK_SANITIZE}")
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=${przelicznik_sanitizers})
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=${przelicznik_sanitizers})
# The answer is kept for each set of names, so that another set is tried afresh.
string(MAKE_C_IDENTIFIER "PRZELICZNIK_SANITIZERS_BUILD_${przelicznik_sanitizers}" przelicznik_answer)
check_cxx_source_compiles("int main() {}" ${przelicznik_answer})
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT ${przelicznik_answer})
  set(przelicznik_hint "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(przelicznik_hint " (its runtimes: apt-get install libclang-rt-14-dev)")
  endif()
  message(FATAL_ERROR "This compiler cannot build and link with "
                      "-fsanitize=${przelicznik_sanitizers}${przelicznik_hint}: a name it does "
                      "not know, or a combination it does not build")
endif()
add_compile_options(-fsanitize=${przelicznik_sanitizers} -fno-omit-frame-pointer
                    -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS -UNDEBUG)
add_link_options(-fsanitize=${przelicznik_sanitizers})
