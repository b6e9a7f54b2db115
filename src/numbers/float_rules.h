// Float arithmetic as IEEE 754 has it: subnormals kept, division by division, signed zeros.
// The build states the rules after the caller's options (cmake/float_rules.cmake); what still
// gets past them, options appended after the build's or a compiler it does not know, is
// refused here where the compiler's macros tell.
#pragma once

#include <cfloat>

#if defined(__FAST_MATH__) || defined(_M_FP_FAST) ||           \
    (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || \
    (defined(__GCC_IEC_559) && __GCC_IEC_559 == 0)
#error "built with options that let the compiler change float results (-ffast-math, /fp:fast)"
#endif
static_assert(FLT_EVAL_METHOD >= 0, "the evaluation format of float arithmetic must be known");
