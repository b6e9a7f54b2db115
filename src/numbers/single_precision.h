// The program's float arithmetic: one multiplication or division, rounded once to single
// precision.
#pragma once

#include "float_rules.h"

namespace numbers {

// One multiplication or division of two single-precision values, correctly rounded to
// single precision, as IEEE 754 has it. Where float arithmetic is evaluated in a wider format
// (FLT_EVAL_METHOD 2: the x87 unit, m68k), the wider format's own single-precision
// instructions round to 24 bits at the wider exponent's range (m68k's fsgldiv and fsglmul,
// which g++ takes for float operands), and so round twice a result below the normal range.
// There the operation is made in double and stored (a volatile store, since compilers do not
// always round excess precision where the language says: g++ before 13 in C++), then stored
// again to single: one rounding of a product or quotient of floats to double's 53 bits and
// then to single's is the single rounding, since 53 >= 2 * 24 + 2. x87 precision control at
// 24 bits (-mpc32) still rounds twice; the build refuses it.
namespace detail {

inline float rounded_through_double(double value) {
  volatile double in_double = value;
  volatile float stored = static_cast<float>(in_double);
  return stored;
}

}  // namespace detail

inline float single_product(float a, float b) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    return a * b;
  } else {
    return detail::rounded_through_double(static_cast<double>(a) * static_cast<double>(b));
  }
}

inline float single_quotient(float a, float b) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    return a / b;
  } else {
    return detail::rounded_through_double(static_cast<double>(a) / static_cast<double>(b));
  }
}

}  // namespace numbers
