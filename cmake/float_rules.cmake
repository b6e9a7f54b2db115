# Every result is one single-precision operation, rounded to single precision before it is
# compared or written, and subnormals, infinities, signed zeros and the division itself are
# IEEE 754's. The rules that keep it so are stated on przelicznik_float_rules, which the
# numbers layer links publicly: every layer, the program and every test program built on their
# sources get them after whatever the caller gave (CMAKE_CXX_FLAGS, CXX, a toolchain file, a
# parent project's options), since a target's options, its links' included, follow those on
# the command line, and the last of two opposite options is the one a compiler takes.
#
# - Options that let the compiler change float results: -ffast-math and its parts, -Ofast,
#   MSVC's /fp:fast. Undone at compile, and at link, where -ffast-math, -funsafe-math and
#   -Ofast link the start-up code that flushes subnormals to zero.
# - x87 precision control (-mpc32) links start-up code that no later option takes out: the
#   configure refuses it where the caller's flags hold it.
# - A processor whose float arithmetic is wider (FLT_EVAL_METHOD 2: the x87 unit of 32-bit
#   x86, m68k's FPU): the program rounds each result itself (single_precision.h), so it builds
#   for the distribution's own baseline (Debian's i386 is i686, without SSE2).
#   PRZELICZNIK_SSE2=ON builds 32-bit x86 for SSE2 arithmetic instead.
#
# float_rules.h refuses what still gets past these (a launcher that appends options after
# ours, a compiler this file does not know), where the compiler's macros tell; the test
# float_results shows what the compiler made.
option(PRZELICZNIK_SSE2 "32-bit x86: SSE2 float arithmetic (-msse2 -mfpmath=sse), above the i686 baseline" OFF)

add_library(przelicznik_float_rules INTERFACE)

# The options the caller gives the link of one configuration, in the order of the link's
# command; with COMPILE, those of the compile too.
function(przelicznik_callers_options result config)
  string(TOUPPER "${config}" config)
  get_directory_property(directory_link LINK_OPTIONS)
  set(compile "")
  if(ARGN STREQUAL "COMPILE")
    get_directory_property(compile COMPILE_OPTIONS)
  endif()
  string(JOIN " " options ${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}
         ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}} ${directory_link} ${compile})
  separate_arguments(options UNIX_COMMAND "${options}")
  set(${result} ${options} PARENT_SCOPE)
endfunction()

if(MSVC)  # cl, and clang-cl
  if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
    # cl takes the last of /fp:fast and /fp:precise (warning D9025 where the caller gave the
    # first).
    target_compile_options(przelicznik_float_rules INTERFACE /fp:precise)
  else()
    # clang-cl ignores clang's own spelling of these; /clang: hands them over as they are.
    target_compile_options(przelicznik_float_rules INTERFACE
      /clang:-ffp-contract=off /clang:-fno-fast-math /clang:-fno-reciprocal-math
      /clang:-fno-associative-math /clang:-fsigned-zeros /clang:-fno-finite-math-only)
  endif()
else()
  # GCC's and clang's terms. -fno-fast-math takes back each part of -ffast-math the same
  # option set, and the parts after it each part given alone. The contraction into fused
  # multiply-adds is off before and after it: clang warns where -fno-fast-math alone
  # overrides the contraction that -ffast-math set, and sets its own after. clang turns on
  # strict float exceptions for -fno-unsafe-math-optimizations at compile, which it warns it
  # cannot keep on several processors (aarch64, arm, riscv64, m68k): clang takes the parts.
  set(przelicznik_float_compile "SHELL:-ffp-contract=off -fno-fast-math")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND przelicznik_float_compile -fno-unsafe-math-optimizations)
  endif()
  list(APPEND przelicznik_float_compile -fno-reciprocal-math -fno-associative-math
       -fsigned-zeros -fno-finite-math-only -ffp-contract=off)
  target_compile_options(przelicznik_float_rules INTERFACE ${przelicznik_float_compile})
  # At link, the driver adds the flushing start-up code for -ffast-math,
  # -funsafe-math-optimizations and -Ofast, each unless a later option takes it back; -Ofast
  # as the last -O only a later -O level does, here -O3, the level -Ofast builds on.
  set(przelicznik_float_link -fno-fast-math -fno-unsafe-math-optimizations)
  if(CMAKE_CONFIGURATION_TYPES)
    set(przelicznik_configs ${CMAKE_CONFIGURATION_TYPES})
  else()
    set(przelicznik_configs "${CMAKE_BUILD_TYPE}")
  endif()
  foreach(config ${przelicznik_configs})
    przelicznik_callers_options(options "${config}")
    list(FILTER options INCLUDE REGEX "^-O")
    list(POP_BACK options last_level)
    if(last_level STREQUAL "-Ofast" AND config STREQUAL "")
      list(APPEND przelicznik_float_link -O3)
    elseif(last_level STREQUAL "-Ofast")
      list(APPEND przelicznik_float_link "$<$<CONFIG:${config}>:-O3>")
    endif()
  endforeach()
  target_link_options(przelicznik_float_rules INTERFACE ${przelicznik_float_link})

  set(options "")
  foreach(config ${przelicznik_configs})
    przelicznik_callers_options(config_options "${config}" COMPILE)
    list(APPEND options ${config_options})
  endforeach()
  if("-mpc32" IN_LIST options)
    message(FATAL_ERROR "-mpc32 rounds float results twice below the normal range, and no "
                        "later option takes its start-up code out: build without it")
  endif()
endif()

include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cfloat>\n#if FLT_EVAL_METHOD != 0\n#error\n#endif\nint main() {}"
                          PRZELICZNIK_FLOAT_IN_ITS_OWN_FORMAT)
if(PRZELICZNIK_SSE2 AND NOT PRZELICZNIK_FLOAT_IN_ITS_OWN_FORMAT)
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("#include <cfloat>\n#if FLT_EVAL_METHOD != 0\n#error\n#endif\nint main() {}"
                            PRZELICZNIK_FLOAT_WITH_SSE2)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT PRZELICZNIK_FLOAT_WITH_SSE2)
    message(FATAL_ERROR "PRZELICZNIK_SSE2: this compiler cannot evaluate float arithmetic "
                        "in SSE2 (-msse2 -mfpmath=sse); leave the option out")
  endif()
  target_compile_options(przelicznik_float_rules INTERFACE -msse2 -mfpmath=sse)
  message(STATUS "Float arithmetic: SSE2 (-msse2 -mfpmath=sse)")
elseif(NOT PRZELICZNIK_FLOAT_IN_ITS_OWN_FORMAT)
  message(STATUS "Float arithmetic: in a wider format; each result is made in double and "
                 "stored to single precision (-DPRZELICZNIK_SSE2=ON for SSE2 on 32-bit x86)")
endif()
