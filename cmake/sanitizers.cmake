# A build under the sanitizers that PRZELICZNIK_SANITIZE names, comma-separated. Checked here,
# so that a mistake stops at configure with one line: each name one that the compilers know,
# the whole a combination this compiler builds and links, and no build for Windows, whose
# MinGW-w64 has no sanitizer runtime. A sanitized build checks the program's own assertions
# too, whatever its build type.
if(NOT PRZELICZNIK_SANITIZE)
  return()
endif()
if(WIN32)
  message(FATAL_ERROR "MinGW-w64 has no sanitizer runtime: leave PRZELICZNIK_SANITIZE out of a "
                      "build for Windows")
endif()
set(przelicznik_known_sanitizers address undefined leak thread memory)
string(REPLACE "," ";" przelicznik_sanitizers "${PRZELICZNIK_SANITIZE}")
foreach(sanitizer ${przelicznik_sanitizers})
  if(NOT sanitizer IN_LIST przelicznik_known_sanitizers)
    list(JOIN przelicznik_known_sanitizers ", " known)
    message(FATAL_ERROR "PRZELICZNIK_SANITIZE: no sanitizer is called '${sanitizer}'; "
                        "the names are ${known}, comma-separated")
  endif()
endforeach()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=${PRZELICZNIK_SANITIZE})
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=${PRZELICZNIK_SANITIZE})
check_cxx_source_compiles("int main() {}" PRZELICZNIK_SANITIZERS_BUILD)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT PRZELICZNIK_SANITIZERS_BUILD)
  set(przelicznik_hint "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(przelicznik_hint " (its runtimes: apt-get install libclang-rt-14-dev)")
  endif()
  message(FATAL_ERROR "This compiler cannot build and link with "
                      "-fsanitize=${PRZELICZNIK_SANITIZE}${przelicznik_hint}")
endif()
add_compile_options(-fsanitize=${PRZELICZNIK_SANITIZE} -fno-omit-frame-pointer
                    -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS -UNDEBUG)
add_link_options(-fsanitize=${PRZELICZNIK_SANITIZE})
