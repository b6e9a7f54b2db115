# Strict warnings for the project's own targets, in each compiler's own terms. Errors are
# CMake's to give where asked, as CI asks (-DCMAKE_COMPILE_WARNING_AS_ERROR=ON): off by
# default, so that a newer compiler's new warning does not break a distribution's build.
function(przelicznik_warnings target)
  if(MSVC)
    # cl, and clang-cl: level 4 and standard conformance. C5030 names an attribute it does
    # not know: the program's [[gnu::always_inline]] is a hint for GCC and clang, which the
    # standard lets other compilers ignore.
    target_compile_options(${target} PRIVATE /W4 /permissive- /wd5030)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast
      -Wcast-qual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Wundef)
  endif()
endfunction()
