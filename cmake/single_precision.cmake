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
#   math only, reciprocals for division, no signed zeros, flush-to-zero), MSVC's /fp:fast.
#   The build stops on any of them with one line naming it; float_layout.h refuses them when
#   it is compiled too, where the compiler says so in its macros. Since neither sees an
#   option given another way (in CXX, by a launcher or a config file, by a parent project),
#   nor x87 precision control (-mpc32, which rounds results twice below the normal range),
#   the build also runs the program it made on amounts that each of them changes
#   (float_results.txt, src/dialogue/CMakeLists.txt) and fails where a result differs. Contraction into fused
#   multiply-adds is turned off for the program's sources, where the compiler has the option
#   (ISO C++ modes have it off already, and no expression of the program could fuse).
option(PRZELICZNIK_SSE2 "32-bit x86: SSE2 float arithmetic (-msse2 -mfpmath=sse), above the i686 baseline" OFF)

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

# The caller's flags, for every build type this tree builds, with a space at each end.
set(przelicznik_float_flags " ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
foreach(config ${CMAKE_BUILD_TYPE} ${CMAKE_CONFIGURATION_TYPES})
  string(TOUPPER "${config}" config)
  string(APPEND przelicznik_float_flags
         " ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
endforeach()
string(APPEND przelicznik_float_flags " ")
set(przelicznik_value_changing_flags
    -Ofast -ffast-math -ffinite-math-only -fno-honor-infinities -fno-honor-nans
    -freciprocal-math -funsafe-math-optimizations -fno-signed-zeros -mdaz-ftz
    "-fdenormal-fp-math(-f32)?=(preserve-sign|positive-zero)[a-z,-]*" -ffp-model=fast
    "[-/]fp:fast")
foreach(pattern ${przelicznik_value_changing_flags})
  if(przelicznik_float_flags MATCHES "[ ,](${pattern})[ ,]")
    message(FATAL_ERROR "${CMAKE_MATCH_1} lets the compiler change float results (flushed "
                        "subnormals, reciprocals for division, lost signed zeros): the program "
                        "would write wrong numbers; build without it")
  endif()
endforeach()

# What the compiler says of its own float arithmetic with these flags, its defaults and
# specs files included.
set(przelicznik_float_check [[
#include <cfloat>
#if defined(__FAST_MATH__) || defined(_M_FP_FAST)
#error float results may be changed
#elif defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error float results may be changed
#elif defined(__GCC_IEC_559) && __GCC_IEC_559 == 0
#error float results may be changed
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD < 0
#error the evaluation format of float arithmetic is not known
#endif
int main() {}
]])
check_cxx_source_compiles("${przelicznik_float_check}" PRZELICZNIK_FLOAT_IS_IEEE)
if(NOT PRZELICZNIK_FLOAT_IS_IEEE)
  message(FATAL_ERROR "With these flags the compiler does not keep to IEEE 754 float "
                      "arithmetic (its macros say fast math, finite math only, or an unknown "
                      "evaluation format): the program would write wrong numbers")
endif()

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
  message(STATUS "Float arithmetic: in a wider format; each result is stored to single "
                 "precision before it is used (-DPRZELICZNIK_SSE2=ON for SSE2 on 32-bit x86)")
endif()
