# Every result is one single-precision operation, rounded to single precision before it is
# compared or written, and subnormals, infinities, signed zeros and the division itself are
# IEEE 754's. Two things can break that, and this is where the build deals with them:
#
# - A processor whose float arithmetic is wider (FLT_EVAL_METHOD 2: the x87 unit of 32-bit
#   x86, m68k's FPU). The program rounds each result itself there, by way of double
#   (numbers::single_quotient in float_layout.h), so it builds for the distribution's own
#   baseline (Debian's i386 is i686, without SSE2). PRZELICZNIK_SSE2=ON builds 32-bit x86 for
#   SSE2 arithmetic instead, which every x86 processor since the Pentium 4 has.
# - Options that let the compiler change float results: -ffast-math and its parts (finite
#   math only, reciprocals for division, flush-to-zero), MSVC's /fp:fast, x87 precision
#   control (-mpc32, which rounds results twice below the normal range), however they are
#   given (in the flags, in CXX, by a launcher or a config file, by a parent project).
#   float_layout.h refuses to compile where the compiler's macros say so; and the build runs
#   the program it made on amounts that each of them changes (float_results.txt,
#   src/dialogue/CMakeLists.txt) and fails where a result differs. Contraction into fused
#   multiply-adds is turned off for the program's sources, where the compiler has the option
#   (ISO C++ modes have it off already, and no expression of the program could fuse).
option(PRZELICZNIK_SSE2 "32-bit x86: SSE2 float arithmetic (-msse2 -mfpmath=sse), above the i686 baseline" OFF)

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

check_cxx_compiler_flag(-ffp-contract=off PRZELICZNIK_COMPILER_TAKES_FP_CONTRACT)
if(PRZELICZNIK_COMPILER_TAKES_FP_CONTRACT)
  add_compile_options(-ffp-contract=off)
endif()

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
  add_compile_options(-msse2 -mfpmath=sse)
  message(STATUS "Float arithmetic: SSE2 (-msse2 -mfpmath=sse)")
elseif(NOT PRZELICZNIK_FLOAT_IN_ITS_OWN_FORMAT)
  message(STATUS "Float arithmetic: in a wider format; each result is made in double and "
                 "stored to single precision (-DPRZELICZNIK_SSE2=ON for SSE2 on 32-bit x86)")
endif()
