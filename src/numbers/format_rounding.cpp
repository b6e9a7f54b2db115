#include "format_rounding.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "float_layout.h"
#include "wide_integer.h"

namespace numbers {
namespace {

// floor(m * 2^binary_exponent * 10^scale) exactly, for a result below 10^8 (27 bits): the
// leading decimal digits of a positive value, cut off (not rounded); `inexact` says whether
// anything nonzero was cut.
std::uint64_t scaled_digits(std::uint32_t m, int binary_exponent, int scale, bool& inexact) {
  const int shift = binary_exponent + scale;
  wide_integer numerator = from_integer(m);
  if (scale >= 0) {
    multiply_by_power_of_five(numerator, scale);
    if (shift >= 0) {
      shift_left(numerator, shift);
      inexact = false;
      return low_64_bits(numerator);
    }
    inexact = shift_right(numerator, -shift);
    return low_64_bits(numerator);
  }
  wide_integer divisor = from_integer(1);
  multiply_by_power_of_five(divisor, -scale);
  if (shift >= 0) {
    shift_left(numerator, shift);
  } else {
    shift_left(divisor, -shift);
  }
  const std::uint64_t digits = divide(numerator, divisor, detail::exact_rounding_result_bits);
  inexact = numerator.size != 0;  // the remainder
  return digits;
}

// The rounding in exact integer arithmetic, right for every value: needed only near ties and
// for subnormals.
detail::rounded_value exact_rounding(std::uint32_t m, int binary_exponent) {
  const int binary_magnitude = static_cast<int>(std::bit_width(m)) - 1 + binary_exponent;
  int exponent = detail::estimated_exponent(binary_magnitude);
  bool inexact;  // set by every way through scaled_digits
  std::uint64_t seven = scaled_digits(m, binary_exponent, 6 - exponent, inexact);
  if (seven >= 10000000) {
    inexact = inexact || seven % 10 != 0;
    seven /= 10;
    ++exponent;
  }
  auto digits = static_cast<std::uint32_t>(seven / 10);
  const auto last = static_cast<std::uint32_t>(seven % 10);
  if (last > 5 || (last == 5 && (inexact || digits % 2 != 0))) {
    ++digits;
  }
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace

namespace detail {

rounded_value exact_six_digits(std::uint32_t magnitude_bits) {
  const std::uint32_t exponent_field = magnitude_bits >> float_layout::fraction_bits;
  const std::uint32_t fraction = magnitude_bits & float_layout::fraction_mask;
  // A subnormal has the exponent field of 1, without the hidden bit.
  const int binary_exponent =
      std::max(1, static_cast<int>(exponent_field)) - float_layout::significand_bias;
  return exact_rounding(exponent_field == 0 ? fraction : fraction | float_layout::hidden_bit,
                        binary_exponent);
}

}  // namespace detail
}  // namespace numbers
