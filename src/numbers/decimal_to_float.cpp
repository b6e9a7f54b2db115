#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstddef>

#include "float_layout.h"
#include "nearest_float.h"
#include "wide_integer.h"

namespace numbers {
namespace {

float_reading signed_reading(bool negative, std::uint32_t bits, bool overflowed) {
  const float magnitude = std::bit_cast<float>(bits);
  return {negative ? -magnitude : magnitude, overflowed};
}

float_reading overflow_reading(bool negative) {
  return signed_reading(negative, std::bit_cast<std::uint32_t>(FLT_MAX), true);
}

// The general case, in exact integer arithmetic: value = numerator / denominator.
float_reading exact_nearest(const decimal_number& number) {
  wide_integer numerator = from_integer(number.leading);
  for (int i = decimal_number::leading_digits; i < number.digit_count; ++i) {
    const std::size_t index = static_cast<std::size_t>(i - decimal_number::leading_digits);
    multiply_add(numerator, 10, number.rest_digits[index]);
  }
  int count = number.digit_count;
  std::int64_t exponent = number.exponent;
  if (number.truncated) {
    // Any nonzero tail rounds like one more digit 1: no midpoint lies within the kept digits.
    multiply_add(numerator, 10, 1);
    ++count;
    --exponent;
  }
  // The value lies in [10^(count - 1 + exponent), 10^(count + exponent)).
  if (count - 1 + exponent >= overflowing_decimal_exponent) {
    return overflow_reading(number.negative);
  }
  if (count + exponent <= vanishing_decimal_exponent) {
    return signed_reading(number.negative, 0, false);
  }
  wide_integer denominator = from_integer(1);
  if (exponent >= 0) {
    multiply_by_power_of_ten(numerator, exponent);
  } else {
    multiply_by_power_of_ten(denominator, -exponent);
  }
  // floor(log2(value)), first estimated from the bit lengths.
  int binary_exponent = bit_length(numerator) - bit_length(denominator);
  if (compare_scaled(numerator, denominator, binary_exponent) < 0) {
    --binary_exponent;
  }
  using namespace float_layout;
  const int infinite_field = static_cast<int>(exponent_field_all_ones);
  if (binary_exponent + exponent_bias >= infinite_field) {
    return overflow_reading(number.negative);
  }
  // Below the normal range, the subnormals' exponent field of 1 (without the hidden bit).
  const int biased_exponent = std::max(1, binary_exponent + exponent_bias);
  // The significand: floor(value * 2^(significand_bias - biased_exponent)), below 2^24.
  if (const int scale = significand_bias - biased_exponent; scale >= 0) {
    shift_left(numerator, scale);
  } else {
    shift_left(denominator, -scale);
  }
  wide_integer divisor = denominator;
  shift_left(divisor, fraction_bits);
  std::uint32_t significand = 0;
  for (int bit = fraction_bits; bit >= 0; --bit) {
    if (compare(numerator, divisor) >= 0) {
      subtract(numerator, divisor);
      significand |= 1U << bit;
    }
    shift_right_one(divisor);
  }
  // Round on the remainder, now in numerator: against half the denominator, ties to even.
  shift_left(numerator, 1);
  const int against_half = compare(numerator, denominator);
  // The hidden bit, where there is one, adds the 1 that the exponent field is short of.
  std::uint32_t bits =
      (static_cast<std::uint32_t>(biased_exponent - 1) << fraction_bits) + significand;
  if (against_half > 0 || (against_half == 0 && (significand & 1) != 0)) {
    ++bits;  // a carry into the exponent field is the right result, up to infinity
  }
  if (bits >= infinity_bits) {
    return overflow_reading(number.negative);
  }
  return signed_reading(number.negative, bits, false);
}

}  // namespace

float_reading nearest_float(const decimal_number& number) {
  if (number.digit_count == 0) {
    return signed_reading(number.negative, 0, false);
  }
  return exact_nearest(number);
}

}  // namespace numbers
