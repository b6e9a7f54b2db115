#include "number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "wide_integer.h"

namespace numbers {
namespace {

// Leading decimal digits of a positive value, cut off (not rounded), and whether anything
// nonzero was cut.
struct truncated_digits {
  std::uint64_t digits;
  bool inexact;
};

// floor(m * 2^binary_exponent * 10^scale) exactly, for a result below 10^8 (27 bits).
truncated_digits scaled_digits(std::uint32_t m, int binary_exponent, int scale) {
  constexpr int result_bits = 27;
  const int shift = binary_exponent + scale;
  wide_integer numerator = from_integer(m);
  if (scale >= 0) {
    multiply_by_power_of_five(numerator, scale);
    if (shift >= 0) {
      shift_left(numerator, shift);
      return {low_64_bits(numerator), false};
    }
    const bool inexact = shift_right(numerator, -shift);
    return {low_64_bits(numerator), inexact};
  }
  wide_integer divisor = from_integer(1);
  multiply_by_power_of_five(divisor, -scale);
  if (shift >= 0) {
    shift_left(numerator, shift);
  } else {
    shift_left(divisor, -shift);
  }
  const quotient digits = divide(numerator, divisor, result_bits);
  return {digits.value, !digits.exact};
}

// The rounding in exact integer arithmetic, right for every value. Needed only near ties, so
// it is kept out of line and the common path stays small.
detail::rounded_value exact_rounding(std::uint32_t m, int binary_exponent) {
  const int binary_magnitude = static_cast<int>(std::bit_width(m)) - 1 + binary_exponent;
  int exponent = detail::estimated_exponent(binary_magnitude);
  truncated_digits seven = scaled_digits(m, binary_exponent, 6 - exponent);
  if (seven.digits >= 10000000) {
    seven.inexact = seven.inexact || seven.digits % 10 != 0;
    seven.digits /= 10;
    ++exponent;
  }
  auto digits = static_cast<std::uint32_t>(seven.digits / 10);
  const auto last = static_cast<std::uint32_t>(seven.digits % 10);
  if (last > 5 || (last == 5 && (seven.inexact || digits % 2 != 0))) {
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
  // A normal value whose scale is exact: m times it is the scaled value itself, which rounds
  // so, ties to the even integer. The ties of values with few binary places come this way.
  if (exponent_field != 0) {
    const scaled_value value = scale_normal_value(magnitude_bits);
    if (tables.exact_scales[exponent_field][value.higher ? 1 : 0]) {
      const std::uint64_t half = std::uint64_t{1} << (binary_places - 1);
      const std::uint64_t whole = value.scaled >> binary_places;
      const std::uint64_t rest = value.scaled & ((std::uint64_t{1} << binary_places) - 1);
      const bool up = rest > half || (rest == half && (whole & 1) != 0);
      return {static_cast<std::uint32_t>(whole + (up ? 1 : 0)), value.exponent};
    }
  }
  // A subnormal has the exponent field of 1, without the hidden bit.
  const int binary_exponent =
      std::max(1, static_cast<int>(exponent_field)) - float_layout::significand_bias;
  return exact_rounding(exponent_field == 0 ? fraction : fraction | float_layout::hidden_bit,
                        binary_exponent);
}

char* write_unusual(char* out, std::uint32_t magnitude_bits, number_style style) {
  if (magnitude_bits != 0 && magnitude_bits < float_layout::hidden_bit) {
    // A subnormal, below 1.2e-38: always in scientific notation.
    const rounded_value rounded = exact_six_digits(magnitude_bits);
    return write_scientific(out, six_digit_text(rounded.digits), rounded.exponent, style);
  }
  const char* text = magnitude_bits == 0                             ? "0"
                     : magnitude_bits == float_layout::infinity_bits ? "inf"
                                                                     : "nan";
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

}  // namespace detail

number_style style_for_setting(const char* setting) {
  return {setting != nullptr && setting[0] >= '0' && setting[0] <= '2'};
}

}  // namespace numbers
