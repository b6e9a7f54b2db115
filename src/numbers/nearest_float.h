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

}  // namespace numbers
