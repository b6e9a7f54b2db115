# Every result is one single-precision operation, rounded to single precision before it is
# compared or written. A compiler that evaluates float expressions in a wider format
# (FLT_EVAL_METHOD other than 0: the x87 unit of 32-bit x86) would compare and write values
# that were never rounded. On 32-bit x86 the float arithmetic goes to SSE2 instead, which
# every x86 processor since the Pentium 4 and the Athlon 64 has; a target where the build
# cannot have it stops here. float_layout.h asserts the same when it is compiled.
include(CheckCXXSourceCompiles)
set(przelicznik_float_check [[
#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error float expressions are evaluated in a wider format
#endif
int main() {}
]])
check_cxx_source_compiles("${przelicznik_float_check}" PRZELICZNIK_FLOAT_ROUNDED_AT_EACH_STEP)
if(NOT PRZELICZNIK_FLOAT_ROUNDED_AT_EACH_STEP)
  set(przelicznik_sse2 -msse2 -mfpmath=sse)
  set(CMAKE_REQUIRED_FLAGS "${przelicznik_sse2}")
  list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
  check_cxx_source_compiles("${przelicznik_float_check}" PRZELICZNIK_FLOAT_ROUNDED_WITH_SSE2)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT PRZELICZNIK_FLOAT_ROUNDED_WITH_SSE2)
    message(FATAL_ERROR "This compiler evaluates float arithmetic in a wider format "
                        "(FLT_EVAL_METHOD is not 0) and cannot be made to round each result to "
                        "single precision (-msse2 -mfpmath=sse): the program's results would differ")
  endif()
  add_compile_options(${przelicznik_sse2})
  message(STATUS "Float arithmetic: SSE2 (-msse2 -mfpmath=sse), so each result is rounded to "
                 "single precision")
endif()
