# Every result is one single-precision operation, IEEE 754's, subnormals, infinities and
# signed zeros kept. The rules are stated on przelicznik_float_rules, which the numbers layer
# links publicly, so that every layer, the program and every test program built on their
# sources take them after all the caller gives (flags, CXX, a toolchain file, a parent
# project), at compile and at link: of two opposite options a compiler takes the last.
# float_rules.h refuses what still gets past (options appended after ours, a compiler not
# named here) where the compiler's macros tell; the test float_results shows the result.
# Where float arithmetic is wider (FLT_EVAL_METHOD 2: 32-bit x86's x87, m68k) the program
# rounds each result itself (single_precision.h), so that it builds for the distribution's
# baseline; PRZELICZNIK_SSE2=ON builds 32-bit x86 for SSE2 instead.
option(PRZELICZNIK_SSE2 "32-bit x86: SSE2 float arithmetic (-msse2 -mfpmath=sse), above the i686 baseline" OFF)

add_library(przelicznik_float_rules INTERFACE)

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

if(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
  # cl takes the last of /fp:fast and /fp:precise (warning D9025 where the caller gave one).
  target_compile_options(przelicznik_float_rules INTERFACE /fp:precise)
  return()
endif()
# GCC's and clang's terms (clang-cl takes them behind /clang:, ignoring them bare).
# -fno-fast-math takes back what -ffast-math set, and the parts after it each part given
# alone. Contraction into fused multiply-adds is off before it too, where clang would warn
# that -fno-fast-math overrides -ffast-math's. clang turns on strict float exceptions for
# -fno-unsafe-math-optimizations, which it warns it cannot keep on aarch64, arm, riscv64 and
# m68k: it is GCC's alone at compile.
set(przelicznik_float_compile "SHELL:-ffp-contract=off -fno-fast-math"
    $<$<CXX_COMPILER_ID:GNU>:-fno-unsafe-math-optimizations> -fno-reciprocal-math
    -fno-associative-math -fsigned-zeros -fno-finite-math-only -ffp-contract=off)
if(MSVC)
  list(TRANSFORM przelicznik_float_compile REPLACE "(^|SHELL:| )-" "\\1/clang:-")
endif()
target_compile_options(przelicznik_float_rules INTERFACE ${przelicznik_float_compile})

# At link the driver adds the start-up code that flushes subnormals to zero, for -ffast-math,
# -funsafe-math-optimizations and -Ofast, unless a later option takes it back; an -Ofast that
# is the last -O of the link only a later -O does, here -O3, the level -Ofast builds on. The
# link's command: the compiler's own words, the flags, those of the build type, the link's,
# a parent project's link options, then ours. -mpc32, whose start-up code nothing takes out,
# is refused wherever the caller gives it, the compile's options too.
set(przelicznik_float_link -fno-fast-math -fno-unsafe-math-optimizations)
# GCC 13 on x86 has -mdaz-ftz for that start-up code alone, and -mno-daz-ftz against it.
include(CheckLinkerFlag)
check_linker_flag(CXX -mno-daz-ftz PRZELICZNIK_LINKER_TAKES_NO_DAZ_FTZ)
if(PRZELICZNIK_LINKER_TAKES_NO_DAZ_FTZ)
  list(APPEND przelicznik_float_link -mno-daz-ftz)
endif()
get_directory_property(przelicznik_parent_link LINK_OPTIONS)
get_directory_property(przelicznik_parent_compile COMPILE_OPTIONS)
# (The build type, perhaps none, which $<CONFIG:> then matches, or each configuration.)
foreach(config "${CMAKE_BUILD_TYPE}" ${CMAKE_CONFIGURATION_TYPES})
  string(TOUPPER "${config}" type)
  string(JOIN " " options ${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}
         ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${type}} ${przelicznik_parent_link})
  separate_arguments(options UNIX_COMMAND "${options}")
  if("-mpc32" IN_LIST options OR "-mpc32" IN_LIST przelicznik_parent_compile)
    message(FATAL_ERROR "-mpc32 rounds float results twice below the normal range, and no "
                        "later option takes its start-up code out: build without it")
  endif()
  list(FILTER options INCLUDE REGEX "^-O")
  list(POP_BACK options last_level)
  if(last_level STREQUAL "-Ofast")
    list(APPEND przelicznik_float_link $<$<CONFIG:${config}>:-O3>)
  endif()
endforeach()
if(NOT MSVC)
  target_link_options(przelicznik_float_rules INTERFACE ${przelicznik_float_link})
endif()
