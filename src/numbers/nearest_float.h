// The nearest single-precision value to a scanned decimal amount, rounded once and correctly.
#pragma once

#include "decimal_number.h"

namespace numbers {

// The nearest single-precision value, rounded once and correctly, ties to even.
// `overflowed` is set when it rounds to infinity; `value` is then the largest finite value
// with the sign of the amount.
struct float_reading {
  float value;
  bool overflowed;
};

float_reading nearest_float(const decimal_number& number);

// The exact conversion's two shortcuts, by the decimal exponent of the leading digit: from
// 10^39 on, beyond 2^128 - 2^103, every value rounds to infinity, and below 10^-46, under half
// the smallest subnormal (2^-150), to zero. tests/number_format_bounds.py proves both, and
// that the arithmetic between them stays within wide_integer's capacity.
inline constexpr int overflowing_decimal_exponent = 39;
inline constexpr int vanishing_decimal_exponent = -46;

}  // namespace numbers
